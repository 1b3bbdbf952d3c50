/*
 * Pins the exact results of the natural text ordering and of the number-range helpers. The
 * ordering is checked first on plain strings, then its case modes by sorting, and last through
 * prepared keys, which must agree with the string functions for each pair of a table. The range
 * tests follow text into a list of ranges, then into a set of 16-bit numbers and back to text.
 */
#include "pellin_core/natural_ordering.h"
#include "pellin_core/number_ranges.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

namespace NaturalOrderingTestFile {

using namespace Pellin;

TEST(NaturalOrdering, ExactCharacters)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"file2", "file10", -1},
        {"file02", "file1", -1},  // a leading zero compares digit by digit
        {"file10", "file010", 1},
        {"apple", "Banana", 1},   // upper-case B is below lower-case a
        {"a  b", "a b", 1},       // a further space after a common one sorts last
        {"file", "file1", -1},    // the shorter string first
        {"x 12", "x 12", 0},
        {"x12y3", "x12y10", -1},
        {"x 9", "x\t9", 0},      // whitespace runs count alike
        {"007", "007", 0},
        {"10", "9", 1},
        {"19", "21", -1},
        {"", "", 0},
        {"", "a", -1},
    };
    for (const Case& c : cases) {
        // Compares against -1, 0 or 1 exactly, not just by sign. Running the pair both ways round
        // also proves that swapping the arguments negates the result, which sorting relies on.
        EXPECT_EQ(naturalOrdering(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected)
            << c.a << " | " << c.b;
        EXPECT_EQ(naturalOrdering(QString::fromLatin1(c.b), QString::fromLatin1(c.a)), -c.expected)
            << c.b << " | " << c.a;
    }
}

TEST(NaturalOrdering, UnicodeDigitsAndSpaces)
{
    // Arabic-Indic digits are digit runs; a no-break space is whitespace.
    const QString two = QStringLiteral("n\u0662");
    // Reads as 10 against 2, so by value it comes second. By character code it would come first,
    // since U+0661 is below U+0662.
    const QString ten = QStringLiteral("n\u0661\u0660");
    EXPECT_EQ(naturalOrdering(two, ten), -1);
    EXPECT_EQ(naturalOrdering(QStringLiteral("a\u00A0b"), QStringLiteral("a b")), 0);
}

TEST(NaturalOrdering, CaseModes)
{
    EXPECT_EQ(naturalOrderingCaseInsensitive(QStringLiteral("apple"), QStringLiteral("Banana")), -1);
    EXPECT_EQ(naturalOrderingCaseInsensitive(QStringLiteral("Item"), QStringLiteral("item")), 0);
    EXPECT_EQ(naturalOrderingCaseInsensitive(QStringLiteral("ITEM2"), QStringLiteral("item10")), -1);

    QStringList names{QStringLiteral("Jtem"), QStringLiteral("item"), QStringLiteral("Item")};
    // std::sort needs a strict ordering, hence "< 0": equal names must not count as less than each
    // other.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return naturalOrderingGroupLikeLetters(a, b) < 0; });
    // The input has "item" before "Item" and std::sort keeps no input order for ties, so the
    // capital first must come from the comparison itself: case decides only between names with the
    // same letters.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Item"), QStringLiteral("item"), QStringLiteral("Jtem")}));
    // Exact ordering would put both capitals first.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return naturalOrdering(a, b) < 0; });
    EXPECT_EQ(names, (QStringList{QStringLiteral("Item"), QStringLiteral("Jtem"), QStringLiteral("item")}));
}

