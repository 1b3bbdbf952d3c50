/*
 * Holds the start and the end of one occurrence, each as a kind plus the fields that kind uses.
 * The setters choose the kind, and getters and comparison consult it before they touch a field, so
 * a value left over from an earlier kind stays hidden. A Duration end is not stored as a date:
 * getEndDate and getEndTime derive it through getDurationEnd at each call, so it follows every
 * change of the start.
 */
#include "scheduling/event/extent.h"

#include "pellin_core/diagnostics.h"

namespace Scheduling {

bool Extent::isNull() const
{
    // An astronomical start makes the extent non-null even without a date, and so does any end
    // other than Auto.
    return !m_startDate.isValid() && m_startType == TimeType::Time && !m_startTime.isValid()
        && m_endType == EventEndType::Auto;
}

QTime Extent::getStartTime() const
{
    return m_startType == TimeType::Time ? m_startTime : QTime();
}

void Extent::setStartTime(const QTime& time)
{
    m_startType = TimeType::Time;
    m_startTime = time;
    m_startAstro = AstroTime();
}

AstroTime Extent::getStartAstroTime() const
{
    return m_startType == TimeType::Astronomical ? m_startAstro : AstroTime();
}

void Extent::setStartAstroTime(const AstroTime& time)
{
    m_startType = TimeType::Astronomical;
    m_startAstro = time;
    m_startTime = QTime();
}

void Extent::setAutoEnd()
{
    m_endType = EventEndType::Auto;
    m_duration = 0;
    m_endDate = QDate();
    m_endTime = QTime();
    m_endAstro = AstroTime();
}

std::int64_t Extent::getDuration() const
{
    return m_endType == EventEndType::Duration ? m_duration : 0;
}

void Extent::setDuration(std::int64_t seconds)
{
    // The end date and time are left in place but no longer answered. A later setEndAstroTime
    // brings the old date back into use, so set the date as well when switching.
    m_endType = EventEndType::Duration;
    m_duration = seconds;
}

QDate Extent::getEndDate() const
{
    switch (m_endType) {
    case EventEndType::DateTime:
    case EventEndType::Astronomical:
        return m_endDate;
    case EventEndType::Duration:
        return getDurationEnd().date();
    default:
        return QDate();
    }
}

bool Extent::hasEndDate() const
{
    return m_endType == EventEndType::DateTime || m_endType == EventEndType::Astronomical;
}

void Extent::setEndDate(const QDate& date)
{
    // These two kinds have no end time of their own, so midnight is filled in. A DateTime end
    // keeps its time and an Astronomical end its sun event; only the date is replaced.
    if (m_endType == EventEndType::Duration || m_endType == EventEndType::Auto) {
        m_endType = EventEndType::DateTime;
        m_endTime = QTime(0, 0);
        m_duration = 0;
    }
    m_endDate = date;
}

QTime Extent::getEndTime() const
{
    if (m_endType == EventEndType::DateTime)
        return m_endTime;
    if (m_endType == EventEndType::Duration)
        return getDurationEnd().time();
    return QTime();
}

void Extent::setEndTime(const QTime& time)
{
    // The date is not touched: after an Auto end it is still invalid until setEndDate supplies
    // one.
    m_endType = EventEndType::DateTime;
    m_endTime = time;
}

QDateTime Extent::getEndDateTime() const
{
    if (m_endType != EventEndType::DateTime)
        return QDateTime();
    return QDateTime(m_endDate, m_endTime, Qt::LocalTime);
}

void Extent::setEndDateTime(const QDateTime& dateTime)
{
    m_endType = EventEndType::DateTime;
    m_endDate = dateTime.date();
    m_endTime = dateTime.time();
}

AstroTime Extent::getEndAstroTime() const
{
    return m_endType == EventEndType::Astronomical ? m_endAstro : AstroTime();
}

void Extent::setEndAstroTime(const AstroTime& time)
{
    m_endType = EventEndType::Astronomical;
    m_endAstro = time;
}

QDateTime Extent::getDurationEnd() const
{
    PELLIN_ASSERT(getEndType() == EventEndType::Duration);
    const QTime start = m_startType == TimeType::Time && m_startTime.isValid() ? m_startTime : QTime(0, 0);
    // The seconds are elapsed time, not clock time: 28800 from 22:00 end at 06:00, but at 07:00 in
    // a night when the local clock goes forward an hour.
    return QDateTime(m_startDate, start, Qt::LocalTime).addSecs(m_duration);
}

void Extent::moveToDate(const QDate& date)
{
    // Without both dates there is no span to keep.
    if (hasEndDate() && m_startDate.isValid() && m_endDate.isValid())
        m_endDate = date.addDays(m_startDate.daysTo(m_endDate));
    m_startDate = date;
}

bool Extent::coversDate(const QDate& date) const
{
    if (m_endType == EventEndType::Auto)
        return date == m_startDate;
    // For a Duration end this is the computed date: a start at 22:00 on 3 May lasting eight hours
    // covers 3 and 4 May.
    const QDate end = getEndDate();
    return end.isValid() && date.isValid() && m_startDate.isValid() && m_startDate <= date && date <= end;
}

bool Extent::operator==(const Extent& other) const
{
    if (m_startDate != other.m_startDate || m_startType != other.m_startType || m_endType != other.m_endType)
        return false;
    // Only the fields of the current kinds are compared, so two extents are equal even if one
    // still carries an end date from before its setDuration.
    if (m_startType == TimeType::Astronomical ? m_startAstro != other.m_startAstro
                                               : m_startTime != other.m_startTime)
        return false;
    switch (m_endType) {
    case EventEndType::Duration:
        return m_duration == other.m_duration;
    case EventEndType::DateTime:
        return m_endDate == other.m_endDate && m_endTime == other.m_endTime;
    case EventEndType::Astronomical:
        return m_endAstro == other.m_endAstro && m_endDate == other.m_endDate;
    default:
        return true;
    }
}

} // namespace Scheduling
