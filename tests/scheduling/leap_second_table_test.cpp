// The leap-second list as the system publishes it, crafted lists and damaged
// ones, and the time-scale conversions through it.

#include "scheduling/astro/dynamical_clock.h"
#include "scheduling/astro/leap_second_table.h"

#include "support/temp_dir.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace LeapSecondTableTestFile {

using namespace Astro::TimeTypes;

// In seconds, as the table's keys are. The conversions work in milliseconds, hence the factor of
// 1000 where this is passed to them.
constexpr std::int64_t Jan2017 = 1483228800; // 2017-01-01 00:00:00 UTC

// Each call overwrites the same file in the directory, so a returned path is good only until the
// next call. The QFile closes as the function returns, which flushes the text before the caller
// reads it.
std::string writeFile(const TestSupport::TempDir& dir, const QByteArray& text)
{
    const QString path = dir.file("leapseconds");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path.toStdString();
}

TEST(LeapSecondTable, MissingFileMeansNoLeapSeconds)
{
    const LeapSecondTable table = LeapSecondTable::readFile("/nonexistent/leapseconds");
    EXPECT_TRUE(table.entries().empty());
    // With no entries the offset is the constant 42184 ms: the 10 s by which TAI led UTC at the
    // start of 1972 plus the 32.184 s from TAI to TT. Instants before 1972 get it too.
    for (const std::int64_t utc : {0LL, 78796800000LL, 1483228800000LL, 4102444800000LL})
        EXPECT_EQ(utcToDynamical(utc, table) - utc, 42184) << utc;
}

TEST(LeapSecondTable, SystemListHasTheLeapSecondsOf1972To2016)
{
    const LeapSecondTable& table = LeapSecondTable::system();
    // Fatal on a mismatch, because the lines below dereference begin() and rbegin().
    ASSERT_EQ(table.entries().size(), 27u) << "tzdata's leapseconds file is expected (scripts/setup.sh)";
    EXPECT_EQ(table.entries().begin()->first, 78796800); // 1972-07-01
    EXPECT_EQ(table.entries().rbegin()->first, Jan2017);
    // 42184 + 27 * 1000 = 69184, so the conversion already counts the entry that falls exactly on
    // this instant, while leapSecondsBefore leaves such an entry out.
    EXPECT_EQ(utcToDynamical(Jan2017 * 1000), Jan2017 * 1000 + 69184); // 00:01:09.184 TT
    EXPECT_EQ(utcToDynamical(1700000000000LL) - 1700000000000LL, 69184);
    EXPECT_EQ(dynamicalToUtc(1700000069184LL), 1700000000000LL);
}

TEST(LeapSecondTable, AnInstantAtAnEntryDoesNotCountThatEntry)
{
    // Second 60 of 31 December is the second after 23:59:59, so the key becomes the following
    // midnight, 1483228800.
    const LeapSecondTable table = LeapSecondTable::parse("Leap\t2016\tDec\t31\t23:59:60\t+\tS\n");
    ASSERT_EQ(table.entries().size(), 1u);
    EXPECT_EQ(table.entries().begin()->first, Jan2017);
    EXPECT_TRUE(table.entries().begin()->second);
    EXPECT_EQ(table.leapSecondsBefore(Jan2017), 0);
    EXPECT_EQ(table.leapSecondsBefore(Jan2017 + 1), 1);
}

TEST(LeapSecondTable, LinesThatDoNotConvertAreSkipped)
{
    // Three lines convert: 1972, 1973 and the 2015 line that stops right after its sign, since the
    // field behind the sign is not needed. The 1973 line stands last in the text to show that
    // entries are ordered by instant, not by position.
    const QByteArray text = "# comment\n"
                            "#@\t3944592000\n"
                            "\n"
                            "Leap\t1972\tJun\t30\t23:59:60\t+\tS\n"
                            "Leap\t2015\tFeb\t30\t23:59:60\t+\tS\n"   // no such date
                            "Leap\t2015\tFoo\t28\t23:59:60\t+\tS\n"   // no such month
                            "Leap\t2015\tJune\t30\t23:59:60\t+\tS\n"  // four letters
                            "Leap\t15\tJun\t30\t23:59:60\t+\tS\n"     // short year
                            "Leap\t2015\tJun\t30\t23:59:60\t*\tS\n"   // no sign
                            "Leap 2015 Jun 30 23:59:60 + S\n"         // spaces
                            "Leap\t2015\tJun\t30\t23:59:60\t+"        // no line end
                            "\n"
                            "Leap\t1973\tDec\t31\t23:59:60\t-\tS\n";
    const LeapSecondTable table = LeapSecondTable::parse(text);
    ASSERT_EQ(table.entries().size(), 3u);
    auto it = table.entries().begin();
    EXPECT_EQ(it->first, 78796800);
    ++it;
    EXPECT_EQ(it->first, 126230400); // 1974-01-01
    EXPECT_FALSE(it->second);
    ++it;
    EXPECT_EQ(it->first, 1435708800); // 2015-07-01
    // One inserted, one removed, one inserted.
    EXPECT_EQ(table.leapSecondsBefore(1500000000), 1);
}

