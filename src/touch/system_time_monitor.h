#pragma once

// Tells a touch theme when the wall-clock minute changes: checks once a
// second and announces the first check and every change of minute. The
// clock is passed in (the local time by default).

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

namespace Touch {

class SystemTimeMonitor : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    static constexpr int CheckIntervalMs = 1000;

    explicit SystemTimeMonitor(QObject* parent = nullptr);
    SystemTimeMonitor(Clock clock, QObject* parent);
    ~SystemTimeMonitor() override;

    void check();
    const QDateTime& lastAnnounced() const { return m_last; }

signals:
    void systemTimeChanged(const QDateTime& time);

private:
    Clock m_clock;
    QTimer m_timer;
    QDateTime m_last;
};

} // namespace Touch