// Prepared keys order exactly as their texts do, in both case modes: every
// pair of a table of awkward names (digit runs with and without leading
// zeros, Unicode digits, runs of spaces, prefixes, empty text).
TEST(NaturalOrdering, KeysCompareAsTheirTexts)
{
    // The 18 names give 324 ordered pairs, each name with itself included, so equality and both
    // directions are covered.
    const QStringList names{QString(),
                            QStringLiteral("Clip"),
                            QStringLiteral("clip"),
                            QStringLiteral("Clip 9"),
                            QStringLiteral("Clip 10"),
                            QStringLiteral("Clip 01"),
                            QStringLiteral("Clip 1"),
                            QStringLiteral("Clip 007"),
                            QStringLiteral("Clip 07"),
                            QStringLiteral("A B"),
                            QStringLiteral("A  B"),
                            QStringLiteral("A\tB"),
                            QStringLiteral("Row 2a"),
                            QStringLiteral("row 2A"),
                            QString::fromUtf8("Bühne \u0663"),
                            QString::fromUtf8("BÜHNE 4"),
                            QStringLiteral("10"),
                            QStringLiteral("9 ")};
    for (const QString& a : names) {
        for (const QString& b : names) {
            // The key's second argument chooses the mode: true matches the exact ordering, false
            // the case-insensitive one. Both keys of a comparison are built in the same mode.
            EXPECT_EQ(naturalOrdering(NaturalKey(a, true), NaturalKey(b, true)), naturalOrdering(a, b))
                << a.toStdString() << " | " << b.toStdString();
            EXPECT_EQ(naturalOrdering(NaturalKey(a, false), NaturalKey(b, false)),
                      naturalOrderingCaseInsensitive(a, b))
                << a.toStdString() << " | " << b.toStdString();
        }
    }
}

TEST(NumberRanges, Parse)
{
    struct Case
    {
        const char* text;
        std::vector<NumberRange> expected;
        bool ok;
    };
    // A bad item ends the parse but keeps the ranges before it: "1,x,3" yields 1 and never reaches
    // 3. A reversed range is turned round, blank items are skipped, and empty text is a valid
    // empty list. Numbers stop at 65535, so 70000 is refused.
    const Case cases[] = {
        {"1,3-5,9", {{1, 1}, {3, 5}, {9, 9}}, true},
        {"1,x,3", {{1, 1}}, false},
        {"70000", {}, false},
        {"3-x", {}, false},
        {"x-3", {}, false},
        {"5-3", {{3, 5}}, true},
        {" 7 , 0-65535,,", {{7, 7}, {0, 65535}}, true},
        {"1-2-3", {}, false},
        {"", {}, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the check fails if the parser never
        // writes the flag.
        bool ok = !c.ok;
        EXPECT_EQ(parseNumberRanges(QString::fromLatin1(c.text), &ok), c.expected) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    EXPECT_EQ(parseNumberRanges(QStringLiteral("4")), (std::vector<NumberRange>{{4, 4}}));
}

TEST(NumberRanges, SetAndText)
{
    // The overlapping 3-5 and 4-6 merge into 3 to 6. The reversed {9, 8} adds nothing: swapping
    // the ends is the parser's work, not this function's.
    EXPECT_EQ(numberRangesToSet({{3, 5}, {1, 1}, {4, 6}, {9, 8}}), (std::set<std::uint16_t>{1, 3, 4, 5, 6}));
    // 65535 is the largest 16-bit value. A 16-bit counter stepped past it would wrap to 0, and a
    // loop up to the end of the range would not stop.
    EXPECT_EQ(numberRangesToSet({{65534, 65535}}).size(), 2u);

    // Neighbouring numbers collapse into a range, even a pair such as 7 and 8, while 5 stands
    // alone.
    EXPECT_EQ(numberSetToText({1, 2, 3, 5, 7, 8}), "1-3, 5, 7-8");
    EXPECT_EQ(numberSetToText({}), "");
    EXPECT_EQ(numberSetToText({4}), "4");
    EXPECT_EQ(numberSetToText({0, 65535}), "0, 65535");
    // The trip through the set sorts the ranges, so 10-12 typed before 1 comes back after it.
    EXPECT_EQ(numberSetToText(numberRangesToSet(parseNumberRanges(QStringLiteral("10-12,1")))), "1, 10-12");
}

} // namespace NaturalOrderingTestFile
