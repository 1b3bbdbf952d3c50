/*
 * Checks SoftwareVersion by value: parsing from text, writing to text in fixed and formatted
 * forms, ordering, comparison inside QVariant and the four-byte stored form. Most tests are tables
 * of rows walked by one loop, with SCOPED_TRACE naming the row in a failure. A version is three
 * 8-bit numbers plus a byte that holds the kind in its top two bits and the kind's number in the
 * low six. Parsing and storage meet in the default-constructed value, which stands both for
 * refused text and for an empty byte array.
 */
#include "pellin_core/software_version.h"

#include <QByteArray>
#include <QVariant>

#include <gtest/gtest.h>

namespace SoftwareVersionTestFile {

using V = SoftwareVersion;

struct ParseRow
{
    // Doubles as the failure label, so a row is found by its input.
    const char* text;
    SoftwareVersion expected;
};

TEST(SoftwareVersion, ParsesAcceptedFormsAndRejectsTheRest)
{
    // The refused rows end in V(), the same value an all-zero version has, so a caller can't tell
    // bad text from "0.0.0". Oversized numbers are not refused but cut: 300 is 256 + 44 and gives
    // 44, and RC70 keeps 70 - 64 = 6. The row ending in a newline guards against a pattern whose
    // end anchor tolerates one. Matching is case-sensitive, and a kind needs its number.
    const ParseRow rows[] = {
        {"2.1", V(2, 1, 0)},
        {"2.1.7", V(2, 1, 7)},
        {"2.1.7 RC3", V(2, 1, 7, V::ReleaseCandidate, 3)},
        {"2.1.7.BETA12", V(2, 1, 7, V::Beta, 12)},
        {"2.1 DEBUG1", V(2, 1, 0, V::Debug, 1)},
        {"300.1", V(44, 1, 0)},                          // low 8 bits only
        {"4294967296.1", V(0, 1, 0)},                    // too large for 32 bits
        {"1.2.3 RC70", V(1, 2, 3, V::ReleaseCandidate, 6)}, // number in six bits, kind kept
        {"2", V()},
        {"2.1.7 RC", V()},
        {"2.1.7-RC3", V()},
        {" 2.1", V()},
        {"2.1a", V()},
        {"2.1.7 rc3", V()},
        {"2.1.7 RC3\n", V()},
        {"", V()},
    };
    for (const ParseRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(V::fromString(QString::fromLatin1(row.text)), row.expected);
    }
    // Equality alone would not show which part sits behind which getter, so one parsed value is
    // taken apart here.
    const V rc = V::fromString(QStringLiteral("2.1.7 RC3"));
    EXPECT_EQ(rc.getMajor(), 2);
    EXPECT_EQ(rc.getMinor(), 1);
    EXPECT_EQ(rc.getPatch(), 7);
    EXPECT_EQ(rc.getKind(), V::ReleaseCandidate);
    EXPECT_EQ(rc.getKindNumber(), 3);
}

TEST(SoftwareVersion, CanonicalTextAlwaysWritesThePatch)
{
    EXPECT_EQ(V::fromString(QStringLiteral("1.0")), V::fromString(QStringLiteral("1.0.0")));
    EXPECT_EQ(V::fromString(QStringLiteral("1.0")).toString(false), QStringLiteral("1.0.0"));
    // The flag picks the separator before the kind: true gives a dot, false a space. Without a
    // kind there is no separator and both forms agree.
    EXPECT_EQ(V(2, 1, 0).toStdString(true), "2.1.0");
    EXPECT_EQ(V(2, 1, 7, V::Beta, 12).toString(false), QStringLiteral("2.1.7 BETA12"));
    EXPECT_EQ(V(2, 1, 7, V::Beta, 12).toStdString(true), "2.1.7.BETA12");
    EXPECT_EQ(V(2, 1, 7, V::Debug, 1).toString(false), QStringLiteral("2.1.7 DEBUG1"));
}

TEST(SoftwareVersion, FormatStrings)
{
    struct Row
    {
        SoftwareVersion version;
        const char* format;
        const char* expected;
    };
    // A group in angle brackets is written when a field inside it has something to show, and
    // dropped whole otherwise: with patch 0, "<.p>" loses its dot too. A percent sign makes the
    // next character literal, and at the very end it yields nothing. In "a>c<x<M>" the first ">"
    // closes no group and stays as text, and the second "<" is text inside the open group, which
    // gives "a>cx<1".
    const Row rows[] = {
        {V(3, 2, 0, V::Beta, 4), "M.m", "3.2"},
        {V(3, 2, 0, V::Beta, 4), "M.m<.p>", "3.2"},
        {V(3, 2, 0, V::Beta, 4), "M.m<.p>< b>", "3.2 B4"},
        {V(3, 2, 1), "M.m<.p>< T>", "3.2.1"},
        {V(0, 0, 0), "%M<M>", "M"},
        {V(3, 2, 0, V::Beta, 4), "B|b|T|t|n", "BETA4|B4|BETA|B|4"},
        {V(3, 2, 0), "[B][b][T][t]", "[][][][]"},
        {V(1, 2, 3, V::ReleaseCandidate, 0), "M<-t>", "1-RC"}, // a kind counts even with number 0
        {V(1, 2, 3), "a>c<x<M>", "a>cx<1"},                     // groups do not nest
        {V(1, 2, 3), "M<.p", "1"},                               // unclosed group dropped
        {V(1, 2, 3), "M%", "1"},
        {V(1, 2, 3), "%<M%>", "<1>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format);
        EXPECT_EQ(row.version.toString(QString::fromLatin1(row.format)), QString::fromLatin1(row.expected));
    }
    // A string literal format is a format, not a separator choice.
    EXPECT_EQ(V(3, 2, 0, V::Beta, 4).toString("M.m"), QStringLiteral("3.2"));
}

TEST(SoftwareVersion, KindNames)
{
    // The argument is the raw kind bits in place, not shifted down: 0x40, 0x80 and 0xC0. A byte
    // that still carries number bits, such as 0x41, names no kind, so callers mask first.
    EXPECT_EQ(V::kindName(0x40, true), QStringLiteral("RC"));
    EXPECT_EQ(V::kindName(0x40, false), QStringLiteral("RC"));
    EXPECT_EQ(V::kindName(0x80, true), QStringLiteral("BETA"));
    EXPECT_EQ(V::kindName(0x80, false), QStringLiteral("B"));
    EXPECT_EQ(V::kindName(0xC0, true), QStringLiteral("DEBUG"));
    EXPECT_EQ(V::kindName(0xC0, false), QStringLiteral("D"));
    EXPECT_TRUE(V::kindName(0, true).isEmpty());
    EXPECT_TRUE(V::kindName(0x41, true).isEmpty());
}

TEST(SoftwareVersion, OrderingPutsPreReleasesFirst)
{
    // Each row strictly ascending.
    const SoftwareVersion ascending[] = {
        V(0, 9, 9),
        V(1, 0, 0, V::Debug, 1),
        V(1, 0, 0, V::Debug, 9),
        V(1, 0, 0, V::Beta, 1),
        V(1, 0, 0, V::Beta, 2),
        V(1, 0, 0, V::Beta, 3),
        V(1, 0, 0, V::ReleaseCandidate, 1),
        V(1, 0, 0),
        V(1, 0, 1),
        V(1, 1, 0),
        V(2, 0, 0),
        V(200, 0, 0), // unsigned comparison
    };
    // Comparing each pair in both directions also checks that no element is less than itself and
    // that unequal versions never compare equal. The kind bits rise from RC to Beta to Debug while
    // the order runs Debug, Beta, RC, release, so the packed byte can't be compared as it stands.
    // Within one kind the number still ascends.
    const auto count = std::size(ascending);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = 0; j < count; ++j) {
            SCOPED_TRACE(testing::Message() << i << " vs " << j);
            EXPECT_EQ(ascending[i] < ascending[j], i < j);
            EXPECT_EQ(ascending[i] == ascending[j], i == j);
        }
    }
}

