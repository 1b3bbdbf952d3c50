/*
 * Checks the bitmap font, text slot, dynamic text, text property and font data types mainly
 * through their stream forms. Expected bytes are written out by hand with the Bytes builder and
 * compared with what saving gives, then loaded back, passed through the text form and cut short at
 * many lengths. Small builders supply the inputs: one makes a current font, another the bytes of
 * an old strip font for loads at earlier versions. Each test builds its own objects, so the tests
 * share no state and can run in any order.
 */
#include "model/programming/text_fonts.h"

#include "archive/stream.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace TextFontsTestFile {

// A glyph of the given width whose mask has the listed bits set, each with a value.
BitmapFont::Glyph glyphOf(std::int32_t width, std::int32_t height, std::initializer_list<std::size_t> bits)
{
    // Width must not be negative here: it is cast to an unsigned 64-bit number before the
    // multiplication, so -1 would ask for an enormous mask.
    BitmapFont::Glyph glyph;
    glyph.width = width;
    glyph.xOffset = -1;
    glyph.endCorrection = 2;
    glyph.advance = width + 1;
    glyph.pixelMask = Pellin::makeBitvector(std::uint64_t(width) * height);
    // Values count up from 10 in the order the bits are listed. List the bits in ascending order,
    // so that the values stand in mask order: {0, 5} gives 10 for bit 0 and 11 for bit 5.
    std::uint8_t value = 10;
    for (std::size_t bit : bits) {
        glyph.pixelMask.set(bit);
        glyph.pixelValues.push_back(value++);
    }
    return glyph;
}

// One glyph with pixels and one whose two mask bits are both clear, so a glyph without values is
// streamed too. There is no glyph for 0xFFFD, which the lookup tests rely on to get nothing back.
BitmapFont sampleFont()
{
    BitmapFont font;
    font.lineHeight = 2;
    font.verticalOffset = -3;
    font.firstMetric = 7;
    font.glyphs['A'] = glyphOf(3, 2, {0, 5});
    font.glyphs[0x263A] = glyphOf(1, 2, {});
    return font;
}

// The two numbers of a glyph row that the tests vary; legacyFont fills in the other three.
struct LegacyRow
{
    std::int32_t column;
    std::int32_t width;
};

// An old font of line height 2 whose first rows are given; the strip holds `strip`.
QByteArray legacyFont(const std::vector<LegacyRow>& rows, const QByteArray& strip)
{
    Bytes bytes;
    bytes.tag(205).i32(2).i32(-4);
    // An old font has a row for each of the codes 32 to 255, so row k describes code 32 + k. Rows
    // that the caller leaves out become zero-width glyphs.
    for (std::size_t k = 0; k < 224; ++k) {
        const LegacyRow row = k < rows.size() ? rows[k] : LegacyRow{0, 0};
        // The order is column, width, x offset, end correction and advance. Storing k as the end
        // correction makes each row recognisable after loading: code 255 must come back with 223.
        bytes.i32(row.column).i32(row.width).i32(-1).i32(int(k)).i32(row.width / 2);
    }
    bytes.tag(6).u32(std::uint32_t(strip.size())).raw(strip);
    // Of these three trailing numbers the last one becomes firstMetric.
    bytes.i32(100).i32(200).i32(9);
    return bytes.data;
}


TEST(BitmapFont, EmptyFontStreams)
{
    BitmapFont font;
    EXPECT_EQ(font.fallbackCharacter, 0xFFFD);
    font.verticalOffset = 1;
    font.lineHeight = 2;
    font.firstMetric = 3;
    const QByteArray bytes = TestBytes::saveToBytes(font);
    // The vertical offset is written before the line height, though the struct is filled in
    // another order. The distinct values 1, 2 and 3 would expose a swap.
    EXPECT_EQ(bytes.toHex(), Bytes().tag(8).u32(0).i32(1).i32(2).i32(3).data.toHex());
    BitmapFont loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded, font);
}

