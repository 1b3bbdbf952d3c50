/*
 * Works out where a key takes the keyboard's cell in a grid of channels numbered from 0, row by
 * row. Both `move` overloads end in the static `moved`, which holds the arithmetic and touches no
 * state; `move` then stores its answer in `m_channel`. `keepWithin` has to run when the channel
 * count drops, as nothing else here pulls a stored channel back in range.
 */
#include "widgets/patch/patch_cell_cursor.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

Qt::KeyboardModifiers plain(Qt::KeyboardModifiers modifiers)
{
    // Keys of the numeric pad carry KeypadModifier, so without this mask they would fail the exact
    // comparisons below.
    return modifiers & ~Qt::KeypadModifier;
}

} // namespace

bool PatchCellCursor::isMoveKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers m = plain(modifiers);
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return m == Qt::NoModifier;
    case Qt::Key_Home:
    case Qt::Key_End:
        return m == Qt::NoModifier || m == Qt::ControlModifier;
    default:
        return false;
    }
}

int PatchCellCursor::moved(int from, int start, int key, Qt::KeyboardModifiers modifiers, const Grid& grid)
{
    if (grid.channelCount <= 0 || !isMoveKey(key, modifiers))
        return None;
    const int last = grid.channelCount - 1;
    const int columns = std::max(1, grid.columns);
    // The first key shows the cursor where it starts.
    if (from == None)
        return std::clamp(start, 0, last);
    from = std::clamp(from, 0, last);
    const int rowStart = from - from % columns;
    const long long page = (long long)columns * std::max(1, grid.pageRows);
    const bool control = plain(modifiers) == Qt::ControlModifier;
    long long to = from;
    switch (key) {
    case Qt::Key_Left:
        to = from - 1;
        break;
    case Qt::Key_Right:
        to = from + 1;
        break;
    // A row up or down keeps the column; past the first or last row it stays.
    case Qt::Key_Up:
        to = from >= columns ? from - columns : from;
        break;
    case Qt::Key_Down:
        to = from + columns <= last ? from + columns : from;
        break;
    case Qt::Key_PageUp:
        // Too near the top for a whole page, it lands in the first row of the same column: with 10
        // columns and 5 rows a page, 37 goes to 7.
        to = from - page >= 0 ? from - page : from % columns;
        break;
    case Qt::Key_PageDown:
        to = std::min<long long>(from + page, last);
        break;
    case Qt::Key_Home:
        to = control ? 0 : rowStart;
        break;
    case Qt::Key_End:
        to = control ? last : std::min(rowStart + columns - 1, last);
        break;
    default:
        break;
    }
    return int(std::clamp<long long>(to, 0, last));
}

bool PatchCellCursor::move(int key, Qt::KeyboardModifiers modifiers, int start, const Grid& grid)
{
    // At an edge `moved` gives back the same channel, not None, so Left on channel 0 still returns
    // true and the caller takes the key.
    const int to = moved(m_channel, start, key, modifiers, grid);
    if (to == None)
        return false;
    m_channel = to;
    return true;
}

bool PatchCellCursor::move(const QKeyEvent& event, int start, const Grid& grid)
{
    return move(event.key(), event.modifiers(), start, grid);
}

void PatchCellCursor::keepWithin(int channelCount)
{
    if (m_channel == None)
        return;
    m_channel = channelCount <= 0 ? None : std::min(m_channel, channelCount - 1);
}
