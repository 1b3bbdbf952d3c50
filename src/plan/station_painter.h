#pragma once

// The plan mode that places stations.

#include <QObject>


class StationPainter : public QObject
{
    Q_OBJECT

public:
    explicit StationPainter(QObject* parent = nullptr);
    ~StationPainter() override;

private:
};
