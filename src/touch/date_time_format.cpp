/*
 * Takes the clock and date settings from a project record and builds the format texts anew on each
 * read, so a later load shows in the next call; load itself emits no signal.
 */
#include "touch/date_time_format.h"

#include "touch/touch_project_data.h"

namespace Touch {

DateTimeFormat::DateTimeFormat(QObject* parent)
    : QObject(parent)
{
}

DateTimeFormat::~DateTimeFormat() = default;

void DateTimeFormat::load(const ProjectData& data)
{
    m_twelveHourClock = data.use12HourClock;
    m_dateFormat = data.dateFormat;
}

QString DateTimeFormat::dateFormat() const
{
    return m_dateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : m_dateFormat;
}

QString DateTimeFormat::timeFormat() const
{
    // In Qt's format codes 15:05 reads "3:05 pm" with the first and "15:05" with the second.
    return m_twelveHourClock ? QStringLiteral("h:mm ap") : QStringLiteral("hh:mm");
}

QString DateTimeFormat::dateTimeFormat() const
{
    return timeFormat() + QLatin1Char(' ') + dateFormat();
}

void DateTimeFormat::setSystemClockVisible(bool visible)
{
    if (visible == m_systemClockVisible)
        return;
    m_systemClockVisible = visible;
    emit systemClockVisibilityChanged(visible);
}

} // namespace Touch