TEST(LeapSecondTable, ALaterLineForTheSameInstantReplacesTheSign)
{
    const LeapSecondTable table =
        LeapSecondTable::parse("Leap\t2016\tDec\t31\t23:59:60\t+\tS\nLeap\t2016\tDec\t31\t23:59:60\t-\tS\n");
    // Both lines yield the same key, so the signs do not add up to zero: the last one wins and the
    // count is -1.
    ASSERT_EQ(table.entries().size(), 1u);
    EXPECT_FALSE(table.entries().begin()->second);
    EXPECT_EQ(table.leapSecondsBefore(Jan2017 + 1), -1);
}

TEST(LeapSecondTable, TruncatedGarbageAndHugeFilesAreBounded)
{
    TestSupport::TempDir dir;
    QFile system(LeapSecondTable::SystemPath);
    ASSERT_TRUE(system.open(QIODevice::ReadOnly));
    const QByteArray real = system.readAll();

    // Every truncation reads the complete lines before the cut and nothing false.
    std::size_t previous = 0;
    // A longer prefix holds at least as many complete lines, so the count may never fall from one
    // cut to the next. The first cut, 0, also covers an empty file.
    for (qsizetype cut = 0; cut <= real.size(); cut += 97) {
        const LeapSecondTable table = LeapSecondTable::readFile(writeFile(dir, real.left(cut)));
        EXPECT_GE(table.entries().size(), previous);
        EXPECT_LE(table.entries().size(), 27u);
        previous = table.entries().size();
    }

    QByteArray garbage(64 * 1024, '\0');
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(40);
    for (char& c : garbage)
        c = static_cast<char>(random.bounded(256));
    // The leading line break ends whatever random line came before, so the valid line starts
    // cleanly and must be the only entry.
    garbage.append("\nLeap\t2016\tDec\t31\t23:59:60\t+\tS\n");
    EXPECT_EQ(LeapSecondTable::readFile(writeFile(dir, garbage)).entries().size(), 1u);

    // Many distinct lines: the table stops at its bound.
    QByteArray many;
    // Years keep four digits because shorter ones are rejected. Each pass adds two lines of 26
    // bytes, 52 in all, so the margin of 64 keeps the text below MaxFileSize; beyond it the file
    // would be refused and the entry bound never reached.
    for (int year = 1000; year < 10000 && many.size() < LeapSecondTable::MaxFileSize - 64; ++year) {
        for (const char* month : {"Jan", "Jul"})
            many += "Leap\t" + QByteArray::number(year) + "\t" + month + "\t1\t0:0:0\t+\tS\n";
    }
    EXPECT_EQ(LeapSecondTable::readFile(writeFile(dir, many)).entries().size(), LeapSecondTable::MaxEntries);

    // A file beyond any leap-second list is not read at all.
    QByteArray huge(LeapSecondTable::MaxFileSize + 1, '#');
    // The valid line in front makes the empty result meaningful: it shows that the file was
    // refused, not merely that it held nothing to parse.
    huge.prepend("Leap\t2016\tDec\t31\t23:59:60\t+\tS\n");
    EXPECT_TRUE(LeapSecondTable::readFile(writeFile(dir, huge)).entries().empty());
}

TEST(DynamicalClock, OffsetsAndJulianDates)
{
    EXPECT_EQ(dynamicalOffsetMs(0), 42184);
    EXPECT_EQ(dynamicalOffsetMs(27), 69184);
    // Julian days begin at noon, so the Unix epoch, a midnight, ends in .5.
    EXPECT_DOUBLE_EQ(julianDate(0), 2440587.5);
    EXPECT_DOUBLE_EQ(daysSinceJ2000(946728000000LL), 0.0); // 2000-01-01 12:00
    EXPECT_DOUBLE_EQ(julianCenturies(946728000000LL + 36525LL * 86400000LL), 1.0);
    EXPECT_EQ(secondsFromJulianDate(2440588.0), 43200);
    // The input lies 1.5 s before the epoch; rounding down would give -2. The half second also
    // keeps the rounding error of a double this large away from a whole second.
    EXPECT_EQ(secondsFromJulianDate(2440587.5 - 1.5 / 86400.0), -1); // toward zero
}

} // namespace LeapSecondTableTestFile
