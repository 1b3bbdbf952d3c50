#pragma once

// The enumerations and flag sets of scheduled events: the kinds of start and
// end times, recurrence types and ends, and the day, week-of-month and month
// sets of recurrence rules. Each enumeration is stored in one byte.

#include "pellin_core/flags.h"

#include <QMetaType>

#include <cstdint>

namespace Scheduling {

enum class AstroType : std::uint8_t {
    NauticalDawn = 0,
    CivilDawn = 1,
    Sunrise = 2,
    Sunset = 3,
    CivilDusk = 4,
    NauticalDusk = 5,
    None = 6,
};

// How a start is given: a clock time or a sun event with an offset.
enum class TimeType : std::uint8_t {
    Time = 0,
    Astronomical = 1,
    None = 255,
};

// How an occurrence ends. Auto leaves the end to whoever runs the schedule.
enum class EventEndType : std::uint8_t {
    Duration = 0,
    DateTime = 1,
    Astronomical = 2,
    Auto = 3,
};

enum class RecurrenceType : std::uint8_t {
    Once = 0,
    Daily = 1,
    Weekly = 2,
    MonthlyByDay = 3,
    MonthlyByDate = 4,
    Yearly = 5,
    YearlyByDate = 6,
    YearlyByDay = 7,
};

// When a recurrence stops: at a date, after a number of times, or never.
enum class RecurrenceEndType : std::uint8_t {
    Date = 0,
    Count = 1,
    Forever = 2,
};

// Bit i stands for ISO weekday i + 1.
enum class DayFlag : std::uint8_t {
    Monday = 1,
    Tuesday = 2,
    Wednesday = 4,
    Thursday = 8,
    Friday = 16,
    Saturday = 32,
    Sunday = 64,
};
using DayFlags = Pellin::Flags<DayFlag, unsigned char>;

// Weeks of a month: days 1-7, 8-14, 15-21, 22-28, and the last seven days of
// the month (which overlap the fourth week in most months).
enum class WeekFlag : std::uint8_t {
    First = 1,
    Second = 2,
    Third = 4,
    Fourth = 8,
    Last = 16,
};
using WeekFlags = Pellin::Flags<WeekFlag, unsigned char>;

// Bit m - 1 for month m.
enum class MonthFlag : std::uint16_t {
    January = 1,
    February = 2,
    March = 4,
    April = 8,
    May = 16,
    June = 32,
    July = 64,
    August = 128,
    September = 256,
    October = 512,
    November = 1024,
    December = 2048,
};
using MonthFlags = Pellin::Flags<MonthFlag, std::uint16_t>;

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::AstroType)
Q_DECLARE_METATYPE(Scheduling::TimeType)
Q_DECLARE_METATYPE(Scheduling::EventEndType)
Q_DECLARE_METATYPE(Scheduling::RecurrenceType)
Q_DECLARE_METATYPE(Scheduling::RecurrenceEndType)
Q_DECLARE_METATYPE(Scheduling::DayFlags)
Q_DECLARE_METATYPE(Scheduling::WeekFlags)
Q_DECLARE_METATYPE(Scheduling::MonthFlags)
