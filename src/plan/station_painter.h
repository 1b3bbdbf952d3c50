#pragma once

// The plan mode that places stations.

#include <QObject>

class VeskoAppEngine;

class StationPainter : public QObject
{
    Q_OBJECT

public:
    explicit StationPainter(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~StationPainter() override;

private:
    VeskoAppEngine& m_engine;
};