TEST(BitmapFont, GlyphsStreamBothForms)
{
    BitmapFont font = sampleFont();
    const BitmapFont::Glyph& a = font.glyphs['A'];
    EXPECT_EQ(a.pixelMask.size(), 6u);
    EXPECT_EQ(a.pixelValues.size(), 2u);

    const QByteArray bytes = TestBytes::saveToBytes(font);
    // The code comes first, then width 3, x offset -1, end correction 2 and advance 4, the two
    // values, and the mask as a bit count and packed bytes. Bit 0 is the lowest bit of a byte, so
    // bits 0 and 5 give 1 + 32 = 0x21.
    const QByteArray glyphA = Bytes()
                                  .u16('A')
                                  .tag(335)
                                  .i32(3).i32(-1).i32(2).i32(4)
                                  .tag(6).u32(2).u8(10).u8(11)
                                  .tag(24).u32(6).u8(0x21)
                                  .data;
    // Only the start is compared: the count of 2 and the glyph for 'A', which precedes 0x263A
    // because glyphs are kept in code order. The round trip below covers the rest.
    EXPECT_TRUE(bytes.startsWith(Bytes().tag(8).u32(2).raw(glyphA).data)) << bytes.toHex().toStdString();

    font.fallbackCharacter = 'A'; // not stored
    BitmapFont loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.fallbackCharacter, 0xFFFD);
    // Loading leaves the default fallback in place, so it is set by hand to match the source font.
    // The lookups further down need it as well.
    loaded.fallbackCharacter = 'A';
    EXPECT_EQ(loaded, font);

    BitmapFont text;
    TestBytes::textRoundTrip(font, text);
    text.fallbackCharacter = 'A';
    EXPECT_EQ(text, font);

    TestBytes::expectEveryTruncationFails<BitmapFont>(bytes, Archive::CurrentArchiveVersion);

    // Lookup falls back to the fallback character's glyph, else finds nothing.
    EXPECT_EQ(loaded.findGlyph('A'), &loaded.glyphs['A']);
    EXPECT_EQ(loaded.findGlyph('B'), &loaded.glyphs['A']);
    // The sample font has no glyph for 0xFFFD, so neither the code nor the fallback is found.
    loaded.fallbackCharacter = 0xFFFD;
    EXPECT_EQ(loaded.findGlyph('B'), nullptr);
}

TEST(BitmapFont, GlyphsThatDoNotFitAreLoadErrors)
{
    struct Case
    {
        const char* what;
        BitmapFont::Glyph glyph;
    };
    // Each glyph breaks one rule: the mask has width times line height bits, there is one value
    // for each set bit, and the width is not negative. Here two bits are set but one value is
    // left.
    BitmapFont::Glyph fewValues = glyphOf(3, 2, {0, 5});
    fewValues.pixelValues.pop_back();
    BitmapFont::Glyph moreValues = glyphOf(3, 2, {0});
    moreValues.pixelValues.push_back(1);
    // Three mask bits for a glyph of width 3, while the sample font's line height of 2 calls for
    // six.
    BitmapFont::Glyph shortMask = glyphOf(3, 1, {0});
    BitmapFont::Glyph negative = glyphOf(0, 2, {});
    // The width is changed only after the mask has been built, since glyphOf cannot size a mask
    // for a negative width.
    negative.width = -1;
    const Case cases[] = {
        {"fewer values than set bits", fewValues},
        {"more values than set bits", moreValues},
        {"a mask shorter than the glyph", shortMask},
        {"a negative width", negative},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapFont font = sampleFont();
        // The broken glyph joins two valid ones, so the load has to check every glyph and not just
        // the first.
        font.glyphs['B'] = c.glyph;
        BitmapFont loaded;
        EXPECT_THROW(TestBytes::loadFrom(loaded, TestBytes::saveToBytes(font), Archive::CurrentArchiveVersion),
                     std::runtime_error);
    }
    // A count beyond the data is refused before anything is read.
    BitmapFont huge;
    EXPECT_THROW(TestBytes::loadFrom(huge, Bytes().tag(8).u32(50000000).data, 791), std::runtime_error);
}

