/*
 * Checks how universe indexes and selections turn into text, and which typed lists each protocol's
 * pattern lets through. The patterns are tried twice: against whole strings from a shared table,
 * then key by key in a line edit, where a half-typed list has to pass as well. The line edit cases
 * need a QApplication to exist before they run.
 */
#include "text_utils/universe_range_patterns.h"
#include "text_utils/universe_selection.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTest>

#include <gtest/gtest.h>

namespace UniverseRangePatternsTestFile {

// Protocols 1, 2 and 16 show the index plus one. Protocol 4 splits it into seven, four and four
// bits, so 0x123 reads 1/2/3.
TEST(UniverseRangePatterns, NumberTextsPerProtocol)
{
    EXPECT_EQ(TextUtils::universeNumberText(1, 0), "1");
    EXPECT_EQ(TextUtils::universeNumberText(2, 63), "64");
    EXPECT_EQ(TextUtils::universeNumberText(16, 65535), "65536");
    EXPECT_EQ(TextUtils::universeNumberText(4, 0x123), "1/2/3");
    EXPECT_EQ(TextUtils::universeNumberText(4, 0x7FFF), "127/15/15");
    // Bit 15 has no place in the three parts, so 0xFFFF and 0x7FFF share one text and the text
    // alone does not identify the index.
    EXPECT_EQ(TextUtils::universeNumberText(4, 0xFFFF), "127/15/15");
    // QString compares null and empty as equal, so this holds for either.
    EXPECT_EQ(TextUtils::universeNumberText(8, 5), QString());
}

UniverseSelection selection(std::uint16_t protocol, std::initializer_list<std::size_t> indexes)
{
    UniverseSelection s;
    s.protocol = protocol;
    // Gives indexes 0 to 65535 a bit each before the first one is set.
    s.universes.resize(0x10000);
    for (const std::size_t index : indexes)
        s.universes.set(index);
    return s;
}

TEST(UniverseRangePatterns, SetSummaries)
{
    EXPECT_EQ(TextUtils::universeSetText(selection(16, {0, 1, 2, 6})), "sACN 1-3, 7");
    // Art-Net neighbours are listed one by one in ascending order, whatever order they were set
    // in, and are not joined as sACN's 1-3 is.
    EXPECT_EQ(TextUtils::universeSetText(selection(4, {2, 1})), "Art-Net 0/0/1, 0/0/2");
    EXPECT_EQ(TextUtils::universeSetText(selection(4, {})), "Art-Net ");
    // A selection whose set has no size at all has to read like one with 65536 clear bits.
    EXPECT_EQ(TextUtils::universeSetText(UniverseSelection{16, {}}), "sACN ");
    EXPECT_EQ(TextUtils::universeSetText(selection(1, {0})), QString());
}

struct PatternCase
{
    std::uint16_t protocol;
    std::vector<const char*> accepted;
    std::vector<const char*> refused;
};

const std::vector<PatternCase>& patternCases()
{
    // Protocol 4 is the one here that accepts 0 and leading zeros, up to four digits: 0007 passes
    // and 00000 does not. It takes plain numbers, not the 1/2/3 form used in the summaries.
    static const std::vector<PatternCase> cases = {
        {16, {"1-3, 7", "1 , 2", "63999", "1", "1- 4,7,  10 - 12"}, {"0", "64000", "1,,2", "1-3 ,7", "1-3 ", "-1", "1-", "\xD9\xA3"}},
        {1, {"1-4"}, {"64000"}},
        {64, {"63999"}, {"0"}},
        {4, {"0", "0007 - 12", "32767", "3276"}, {"32768", "00000", "1/2/3"}},
        {2, {"64", "1-64"}, {"65", "0"}},
        {8, {"65536", "1-65536"}, {"65537", "0"}},
        {128, {"20", "1-20"}, {"21"}},
        {256, {"9, 10"}, {"0"}},
    };
    return cases;
}

TEST(UniverseRangePatterns, ListPatternsAcceptTheProtocolsNumbers)
{
    for (const PatternCase& c : patternCases()) {
        const QRegularExpression pattern(TextUtils::universeListPattern(c.protocol));
        // An invalid pattern ends the whole test here, so the rows after it are not tried.
        ASSERT_TRUE(pattern.isValid()) << c.protocol;
        for (const char* text : c.accepted)
            EXPECT_TRUE(pattern.match(QString::fromUtf8(text)).hasMatch()) << c.protocol << " " << text;
        // hasMatch is content with a match anywhere in the text, so refusing "1-3 " or "1,,2"
        // shows that the pattern itself spans the whole text.
        for (const char* text : c.refused)
            EXPECT_FALSE(pattern.match(QString::fromUtf8(text)).hasMatch()) << c.protocol << " " << text;
    }
    // Compared as text only: a lone star is not a valid regular expression, so these protocols
    // cannot be rows of the table, whose patterns are compiled.
    EXPECT_EQ(TextUtils::universeListPattern(512), "*");
    EXPECT_EQ(TextUtils::universeListPattern(0), "*");
    EXPECT_EQ(TextUtils::universeListPattern(32), "*");
    // Built once: the same shared text each time.
    EXPECT_TRUE(TextUtils::universeListPattern(16).isSharedWith(TextUtils::universeListPattern(16)));
}

// What the universe-range input does: a line edit validated by the protocol's
// pattern, typed into key by key.
TEST(UniverseRangePatterns, ALineEditWithTheValidatorTakesOnlyValidLists)
{
    struct Typed
    {
        std::uint16_t protocol;
        const char* typed;
        const char* kept;
        bool acceptable;
    };
    // For 64000 the first four keys leave 6400; the fifth can no longer lead to a valid list, so
    // it is dropped and the text stays acceptable.
    const Typed cases[] = {
        {16, "1-3, 7", "1-3, 7", true},
        {16, "1-3,", "1-3,", false},       // intermediate while typing
        {16, "0", "", false},              // a leading zero is never a number
        {16, "64000", "6400", true},       // the last key is refused
        {16, "1-3 ,7", "1-3,7", true},     // no space after a range's end
        {4, "0007 - 12", "0007 - 12", true},
        {4, "32768", "3276", true},
        {2, "65", "6", true},
        {2, "1-64", "1-64", true},
    };
    for (const Typed& c : cases) {
        QLineEdit edit;
        QRegularExpressionValidator validator(QRegularExpression(TextUtils::universeListPattern(c.protocol)));
        edit.setValidator(&validator);
        edit.show();
        // Keys go in one at a time, so a refused key leaves the text before it and the keys after
        // it still count.
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), c.kept) << c.protocol << " " << c.typed;
        EXPECT_EQ(edit.hasAcceptableInput(), c.acceptable) << c.protocol << " " << c.typed;
    }
}

} // namespace UniverseRangePatternsTestFile
