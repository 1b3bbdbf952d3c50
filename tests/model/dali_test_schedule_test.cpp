/*
 * Tests when a DALI test schedule falls due next, how two schedules compare, and how schedules and
 * the settings that hold two of them are stored. The helpers build times and schedules from
 * ordinary calendar numbers and turn the answer of nextDueDate into an optional date. Tables then
 * pair a schedule, a current time and a reference date with the expected result, and the byte
 * tests check saving and loading for each kind. A schedule is one of four kinds with a payload of
 * its own, so what is compared or stored depends on the kind and, for monthly and yearly ones, on
 * the mode.
 */
#include "model/interfaces/dali_test_schedule.h"
#include "model/interfaces/dali_test_settings.h"
#include "pellin_core/date_time.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using TestBytes::Bytes;

namespace DaliTestScheduleTestFile {

// The record counts days and months from 0 and years from 2000, so 1 March 2024 becomes day 0,
// month 2, year 24. With one byte for the year, 2000 to 2255 can be expressed. The time fields
// must be filled too, because a default DateTime is outside the calendar.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    DateTime record;
    record.seconds_ = 0;
    record.minutes_ = static_cast<std::uint8_t>(minute);
    record.hours_ = static_cast<std::uint8_t>(hour);
    record.day_ = static_cast<std::uint8_t>(day - 1);
    record.month_ = static_cast<std::uint8_t>(month - 1);
    record.year_ = static_cast<std::uint8_t>(year - 2000);
    return record;
}

struct Ymd
{
    int year;
    int month;
    int day;
    bool operator==(const Ymd&) const = default;
};

// Lets GoogleTest print a readable date when a comparison fails. It has to be in the namespace of
// Ymd, or the lookup by argument would not find it.
std::ostream& operator<<(std::ostream& os, const Ymd& d)
{
    return os << d.year << '-' << d.month << '-' << d.day;
}

// Drops the time of day, so the table cases compare dates only. An empty result means that
// nextDueDate found no date.
std::optional<Ymd> due(const DaliTestSchedule& schedule, const DateTime& now, const DateTime& reference)
{
    DateTime out;
    if (!schedule.nextDueDate(now, reference, out))
        return std::nullopt;
    return Ymd{out.year(), out.month(), out.day()};
}

DaliTestSchedule daily(std::uint16_t days, int hour, int minute)
{
    DaliTestSchedule schedule;
    schedule.setDaily(days);
    schedule.setDueTime(static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute));
    return schedule;
}

DaliTestSchedule weekly(std::uint8_t interval, std::uint8_t mask, int hour)
{
    DaliTestSchedule schedule;
    // The helper takes just the days, so the interval is set on the payload before the schedule
    // copies it in. Bit 0 of the mask is Monday and bit 6 Sunday.
    DaliTestSchedule::WeeklyPayload payload = DaliTestSchedule::weeklyPayload(mask);
    payload.interval = interval;
    schedule.setWeekly(payload);
    schedule.setDueTime(static_cast<std::uint8_t>(hour), 0);
    return schedule;
}


TEST(DaliTestSchedule, NewScheduleSavesItsDefaults)
{
    const DaliTestSchedule schedule;
    // 00:00, every month on its first day (weekday 0: any day).
    Bytes expected;
    // In order: hour, minute, kind, interval, mode, occurrence within the month, weekday.
    expected.u8(0).u8(0).u8(DaliTestSchedule::Monthly).u8(1).u8(DaliTestSchedule::ByWeekday).u8(1).u8(0);
    EXPECT_EQ(TestBytes::saveToBytes(schedule).toHex(), expected.data.toHex());
    // A week has seven days, so the top bit of the mask is dropped.
    EXPECT_EQ(DaliTestSchedule::weeklyPayload(0xFF).weekdayMask, 0x7F);
}

