/*
 * Checks byte patterns with wildcards in them: how they print in several notations, how they are
 * stored, and how their text is re-encoded. A SerialString keeps its bytes and its wildcards in
 * two separate lists, and a wildcard refers to the bytes by position and length. When printing, a
 * wildcard's text replaces the bytes it covers, which is why the patterns hold a "?" as filler
 * there. The stream tests compare against bytes built by hand, so they fix the field order as well
 * as the round trip.
 */
#include "model/core/trigger_wildcard.h"
#include "model/core/serial_string.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace SerialStringTestFile {

// Copies by the array's own length, so a QByteArray built with an explicit size may contain any
// byte value.
SerialString pattern(const QByteArray& bytes, std::vector<TriggerWildcard> wildcards = {})
{
    SerialString s;
    s.bytes.assign(bytes.begin(), bytes.end());
    s.wildcards = std::move(wildcards);
    return s;
}

// The defaults describe a wildcard tied to no variable and without a limit; both parts then vanish
// from its text.
TriggerWildcard wildcard(std::uint8_t kind, std::uint16_t position, std::uint16_t length,
                         std::uint16_t variable = TriggerWildcard::NoVariable, std::uint32_t limit = 0)
{
    TriggerWildcard w;
    w.kind = kind;
    w.position = position;
    w.length = length;
    w.variable = variable;
    w.limit = limit;
    return w;
}


