#pragma once

// Tells a touch theme when the clock's minute changes: checks once a second
// and announces the first check and every change of minute. The clock is
// passed in: the local time by default (a panel on the wall, whose clock its
// controller sets to the site's), the simulated site time in a desktop
// preview, where it may run faster than real time or jump, so a change is
// any other minute (date, hour and minute), not only another minute field.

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

    // Another clock (empty: the local time); its time is announced at once.
    void setClock(Clock clock);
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
