// The patch grid's keyboard cell: a table of keys from a cell of a grid of
// ten columns over 32 channels (the last row holds two), and the cell each
// key leads to, kept inside the universe.

#include "widgets/patch/patch_cell_cursor.h"

#include <gtest/gtest.h>

namespace PatchCellCursorTestFile {

// Checks the key handling in two ways. The first test hands each starting cell of a table to the
// static moved(), which gets all it needs as arguments, and compares the cell returned. The second
// drives one cursor object whose cell carries over from call to call, so its checks depend on
// their order.
struct Case
{
    const char* what;
    int from;
    int key;
    Qt::KeyboardModifiers modifiers;
    int expected;
};

// Channels count from 0, so the rows hold 0 to 9, 10 to 19, 20 to 29 and 30 to 31. The last number
// is the rows shown, which makes a page 20 channels.
constexpr PatchCellCursor::Grid Grid{10, 32, 2};

TEST(PatchCellCursor, EachKeyMovesTheCellWithinTheUniverse)
{
    // Down from 25 would reach 35, past 31, so the cell stays; Page Down from 23 would reach 43
    // and stops on 31 instead. From 40, Left gives 30: one before the last channel, not 39.
    const Case cases[] = {
        {"the first key shows the cursor at its start", PatchCellCursor::None, Qt::Key_Right, Qt::NoModifier, 5},
        {"Right", 5, Qt::Key_Right, Qt::NoModifier, 6},
        {"Right at a row's end goes on to the next row", 9, Qt::Key_Right, Qt::NoModifier, 10},
        {"Right on the last channel stays", 31, Qt::Key_Right, Qt::NoModifier, 31},
        {"Left", 5, Qt::Key_Left, Qt::NoModifier, 4},
        {"Left on the first channel stays", 0, Qt::Key_Left, Qt::NoModifier, 0},
        {"Down keeps the column", 5, Qt::Key_Down, Qt::NoModifier, 15},
        {"Down over the short last row stays", 25, Qt::Key_Down, Qt::NoModifier, 25},
        {"Down onto the short last row", 21, Qt::Key_Down, Qt::NoModifier, 31},
        {"Up keeps the column", 15, Qt::Key_Up, Qt::NoModifier, 5},
        {"Up on the first row stays", 5, Qt::Key_Up, Qt::NoModifier, 5},
        {"Home goes to the row's start", 17, Qt::Key_Home, Qt::NoModifier, 10},
        {"End goes to the row's end", 12, Qt::Key_End, Qt::NoModifier, 19},
        {"End on the short last row", 30, Qt::Key_End, Qt::NoModifier, 31},
        {"Ctrl+Home goes to the first channel", 17, Qt::Key_Home, Qt::ControlModifier, 0},
        {"Ctrl+End goes to the last channel", 3, Qt::Key_End, Qt::ControlModifier, 31},
        {"Page Down moves the rows shown", 3, Qt::Key_PageDown, Qt::NoModifier, 23},
        {"Page Down past the end stops on the last channel", 23, Qt::Key_PageDown, Qt::NoModifier, 31},
        {"Page Up moves the rows shown", 23, Qt::Key_PageUp, Qt::NoModifier, 3},
        {"Page Up past the start keeps the column on the first row", 13, Qt::Key_PageUp, Qt::NoModifier, 3},
        {"the keypad's arrows move as the others", 5, Qt::Key_Right, Qt::KeypadModifier, 6},
        {"Shift+Right is no move", 5, Qt::Key_Right, Qt::ShiftModifier, PatchCellCursor::None},
        {"Ctrl+Right is no move", 5, Qt::Key_Right, Qt::ControlModifier, PatchCellCursor::None},
        {"Return is no move", 5, Qt::Key_Return, Qt::NoModifier, PatchCellCursor::None},
        {"a letter is no move", 5, Qt::Key_A, Qt::NoModifier, PatchCellCursor::None},
        {"a cell past a shrunk universe comes back inside", 40, Qt::Key_Left, Qt::NoModifier, 30},
    };
    // The 5 is where a cursor not yet shown appears, so it matters to the first case alone.
    for (const Case& c : cases)
        EXPECT_EQ(PatchCellCursor::moved(c.from, 5, c.key, c.modifiers, Grid), c.expected) << c.what;
}

TEST(PatchCellCursor, AnEmptyUniverseHasNoCellAndAHeldKeyStopsAtTheEdge)
{
    EXPECT_EQ(PatchCellCursor::moved(0, 0, Qt::Key_Right, Qt::NoModifier, {10, 0, 2}), PatchCellCursor::None);
    PatchCellCursor cursor;
    EXPECT_FALSE(cursor.isShown());
    // Held down: every repeat moves no further than the last channel.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(cursor.move(Qt::Key_Right, Qt::NoModifier, 0, Grid));
    // The first move shows the cursor on 0 and the next 31 bring it here; the other 68 leave it in
    // place yet return true, as the key was still taken.
    EXPECT_EQ(cursor.channel(), 31);
    EXPECT_FALSE(cursor.move(Qt::Key_Tab, Qt::NoModifier, 0, Grid));
    EXPECT_EQ(cursor.channel(), 31);
    // Twelve channels end at 11, so the cell is pulled back from 31; with no channels, below, the
    // cursor is hidden.
    cursor.keepWithin(12);
    EXPECT_EQ(cursor.channel(), 11);
    cursor.keepWithin(0);
    EXPECT_FALSE(cursor.isShown());
}

} // namespace PatchCellCursorTestFile
