#include "touch/system_time_monitor.h"

namespace Touch {

namespace {

QDateTime localTime()
{
    return QDateTime::currentDateTime();
}

// The reading cut to its minute: two readings in one minute are equal.
QDateTime minuteOf(const QDateTime& time)
{
    return QDateTime(time.date(), QTime(time.time().hour(), time.time().minute()), time.timeSpec());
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
