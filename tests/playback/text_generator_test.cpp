/*
 * Checks how a text generator expands templates into text, renders them to bitmaps and samples
 * those bitmaps as light levels. The fixture pins what the results depend on: a small font with
 * known widths and values, a fixed clock and a UTC time zone, so expected widths, pixels and
 * levels can be worked out by hand. A typical test registers a buffer under a pair of numbers,
 * which expands and renders it at once, then reads it back through findBuffer or sample under the
 * same pair. Slot values are shared by the whole generator, and changing one re-renders or marks
 * the buffers that use it. The last test reaches the generator through the playback engine
 * instead, from stored project data.
 */
#include "archive/access.h"
#include "model/core/project_properties.h"
#include "model/programming/bitmap_font.h"
#include "model/programming/dynamic_text.h"
#include "model/programming/text_properties.h"
#include "model/programming/text_slot_values.h"
#include "playback/playback_engine.h"
#include "playback/text_buffer.h"
#include "playback/text_generator.h"
#include "playback/visual_text_order.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace TextGeneratorTestFile {

constexpr std::int32_t LineHeight = 3;
constexpr std::int32_t FontId = 4;

// A glyph width x LineHeight with every cell set to value.
BitmapFont::Glyph solidGlyph(std::int32_t width, std::uint8_t value, std::int32_t advance)
{
    BitmapFont::Glyph glyph;
    glyph.width = width;
    glyph.advance = advance;
    // Mask and values hold one entry per cell, so both need width x LineHeight entries. A width of
    // 0 leaves both empty, which is how the space glyph advances without drawing.
    glyph.pixelMask.resize(static_cast<std::size_t>(width * LineHeight), true);
    glyph.pixelValues.assign(static_cast<std::size_t>(width * LineHeight), value);
    return glyph;
}

// The glyph values differ so that a sampled level tells which glyph was hit: 'a' is 2 columns at
// 255, 'h' 1 column at 128, the fallback 0xFFFD 1 column at 10. The space has no columns but
// advances by 1. Changing a width or value here changes the expected numbers throughout the tests.
std::shared_ptr<BitmapFont> makeFont()
{
    auto font = std::make_shared<BitmapFont>();
    font->lineHeight = LineHeight;
    // The text sits on the area's last rows.
    font->verticalOffset = LineHeight;
    font->glyphs[u'a'] = solidGlyph(2, 255, 2);
    font->glyphs[u'h'] = solidGlyph(1, 128, 1);
    font->glyphs[u' '] = solidGlyph(0, 0, 1);
    font->glyphs[0xFFFD] = solidGlyph(1, 10, 1);
    return font;
}

DynamicText templateOf(const QString& text)
{
    DynamicText t;
    t.setText(text);
    return t;
}

// Motion 0 scrolls right to left, 1 left to right, and the tests use 4 for text that stands still.
// The remaining settings keep their defaults; tests that need flips, rotation or delayed rendering
// set them on the returned object before registering it.
TextProperties layout(int motion, int alignment = 0, std::uint16_t fade = 0, bool wrap = false)
{
    TextProperties p;
    p.fontId = FontId;
    p.setting1 = motion;
    p.setting2 = wrap ? 1 : 0;
    p.setting3 = alignment;
    p.setting9 = fade;
    return p;
}

class TextFixture : public ::testing::Test
{
protected:
    TextFixture()
    {
        // The lookup captures the shared pointer by value, so the font lives as long as the
        // generator holds the lookup. Any id other than FontId finds no font.
        std::shared_ptr<const BitmapFont> font = makeFont();
        generator.setFontLookup([font](std::int32_t id) { return id == FontId ? font : nullptr; });
        generator.setClock([] { return std::time_t(1700000000); }); // 2023-11-14 22:13:20 UTC
    }

    // Times and dates are told in the computer's zone: the tests' own, UTC
    // unless a test sets another.
    const TestSupport::ScopedTimeZone zone{"UTC"};
    TextGenerator generator;
};