TEST(SerialString, WildcardNotation)
{
    struct Case
    {
        TriggerWildcard wildcard;
        const char* text;
    };
    // The variable is stored from 0 and printed from 1, so variable 2 reads "3,". A length is left
    // out when it is the usual one for the kind: 0xFFFF for "s", 1 for "c". That is why a string
    // of length 1 must show "1s". A limit of 0 prints nothing.
    const Case cases[] = {
        {wildcard(3, 0, 0xFFFF, 2), "<3,s>"},
        {wildcard(3, 0, 0xFFFF), "<s>"},
        {wildcard(3, 0, 1), "<1s>"},
        {wildcard(0, 0, 1), "<c>"},
        {wildcard(1, 0, 3, 0, 255), "<1,3d:255>"},
        {wildcard(2, 0, 2), "<2x>"},
        {wildcard(4, 0, 4), "<4X>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.wildcard.toText(), QString::fromLatin1(c.text));
}

TEST(SerialString, PatternNotations)
{
    // "AB", a one-byte decimal wildcard standing on byte 2, then "<\t".
    const SerialString s = pattern(QByteArray("AB?<\t", 5), {wildcard(1, 2, 1)});
    EXPECT_EQ(s.toText(SerialString::Hexadecimal, false, false), "4142<d>3C09");
    EXPECT_EQ(s.toText(SerialString::Hexadecimal, true, false), "41 42 <d> 3C 09");
    EXPECT_EQ(s.toText(SerialString::DecimalNotation, true, false), "65.66.<d>.60.9");
    // The last argument turns on escaping of the notation's own characters, so a literal "<"
    // cannot be taken for the start of a wildcard. The tab is written as \t either way.
    EXPECT_EQ(s.toText(SerialString::Text, false, false), "AB<d><\\t");
    EXPECT_EQ(s.toText(SerialString::Text, false, true), "AB<d>\\<\\t");
    EXPECT_EQ(pattern(QByteArray("a\\b>\r\n")).toText(SerialString::Text, true, true), "a \\\\ b \\> \\r \\n");

    // A variable-length string occupies one byte; a wildcard past the end still shows.
    const SerialString tail = pattern(QByteArray("x?y"), {wildcard(3, 1, 0xFFFF, 0), wildcard(0, 9, 1)});
    EXPECT_EQ(tail.toText(SerialString::Text, false, false), "x<1,s>y<c>");
    // A zero-length wildcard occupies nothing.
    EXPECT_EQ(pattern(QByteArray("ab"), {wildcard(0, 1, 0)}).toText(SerialString::Text, false, false), "a<0c>b");
}

TEST(SerialString, Utf8AndUnknownNotations)
{
    // UTF-8 text decodes the data bytes together; plain text is Latin-1.
    const SerialString s = pattern(QByteArray("\xC3\xA9?\xE2\x82\xAC\n"), {wildcard(0, 2, 1)});
    EXPECT_EQ(s.toText(SerialString::Utf8Text, false, false), QString::fromUtf8("\xC3\xA9<c>\xE2\x82\xAC\\n"));
    EXPECT_EQ(s.toText(SerialString::Text, false, false), QString::fromLatin1("\xC3\xA9<c>\xE2\x82\xAC\\n"));
    // An unknown notation shows the wildcards only; an unknown kind has no letter.
    EXPECT_EQ(s.toText(4, false, false), "<c>");
    EXPECT_EQ(pattern(QByteArray("ab"), {wildcard(7, 1, 2, 0, 3)}).toText(SerialString::Text, false, false),
              "a<1,2:3>");
    // Lengths above 32767 are written as the unsigned numbers they are.
    EXPECT_EQ(wildcard(3, 0, 40000).toText(), "<40000s>");
}

TEST(SerialString, StreamFormAndVersions)
{
    const SerialString empty;
    // Two empty lists, bytes first and then wildcards, each written as a tag and a 32-bit count.
    const QByteArray emptyBytes = Bytes().tag(6).u32(0).tag(6).u32(0).data;
    EXPECT_EQ(TestBytes::saveToBytes(empty), emptyBytes);
    // Starts out filled, so loading has to clear both lists and not merely append nothing.
    SerialString loadedEmpty = pattern("zz", {wildcard(0, 0, 1)});
    TestBytes::loadFrom(loadedEmpty, emptyBytes, 791);
    EXPECT_TRUE(loadedEmpty.isEmpty());
    EXPECT_TRUE(loadedEmpty.wildcards.empty());

    const SerialString s = pattern("A?", {wildcard(2, 1, 1, 4, 7), wildcard(3, 2, 0xFFFF)});
    // A wildcard is stored as kind, position, length, limit, variable. The limit comes before the
    // variable, unlike the parameter order of the helper above.
    const QByteArray current = Bytes()
                                   .tag(6).u32(2).u8('A').u8('?')
                                   .tag(6).u32(2)
                                   .tag(168).u8(2).u16(1).u16(1).u32(7).u16(4)
                                   .tag(168).u8(3).u16(2).u16(0xFFFF).u32(0).u16(0xFFFF)
                                   .data;
    EXPECT_EQ(TestBytes::saveToBytes(s).toHex(), current.toHex());
    SerialString loaded;
    TestBytes::loadFrom(loaded, current, 791);
    EXPECT_EQ(loaded, s);
    SerialString text;
    TestBytes::textRoundTrip(s, text);
    EXPECT_EQ(text, s);

    // Version 86: no limit, the next wildcard follows the variable at once.
    const QByteArray old = Bytes()
                               .tag(6).u32(2).u8('A').u8('?')
                               .tag(6).u32(2)
                               .tag(168).u8(2).u16(1).u16(1).u16(4)
                               .tag(168).u8(3).u16(2).u16(0xFFFF).u16(0xFFFF)
                               .data;
    SerialString fromOld;
    TestBytes::loadFrom(fromOld, old, 86);
    SerialString expected = s;
    // The old layout has no place for the first wildcard's limit of 7, so it loads as 0; the
    // second one's limit was 0 already.
    expected.wildcards[0].limit = 0;
    EXPECT_EQ(fromOld, expected);

    TestBytes::expectEveryTruncationFails<SerialString>(current, 791);
    // A count beyond what the stream holds fails before anything is reserved.
    SerialString huge;
    // The first stream claims too many bytes and the second too many wildcards, so both counts
    // must be checked against the remaining data.
    EXPECT_THROW(TestBytes::loadFrom(huge, Bytes().tag(6).u32(0xFFFFFFF0u).data, 791), std::exception);
    EXPECT_THROW(TestBytes::loadFrom(huge, Bytes().tag(6).u32(0).tag(6).u32(0x10000000u).data, 791),
                 std::exception);
}

TEST(SerialString, Latin1Conversion)
{
    SerialString s = pattern(QByteArray("caf\xE9", 4), {wildcard(3, 4, 0xFFFF)});
    const auto wildcards = s.wildcards;
    // E9 becomes the two bytes C3 A9, so the four bytes grow to five.
    s.convertLatin1ToUtf8();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(s.bytes.data()), static_cast<qsizetype>(s.bytes.size())),
              QByteArray("caf\xC3\xA9"));
    EXPECT_EQ(s.wildcards, wildcards);
}

} // namespace SerialStringTestFile
