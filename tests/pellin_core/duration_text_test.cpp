/*
 * Checks the conversions between durations and text with tables of inputs and expected results.
 * Milliseconds go out in clock style and in unit-labelled text, centiseconds go out labelled, and
 * text comes back as centiseconds. The rows of a table share one EXPECT line, so each loop prints
 * the failing row's input.
 */
#include "pellin_core/duration_text.h"

#include <QString>
#include <gtest/gtest.h>

namespace DurationTextTestFile {

// With frames false, n is the number of digits and the rest is cut off: 456 ms with n = 1 gives
// ".4", and n = 4 gives no fraction. With frames true, n is a rate: 40 ms at 30 is 1.2, written
// "01".
TEST(DurationText, ClockStyle)
{
    struct Case
    {
        int ms;
        std::uint32_t n;
        bool frames;
        bool compact;
        const char* expected;
    };
    const Case cases[] = {
        {3723450, 2, false, false, "01:02:03.45"},
        {65000, 0, false, true, "1:05"},
        {5000, 0, false, true, "5"},
        {40000000, 0, false, false, "11:06:40"},
        {1999, 25, true, false, "00:00:01.25"},
        {3723456, 1, false, false, "01:02:03.4"},
        {3723456, 3, false, false, "01:02:03.456"},
        {3723456, 4, false, false, "01:02:03"},
        {3723456, 0, false, true, "1:02:03"},
        {3600000, 0, false, true, "1:00:00"},
        {5040, 30, true, true, "5.01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Time::millisecsToText(c.ms, c.n, c.frames, c.compact), QString::fromLatin1(c.expected))
            << c.ms << " " << c.n;
}

// The fraction is rounded here: 2960 ms at one digit becomes 3.0, and the trailing zero goes,
// leaving "3s". A result of zero gives an empty text.
TEST(DurationText, ExactText)
{
    struct Case
    {
        int ms;
        std::uint32_t precision;
        const char* expected;
    };
    const Case cases[] = {
        {86400000 + 3600000 + 60000 + 1500, 1, "1d 1h 1m 1.5s"},
        {1049, 2, "1.05s"},
        {1300, 3, "1.3s"},
        {1305, 3, "1.305s"},
        {0, 0, ""},
        {499, 0, ""},
        {500, 0, "1s"},
        {60000, 0, "1m"},
        {7200000, 2, "2h"},
        {5, 3, "0.005s"},
        {2960, 1, "3s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Time::millisecsToExactText(c.ms, c.precision), QString::fromLatin1(c.expected))
            << c.ms << " " << c.precision;
}

// Zero gives "0s" here, not the empty text of millisecsToExactText.
TEST(DurationText, LabelledCentiseconds)
{
    struct Case
    {
        int cs;
        const char* expected;
    };
    const Case cases[] = {
        {12345, "2m 3.45s"}, {12340, "2m 3.4s"}, {12305, "2m 3.05s"}, {12300, "2m 3s"},
        {0, "0s"},           {5, "0.05s"},       {12005, "2m"},        {372345, "1h 2m 3.45s"},
        {360000, "1h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(durationToText(c.cs), QString::fromLatin1(c.expected)) << c.cs;
}

// A number without a unit counts as seconds: "2m3" is 2 * 6000 + 3 * 100 = 12300.
TEST(DurationText, Parse)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"90", 9000},
        {"1h 30m 15", 360000 + 30 * 6000 + 15 * 100},
        {"172800", 8640000}, // 48 hours of seconds stop at 24 hours
        {"1.5", 0},
        {"2m3", 12300},
        {"1h 30m", 360000 + 30 * 6000},
        {"5s", 500},
        {"abc", 0},
        {"", 0},
        {"99999999999", 0}, // does not fit 32 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDuration(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(DurationText, ComposeAndSplit)
{
    // 360000 + 12000 + 300 + 40, as a tenth is 10 centiseconds.
    EXPECT_EQ(composeDuration(1, 2, 3, 4), 372340);
    int hours = -1, minutes = -1, seconds = -1, tenths = -1;
    // 12345 is 2 min, 3 s and 45 centiseconds; the split keeps 4 tenths and drops the last 5.
    splitDuration(12345, hours, minutes, seconds, tenths);
    EXPECT_EQ(hours, 0);
    EXPECT_EQ(minutes, 2);
    EXPECT_EQ(seconds, 3);
    EXPECT_EQ(tenths, 4);
    splitDuration(composeDuration(25, 59, 59, 9), hours, minutes, seconds, tenths);
    EXPECT_EQ(hours, 25);
    EXPECT_EQ(minutes, 59);
    EXPECT_EQ(seconds, 59);
    EXPECT_EQ(tenths, 9);
}

} // namespace DurationTextTestFile
