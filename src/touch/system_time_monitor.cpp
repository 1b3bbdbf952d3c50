#include "touch/system_time_monitor.h"

namespace Touch {

namespace {

QDateTime localTime()
{
    return QDateTime::currentDateTime();
}

// The reading cut to its minute: two readings in one minute are equal. The
// reading keeps its zone (a controller's clock on the site's zone, not this
// computer's), which a time spec alone cannot carry.
QDateTime minuteOf(const QDateTime& time)
{
    QDateTime minute = time;
    minute.setTime(QTime(time.time().hour(), time.time().minute()));
    return minute;
}

} // namespace

SystemTimeMonitor::SystemTimeMonitor(QObject* parent)
    : SystemTimeMonitor(&localTime, parent)
{
}

SystemTimeMonitor::SystemTimeMonitor(Clock clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : Clock(&localTime))
{
    connect(&m_timer, &QTimer::timeout, this, &SystemTimeMonitor::check);
    m_timer.start(CheckIntervalMs);
}

SystemTimeMonitor::~SystemTimeMonitor() = default;

void SystemTimeMonitor::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&localTime);
    m_last = QDateTime();
    check();
}

void SystemTimeMonitor::check()
{
    const QDateTime now = m_clock();
    if (!now.isValid())
        return;
    if (m_last.isValid() && minuteOf(now) == minuteOf(m_last))
        return;
    m_last = now;
    emit systemTimeChanged(now);
}

} // namespace Touch
