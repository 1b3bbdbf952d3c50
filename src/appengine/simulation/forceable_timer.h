#pragma once

// The tick of a playing timeline preview: every 100 ms, and at once on
// request, so that a jump shows its result without waiting for the next tick.

#include <QObject>

class QTimer;

class ForceableTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int Interval = 100;

    explicit ForceableTimer(QObject* parent = nullptr);
    ~ForceableTimer() override;

    void start();
    void stop();
    bool isActive() const;
    // One timeout now; the schedule of the regular ones stays as it was.
    void forceTimeout();

signals:
    void timeout();

private:
    QTimer* m_timer;
};
