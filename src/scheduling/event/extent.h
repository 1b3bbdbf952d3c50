#pragma once

// When one occurrence of a scheduled event starts and ends. The start is a
// clock time or a sun event with an offset on the start date; the end is a
// duration, a date and clock time, a sun event on an end date, or left to
// whoever runs the schedule (Auto). Getters of fields that do not apply to the
// current kinds answer their none value.

#include "scheduling/event/astro_time.h"
#include "scheduling/event/scheduling_enums.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QTime>

#include <cstdint>

namespace Scheduling {

class Extent
{
public:
    // An invalid start date and time and an Auto end: the null extent.
    Extent() = default;

    bool isNull() const;

    const QDate& getStartDate() const { return m_startDate; }
    void setStartDate(const QDate& date) { m_startDate = date; }

    TimeType getStartType() const { return m_startType; }
    // Invalid when the start is astronomical.
    QTime getStartTime() const;
    void setStartTime(const QTime& time);
    // None with offset 0 when the start is a clock time.
    AstroTime getStartAstroTime() const;
    void setStartAstroTime(const AstroTime& time);

    EventEndType getEndType() const { return m_endType; }
    // Makes the end Auto.
    void setAutoEnd();

    std::int64_t getDuration() const;
    void setDuration(std::int64_t seconds);

    // DateTime and Astronomical ends: the stored date; Duration: the date of
    // getDurationEnd; Auto: invalid.
    QDate getEndDate() const;
    bool hasEndDate() const;
    // A Duration or Auto end first becomes a DateTime end at 00:00:00.000.
    void setEndDate(const QDate& date);
    // DateTime: the end time; Duration: the time of getDurationEnd.
    QTime getEndTime() const;
    void setEndTime(const QTime& time);
    // DateTime ends only, in the computer's local time.
    QDateTime getEndDateTime() const;
    void setEndDateTime(const QDateTime& dateTime);
    AstroTime getEndAstroTime() const;
    // The end date stays as it was.
    void setEndAstroTime(const AstroTime& time);

    // Duration ends only: the start date at the clock start time (midnight for
    // an astronomical start) in the computer's local time, plus the duration.
    QDateTime getDurationEnd() const;

    // Moves the start to the date and a dated end by the same number of days.
    void moveToDate(const QDate& date);
    bool coversDate(const QDate& date) const;

    bool operator==(const Extent& other) const;

private:
    QDate m_startDate;
    TimeType m_startType = TimeType::Time;
    QTime m_startTime;
    AstroTime m_startAstro;
    EventEndType m_endType = EventEndType::Auto;
    std::int64_t m_duration = 0;
    QDate m_endDate;
    QTime m_endTime;
    AstroTime m_endAstro;
};

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::Extent)
