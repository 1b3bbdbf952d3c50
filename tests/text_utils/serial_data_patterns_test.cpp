/*
 * Checks the conversion between serial patterns and text in both directions. textToSerialString
 * turns a text in one of four formats into data bytes plus a list of wildcards and returns its
 * errors as strings; serialDataText writes such a pattern back. A wildcard's position points at
 * zero bytes that hold its place among the data, so bytes and wildcards belong together. Tables
 * fix the results for chosen texts, a random generator covers the round trip, and further tests
 * bound the size of the result and check the translated errors.
 */
#include "text_utils/serial_data_patterns.h"

#include "model/core/trigger_event_records.h"
#include "model/core/trigger_wildcard.h"
#include "recording_translator.h"

#include <gtest/gtest.h>

#include <random>

namespace SerialDataPatternsTestFile {

constexpr std::uint16_t None = TriggerWildcard::NoVariable;
constexpr std::uint16_t Open = TriggerWildcard::VariableLength;

// The variable is stored one lower than the text gives it: "<3,4D:7>" has variable 2. A limit of 0
// stands for no limit, and "<d:0>" is an error.
TriggerWildcard wildcard(std::uint8_t kind, std::uint16_t position, std::uint16_t length,
                         std::uint16_t variable = None, std::uint32_t limit = 0)
{
    TriggerWildcard w;
    w.kind = kind;
    w.position = position;
    w.length = length;
    w.variable = variable;
    w.limit = limit;
    return w;
}

// The explicit size keeps zero bytes, such as the places of wildcards, in the copy.
QByteArray bytesOf(const SerialString& pattern)
{
    return QByteArray(reinterpret_cast<const char*>(pattern.bytes.data()), static_cast<qsizetype>(pattern.bytes.size()));
}

struct ParseCase
{
    // 0 is Latin-1 text, 1 hexadecimal, 2 decimal and 3 UTF-8 text; 4 and 5 are rejected in these
    // tests.
    int format;
    QString text;
    // When false, a variable index in the text is dropped, and "X" counts as "x".
    bool allowVariables;
    QByteArray hex;
    // An open-ended wildcard takes one byte in the pattern; one of length 0 takes none.
    std::vector<TriggerWildcard> wildcards;
    QStringList errors;
};

TEST(SerialDataPatterns, ReadersGiveBytesWildcardsAndEveryError)
{
    // Lengths above a kind's maximum are cut, so "<12x>" takes 8 bytes, while 65536 is an error.
    // An unknown escape keeps its backslash: "\q" gives 5c 71. In hexadecimal a lone digit before
    // a blank is a whole byte, so "4 1" reads as 04 01.
    const ParseCase cases[] = {
        {0, "AB<2d>\\r", false, "414200000d", {wildcard(1, 2, 2)}, {}},
        {0, "\\<\\>\\\\\\n\\t\\r\\q\\", false, "3c3e5c0a090d715c", {}, {}},
        {0, "<S><3,4D:7>", true, "0000000000", {wildcard(3, 0, Open), wildcard(1, 1, 4, 2, 7)}, {}},
        {0, "<3,4d>", false, "00000000", {wildcard(1, 0, 4)}, {}},
        {0, "<12x><X>", true, "000000000000000000", {wildcard(2, 0, 8), wildcard(4, 8, 1)}, {}},
        {0, "<X><0c>z", false, "007a", {wildcard(2, 0, 1), wildcard(0, 1, 0)}, {}},
        {0, "<40000s>", false, QByteArray(80000, '0'), {wildcard(3, 0, 40000)}, {}},
        {0, "<d:4294967295>", false, "00", {wildcard(1, 0, 1, None, 4294967295u)}, {}},
        {0, "\xC3\xA9", false, "e9", {}, {}},
        {3, "\xC3\xA9<c>\xF0\x9F\x98\x80", false, "c3a900f09f9880", {wildcard(0, 2, 1)}, {}},
        // Without variables nothing can follow an open-ended wildcard but data.
        {0, "<s><d>", false, "00", {wildcard(3, 0, Open)}, {}},
        {0, "<s>5<d>", false, "003500", {wildcard(3, 0, Open), wildcard(1, 2, 1)}, {}},
        {0, "<s><d>", true, "0000", {wildcard(3, 0, Open), wildcard(1, 1, 1)}, {}},
        {1, "A<c>", false, "0a00", {wildcard(0, 1, 1)}, {}},
        {1, "41 42\t0a <2x> ff", false, "41420a0000ff", {wildcard(2, 3, 2)}, {}},
        {1, "4 1", false, "0401", {}, {}},
        {2, "1.255. <d> .007", false, "01ff0007", {wildcard(1, 2, 1)}, {}},
        {2, "", false, "", {}, {}},
        // Errors: the readers go on and report each.
        {0, "<0,d>", true, "", {}, {"\"0\" from \"<0,d>\" is an invalid variable index"}},
        {0, "<65536,d>", true, "", {}, {"\"65536\" from \"<65536,d>\" is an invalid variable index"}},
        {0, "<4294967296,d>", true, "", {}, {"\"4294967296\" from \"<4294967296,d>\" is an invalid variable index"}},
        {0, "<d:0>", false, "", {}, {"\"0\" is an invalid range value"}},
        {0, "<d:4294967296>", false, "", {}, {"\"4294967296\" is an invalid range value"}},
        {0, "<65536d>", false, "", {}, {"\"65536\" from \"<65536d>\" is an invalid wildcard length"}},
        {0, "<q>", false, "", {}, {"\"q\" from \"<q>\" not a valid wildcard type [cCdDxXsS]"}},
        {0, "<2,3q:1>", true, "", {}, {"\"q\" from \"<2,3q:1>\" not a valid wildcard type [cCdDxXsS]"}},
        {0, "<dd>", false, "", {}, {"\"<dd>\" contains extra wildcard types"}},
        {0, "<+>", false, "", {}, {"\"+\" from \"<+>\" not a valid wildcard character"}},
        {0, "<1,2>", false, "", {}, {"\"<1,2>\" is an incorrectly formatted wildcard"}},
        {0, "< d>", false, "", {}, {"\"< d>\" is an incorrectly formatted wildcard"}},
        {0, "abc<d", false, "616263", {}, {"\"<d\" is an unterminated wildcard"}},
        {0, "a<q>b<+>", false, "6162", {}, {"\"q\" from \"<q>\" not a valid wildcard type [cCdDxXsS]",
                                            "\"+\" from \"<+>\" not a valid wildcard character"}},
        {0, "\xE2\x82\xAC", false, "", {}, {"\"\xE2\x82\xAC\" is not a Latin-1 character; use the UTF-8 text format"}},
        {1, "0x41", false, "0401", {}, {"\"x\" is not a valid hex character"}},
        {1, "4,1>g", false, "41", {}, {"\",\" is not a valid hex character", "\">\" is not a valid hex character",
                                       "\"g\" is not a valid hex character"}},
        {1, "41<d", false, "41", {}, {"\"<d\" is an unterminated wildcard"}},
        {2, "1.300.<d>.-4", false, "0100", {wildcard(1, 1, 1)}, {"\"300\" is not a byte value from 0 to 255",
                                                                 "\"-4\" is not a byte value from 0 to 255"}},
        {2, "1..4294967296.x", false, "01", {}, {"\"\" is not a byte value from 0 to 255",
                                                "\"4294967296\" is not a byte value from 0 to 255",
                                                "\"x\" is not a byte value from 0 to 255"}},
        {5, "41", false, "", {}, {"Invalid serial format"}},
    };
    for (const ParseCase& c : cases) {
        SerialString pattern;
        // Old contents show that the reader replaces the pattern instead of adding to it, in the
        // rows with errors too.
        pattern.bytes = {1, 2, 3};
        pattern.wildcards = {wildcard(0, 0, 1)};
        const QStringList errors = textToSerialString(c.text, c.format, pattern, c.allowVariables);
        EXPECT_EQ(errors, c.errors) << c.format << " " << c.text.toStdString();
        // With errors: whatever the readers got to before and between them.
        EXPECT_EQ(bytesOf(pattern).toHex(), c.hex) << c.text.toStdString();
        EXPECT_EQ(pattern.wildcards, c.wildcards) << c.format << " " << c.text.toStdString();
    }
}

TEST(SerialDataPatterns, TheFormatterWritesThePatternBackInEachFormat)
{
    SerialString pattern;
    EXPECT_TRUE(textToSerialString("AB<2d>\\r", 0, pattern, false).isEmpty());
    // The third argument asks for separators, the fourth for escapes. A carriage return is written
    // as an escape even without the latter.
    EXPECT_EQ(TextUtils::serialDataText(pattern, 0, false, false), "AB<2d>\\r");
    EXPECT_EQ(TextUtils::serialDataText(pattern, 1, false, false), "4142<2d>0D");
    EXPECT_EQ(TextUtils::serialDataText(pattern, 1, true, false), "41 42 <2d> 0D");
    EXPECT_EQ(TextUtils::serialDataText(pattern, 2, true, false), "65.66.<2d>.13");
    // This format number has no notation: the data bytes show nothing, but the separators and the
    // wildcard remain.
    EXPECT_EQ(TextUtils::serialDataText(pattern, 7, true, false), "  <2d> ");

    // Specials are escaped only when asked; a format 0 byte is Latin-1, format 3 bytes UTF-8.
    EXPECT_TRUE(textToSerialString("\\<\xC3\xA9\\\\<3,s:9>", 0, pattern, true).isEmpty());
    // Without escapes the data "<" looks like the start of a wildcard, so this text would not read
    // back as the same pattern.
    EXPECT_EQ(TextUtils::serialDataText(pattern, 0, false, false), "<\xC3\xA9\\<3,s:9>");
    EXPECT_EQ(TextUtils::serialDataText(pattern, 0, false, true), "\\<\xC3\xA9\\\\<3,s:9>");
    EXPECT_TRUE(textToSerialString("\xC3\xA9<c>\xE2\x82\xAC", 3, pattern, false).isEmpty());
    EXPECT_EQ(TextUtils::serialDataText(pattern, 3, false, false), "\xC3\xA9<c>\xE2\x82\xAC");

    // A kind without a letter shows none.
    pattern.bytes = {0x41, 0};
    // The length of 1 is not written either, as in "<d>".
    pattern.wildcards = {wildcard(9, 1, 1)};
    EXPECT_EQ(TextUtils::serialDataText(pattern, 0, false, false), "A<>");
}

// A random pattern as the readers make them: data, and wildcards with lengths
// within their kind's limit; without variables nothing but data follows an
// open-ended wildcard and "X" reads as "x".
SerialString randomPattern(std::mt19937& random, int format, bool allowVariables)
{
    auto pick = [&](std::uint32_t below) { return std::uniform_int_distribution<std::uint32_t>(0, below - 1)(random); };
    // These cover the characters that need escapes, a zero, and UTF-8 sequences of one to four
    // bytes.
    static const char32_t characters[] = {u'a', u'<', u'>', u'\\', u'\n', u'\t', u'\r', u' ', 0, 0xE9, 0x20AC, 0x1F600};
    SerialString pattern;
    bool afterOpenEnded = false;
    // At most 11 items; 11 strings of 999 bytes take 10989, well below 65535.
    const std::uint32_t items = pick(12);
    for (std::uint32_t i = 0; i < items; ++i) {
        // Without variables the reader drops a wildcard right after an open-ended one, so
        // generating it would break the round trip.
        if (pick(3) == 0 && !(afterOpenEnded && !allowVariables)) {
            TriggerWildcard w;
            w.kind = static_cast<std::uint8_t>(pick(allowVariables ? 5 : 4));
            static const std::uint16_t maximum[] = {4, 10, 8, Open, 8};
            // The added 1 lets the maximum itself be drawn: kind 1 gets 0 to 10.
            w.length = static_cast<std::uint16_t>(pick(maximum[w.kind] + 1u));
            // Strings short enough that every wildcard starts within 16 bits.
            if (w.kind == TriggerWildcard::String)
                w.length = pick(2) == 0 ? Open : static_cast<std::uint16_t>(pick(1000));
            // Draws 0 to 65534, which the text shows as 1 to 65535; the reader refuses 0 and
            // 65536.
            w.variable = allowVariables && pick(2) == 0 ? static_cast<std::uint16_t>(pick(0xFFFF)) : None;
            // 0 means no limit; otherwise the range is 1 to 0xFFFFFFFE.
            w.limit = pick(2) == 0 ? 0 : 1 + pick(0xFFFFFFFEu);
            // Taken before the place is inserted, so it is the index at which the wildcard starts.
            w.position = static_cast<std::uint16_t>(pattern.bytes.size());
            pattern.wildcards.push_back(w);
            pattern.bytes.insert(pattern.bytes.end(), w.occupiedBytes(), 0);
            afterOpenEnded = w.length == Open;
            continue;
        }
        if (format == SerialString::Utf8Text) {
            // Whole characters are encoded, since random bytes would often be invalid UTF-8 and
            // could not come back from a QString unchanged.
            const QByteArray utf8 = QString::fromUcs4(&characters[pick(std::size(characters))], 1).toUtf8();
            pattern.bytes.insert(pattern.bytes.end(), utf8.begin(), utf8.end());
        } else {
            pattern.bytes.push_back(static_cast<std::uint8_t>(pick(256)));
        }
        afterOpenEnded = false;
    }
    return pattern;
}

TEST(SerialDataPatterns, EveryValidPatternReadsBackFromItsText)
{
    std::mt19937 random(20261217);
    for (int round = 0; round < 4000; ++round) {
        // The three choices repeat after 16 rounds, so each combination occurs 250 times.
        const int format = round % 4;
        const bool allowVariables = (round / 4) % 2 == 0;
        const bool separate = (round / 8) % 2 == 0;
        const SerialString pattern = randomPattern(random, format, allowVariables);
        // Escapes are on because the data may hold "<", ">" or a backslash. Separators are asked
        // for in hexadecimal alone.
        const QString text = TextUtils::serialDataText(pattern, format, separate && format == 1, true);
        SerialString read;
        const QStringList errors = textToSerialString(text, format, read, allowVariables);
        ASSERT_TRUE(errors.isEmpty()) << format << " " << text.toStdString() << " " << errors.join('|').toStdString();
        ASSERT_EQ(read, pattern) << format << " " << text.toStdString();
    }
}

TEST(SerialDataPatterns, HostileTextsEndInErrorsWithinBounds)
{
    SerialString pattern;
    // 100,000 characters of data, then an unterminated wildcard of as many.
    const QString longData(100000, u'a');
    EXPECT_TRUE(textToSerialString(longData, 0, pattern, false).isEmpty());
    EXPECT_EQ(pattern.bytes.size(), 100000u);
    QStringList errors = textToSerialString(longData + u'<' + longData, 0, pattern, false);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("\"<aaa"));
    EXPECT_EQ(pattern.bytes.size(), 100000u);