TEST(BitmapFont, OldStripFontsAreConverted)
{
    // Line height 2: code 32 takes columns 1-2 of the strip, code 33 has width 0,
    // code 34 reuses column 0.
    const QByteArray strip = QByteArray::fromHex("0102" "00ff" "0300");
    // The strip is stored column by column, two bytes each at this line height: column c starts at
    // byte 2c, so column 1 with width 2 covers bytes 2 to 5. Code 33 names column 5, byte 10 of a
    // 6-byte strip, and is still accepted because a zero width reads nothing.
    const QByteArray bytes = legacyFont({{1, 2}, {5, 0}, {0, 1}}, strip);
    BitmapFont font;
    // Version 136 still reads the strip form; 137, used further down, reads the current one.
    TestBytes::loadFrom(font, bytes, 136);
    EXPECT_EQ(font.lineHeight, 2);
    EXPECT_EQ(font.verticalOffset, -4);
    EXPECT_EQ(font.firstMetric, 9);
    ASSERT_EQ(font.glyphs.size(), 224u);
    EXPECT_EQ(font.glyphs.begin()->first, 32);
    EXPECT_EQ(font.glyphs.rbegin()->first, 255);

    const BitmapFont::Glyph& space = font.glyphs[32];
    EXPECT_EQ(space.width, 2);
    EXPECT_EQ(space.xOffset, -1);
    EXPECT_EQ(space.endCorrection, 0);
    EXPECT_EQ(space.advance, 1);
    // Strip bytes 2 to 5: 00 ff 03 00.
    EXPECT_EQ(space.pixelMask.size(), 4u);
    // A zero strip byte leaves its mask bit clear and adds no value, and any other byte sets the
    // bit and is kept. So 00 ff 03 00 becomes bits 1 and 2 with the values ff and 3.
    EXPECT_FALSE(space.pixelMask.test(0));
    EXPECT_TRUE(space.pixelMask.test(1));
    EXPECT_TRUE(space.pixelMask.test(2));
    EXPECT_EQ(space.pixelValues, (std::vector<std::uint8_t>{0xff, 3}));
    EXPECT_TRUE(font.glyphs[33].pixelMask.empty());
    EXPECT_TRUE(font.glyphs[33].pixelValues.empty());
    EXPECT_EQ(font.glyphs[34].pixelValues, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(font.glyphs[255].endCorrection, 223);
    for (const auto& [code, glyph] : font.glyphs)
        EXPECT_TRUE(glyph.fits(font.lineHeight)) << code;

    // The converted font saves in the current form and reads back the same.
    BitmapFont again;
    TestBytes::loadFrom(again, TestBytes::saveToBytes(font), 137);
    EXPECT_EQ(again, font);

    TestBytes::expectEveryTruncationFails<BitmapFont>(bytes, 136);
}

TEST(BitmapFont, OldStripPositionsBeyondTheStripAreLoadErrors)
{
    const QByteArray strip(6, '\x01');
    // Six bytes at line height 2 make three columns, 0 to 2. A glyph ends at byte (column + width)
    // * 2, so {2, 2} ends at 8 and {3, 1} starts at 6. In the last case column plus width no
    // longer fits a signed 32-bit number, so a bounds check that wrapped round would let it
    // through.
    const std::vector<LegacyRow> cases[] = {
        {{2, 2}},            // needs 8 bytes
        {{0, 0}, {3, 1}},    // starts at the end
        {{-1, 1}},
        {{0, -1}},
        {{0x7FFFFFFF, 0x7FFFFFFF}},
    };
    for (const auto& rows : cases) {
        BitmapFont font;
        EXPECT_THROW(TestBytes::loadFrom(font, legacyFont(rows, strip), 100), std::runtime_error);
    }
    // Exactly reaching the end is fine.
    BitmapFont font;
    // Column 1 with width 2 ends at byte (1 + 2) * 2 = 6, the strip's size. All strip bytes are 1,
    // so each of the four pixels has a value.
    TestBytes::loadFrom(font, legacyFont({{1, 2}}, strip), 100);
    EXPECT_EQ(font.glyphs[32].pixelValues.size(), 4u);
}

TEST(TextSlotValues, ValuesStreamsAndClones)
{
    TextSlotValues table;
    EXPECT_EQ(table.value("missing"), QString());
    // Setting an empty value stores no entry, so an empty slot and a missing one look the same to
    // value().
    table.setValue("missing", QString());
    EXPECT_TRUE(table.values.empty());
    table.setValue("Name", "Lobby");
    // Names are case-sensitive, so this adds a second entry, while the next call replaces the
    // first one's value.
    table.setValue("name", "lower");
    table.setValue("Name", "Foyer");
    EXPECT_EQ(table.value("Name"), "Foyer");
    EXPECT_EQ(table.value("name"), "lower");

    const QByteArray bytes = TestBytes::saveToBytes(table);
    EXPECT_EQ(bytes.toHex(), Bytes().tag(8).u32(2).str("Name").str("Foyer").str("name").str("lower").data.toHex());
    TextSlotValues loaded;
    // Loading must replace the whole table; an entry left over from before would break the
    // comparison below.
    loaded.setValue("stale", "x");
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.values, table.values);
    TextSlotValues text;
    TestBytes::textRoundTrip(table, text);
    EXPECT_EQ(text.values, table.values);
    TestBytes::expectEveryTruncationFails<TextSlotValues>(bytes, Archive::CurrentArchiveVersion);

    // An empty value also removes an entry that already exists.
    table.setValue("name", "");
    EXPECT_FALSE(table.values.contains("name"));
    const auto copy = table.clone();
    const auto* cloned = dynamic_cast<const TextSlotValues*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    // The clone takes the values but not an object id, so it has to be given its own.
    EXPECT_EQ(cloned->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(cloned->values, table.values);
}

TEST(DynamicText, SplitsIntoLiteralsAndSlotNames)
{
    using P = DynamicTextPart;
    // A text in its source form and the parts expected from it. An empty list means that nothing
    // is left to show.
    struct Case
    {
        QString text;
        std::vector<DynamicTextPart> parts;
    };
    // In these C++ literals "\\" is one backslash. A backslash makes the next character literal,
    // "<" opens a slot name and ">" closes it. A name that is never closed is dropped, and so are
    // an empty name, a second "<" inside a name, a ">" outside one and a backslash at the end. In
    // the last case the first backslash is still pending after the dropped ">", so it makes the
    // second one literal; the "<" then opens a name that never closes, leaving "x\".
    const Case cases[] = {
        {"Hello <name> and \\<b>", {{P::Literal, "Hello "}, {P::SlotName, "name"}, {P::Literal, " and <b"}}},
        {"Open <unterminated", {{P::Literal, "Open "}}},
        {"<<name>", {{P::SlotName, "name"}}},
        {"end\\", {{P::Literal, "end"}}},
        {"", {}},
        {"a\\\\b", {{P::Literal, "a\\b"}}},
        {"<a><b>", {{P::SlotName, "a"}, {P::SlotName, "b"}}},
        {"<>x>", {{P::Literal, "x"}}},
        {"<a\\>b", {{P::SlotName, "a"}, {P::Literal, "b"}}}, // an escaped ">" still ends the name
        {"x\\>\\<", {{P::Literal, "x\\"}}},  // the escape outlives the dropped ">"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        DynamicText text;
        text.setText(c.text);
        EXPECT_EQ(text.source, c.text);
        EXPECT_EQ(text.parts, c.parts);
        // This covers the empty text too: having no parts is not the same as being mixed.
        EXPECT_FALSE(text.isMixed());
    }
}

TEST(DynamicText, MixedAndStreamed)
{
    DynamicText text;
    text.setText("Hi <who>");
    const QByteArray bytes = TestBytes::saveToBytes(text);
    // The source text is stored along with its parts. Each part carries a kind byte, 1 for a
    // literal and 2 for a slot name.
    EXPECT_EQ(bytes.toHex(), Bytes()
                                 .str("Hi <who>")
                                 .tag(7)
                                 .u32(2)
                                 .tag(198).u8(1).str("Hi ")
                                 .tag(198).u8(2).str("who")
                                 .data.toHex());
    DynamicText loaded;
    // The old source and its slot part must both be gone after the load.
    loaded.setText("<old>");
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded, text);
    DynamicText fromText;
    TestBytes::textRoundTrip(text, fromText);
    EXPECT_EQ(fromText, text);
    TestBytes::expectEveryTruncationFails<DynamicText>(bytes, Archive::CurrentArchiveVersion);

    // Mixed is told apart from an empty text by its parts: an empty text has none, a mixed one has
    // a single part with empty text. The parts are streamed, so the state survives saving and
    // loading.
    text.markMixed();
    EXPECT_TRUE(text.isMixed());
    EXPECT_TRUE(text.source.isEmpty());
    ASSERT_EQ(text.parts.size(), 1u);
    EXPECT_TRUE(text.parts[0].text.isEmpty());
    DynamicText mixed;
    TestBytes::loadFrom(mixed, TestBytes::saveToBytes(text), Archive::CurrentArchiveVersion);
    EXPECT_TRUE(mixed.isMixed());
}

