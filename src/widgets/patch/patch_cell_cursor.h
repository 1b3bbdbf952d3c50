#pragma once

// The keyboard's cell in the patch grid: the channel that Return patches the
// selected fixtures at and Delete unpatches when no entry is selected. The
// arrows move it a cell or a row, Home and End to the row's ends (with
// Control to the universe's first and last channel), Page Up and Page Down
// by the rows the view shows. It never leaves the universe; none stands
// until the grid takes the keyboard focus or the first key moves it, which
// starts it on `start`.

#include <Qt>

class QKeyEvent;

class PatchCellCursor
{
public:
    static constexpr int None = -1;

    // The grid the moves are counted in.
    struct Grid
    {
        int columns = 1;
        int channelCount = 0;
        // Rows one page step moves.
        int pageRows = 1;
    };

    // Whether the key moves the cursor (whatever the grid).
    static bool isMoveKey(int key, Qt::KeyboardModifiers modifiers);
    // The channel a key moves to from `from` (None: from `start`); None on
    // an empty universe or a key that does not move it.
    static int moved(int from, int start, int key, Qt::KeyboardModifiers modifiers, const Grid& grid);

    int channel() const { return m_channel; }
    bool isShown() const { return m_channel != None; }
    // True when the key moved it (the grid then shows it there).
    bool move(int key, Qt::KeyboardModifiers modifiers, int start, const Grid& grid);
    bool move(const QKeyEvent& event, int start, const Grid& grid);
    void setChannel(int channel) { m_channel = channel; }
    // Another universe, or fewer channels: kept inside, or gone when none is left.
    void keepWithin(int channelCount);
    void reset() { m_channel = None; }

private:
    int m_channel = None;
};