    // A wildcard must start within the 16-bit positions.
    errors = textToSerialString(longData + "<d>", 0, pattern, false);
    EXPECT_EQ(errors, QStringList{"\"<d>\" starts after byte 65535"});

    // Long wildcards cannot make the pattern grow without bound.
    QString manyLong;
    for (int i = 0; i < 12000; ++i)
        manyLong += "<65534s>";
    // The first wildcard starts at 0 and the second at 65534; the third would start at 131068,
    // past 65535. So 12000 - 2 = 11998 are refused and two remain.
    errors = textToSerialString(manyLong, 0, pattern, true);
    EXPECT_EQ(errors.size(), 11998);
    EXPECT_EQ(pattern.bytes.size(), 2u * 65534u);
    EXPECT_EQ(pattern.wildcards.size(), 2u);

    // Hex and decimal texts of 100,000 characters.
    EXPECT_EQ(textToSerialString(QString(100000, u'x'), 1, pattern, false).size(), 100000);
    EXPECT_TRUE(pattern.bytes.empty());
    // In hexadecimal each bad character is an error of its own; in decimal the whole run between
    // dots is one value and gives one error.
    EXPECT_EQ(textToSerialString(QString(100000, u'9'), 2, pattern, false).size(), 1);
}

TEST(SerialDataPatterns, ARealTriggerRecordCarriesTheReadPattern)
{
    TriggerEvents::EthernetInputEvent event;
    event.notation = SerialString::Hexadecimal;
    ASSERT_TRUE(textToSerialString("02 <1,2d:99> 03", event.notation, event.pattern, true).isEmpty());
    TriggerEvents::EthernetInputEvent copy = event;
    EXPECT_EQ(copy, event);
    // The blanks of the text are not part of the pattern, so the formatter leaves them out unless
    // asked.
    EXPECT_EQ(TextUtils::serialDataText(copy.pattern, copy.notation, false, false), "02<1,2d:99>03");
}