TEST_F(TextFixture, TimeAndDateInTheProjectFormats)
{
    // Offsets in this zone notation count westwards, hence the minus sign for east. The clock's
    // 22:13 on the 14th becomes 00:13 on the 15th, so the date has to follow the local zone as
    // well as the time.
    const TestSupport::ScopedTimeZone east("XYZ-2"); // two hours east of UTC
    generator.setLocaleFormats("%H:%M", "%d/%m/%Y");
    generator.registerBuffer(1, 0, templateOf("<time> <date>"), layout(4), 10, 3);
    EXPECT_EQ(generator.findBuffer(1, 0)->getExpandedText(), QString("00:13 15/11/2023"));
    // A format that gives nothing contributes nothing.
    generator.setLocaleFormats("", "%Y");
    // The brackets and the bar make an empty expansion visible: the time leaves nothing between
    // "[" and "|", and the date gives 2023.
    generator.registerBuffer(1, 1, templateOf("[<time>|<date>]"), layout(4), 10, 3);
    EXPECT_EQ(generator.findBuffer(1, 1)->getExpandedText(), QString("[|2023]"));
}

// With motion 0 the text "aa" becomes "aa ", 2 + 2 + 1 = 5 columns: the space draws nothing but
// its advance counts towards the width. Motion 1 leaves the text at 4.
TEST_F(TextFixture, ScrollingRightToLeftGainsATrailingSpace)
{
    generator.registerBuffer(1, 0, templateOf("aa"), layout(0), 10, 3);
    generator.registerBuffer(1, 1, templateOf("aa"), layout(1), 10, 3);
    EXPECT_EQ(generator.findBuffer(1, 0)->getExpandedText(), QString("aa "));
    EXPECT_EQ(generator.findBuffer(1, 0)->getWidth(), 5);
    EXPECT_EQ(generator.findBuffer(1, 1)->getExpandedText(), QString("aa"));
    EXPECT_EQ(generator.findBuffer(1, 1)->getWidth(), 4);
}

TEST_F(TextFixture, LinesAreAlignedInsideTheBitmap)
{
    // The first line is 5 x 2 = 10 columns and fills the width; the second is 3 x 2 = 6. Alignment
    // 1 centres it, (10 - 6) / 2 = 2 empty columns on each side. Row LineHeight is the first row
    // of the second line.
    generator.registerBuffer(2, 0, templateOf("aaaaa\naaa"), layout(4, 1), 10, 6);
    const TextBuffer* buffer = generator.findBuffer(2, 0);
    ASSERT_TRUE(buffer && buffer->hasBitmap());
    EXPECT_EQ(buffer->getWidth(), 10);
    EXPECT_EQ(buffer->getHeight(), 6);
    EXPECT_EQ(buffer->getLineCount(), 2);
    std::string second;
    for (int x = 0; x < 10; ++x)
        second += buffer->pixel(x, LineHeight) ? '#' : '.';
    EXPECT_EQ(second, "..######..");
    // One line is never moved by the alignment.
    generator.registerBuffer(2, 1, templateOf("aaa"), layout(4, 2), 10, 3);
    // Three letters take 6 of the 10 columns, so a shift to the far side would leave column 0
    // dark.
    EXPECT_EQ(generator.findBuffer(2, 1)->pixel(0, 0), 255);
}

TEST_F(TextFixture, BitmapBytesSampleAsFractionsOfFull)
{
    generator.registerBuffer(3, 0, templateOf("ah"), layout(4), 3, LineHeight);
    EXPECT_EQ(generator.sample(3, 0, 0, 0, 0, 0), 65536);
    // Levels are fractions of 65536, scaled from bytes by 255 and rounded down: 255 gives 65536
    // and 128 gives 128 x 65536 / 255 = 32896. The last two arguments are the cell; column 3 lies
    // past the 3-column text and reads 0.
    EXPECT_EQ(generator.sample(3, 0, 0, 0, 2, 1), 32896);
    EXPECT_EQ(generator.sample(3, 0, 0, 0, 3, 1), 0);
    // No buffer, or an element that does not play on a timeline.
    EXPECT_EQ(generator.sample(3, 9, 0, 0, 0, 0), 0);
    EXPECT_EQ(generator.sample(-1, 0, 0, 0, 0, 0), 0);
}

