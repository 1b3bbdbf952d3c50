/*
 * Exercises a sampler with an optional grid and geometry, tool tip options kept as two sets, the
 * arithmetic of laying elements out in lines, and the mapping from element to patch point. The
 * stream tests compare saved bytes with hand-built ones and load them back, so an unset value has
 * to survive the trip as unset. The array tests set direction and dimensions first, since these
 * decide what a line is, and then collect the visited cells through a helper and compare their
 * order.
 */
#include "model/core/fixture_tool_tip_options_state.h"
#include "model/programming/array_parameters.h"
#include "model/programming/fixture_template.h"
#include "model/programming/fixture_sampler.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using TestBytes::Bytes;

TEST(FixtureSampler, StreamForm)
{
    // A new sampler: 0 and 0, no geometry; read back, both stay unset.
    FixtureSampler fresh;
    const QByteArray empty = Bytes().u16(0).u16(0).tag(37).u8(0).data;
    EXPECT_EQ(TestBytes::saveToBytes(fresh).toHex(), empty.toHex());
    FixtureSampler loaded;
    TestBytes::loadFrom(loaded, empty, 791);
    EXPECT_FALSE(loaded.getGrid());
    EXPECT_FALSE(loaded.getGeometry());

    // A grid with a count of 0 is written as it is but not read back.
    FixtureSampler half;
    // Setting one count alone creates a grid whose other count is 0. The bytes below show that the
    // row count is written first.
    half.setRowCount(4);
    EXPECT_EQ(half.getRowCount(), 4);
    EXPECT_EQ(half.getColumnCount(), 0);
    EXPECT_EQ(TestBytes::saveToBytes(half).toHex(), Bytes().u16(4).u16(0).tag(37).u8(0).data.toHex());
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(half), 791);
    EXPECT_FALSE(loaded.getGrid());

    // A stored grid of zeros leaves an existing grid as it was.
    FixtureSampler kept;
    kept.setGrid(FixtureSampler::Grid{2, 3});
    TestBytes::loadFrom(kept, empty, 791);
    EXPECT_EQ(kept.getGrid(), (FixtureSampler::Grid{2, 3}));

    // A geometry of size -1 x -1 comes back unchanged.
    FixtureSampler full;
    full.setGrid(FixtureSampler::Grid{5, 6});
    // No geometry exists yet, so setting the angle has to create one. Its size starts at -1 x -1,
    // and setting the position leaves that alone.
    full.setAngle(30);
    full.setPosition(QPointF(1, 2));
    EXPECT_EQ(full.getGeometry()->size, QSizeF(-1, -1));
    // The 1 after tag 37 says that a geometry follows, stored as x, y, width, height and angle
    // whatever order the setters ran in.
    const QByteArray stored =
        Bytes().u16(5).u16(6).tag(37).u8(1).tag(448).f64(1).f64(2).f64(-1).f64(-1).f64(30).data;
    EXPECT_EQ(TestBytes::saveToBytes(full).toHex(), stored.toHex());
    FixtureSampler back;
    TestBytes::loadFrom(back, stored, 791);
    EXPECT_EQ(back.getGrid(), full.getGrid());
    EXPECT_EQ(back.getGeometry(), full.getGeometry());
    FixtureSampler text;
    TestBytes::textRoundTrip(full, text);
    EXPECT_EQ(text.getGeometry(), full.getGeometry());

    full.setObjectId(3);
    auto clone = full.clone();
    // A cast to a reference throws if clone() returned another type. The reference stays valid
    // just as long as clone holds the object.
    auto& copy = dynamic_cast<FixtureSampler&>(*clone);
    // A clone takes over the content but not the identity: id 3 stays with the source.
    EXPECT_EQ(copy.getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(copy.getGrid(), full.getGrid());
    EXPECT_EQ(copy.getGeometry(), full.getGeometry());
    full.clearGeometry();
    EXPECT_FALSE(full.getGeometry());
}

TEST(FixtureToolTipOptionsState, StreamForm)
{
    FixtureToolTipOptionsState state;
    EXPECT_FALSE(state.isEnabled());
    state.setEnabled(true);
    // Both sets are filled out of order but written ascending, so codes 3 and 1 are stored as 1
    // and 3. The texts come before the codes in the stream.
    state.insertOptionCode(3);
    state.insertOptionCode(1);
    state.insertText("b");
    state.insertText("a");
    EXPECT_TRUE(state.containsOptionCode(3));
    EXPECT_TRUE(state.containsText("a"));
    const QByteArray expected = Bytes().u8(1).tag(9).u32(2).str("a").str("b").tag(9).u32(2).u8(1).u8(3).data;
    EXPECT_EQ(TestBytes::saveToBytes(state).toHex(), expected.toHex());
    FixtureToolTipOptionsState loaded;
    // This leftover code shows that loading replaces the set instead of adding to it: 9 must be
    // gone afterwards.
    loaded.insertOptionCode(9);
    TestBytes::loadFrom(loaded, expected, 791);
    EXPECT_EQ(loaded.getOptionCodes(), (std::set<std::uint8_t>{1, 3}));
    EXPECT_EQ(loaded.getTexts(), (std::set<QString>{"a", "b"}));
    state.removeOptionCode(3);
    state.removeText("b");
    EXPECT_FALSE(state.containsOptionCode(3));
    EXPECT_FALSE(state.containsText("b"));
    FixtureToolTipOptionsState text;
    TestBytes::textRoundTrip(loaded, text);
    EXPECT_EQ(text.getOptionCodes(), loaded.getOptionCodes());
    EXPECT_TRUE(text.isEnabled());
}