TEST(SerialDataPatterns, ErrorsAreTranslatedInTheirContexts)
{
    TextTestSupport::RecordingTranslator translator;
    SerialString pattern;
    EXPECT_EQ(textToSerialString("x", 4, pattern, false),
              QStringList{"[QObject|textToSerialString]Invalid serial format"});
    // Errors inside a closed wildcard use the parseWildcard context; a wildcard without its end
    // uses QObject.
    EXPECT_EQ(textToSerialString("<q> <d", 0, pattern, false),
              (QStringList{"[parseWildcard|]\"q\" from \"<q>\" not a valid wildcard type [cCdDxXsS]",
                           "[QObject|]\"<d\" is an unterminated wildcard"}));
    // An argument is never read as a placeholder of the text.
    EXPECT_EQ(textToSerialString("<%1>", 0, pattern, false),
              QStringList{"[parseWildcard|]\"<%1>\" is an incorrectly formatted wildcard"});
    // A "%1" from the pattern text must come through as it stands; a further QString::arg call on
    // the finished message would replace it.
    EXPECT_EQ(textToSerialString("<1%,%1d>", 0, pattern, false),
              QStringList{"[parseWildcard|]\"<1%,%1d>\" is an incorrectly formatted wildcard"});
}

} // namespace SerialDataPatternsTestFile