TEST_F(TextFixture, FlipsAndTheRotatedArea)
{
    // "ah": columns 0 and 1 at 255, column 2 at 128, three rows.
    struct Case
    {
        const char* what;
        int orientation;
        bool flipColumns;
        std::uint16_t x;
        std::uint16_t y;
        std::int32_t expected;
    };
    // Flipping columns reads column 2 - x, so x = 0 finds the 'h'. In the rotated cases, with an
    // area height of 3, y = 1 reads column 2 (the 'h'), y = 3 reads column 0 and y = 0 reads
    // column 3, which is past the text.
    const Case cases[] = {
        {"plain", 0, false, 2, 0, 32896},
        {"columns flipped", 0, true, 0, 0, 32896},
        {"columns flipped, far side", 0, true, 2, 0, 65536},
        // Rotated: the cell (x, y) reads column (area height - y), row x.
        {"rotated", 1, false, 0, 1, 32896},
        {"rotated, first column", 1, false, 0, 3, 65536},
        {"rotated, beyond the text", 1, false, 0, 0, 0},
    };
    // Each case takes its own element number, so no case reads a buffer registered with another
    // case's layout.
    std::uint16_t element = 0;
    for (const Case& c : cases) {
        TextProperties p = layout(4);
        p.setting4 = c.orientation;
        p.setting6 = c.flipColumns ? 1 : 0;
        generator.registerBuffer(12, element, templateOf("ah"), p, 3, 3);
        EXPECT_EQ(generator.sample(12, element, 0, 0, c.x, c.y), c.expected) << c.what;
        ++element;
    }
    // Flipped rows read the text upside down: the offset is the line height
    // less the font's own offset.
    TextProperties flipped = layout(4);
    // With both the line height and the font's offset at 3, the flipped offset is 3 - 3 = 0. Row 0
    // of the area then reads the last line, 'h' at 128, and row 5 reads the first line, 'a' at
    // 255.
    flipped.setting5 = 1;
    generator.registerBuffer(12, 20, templateOf("a\nh"), flipped, 2, 6);
    const TextBuffer* buffer = generator.findBuffer(12, 20);
    EXPECT_EQ(buffer->getVerticalOffset(), 0);
    EXPECT_EQ(generator.sample(12, 20, 0, 0, 0, 0), 32896);
    EXPECT_EQ(generator.sample(12, 20, 0, 0, 0, 5), 65536);
}

TEST_F(TextFixture, ScrollingTextCrossesTheArea)
{
    // "a " is 3 wide; the area 4: over one pass the text moves 7 columns.
    generator.registerBuffer(4, 0, templateOf("a"), layout(0), 4, LineHeight);
    auto row = [&](std::int32_t position) {
        std::string cells;
        for (std::uint16_t x = 0; x < 4; ++x)
            cells += generator.sample(4, 0, position, 0, x, 0) ? '#' : '.';
        return cells;
    };
    // Position p shows column x - 4 + p x 7.
    EXPECT_EQ(row(0), "....");
    // The added 1 makes up for the integer division. 3 x 65536 / 7 gives 28086, and 28086 x 7 /
    // 65536 falls just short of 3 and would round down to 2 columns; 28087 reaches 3. Cell x then
    // shows column x - 1, so the two lit columns land on cells 1 and 2.
    EXPECT_EQ(row(3 * 65536 / 7 + 1), ".##.");
    EXPECT_EQ(row(4 * 65536 / 7 + 1), "##..");
    // The last position of a pass has moved 6 whole columns, so cell 0 shows column 2, the blank
    // trailing space, and the letter has left the area.
    EXPECT_EQ(row(65535), "....");
}

