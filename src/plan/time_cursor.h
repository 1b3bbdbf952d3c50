#pragma once

// The current time of the timeline editors, shared by their views.

#include <QObject>

class TimeCursor : public QObject
{
    Q_OBJECT

public:
    explicit TimeCursor(QObject* parent = nullptr);
    ~TimeCursor() override;
};
