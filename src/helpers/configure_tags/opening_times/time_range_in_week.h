#pragma once

// A span of the week that stands for every week: a start weekday and time
// and an end weekday and time, weekdays 0 Sunday to 6 Saturday. What the
// week grid and its Add action propose for a new open period.

#include <QMetaType>
#include <QTime>

#include <cstdint>

struct TimeRangeInWeek
{
    std::int32_t startDay = 1;
    QTime startTime;
    std::int32_t endDay = 1;
    QTime endTime;

    bool operator==(const TimeRangeInWeek&) const = default;
};

Q_DECLARE_METATYPE(TimeRangeInWeek)