TEST_F(TextFixture, WrappingRepeatsWithTheTextWidthOrOneMore)
{
    // Right to left: "aa " is 5 wide and repeats every 5 columns (its space
    // the gap). Left to right: "aa" is 4 wide and repeats every 5, one
    // empty column between the copies.
    generator.registerBuffer(5, 0, templateOf("aa"), layout(0, 0, 0, true), 4, LineHeight);
    generator.registerBuffer(5, 1, templateOf("aa"), layout(1, 0, 0, true), 4, LineHeight);
    auto pattern = [&](std::uint16_t element, std::uint8_t pass, std::int32_t position) {
        const TextBuffer* buffer = generator.findBuffer(5, element);
        std::string cells;
        for (std::uint16_t x = 0; x < 4; ++x)
            cells += buffer->sample(static_cast<std::uint32_t>(position), pass, x, 0) ? '#' : '.';
        return cells;
    };
    struct Row
    {
        std::uint16_t element;
        std::uint8_t pass;
        std::int32_t position;
        const char* cells;
    };
    // One pass travels text width plus area. Element 0 moves 9 columns a pass: pass 1 at half way
    // is 13 columns, less the area's 4 is 9, and 9 modulo 5 is 4, the gap, at cell 0. Element 1
    // moves 8: pass 2 at half way is 20 columns, so cell 0 reads column 4 - 20 = -16, which wraps
    // to 4, again the gap.
    const Row rows[] = {
        {0, 1, 32768, ".###"}, {0, 2, 32768, "#.##"}, {0, 1, 0, "####"},
        {1, 0, 32768, "####"}, {1, 2, 32768, ".###"}, {1, 3, 32768, "###."},
    };
    for (const Row& r : rows)
        EXPECT_EQ(pattern(r.element, r.pass, r.position), r.cells) << r.element << " " << int(r.pass);
}

TEST_F(TextFixture, SoftEdgesOfScrollingText)
{
    // A standing-wide text under a scrolling layout: every cell lit while
    // the text covers the area.
    generator.registerBuffer(6, 0, templateOf("aaaaaaaaaaaaaaa"), layout(1, 0, 2), 10, LineHeight);
    const std::int32_t position = 32768;
    const std::int32_t full = 65536;
    // The text is 30 columns wide and covers all 10 cells at half way. A fade of 2 ramps in steps
    // of 1 / (2 + 1) from each edge: the outermost cell gets a third, the next two thirds, and the
    // third cell is full.
    const std::int32_t expected[10] = {full / 3, full * 2 / 3, full, full, full, full, full, full, full * 2 / 3, full / 3};
    for (std::uint16_t x = 0; x < 10; ++x)
        EXPECT_EQ(generator.sample(6, 0, position, 0, x, 0), expected[x]) << x;
}