TEST(DaliTestSchedule, NextDueDate)
{
    DaliTestSchedule lastSunday;
    // Occurrence 6 means the last one in the month, and weekdays run from 1 for Monday to 7 for
    // Sunday.
    lastSunday.setMonthly(DaliTestSchedule::monthlyByWeekdayPayload(6, 7));
    DaliTestSchedule leapDay;
    // Months are a mask with January in bit 0: 0x0002 is February, and 0x0020 below is June. Days
    // of the month work alike, so bit 30 is the 31st.
    leapDay.setYearly(DaliTestSchedule::yearlyByDayPayload(29, 0x0002));
    DaliTestSchedule thirtyFirst;
    thirtyFirst.setMonthly(DaliTestSchedule::monthlyByDaysPayload(1u << 30));
    DaliTestSchedule everyOtherMonth;
    DaliTestSchedule::MonthlyPayload secondTuesday = DaliTestSchedule::monthlyByWeekdayPayload(2, 2);
    secondTuesday.interval = 2;
    everyOtherMonth.setMonthly(secondTuesday);
    DaliTestSchedule firstMondayOfJune;
    firstMondayOfJune.setYearly(DaliTestSchedule::yearlyByWeekdayPayload(1, 1, 0x0020));

    struct Case
    {
        const char* what;
        DaliTestSchedule schedule;
        // Today still counts if this is not later than the due time: at 10:00 a schedule for 10:00
        // is due the same day, one for 09:59 a full interval later.
        DateTime now;
        // Anchors the interval. Every 7 days from 1 March gives 8 and 15 March. A daily schedule
        // whose reference lies ahead (20 March) answers one interval after it, 27 March. A weekly
        // one also counts backwards: every second week from 4 March includes 19 February.
        DateTime reference;
        Ymd expected;
    };
    // Mask 0x05 is Monday and Wednesday. Sunday closes the week, so with 0x41 the day after Sunday
    // 10 March already belongs to the next one. An empty mask still answers a date, the Monday of
    // the following week. Months without the wanted day are skipped: the 31st goes from April to
    // 31 May, and 29 February from 2024 to 2028. Every other month from January leaves out
    // February, which leads to the second Tuesday of March.
    const Case cases[] = {
        // Today does not count: 09:00 is after the due time 00:00.
        {"default", DaliTestSchedule(), at(2024, 3, 1, 9), at(2024, 1, 15), {2024, 4, 1}},
        {"daily at the due time", daily(7, 10, 0), at(2024, 3, 8, 10), at(2024, 3, 1), {2024, 3, 8}},
        {"daily after the due time", daily(7, 9, 59), at(2024, 3, 8, 10), at(2024, 3, 1), {2024, 3, 15}},
        {"daily between grid days", daily(7, 10, 0), at(2024, 3, 10, 8), at(2024, 3, 1), {2024, 3, 15}},
        {"daily reference after today", daily(7, 10, 0), at(2024, 3, 8, 8), at(2024, 3, 20), {2024, 3, 27}},
        // 2024-03-05 is a Tuesday.
        {"weekly later this week", weekly(1, 0x05, 10), at(2024, 3, 5, 12), at(2024, 3, 4), {2024, 3, 6}},
        {"weekly after the due time", weekly(1, 0x05, 10), at(2024, 3, 6, 12), at(2024, 3, 4), {2024, 3, 11}},
        {"weekly before the due time", weekly(1, 0x05, 10), at(2024, 3, 6, 9), at(2024, 3, 4), {2024, 3, 6}},
        {"weekly off the grid", weekly(2, 0x01, 10), at(2024, 3, 12, 9), at(2024, 3, 4), {2024, 3, 18}},
        {"weekly off the grid before the reference", weekly(2, 0x01, 10), at(2024, 2, 13, 9), at(2024, 3, 4),
         {2024, 2, 19}},
        {"weekly on Sunday", weekly(1, 0x41, 10), at(2024, 3, 10, 12), at(2024, 3, 4), {2024, 3, 11}},
        {"weekly empty mask", weekly(1, 0x00, 10), at(2024, 3, 6, 9), at(2024, 3, 4), {2024, 3, 11}},
        {"monthly last Sunday", lastSunday, at(2024, 3, 1, 9), at(2024, 1, 1), {2024, 3, 31}},
        {"monthly day 31", thirtyFirst, at(2024, 4, 10, 9), at(2024, 1, 1), {2024, 5, 31}},
        {"every other month", everyOtherMonth, at(2024, 2, 1, 9), at(2024, 1, 20), {2024, 3, 12}},
        {"yearly leap day", leapDay, at(2024, 3, 1, 9), at(2024, 1, 1), {2028, 2, 29}},
        {"yearly first Monday of June", firstMondayOfJune, at(2024, 6, 4, 9), at(2020, 1, 1), {2025, 6, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(due(c.schedule, c.now, c.reference), std::optional<Ymd>(c.expected));
    }
}

// Schedules that never fall due again answer "no date" after a bounded search.
TEST(DaliTestSchedule, NoNextDate)
{
    // Counted from 2023, every fourth year gives 2027, 2031 and so on, none of them a leap year,
    // so 29 February does not come up. The others have an interval of 0, a mode that does not
    // exist, or no days at all.
    DaliTestSchedule leapDayEveryFourYears;
    DaliTestSchedule::YearlyPayload payload = DaliTestSchedule::yearlyByDayPayload(29, 0x0002);
    payload.interval = 4;
    leapDayEveryFourYears.setYearly(payload);
    DaliTestSchedule noInterval = daily(0, 0, 0);
    DaliTestSchedule badMode;
    DaliTestSchedule::MonthlyPayload monthly;
    monthly.mode = 2;
    badMode.setMonthly(monthly);
    DaliTestSchedule noDays;
    noDays.setMonthly(DaliTestSchedule::monthlyByDaysPayload(0));

    // A recognisable value, to show that a failed search leaves the output parameter alone.
    DateTime out = at(2030, 1, 1);
    for (const DaliTestSchedule* schedule : {&leapDayEveryFourYears, &noInterval, &badMode, &noDays}) {
        EXPECT_FALSE(schedule->nextDueDate(at(2023, 6, 1, 9), at(2023, 1, 1), out));
        EXPECT_EQ(out, at(2030, 1, 1)); // untouched
    }
    // A result past the last year the record holds is no date either.
    EXPECT_FALSE(daily(100, 0, 0).nextDueDate(at(2255, 12, 1, 9), at(2255, 12, 1), out));
}

TEST(DaliTestSchedule, BytesOutsideTheCalendarRaiseTheRangeError)
{
    DateTime badMonth = at(2024, 3, 1);
    // Months count from 0, so 12 would be a thirteenth month. The current time and the reference
    // are both checked, and a default DateTime is refused like any other bad value.
    badMonth.month_ = 12;
    DateTime badDay = at(2024, 2, 1);
    badDay.day_ = 29; // 30 February
    DateTime out;
    EXPECT_THROW(DaliTestSchedule().nextDueDate(badMonth, at(2024, 1, 1), out), std::out_of_range);
    EXPECT_THROW(DaliTestSchedule().nextDueDate(at(2024, 1, 1), badDay, out), std::out_of_range);
    EXPECT_THROW(DaliTestSchedule().nextDueDate(DateTime(), at(2024, 1, 1), out), std::out_of_range);
}

TEST(DaliTestSchedule, Equality)
{
    DaliTestSchedule a;
    a.setDaily(7);
    DaliTestSchedule b;
    b.setWeekly(DaliTestSchedule::weeklyPayload(0x01));
    EXPECT_NE(a, b); // different kinds, same due time

    // Fields the kind and mode do not name take no part.
    DaliTestSchedule c;
    DaliTestSchedule d;
    DaliTestSchedule::MonthlyPayload byDays = DaliTestSchedule::monthlyByDaysPayload(0x1234);
    c.setMonthly(byDays);
    // Both schedules select by days, so the occurrence and weekday are ignored and the same day
    // mask makes them equal. The due time counts for every kind.
    byDays.nth = 5;
    byDays.weekday = 3;
    d.setMonthly(byDays);
    EXPECT_EQ(c, d);
    d.setDueTime(0, 1);
    EXPECT_NE(c, d);

    DaliTestSchedule unknownMode;
    DaliTestSchedule::MonthlyPayload other;
    other.mode = 7;
    unknownMode.setMonthly(other);
    // A schedule with an unknown mode is not even equal to itself, so equality cannot be used to
    // detect a change in one.
    EXPECT_NE(unknownMode, unknownMode);
}

TEST(DaliTestSchedule, StreamForms)
{
    struct Case
    {
        const char* what;
        DaliTestSchedule schedule;
        QByteArray bytes;
    };
    DaliTestSchedule dailySchedule = daily(300, 22, 15);
    DaliTestSchedule weeklySchedule = weekly(2, 0x21, 6);
    DaliTestSchedule byDays;
    byDays.setMonthly(DaliTestSchedule::monthlyByDaysPayload(0x80000001));
    DaliTestSchedule byWeekdayYearly;
    byWeekdayYearly.setYearly(DaliTestSchedule::yearlyByWeekdayPayload(6, 5, 0x0801));
    DaliTestSchedule byDayYearly;
    byDayYearly.setYearly(DaliTestSchedule::yearlyByDayPayload(15, 0xF00F)); // only 12 month bits are kept
    // The first two bytes are the due time, the third is the kind. Daily adds a 16-bit interval,
    // weekly an interval byte and the day mask. Monthly has the mode right after the interval,
    // while yearly puts the month mask between them. The mode then decides what follows:
    // occurrence and weekday, or the days.
    const Case cases[] = {
        {"daily", dailySchedule, Bytes().u8(22).u8(15).u8(0).u16(300).data},
        {"weekly", weeklySchedule, Bytes().u8(6).u8(0).u8(1).u8(2).u8(0x21).data},
        {"monthly default", DaliTestSchedule(), Bytes().u8(0).u8(0).u8(2).u8(1).u8(0).u8(1).u8(0).data},
        {"monthly by days", byDays, Bytes().u8(0).u8(0).u8(2).u8(1).u8(1).u32(0x80000001).data},
        {"yearly by weekday", byWeekdayYearly, Bytes().u8(0).u8(0).u8(3).u8(1).u16(0x0801).u8(1).u8(6).u8(5).data},
        {"yearly by day", byDayYearly, Bytes().u8(0).u8(0).u8(3).u8(1).u16(0x000F).u8(0).u8(15).data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TestBytes::saveToBytes(c.schedule), c.bytes);
        DaliTestSchedule loaded;
        // Starts from another kind, so that a load which fails to replace the kind is noticed.
        loaded.setDaily(1);
        TestBytes::loadFrom(loaded, c.bytes, 791);
        EXPECT_EQ(loaded, c.schedule);
    }

    // A load leaves the payload fields the stored kind and mode do not name.
    DaliTestSchedule loaded;
    TestBytes::loadFrom(loaded, Bytes().u8(0).u8(0).u8(2).u8(3).u8(1).u32(4).data, 791);
    // These bytes select by days, so the occurrence is still the 1 of a new schedule, while the
    // mask comes from the stream.
    EXPECT_EQ(loaded.getMonthly().nth, 1);
    EXPECT_EQ(loaded.getMonthly().dayMask, 4u);
    // An unknown kind or mode carries nothing further.
    TestBytes::loadFrom(loaded, Bytes().u8(1).u8(2).u8(9).data, 791);
    // Unknown kinds are kept rather than rejected, and saving gives back the same three bytes.
    EXPECT_EQ(loaded.getKind(), 9);
    EXPECT_EQ(TestBytes::saveToBytes(loaded), Bytes().u8(1).u8(2).u8(9).data);
    TestBytes::loadFrom(loaded, Bytes().u8(1).u8(2).u8(3).u8(1).u16(1).u8(4).data, 791);
    // An unknown mode ends the schedule too, but interval and months come before it and are read.
    // The mode is checked directly, since comparing such schedules gives false.
    EXPECT_EQ(loaded.getYearly().mode, 4);
}

TEST(DaliTestSettings, StreamFormAndSchedules)
{
    DaliTestSettings settings;
    EXPECT_FALSE(settings.functionTestEnabled);
    EXPECT_FALSE(settings.durationTestEnabled);
    settings.durationTestEnabled = true;
    settings.setSchedule(DaliTestSettings::DurationTest, daily(1, 3, 4));
    // Index 2 is ignored, so neither of the two schedules changes.
    settings.setSchedule(2, daily(9, 9, 9)); // no third schedule
    EXPECT_EQ(settings.getSchedule(0), DaliTestSchedule());
    EXPECT_EQ(settings.getSchedule(1), daily(1, 3, 4));

    // Both flags come first, function test then duration test, followed by the two schedules in
    // the same order. The second one is due at 03:04 every day.
    const QByteArray bytes = Bytes()
                                 .u8(0)
                                 .u8(1)
                                 .tag(188)
                                 .u8(0).u8(0).u8(2).u8(1).u8(0).u8(1).u8(0)
                                 .tag(188)
                                 .u8(3).u8(4).u8(0).u16(1)
                                 .data;
    EXPECT_EQ(TestBytes::saveToBytes(settings), bytes);
    DaliTestSettings loaded;
    TestBytes::loadFrom(loaded, bytes, 791);
    EXPECT_EQ(loaded, settings);
    DaliTestSettings text;
    TestBytes::textRoundTrip(settings, text);
    EXPECT_EQ(text, settings);
}

} // namespace DaliTestScheduleTestFile
