/*
 * Checks that a five-part version value and its text convert into each other. Expected values are
 * written as PackedVersion; formatVersion is compared with text directly, while parseVersion
 * returns one integer, so packed() first folds the expected value into that form. The round-trip
 * test then feeds the formatter's output to the parser. The value 255 marks an invalid part: one
 * such part turns the whole formatted text into "Invalid", whereas the parser keeps the parts
 * beside it.
 */
#include "text_utils/packed_version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PackedVersionTestFile {

using TextUtils::PackedVersion;

// Part 0 goes into the lowest byte and each later part 8 bits higher, so {1, 2, 3, 2, 4} becomes
// 0x0402030201. The cast to 64 bits comes before the shift because the fifth part moves by 32
// bits.
std::uint64_t packed(const PackedVersion& version)
{
    std::uint64_t value = 0;
    for (std::size_t index = 0; index < version.size(); ++index)
        value |= std::uint64_t(version[index]) << (8 * index);
    return value;
}

// Five bytes of 255: what parseVersion gives when no version is found.
constexpr std::uint64_t AllInvalid = 0xFFFFFFFFFFull;

TEST(PackedVersion, FormatPadsEachPartAndMarksTheInvalid)
{
    struct Row
    {
        PackedVersion version;
        QString text;
    };
    // The first three numbers are padded to two digits and the build to three, but longer ones are
    // not cut. Stages 0 to 3 show as d, a, b and f; 4 and 254 show as a question mark.
    const std::vector<Row> rows = {
        {{1, 2, 3, 2, 4}, "01.02.03b004"},
        {{0, 0, 0, 0, 0}, "00.00.00d000"},
        {{10, 11, 12, 1, 99}, "10.11.12a099"},
        {{123, 4, 56, 3, 7}, "123.04.56f007"},
        {{254, 254, 254, 3, 254}, "254.254.254f254"},
        {{1, 2, 3, 4, 4}, "01.02.03?004"},
        {{1, 2, 3, 254, 4}, "01.02.03?004"},
        {{255, 2, 3, 2, 4}, "Invalid"},
        {{1, 255, 3, 2, 4}, "Invalid"},
        {{1, 2, 255, 2, 4}, "Invalid"},
        {{1, 2, 3, 255, 4}, "Invalid"},
        {{1, 2, 3, 2, 255}, "Invalid"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TextUtils::formatVersion(row.version), row.text) << row.text.toStdString();
}

TEST(PackedVersion, ParseFindsTheFirstVersionAnywhere)
{
    struct Row
    {
        QString text;
        PackedVersion version;
    };
    const std::vector<Row> rows = {
        {"01.02.03b004", {1, 2, 3, 2, 4}},
        {"v1.2.3f7 (lab build)", {1, 2, 3, 3, 7}},
        {"firmware 10.0.1a3, then 2.2.2b2", {10, 0, 1, 1, 3}},
        {"0.0.0d0", {0, 0, 0, 0, 0}},
        // Numbers of 255 and more, and numbers too long to convert, are invalid.
        {"300.2.3b4", {255, 2, 3, 2, 4}},
        {"1.255.3b4", {1, 255, 3, 2, 4}},
        {"1.2.3b254", {1, 2, 3, 2, 254}},
        {"1.2.99999999999999999999999b4", {1, 2, 255, 2, 4}},
        // "|" is in the stage class and reads as an invalid stage.
        {"1.2.3|4", {1, 2, 3, 255, 4}},
        // A run of digits is taken whole: the major number is 123, not 23.
        {"x123.4.5d6", {123, 4, 5, 0, 6}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TextUtils::parseVersion(row.text), packed(row.version)) << row.text.toStdString();
    for (const QString text : {"", "1.2.3", "1.2.3c4", "1.2b3", "a.b.cdd", "1..2.3b4"})
        EXPECT_EQ(TextUtils::parseVersion(text), AllInvalid) << text.toStdString();
    EXPECT_EQ(TextUtils::formatVersion({255, 255, 255, 255, 255}), "Invalid");
    // The stage is part 3, so its byte lies at bit 24; the shift binds tighter than the mask.
    EXPECT_EQ(TextUtils::parseVersion("1.2.3|4") >> 24 & 0xFF, 255u);
}

TEST(PackedVersion, ParsingTheTextOfAValidValueGivesItBack)
{
    const std::vector<std::uint8_t> numbers = {0, 1, 9, 10, 99, 100, 123, 254};
    for (const std::uint8_t major : numbers) {
        for (const std::uint8_t minor : {std::uint8_t(0), std::uint8_t(7), std::uint8_t(254)}) {
            for (std::uint8_t stage = 0; stage < 4; ++stage) {
                for (const std::uint8_t build : numbers) {
                    // The third number varies with the other two: major 123 and build 254 give 377
                    // % 8 = 1, so numbers[1], which is 1.
                    const PackedVersion version = {major, minor, numbers[(major + build) % numbers.size()], stage,
                                                   build};
                    EXPECT_EQ(TextUtils::parseVersion(TextUtils::formatVersion(version)), packed(version))
                        << TextUtils::formatVersion(version).toStdString();
                }
            }
        }
    }
}

// Long texts take one linear search: a megabyte of digits, of almost-versions
// and of text before a version all parse at once (a quadratic search would
// run into the test's time limit).
TEST(PackedVersion, MegabyteTextsParseInOneSearch)
{
    constexpr int Megabyte = 1 << 20;
    EXPECT_EQ(TextUtils::parseVersion(QString(Megabyte, QLatin1Char('7'))), AllInvalid);
    EXPECT_EQ(TextUtils::parseVersion(QStringLiteral("1.") + QString(Megabyte, QLatin1Char('2'))), AllInvalid);
    // 262144 repeats of four characters fill the megabyte, and no stage letter follows the
    // numbers.
    EXPECT_EQ(TextUtils::parseVersion(QStringLiteral("1.2.").repeated(Megabyte / 4)), AllInvalid);
    EXPECT_EQ(TextUtils::parseVersion(QString(Megabyte, QLatin1Char('9')) + QStringLiteral(".1.2b3")),
              packed({255, 1, 2, 2, 3}));
    EXPECT_EQ(TextUtils::parseVersion(QString(Megabyte, QLatin1Char(' ')) + QStringLiteral("4.5.6d7")),
              packed({4, 5, 6, 0, 7}));
}

} // namespace PackedVersionTestFile