TEST(SoftwareVersion, VariantsCompare)
{
    const QVariant beta = QVariant::fromValue(V(1, 0, 0, V::Beta, 1));
    const QVariant release = QVariant::fromValue(V(1, 0, 0));
    // QVariant can order two values of a custom type only if the type offers comparison to the
    // meta-type system; otherwise the result would be Unordered.
    EXPECT_EQ(QVariant::compare(beta, release), QPartialOrdering::Less);
    EXPECT_EQ(QVariant::compare(release, beta), QPartialOrdering::Greater);
    EXPECT_EQ(release, QVariant::fromValue(V::fromString(QStringLiteral("1.0"))));
    EXPECT_NE(release, beta);
}

TEST(SoftwareVersion, StoredFormIsFourBytes)
{
    // The order is major, minor, patch, then kind with number: 0x40 | 3 = 0x43. Debug 63 fills the
    // last byte, 0xC0 | 0x3F = 0xFF, and 200 is stored as 0xC8.
    EXPECT_EQ(V(2, 1, 7, V::ReleaseCandidate, 3).toByteArray(), QByteArray::fromHex("02010743"));
    EXPECT_EQ(V(200, 1, 7, V::Debug, 63).toByteArray(), QByteArray::fromHex("c80107ff"));

    const SoftwareVersion samples[] = {V(), V(200, 1, 7, V::Debug, 63), V(3, 2, 0, V::Beta, 4)};
    for (const SoftwareVersion& v : samples)
        EXPECT_EQ(V::fromByteArray(v.toByteArray()), v);

    // A number without a kind reads back as a plain release.
    EXPECT_EQ(V::fromByteArray(QByteArray::fromHex("01000005")), V(1, 0, 0));
    // Missing bytes read as 0; extra bytes are ignored.
    EXPECT_EQ(V::fromByteArray(QByteArray::fromHex("0302")), V(3, 2, 0));
    EXPECT_EQ(V::fromByteArray(QByteArray()), V());
    // 0x81 splits into 0x80 for Beta and number 1; the fifth byte, 0x99, plays no part.
    EXPECT_EQ(V::fromByteArray(QByteArray::fromHex("0102038199")), V(1, 2, 3, V::Beta, 1));
}

} // namespace SoftwareVersionTestFile
