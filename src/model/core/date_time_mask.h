#pragma once

// Selects moments by calendar fields: the allowed seconds, minutes, hours,
// weekdays, days of the month, months and years. The real-time trigger fires
// at the moments a mask allows; the real-time condition compares the current
// time with it.

#include "archive/record_code.h"

#include <QString>

#include <bitset>
#include <cstdint>

class DateTime;

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class DateTimeMask
{
public:
    ARCHIVE_RECORD_CODE(DateTimeMask, 161)

    // Every weekday at once for setWeekday.
    static constexpr int AllWeekdays = 7;
    // Bytes of the stream form.
    static constexpr int StreamSize = 39;

    // Bit n: second n (0..59), minute n, hour n, weekday n (0 Sunday), day of
    // the month n + 1, month n + 1, year 2000 + n. A new mask allows nothing.
    std::bitset<60> seconds;
    std::bitset<60> minutes;
    std::bitset<24> hours;
    std::bitset<7> weekdays;
    std::bitset<31> days;
    std::bitset<12> months;
    std::bitset<100> years;

    // With `exclusive` every weekday is cleared first; then the weekday's bit
    // (all seven for 7) takes `value`. Throws std::out_of_range above 7.
    void setWeekday(int weekday, bool value, bool exclusive);
    // Each set holds exactly one value: year 2000..2099 (-1 or 1999: all),
    // month 1..12 (-1 or 0: all), day 1..31 (-1 or 0: all). Throws
    // std::out_of_range for any other value, before anything changes.
    void setDate(int year, int month, int day);
    // Each set holds exactly the value; -1 selects all. Throws std::out_of_range
    // for a value outside the set, before anything changes.
    void setTime(int hour, int minute, int second);

    // True when every set holds the moment's value. A field outside its set's
    // range (an invalid 0xFF field, weekday 7) matches nothing.
    bool matches(const DateTime& moment) const;
    // The weekday set is exactly Monday to Friday.
    bool isWeekdaysOnly() const;
    // "(" years " - " months " - " days " - " weekdays " - " hours " - "
    // minutes " - " seconds ")", each set as "*" (all), "?" (none) or a list
    // of values and ranges such as 1-3,5.
    QString describe() const;

    // Seven raw byte groups of 8, 8, 3, 1, 4, 2 and 13 bytes, bit n of a set
    // being bit n % 8 of byte n / 8.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const DateTimeMask&) const = default;
};