TEST_F(TextFixture, MixedDirectionsInDisplayOrder)
{
    // Latin letters, an Arabic word (beh, yeh, teh) and two digits.
    const QString text = QString::fromUtf8("abc \u0628\u064a\u062a 12");
    // The digits move to the left of the Arabic word but keep their own order. The word is stored
    // reversed, each letter replaced by the form its neighbours call for: final teh, medial yeh,
    // initial beh.
    EXPECT_EQ(visualTextOrder(text), QString::fromUtf8("abc 12 \ufe96\ufef4\ufe91"));
    struct Case
    {
        const char* what;
        QString logical;
        QString visual;
    };
    // The output can differ in length from the input: lam and alef merge into one ligature, while
    // alef wasla becomes an alef plus a mark. Code that maps positions between the two orders
    // can't assume one character for one.
    const Case cases[] = {
        {"isolated letters", QString::fromUtf8("\u0627 \u0628"), QString::fromUtf8("\ufe8f \ufe8d")},
        {"lam-alef alone", QString::fromUtf8("\u0644\u0627"), QString::fromUtf8("\ufefb")},
        {"lam-alef after a joining letter", QString::fromUtf8("\u0628\u0644\u0627"),
         QString::fromUtf8("\ufefc\ufe91")},
        {"a mark stays after its letter", QString::fromUtf8("\u0628\u064e\u062a"),
         QString::fromUtf8("\ufe96\ufe91\u064e")},
        {"alef wasla", QString::fromUtf8("\u0671"), QString::fromUtf8("\ufe8d\u064f")},
        {"brackets mirror", QString::fromUtf8("\u0628(\u062a)"), QString::fromUtf8("(\ufe95)\ufe8f")},
        {"neutrals before a right-to-left start join it", QString::fromUtf8("-\u0628"),
         QString::fromUtf8("\ufe8f-")},
        {"neutrals before a left-to-right start stay", QString::fromUtf8("-a"), QString::fromUtf8("-a")},
        {"no strong character", QString::fromUtf8("12 - 3"), QString::fromUtf8("12 - 3")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(visualTextOrder(c.logical), c.visual) << c.what;
}

TEST_F(TextFixture, SlotsInvalidUnusedAndRemoved)
{
    // A failed set returns a message and creates no slot; success returns nullopt. A slot comes
    // into being when a template that names it is registered.
    EXPECT_EQ(generator.trySetSlotValue("nope", "x"), QString("Invalid text slot"));
    EXPECT_FALSE(generator.hasSlot("nope"));
    generator.registerBuffer(7, 0, templateOf("a<name>"), layout(4), 10, 3);
    EXPECT_TRUE(generator.hasSlot("name"));
    EXPECT_EQ(generator.trySetSlotValue("name", "hh"), std::nullopt);
    EXPECT_EQ(generator.findBuffer(7, 0)->getExpandedText(), QString("ahh"));

    TextSlotValues before;
    before.values = {{"name", "hh"}, {"other", "x"}};
    TextSlotValues after;
    after.values = {{"other", "y"}};
    // "name" is missing from the new values, so it is reset to empty and its buffer re-rendered,
    // leaving just the "a". The slot itself stays in the store with an empty value.
    generator.onTextSlotValuesChange(before, after);
    EXPECT_EQ(generator.findBuffer(7, 0)->getExpandedText(), QString("a"));
    // "other" is not in the store: nothing is created.
    EXPECT_FALSE(generator.hasSlot("other"));
    EXPECT_EQ(generator.getSlotValues(), (std::map<QString, QString>{{"name", ""}}));
}

TEST_F(TextFixture, UpdatePoliciesAndListeners)
{
    TextProperties marked = layout(0);
    // With this setting a slot change marks the buffer as pending and neither renders it nor calls
    // listeners; refreshBuffer does both. The other slot tests leave it off and see the new text
    // immediately.
    marked.setting8 = 1;
    generator.registerBuffer(8, 0, templateOf("<v>"), marked, 10, 3);
    int calls = 0;
    const std::uint16_t id = generator.addListener(8, 0, [&](std::uint32_t value) {
        EXPECT_EQ(value, 0u);
        ++calls;
    });
    EXPECT_NE(id, ListenerRegistry::NoId);
    EXPECT_EQ(generator.addListener(8, 9, [](std::uint32_t) {}), ListenerRegistry::NoId);
    generator.setSlotValue("v", "aa");
    EXPECT_TRUE(generator.findBuffer(8, 0)->isRecachePending());
    EXPECT_EQ(calls, 0);
    generator.refreshBuffer(8, 0);
    EXPECT_FALSE(generator.findBuffer(8, 0)->isRecachePending());
    EXPECT_EQ(generator.findBuffer(8, 0)->getExpandedText(), QString("aa "));
    // At least one call is required, not an exact number, so a refresh may notify more than once.
    // After removal the count must stay exactly where it was.
    EXPECT_GE(calls, 1);
    generator.removeListener(8, 0, id);
    const int before = calls;
    generator.refreshBuffer(8, 0);
    EXPECT_EQ(calls, before);
}

TEST_F(TextFixture, TextOfAnyLengthStaysWithinTheBitmapLimit)
{
    generator.registerBuffer(9, 0, templateOf("<long>"), layout(4), 10, 3);
    // 400 000 glyphs of 2 columns x 3 rows: 2.4 MB, beyond the limit.
    generator.setSlotValue("long", QString(400000, u'a'));
    const TextBuffer* buffer = generator.findBuffer(9, 0);
    // Without a bitmap the buffer still exists and samples as dark.
    EXPECT_FALSE(buffer->hasBitmap());
    EXPECT_EQ(generator.sample(9, 0, 0, 0, 0, 0), 0);
    // Just under it renders.
    generator.setSlotValue("long", QString(174762, u'a'));
    EXPECT_TRUE(buffer->hasBitmap());
}

// The font has no 'z', so the 0xFFFD glyph is drawn for it; its value of 10 in column 3 tells it
// apart from a letter.
TEST_F(TextFixture, CharactersWithoutGlyphsTakeTheFallback)
{
    generator.registerBuffer(10, 0, templateOf("a\tz"), layout(4), 10, 3);
    const TextBuffer* buffer = generator.findBuffer(10, 0);
    EXPECT_EQ(buffer->getWidth(), 4); // a (2), tab as a space (1), fallback (1)
    EXPECT_EQ(buffer->pixel(3, 0), 10);
}

TEST_F(TextFixture, TheEngineLoadsTheProjectsSlotsAndFormatsAndClearsThemAtUnload)
{
    // The list ends at the NO_ID entry. Slot values and project properties share array 0 and are
    // told apart by their object ids.
    static const Archive::ArrayInitialiser arrays[] = {
        {0, Archive::StorageBinary, "project", 16},
        {Archive::NO_ID, 0, "", 0},
    };
    const Archive::DatabaseId db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
    Archive::setCurrentDatabase(db);
    {
        Archive::EditContext edit;
        auto values = std::make_shared<TextSlotValues>();
        values->values = {{"greeting", "ah"}};
        Archive::ObjectId id = TextSlotValues::TextSlotValuesObjectId;
        Archive::addObject(0, id, Archive::PointerBase(values));
        auto properties = std::make_shared<ProjectProperties>();
        LocaleData locale;
        locale.twelveHourClock = true;
        properties->setLocaleData(locale);
        id = ProjectProperties::SingletonId;
        Archive::addObject(0, id, Archive::PointerBase(properties));
        edit.commit();
    }
    PlaybackEngine engine;
    engine.setTextGenerator(&generator);
    // Activation copies the stored slot values and locale formats into the generator, so it has to
    // follow the commit and come before the buffer is registered. The fixed clock's 22:13 then
    // prints as 10:13 PM under the twelve-hour setting.
    engine.activateProject(-1, "/tmp", false);
    QString value;
    EXPECT_TRUE(generator.getSlotValue("greeting", value));
    EXPECT_EQ(value, QString("ah"));
    generator.registerBuffer(11, 0, templateOf("<time>"), layout(4), 10, 3);
    EXPECT_EQ(generator.findBuffer(11, 0)->getExpandedText(), QString("10:13 PM"));
    // Unloading drops the slots and the buffers alike, so nothing of one project shows in the
    // next.
    engine.unload();
    EXPECT_FALSE(generator.hasSlot("greeting"));
    EXPECT_EQ(generator.findBuffer(11, 0), nullptr);
    Archive::cleanupDatabase(db);
}

} // namespace TextGeneratorTestFile
