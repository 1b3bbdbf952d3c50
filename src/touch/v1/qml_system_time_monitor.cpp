#include "touch/v1/qml_system_time_monitor.h"

#include "touch/system_time_monitor.h"
#include "touch/v1/qml_conversions.h"

namespace Touch::V1 {

namespace {

// The reading as a theme formats it: fields kept as UTC become the same
// fields in local time; a zoned or local reading stays as it is.
QDateTime asThemeTime(const QDateTime& reading)
{
    if (reading.isValid() && reading.timeSpec() == Qt::UTC)
        return QDateTime(reading.date(), reading.time());
    return reading;
}

} // namespace

QmlSystemTimeMonitor::QmlSystemTimeMonitor(SystemTimeMonitor* source, QObject* parent)
    : QObject(parent)
    , m_source(source)
{
    if (source)
        connect(source, &SystemTimeMonitor::systemTimeChanged, this,
                [this](const QDateTime& time) { emit systemTimeChanged(asThemeTime(time)); });
}

QmlSystemTimeMonitor::~QmlSystemTimeMonitor() = default;

QDateTime QmlSystemTimeMonitor::time() const
{
    return m_source ? asThemeTime(m_source->lastAnnounced()) : QDateTime();
}

QDateTime QmlSystemTimeMonitor::day() const
{
    const QDateTime reading = m_source ? m_source->lastAnnounced() : QDateTime();
    return reading.isValid() ? toUtcDateTime(reading.date()) : QDateTime();
}

int QmlSystemTimeMonitor::minuteOfDay() const
{
    const QDateTime reading = m_source ? m_source->lastAnnounced() : QDateTime();
    return reading.isValid() ? reading.time().hour() * 60 + reading.time().minute() : -1;
}

} // namespace Touch::V1