TEST(TextProperties, StreamsMergesAndApplies)
{
    TextProperties properties;
    // A new object has font id 0xFFFFFFFF and setting 9 at 4; the other fields are zero.
    EXPECT_EQ(TestBytes::saveToBytes(properties).toHex(),
              Bytes().u32(0xFFFFFFFF).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).i32(0).u8(0).u16(4).data.toHex());

    properties.fontId = 3;
    properties.setting1 = 4;
    properties.setting2 = 1;
    properties.setting3 = 2;
    properties.setting4 = 1;
    properties.setting5 = 1;
    // A negative value shows that setting 7 keeps its sign in the stream. Setting 6 is left at its
    // default on purpose, for the merge further down.
    properties.setting7 = -70;
    properties.setting8 = 2;
    properties.setting9 = 300;
    const QByteArray bytes = TestBytes::saveToBytes(properties);
    EXPECT_EQ(bytes.toHex(), Bytes().u32(3).u8(4).u8(1).u8(2).u8(1).u8(1).u8(0).i32(-70).u8(2).u16(300).data.toHex());
    TextProperties loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded, properties);
    TextProperties text;
    TestBytes::textRoundTrip(properties, text);
    EXPECT_EQ(text, properties);
    TestBytes::expectEveryTruncationFails<TextProperties>(bytes, Archive::CurrentArchiveVersion);

    // Differing only in setting 7: that field is mixed, applying the merge changes nothing.
    TextProperties other = properties;
    other.setting7 = 5;
    TextProperties merged = properties;
    merged.mergeSelection(other);
    TextProperties expected = properties;
    expected.setting7 = TextProperties::MixedSetting7;
    EXPECT_EQ(merged, expected);
    TextProperties target = other;
    // Fields holding a mixed marker are skipped, so the target keeps its own 5 in setting 7; the
    // others are copied and were equal already.
    target.applySelection(merged);
    EXPECT_EQ(target, other);

    // Differing everywhere: every marker; an edit of one field applies just that field.
    TextProperties all = TextProperties();
    all.mergeSelection(properties);
    EXPECT_EQ(all.fontId, TextProperties::MixedFont);
    EXPECT_EQ(all.setting1, TextProperties::MixedSetting1);
    // Settings 2 and 5 share one marker.
    EXPECT_EQ(all.setting2, TextProperties::MixedFlag);
    EXPECT_EQ(all.setting3, TextProperties::MixedSetting3);
    EXPECT_EQ(all.setting4, TextProperties::MixedSetting4);
    EXPECT_EQ(all.setting5, TextProperties::MixedFlag);
    EXPECT_EQ(all.setting6, 0); // equal in both
    EXPECT_EQ(all.setting8, TextProperties::MixedSetting8);
    EXPECT_EQ(all.setting9, TextProperties::MixedSetting9);
    // A real value in place of the marker makes setting 9 apply. Setting 6 is not mixed either and
    // is applied as well, but it is 0 on both sides.
    all.setting9 = 12;
    TextProperties edited = properties;
    edited.applySelection(all);
    TextProperties expectedEdit = properties;
    expectedEdit.setting9 = 12;
    EXPECT_EQ(edited, expectedEdit);
}

