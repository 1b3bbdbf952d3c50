/*
 * Checks a date and time mask made of seven bit sets, for years, months, days, weekdays, hours,
 * minutes and seconds. The tests fill a mask through its setters or straight through the sets,
 * then check its text form, its matching of moments and its stored bytes. The sets count from
 * zero, years from 2000, while the date setter and the text use calendar numbers. moment() and
 * everything() supply the inputs, and each test builds its own masks.
 */
#include "model/core/date_time_mask.h"

#include "pellin_core/date_time.h"
#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <stdexcept>

using TestBytes::Bytes;

namespace DateTimeMaskTestFile {

// Turns calendar numbers into the offsets DateTime stores: 31 December 2023 becomes year 23, month
// 11 and day 30. The weekday is passed through, 0 for Sunday to 6 for Saturday, and is not worked
// out from the date.
DateTime moment(int year, int month, int day, int weekday, int hour, int minute, int second)
{
    DateTime dt;
    dt.year_ = static_cast<std::uint8_t>(year - 2000);
    dt.month_ = static_cast<std::uint8_t>(month - 1);
    dt.day_ = static_cast<std::uint8_t>(day - 1);
    dt.dayOfWeek_ = static_cast<std::uint8_t>(weekday);
    dt.hours_ = static_cast<std::uint8_t>(hour);
    dt.minutes_ = static_cast<std::uint8_t>(minute);
    dt.seconds_ = static_cast<std::uint8_t>(second);
    return dt;
}

// Passes -1 for every date and time field, which selects the whole set.
DateTimeMask everything()
{
    DateTimeMask mask;
    mask.setDate(-1, -1, -1);
    mask.setTime(-1, -1, -1);
    mask.setWeekday(DateTimeMask::AllWeekdays, true, false);
    return mask;
}


TEST(DateTimeMask, Descriptions)
{
    EXPECT_EQ(DateTimeMask().describe(), "(? - ? - ? - ? - ? - ? - ?)");
    EXPECT_EQ(everything().describe(), "(* - * - * - * - * - * - *)");

    DateTimeMask mask;
    mask.setDate(2024, -1, 1);
    for (int day = 2; day <= 7; ++day)
        mask.days.set(static_cast<std::size_t>(day - 1));
    for (int weekday = 1; weekday <= 5; ++weekday)
        mask.setWeekday(weekday, true, false);
    mask.setTime(8, 30, 0);
    EXPECT_EQ(mask.describe(), "(2024 - * - 1-7 - 1-5 - 8 - 30 - 0)");
    EXPECT_TRUE(mask.isWeekdaysOnly());

    DateTimeMask years;
    // Bits 0, 1 and 3 print as 2000-2001,2003: neighbours join into a range, even a pair, and a
    // gap starts a new item.
    years.years.set(0).set(1).set(3);
    years.months.set(0).set(1).set(2).set(4).set(6).set(7);
    EXPECT_EQ(years.describe(), "(2000-2001,2003 - 1-3,5,7-8 - ? - ? - ? - ? - ?)");
}

TEST(DateTimeMask, Setters)
{
    DateTimeMask mask;
    // Numbers below a field's range select the whole set: 0 for month and day here, 1999 for the
    // year further down. Each call replaces the earlier selection.
    mask.setDate(2031, 0, 0);
    EXPECT_TRUE(mask.months.all());
    EXPECT_TRUE(mask.days.all());
    EXPECT_EQ(mask.years.count(), 1u);
    EXPECT_TRUE(mask.years.test(31));
    mask.setDate(1999, 12, 31);
    EXPECT_TRUE(mask.years.all());
    EXPECT_EQ(mask.months.to_ulong(), 1u << 11);
    EXPECT_EQ(mask.days.to_ulong(), 1u << 30);

    mask.setWeekday(DateTimeMask::AllWeekdays, true, false);
    EXPECT_TRUE(mask.weekdays.all());
    EXPECT_FALSE(mask.isWeekdaysOnly());
    mask.setWeekday(DateTimeMask::AllWeekdays, false, false);
    EXPECT_TRUE(mask.weekdays.none());
    mask.setWeekday(3, true, false);
    mask.setWeekday(5, true, true); // exclusive: 3 goes
    EXPECT_EQ(mask.weekdays.to_ulong(), 1u << 5);

    // A value outside a set fails before anything changes.
    const DateTimeMask before = mask;
    // Year 2024 and day 1 are valid, so a setter that stored them before checking month 13 would
    // break the comparison with the earlier mask.
    EXPECT_THROW(mask.setDate(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(mask.setTime(1, 60, 0), std::out_of_range);
    EXPECT_THROW(mask.setWeekday(8, true, true), std::out_of_range);
    EXPECT_EQ(mask, before);
    try {
        mask.setWeekday(9, false, false);
        ADD_FAILURE();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "bitset reset argument out of range");
    }
}

TEST(DateTimeMask, Matching)
{
    DateTimeMask mask;
    mask.setDate(2023, 12, 31);
    mask.setTime(23, 59, 59);
    mask.setWeekday(0, true, false);
    EXPECT_TRUE(mask.matches(moment(2023, 12, 31, 0, 23, 59, 59)));
    EXPECT_FALSE(mask.matches(moment(2023, 12, 31, 1, 23, 59, 59)));
    EXPECT_FALSE(mask.matches(moment(2023, 12, 31, 0, 23, 59, 58)));
    EXPECT_FALSE(mask.matches(moment(2024, 12, 31, 0, 23, 59, 59)));

    // Invalid fields (0xFF, weekday 7) match nothing instead of failing.
    const DateTimeMask all = everything();
    EXPECT_TRUE(all.matches(moment(2099, 1, 1, 6, 0, 0, 0)));
    EXPECT_FALSE(all.matches(DateTime()));
    DateTime noWeekday = moment(2024, 1, 1, 1, 0, 0, 0);
    noWeekday.dayOfWeek_ = 7;
    EXPECT_NO_THROW(EXPECT_FALSE(all.matches(noWeekday)));
    DateTime badYear = moment(2024, 1, 1, 1, 0, 0, 0);
    badYear.year_ = 0xFF;
    EXPECT_FALSE(all.matches(badYear));
}

TEST(DateTimeMask, StreamForm)
{
    DateTimeMask mask;
    mask.seconds.set(0).set(59);
    mask.minutes.set(8);
    mask.hours.set(23);
    mask.weekdays.set(6);
    mask.days.set(30);
    mask.months.set(11);
    mask.years.set(99);

    // Bit n sits in byte n / 8 at position n % 8, lowest bit first, so second 59 is bit 3 of byte
    // 7 and year index 99 is bit 3 of byte 12.
    const QByteArray expected = Bytes()
                                    .u64(0x0100000000000008ull) // seconds 0 and 59
                                    .u64(0x0001000000000000ull) // minute 8
                                    .u8(0).u8(0).u8(0x80)       // hour 23
                                    .u8(0x40)                   // Saturday
                                    .u32(0x00000040)            // day 31
                                    .u8(0).u8(0x08)             // December
                                    .raw(QByteArray(12, 0)).u8(0x08) // year 2099
                                    .data;
    const QByteArray saved = TestBytes::saveToBytes(mask);
    EXPECT_EQ(saved.size(), DateTimeMask::StreamSize);
    EXPECT_EQ(saved.toHex(), expected.toHex());

    DateTimeMask loaded;
    TestBytes::loadFrom(loaded, saved, 791);
    EXPECT_EQ(loaded, mask);
    DateTimeMask text;
    TestBytes::textRoundTrip(mask, text);
    EXPECT_EQ(text, mask);

    // Bits beyond a set's width are dropped, the weekday byte's top bit too.
    QByteArray noisy = saved;
    // Byte 19 follows the 8 + 8 + 3 bytes of seconds, minutes and hours; 0xC0 adds bit 7 to
    // Saturday's 0x40. Byte 38 is the last one, where 0xF8 adds year indexes 100 to 103 to index
    // 99.
    noisy[19] = static_cast<char>(0xC0);
    noisy[38] = static_cast<char>(0xF8);
    DateTimeMask cleaned;
    TestBytes::loadFrom(cleaned, noisy, 791);
    EXPECT_EQ(cleaned, mask);
    EXPECT_EQ(TestBytes::saveToBytes(cleaned), saved);

    EXPECT_EQ(TestBytes::saveToBytes(everything()).size(), DateTimeMask::StreamSize);
}

} // namespace DateTimeMaskTestFile