namespace FixtureSamplerTestFile {

ArrayParameters array(std::uint32_t columns, std::uint32_t rows, std::uint32_t direction, std::uint32_t offset = 0)
{
    ArrayParameters p;
    // Direction goes first because it decides whether rows or columns are the lines.
    p.setDirection(direction);
    p.setDimensions(columns, rows);
    if (offset != 0) {
        const std::uint32_t count = p.getElementCount();
        p.setStartOffset(offset);
        p.setElementCount(count - offset);
    }
    return p;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> walk(const ArrayParameters& p)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> cells;
    ArrayParameters::Walker walker(p);
    // next() has to succeed before the first cell is read. The cap of 1000 ends the loop if a
    // walker never finishes, so the test fails instead of hanging.
    while (walker.next() && cells.size() < 1000)
        cells.emplace_back(walker.getColumn(), walker.getRow());
    return cells;
}

using Cells = std::vector<std::pair<std::uint32_t, std::uint32_t>>;


TEST(ArrayParameters, Rules)
{
    ArrayParameters p;
    p.setDimensions(4, 1);
    EXPECT_EQ(p.getStartOffset(), 0u);
    EXPECT_EQ(p.getElementCount(), 4u);

    // From 4 x 3 with offset 1 and count 10 (free tail 1), five columns keep offset and tail.
    p.setDimensions(4, 3);
    p.setStartOffset(1);
    p.setElementCount(10);
    EXPECT_EQ(p.getRows(), 3u);
    p.setColumns(5);
    EXPECT_EQ(p.getStartOffset(), 1u);
    // 5 * 3 cells less the offset of 1 and the tail of 1 leave 13.
    EXPECT_EQ(p.getElementCount(), 13u);
    EXPECT_EQ(p.getColumns(), 5u);
    // Cutting down to a single row gives up both offset and tail, so the count is the full 5.
    p.setRows(1);
    EXPECT_EQ(p.getStartOffset(), 0u);
    EXPECT_EQ(p.getElementCount(), 5u);

    ArrayParameters q;
    q.setDimensions(4, 2);
    // An offset may not skip a whole line: with 4 columns the largest is 3.
    q.setStartOffset(9);
    EXPECT_EQ(q.getStartOffset(), 3u);
    std::uint32_t offset = 7;
    // The clamped value is both returned and written back to the argument.
    EXPECT_EQ(q.clampStartOffset(offset), 3u);
    EXPECT_EQ(offset, 3u);

    ArrayParameters r;
    r.setDimensions(4, 1);
    r.setStartOffset(2);
    // Rows grow to hold offset and count together: 2 + 7 is 9 cells and takes 3 rows of 4, while 7
    // alone would fit in 2.
    r.setElementCount(7);
    EXPECT_EQ(r.getRows(), 3u);

    // Vertical lines are columns: the line rule counts columns.
    ArrayParameters v;
    v.setDirection(ArrayParameters::VerticalParallel);
    v.setDimensions(1, 3);
    EXPECT_EQ(v.lineLength(), 3u);
    // 7 elements in lines of 3 need 3 columns. With lines of 2 they need 4, because a new line
    // length keeps the count and adapts the number of lines.
    v.setElementCount(7);
    EXPECT_EQ(v.getColumns(), 3u);
    v.setLineLength(2);
    EXPECT_EQ(v.getRows(), 2u);
    EXPECT_EQ(v.getColumns(), 4u);
    v.setStartOffset(5);
    EXPECT_EQ(v.getStartOffset(), 1u);
    // Turning the direction makes the 4 columns the line length, and the offset of 1 still fits.
    v.setDirection(ArrayParameters::HorizontalSnake);
    EXPECT_EQ(v.lineLength(), 4u);
    EXPECT_EQ(v.getStartOffset(), 1u);

    // Without a line there is nothing to divide by and nowhere to start but the first cell.
    ArrayParameters none;
    none.setStartOffset(5);
    none.setElementCount(3);
    EXPECT_EQ(none.getStartOffset(), 0u);
    EXPECT_EQ(none.getRows(), 0u);
    EXPECT_TRUE(walk(none).empty());

    EXPECT_STREQ(ArrayParameters::startPositionWord(3), "bottomRight");
    EXPECT_STREQ(ArrayParameters::directionWord(1), "verticalSnake");
    // An unknown code gives an empty word and not a null pointer; EXPECT_STREQ tells the two
    // apart.
    EXPECT_STREQ(ArrayParameters::directionWord(9), "");
}

TEST(ArrayParameters, DimensionsWhoseCountWouldWrapAreRefused)
{
    ArrayParameters p;
    ASSERT_TRUE(p.setDimensions(5, 1));
    EXPECT_EQ(p.elementCountFor(5, 131072), 655360u);
    // 2^34 cells, 0 in 32 bits; 2^32 cells, one past the largest count.
    for (const auto& [columns, rows] : {std::pair<std::uint32_t, std::uint32_t>{131072, 131072}, {65536, 65536}}) {
        // The product is formed in 64 bits, so a count too large for the 32-bit element count is
        // seen before it is stored. A refused change must leave columns, rows and count as they
        // were.
        EXPECT_EQ(p.elementCountFor(columns, rows), std::uint64_t(columns) * rows);
        EXPECT_FALSE(p.setDimensions(columns, rows)) << columns << " x " << rows;
        EXPECT_EQ(p.getColumns(), 5u);
        EXPECT_EQ(p.getRows(), 1u);
        EXPECT_EQ(p.getElementCount(), 5u);
    }
    // Changing one side can overflow too: 5 * 4000000000 is far above 2^32.
    EXPECT_FALSE(p.setRows(4000000000u));
    EXPECT_EQ(p.getElementCount(), 5u);
    // 65535 * 65537 is 2^32 - 1, the largest count that fits, so this one is accepted.
    EXPECT_TRUE(p.setDimensions(65535, 65537));
    EXPECT_EQ(p.getElementCount(), 4294967295u);
}

TEST(ArrayParameters, Walker)
{
    // A snake turns round at the line end: after (2, 0) comes (2, 1), where the parallel walk
    // below jumps back to (0, 1).
    EXPECT_EQ(walk(array(3, 2, ArrayParameters::HorizontalSnake)), (Cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}));
    EXPECT_EQ(walk(array(3, 2, ArrayParameters::HorizontalParallel)),
              (Cells{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    ArrayParameters fromBottomRight = array(3, 2, ArrayParameters::HorizontalSnake);
    // This corner mirrors both axes: row 1 comes first and runs leftwards, then the snake turns
    // and row 0 runs rightwards.
    fromBottomRight.setStartPosition(ArrayParameters::BottomRight);
    EXPECT_EQ(walk(fromBottomRight), (Cells{{2, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}));

    ArrayParameters skipping;
    skipping.setDirection(ArrayParameters::HorizontalParallel);
    skipping.setDimensions(3, 2);
    // The offset skips (0, 0) and (1, 0). The count of 2 then takes the last cell of row 0 and the
    // first of row 1, and the walk stops inside that row.
    skipping.setStartOffset(2);
    skipping.setElementCount(2);
    EXPECT_EQ(walk(skipping), (Cells{{2, 0}, {0, 1}}));

    // Vertical: lines are columns; a top-right start runs from the right-hand column.
    ArrayParameters vertical = array(2, 3, ArrayParameters::VerticalSnake);
    EXPECT_EQ(walk(vertical), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}}));
    vertical.setStartPosition(ArrayParameters::TopRight);
    EXPECT_EQ(walk(vertical), (Cells{{1, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}));

    ArrayParameters nothing = array(3, 2, ArrayParameters::HorizontalSnake);
    nothing.setElementCount(0);
    ArrayParameters::Walker walker(nothing);
    EXPECT_FALSE(walker.next());
}

TEST(FixtureTemplate, PatchPoints)
{
    struct Case
    {
        std::uint32_t mode;
        std::uint32_t perPoint;
        std::uint32_t element;
        std::uint32_t point;
    };
    // Modes 0 and 1 divide the element by perPoint and drop the remainder: 9 / 3 is 3 and 9 / 4 is
    // 2. A perPoint of 0 cannot be divided by and acts like 1, so element 5 gives 5. Modes 2 and 7
    // give 256 in these cases.
    const Case cases[] = {{0, 3, 0, 0}, {0, 3, 2, 0}, {0, 3, 9, 3}, {1, 4, 9, 2}, {2, 3, 9, 256},
                          {7, 1, 0, 256}, {0, 0, 5, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(FixtureTemplate::patchPointOf(FixtureTemplate{c.mode, c.perPoint}, c.element), c.point)
            << c.mode << " " << c.perPoint << " " << c.element;
}

} // namespace FixtureSamplerTestFile
