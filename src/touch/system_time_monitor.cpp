#include "touch/system_time_monitor.h"

namespace Touch {

SystemTimeMonitor::SystemTimeMonitor(QObject* parent)
    : SystemTimeMonitor([] { return QDateTime::currentDateTime(); }, parent)
{
}

SystemTimeMonitor::SystemTimeMonitor(Clock clock, QObject* parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{
    connect(&m_timer, &QTimer::timeout, this, &SystemTimeMonitor::check);
    m_timer.start(CheckIntervalMs);
}

SystemTimeMonitor::~SystemTimeMonitor() = default;

void SystemTimeMonitor::check()
{
    const QDateTime now = m_clock();
    // With one check a second, a new hour or day is always a new minute too.
    if (m_last.isValid() && now.time().minute() == m_last.time().minute())
        return;
    m_last = now;
    emit systemTimeChanged(now);
}

} // namespace Touch