TEST(FontData, StreamsOldFormsAndClones)
{
    FontData font;
    EXPECT_EQ(font.fontNumber, 16u);
    EXPECT_EQ(font.fontFlag1, 0);
    EXPECT_EQ(font.fontFlag2, 1);
    EXPECT_EQ(font.bitmapFont.fallbackCharacter, 0xFFFD);
    EXPECT_TRUE(font.bitmapFont.glyphs.empty());

    font.userObjectId = UserObjectId(4, "Title");
    font.fontText = "Sans 12";
    font.fontNumber = 20;
    font.fontFlag1 = 1;
    font.fontFlag2 = 0;
    font.bitmapFont = sampleFont();
    const QByteArray fontBytes = TestBytes::saveToBytes(font.bitmapFont);
    const QByteArray bytes = TestBytes::saveToBytes(font);
    // In the current form the id is a tagged block holding the number before the name, and the
    // bitmap font follows last under its own tag.
    EXPECT_EQ(bytes.toHex(), Bytes()
                                 .tag(441).u32(4).str("Title")
                                 .str("Sans 12").u32(20).u8(1).u8(0)
                                 .tag(204).raw(fontBytes)
                                 .data.toHex());
    FontData loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.userObjectId, font.userObjectId);
    EXPECT_EQ(loaded.fontText, font.fontText);
    EXPECT_EQ(loaded.fontNumber, 20u);
    EXPECT_EQ(loaded.fontFlag1, 1);
    EXPECT_EQ(loaded.fontFlag2, 0);
    EXPECT_EQ(loaded.bitmapFont, font.bitmapFont);
    FontData text;
    TestBytes::textRoundTrip(font, text);
    EXPECT_EQ(text.bitmapFont, font.bitmapFont);
    EXPECT_EQ(text.userObjectId, font.userObjectId);
    TestBytes::expectEveryTruncationFails<FontData>(bytes, Archive::CurrentArchiveVersion);

    // Before 300 the id is a name and a number; before 137 there is no second flag.
    FontData at299;
    TestBytes::loadFrom(at299, Bytes().str("Old").u32(9).str("t").u32(5).u8(0).u8(0).tag(204).raw(fontBytes).data, 299);
    EXPECT_EQ(at299.userObjectId, UserObjectId(9, "Old"));
    EXPECT_EQ(at299.fontFlag2, 0);
    // One column of two bytes, 05 and 00, for code 32: it becomes a single pixel with value 5.
    const QByteArray oldStrip = legacyFont({{0, 1}}, QByteArray::fromHex("0500"));
    FontData at120;
    // Cleared first, to show that the load itself sets the flag to 1 when the stream has none.
    at120.fontFlag2 = 0;
    // One flag byte is written here, not two, and the bitmap font is in the strip form because 120
    // lies below 137.
    TestBytes::loadFrom(at120, Bytes().str("Old").u32(9).str("t").u32(5).u8(1).tag(204).raw(oldStrip).data, 120);
    EXPECT_EQ(at120.fontFlag2, 1);
    EXPECT_EQ(at120.fontFlag1, 1);
    EXPECT_EQ(at120.bitmapFont.glyphs.size(), 224u);
    EXPECT_EQ(at120.bitmapFont.glyphs[32].pixelValues, std::vector<std::uint8_t>{5});

    const auto copy = font.clone();
    const auto* cloned = dynamic_cast<const FontData*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(cloned->fontText, font.fontText);
    EXPECT_EQ(cloned->bitmapFont, font.bitmapFont);
}

TEST(FontData, FallbackGlyph)
{
    FontData font;
    font.bitmapFont = sampleFont();
    EXPECT_EQ(font.bitmapFont.findGlyph('Z'), nullptr);
    // The added glyph is stored under the font's fallback character, so a lookup of any code
    // without a glyph now finds it.
    font.ensureFallbackGlyph();
    const BitmapFont::Glyph* fallback = font.bitmapFont.findGlyph('Z');
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(*fallback, BitmapFont::Glyph());
    EXPECT_TRUE(fallback->fits(font.bitmapFont.lineHeight));
    // An existing fallback glyph stays.
    font.bitmapFont.glyphs[0xFFFD] = glyphOf(1, 2, {1});
    font.ensureFallbackGlyph();
    // Bit 1 gave the glyph one pixel value, which must still be there after the second call.
    EXPECT_EQ(font.bitmapFont.findGlyph('Z')->pixelValues.size(), 1u);
}

} // namespace TextFontsTestFile
