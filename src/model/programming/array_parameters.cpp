/*
 * Keeps the size, start offset and element count of an array consistent and walks its used cells.
 * Changes run two ways: setting a dimension derives offset and count through applyDimensions,
 * while setting the offset, count or line length derives the number of lines through
 * updateLineCount. A Walker copies what it needs when constructed, so later changes to the array
 * do not reach it. The last function maps a fixture template's element to its patch point.
 */
#include "model/programming/array_parameters.h"

#include "model/programming/fixture_template.h"

#include <algorithm>
#include <limits>

const char* ArrayParameters::startPositionWord(std::uint8_t position)
{
    switch (position) {
    case TopLeft:
        return "topLeft";
    case TopRight:
        return "topRight";
    case BottomLeft:
        return "bottomLeft";
    case BottomRight:
        return "bottomRight";
    default:
        return "";
    }
}

const char* ArrayParameters::directionWord(std::uint32_t direction)
{
    switch (direction) {
    case HorizontalSnake:
        return "horizontalSnake";
    case VerticalSnake:
        return "verticalSnake";
    case HorizontalParallel:
        return "horizontalParallel";
    case VerticalParallel:
        return "verticalParallel";
    default:
        return "";
    }
}

std::uint32_t ArrayParameters::lineLength() const
{
    return isVertical() ? m_rows : m_columns;
}

// Const, yet it writes through its argument: setLineLength and setDirection pass m_startOffset
// itself to have it cut in place.
std::uint32_t ArrayParameters::clampStartOffset(std::uint32_t& offset) const
{
    // Without a line there is no cell to start from but the first.
    const std::uint32_t length = lineLength();
    offset = length == 0 ? 0 : std::min(offset, length - 1);
    return offset;
}

// Example: 4 columns by 3 rows, horizontal, offset 1 and 9 elements leave a tail of 2. For 5
// columns the count becomes 15 - 1 - 2 = 12.
std::uint64_t ArrayParameters::elementCountFor(std::uint32_t columns, std::uint32_t rows) const
{
    const std::uint32_t newLength = isVertical() ? rows : columns;
    const std::uint64_t total = std::uint64_t(columns) * rows;
    // Also catches a zero dimension, so newLength - 1 below cannot wrap. Past this point there are
    // at least two lines, and offset and tail, each shorter than a line, cannot exceed the total.
    if (newLength >= total)
        return total;
    // The free tail after the used cells, in unsigned 32-bit arithmetic.
    const std::uint32_t tail = m_columns * m_rows - m_startOffset - m_elementCount;
    const std::uint32_t offset = std::min(newLength - 1, m_startOffset);
    return total - offset - std::min(newLength - 1, tail);
}

bool ArrayParameters::applyDimensions(std::uint32_t columns, std::uint32_t rows)
{
    // A grid whose used cells do not fit the count would wrap it to a small
    // (or no) number of elements: such dimensions are refused whole.
    const std::uint64_t count = elementCountFor(columns, rows);
    if (count > std::numeric_limits<std::uint32_t>::max())
        return false;
    const std::uint32_t newLength = isVertical() ? rows : columns;
    // Must be the same cut as in elementCountFor, or offset and count would no longer match the
    // grid. The count is taken before any member changes because it reads the old size and offset.
    m_startOffset = newLength < std::uint64_t(columns) * rows ? std::min(newLength - 1, m_startOffset) : 0;
    m_elementCount = static_cast<std::uint32_t>(count);
    m_columns = columns;
    m_rows = rows;
    return true;
}

bool ArrayParameters::setColumns(std::uint32_t columns)
{
    return applyDimensions(columns, m_rows);
}

bool ArrayParameters::setRows(std::uint32_t rows)
{
    return applyDimensions(m_columns, rows);
}

bool ArrayParameters::setDimensions(std::uint32_t columns, std::uint32_t rows)
{
    return applyDimensions(columns, rows);
}

void ArrayParameters::setStartOffset(std::uint32_t offset)
{
    m_startOffset = clampStartOffset(offset);
    updateLineCount();
}

void ArrayParameters::setElementCount(std::uint32_t count)
{
    m_elementCount = count;
    updateLineCount();
}

void ArrayParameters::updateLineCount()
{
    const std::uint32_t length = lineLength();
    // No line length, no lines to count (and nothing to divide by).
    if (m_direction > VerticalParallel || length == 0)
        return;
    // Rounds up so that a partly filled last line counts: 9 elements from offset 1 in lines of 4
    // give (9 + 1 + 3) / 4 = 3.
    const std::uint32_t lines = (m_elementCount + m_startOffset + length - 1) / length;
    if (isVertical())
        m_columns = lines;
    else
        m_rows = lines;
}

void ArrayParameters::setLineLength(std::uint32_t length)
{
    if (length == lineLength())
        return;
    if (isVertical())
        m_rows = length;
    else
        m_columns = length;
    // The offset is cut first because the line count is computed from it.
    clampStartOffset(m_startOffset);
    updateLineCount();
}

void ArrayParameters::setDirection(std::uint32_t direction)
{
    m_direction = direction;
    // Turning between horizontal and vertical changes which dimension is the line length: offset 5
    // in 8 columns by 3 rows becomes 2 once lines are vertical.
    clampStartOffset(m_startOffset);
}

// The end is summed in 64 bits so that a large offset and count cannot wrap and end the walk
// early.
ArrayParameters::Walker::Walker(const ArrayParameters& parameters)
    : m_index(parameters.m_startOffset)
    , m_end(std::uint64_t(parameters.m_startOffset) + parameters.m_elementCount)
    , m_lineLength(parameters.lineLength())
    , m_lineCount(parameters.isVertical() ? parameters.m_columns : parameters.m_rows)
    , m_snake(parameters.m_direction == HorizontalSnake || parameters.m_direction == VerticalSnake)
    , m_transposed(parameters.isVertical())
{
    const std::uint8_t start = parameters.m_startPosition;
    const bool rightCorner = start == TopRight || start == BottomRight;
    const bool bottomCorner = start == BottomLeft || start == BottomRight;
    // A vertical line runs along a column, so a bottom corner reverses the cells within it and a
    // right corner the order of the lines; for horizontal lines the roles swap.
    m_flipInLine = m_transposed ? bottomCorner : rightCorner;
    m_flipLines = m_transposed ? rightCorner : bottomCorner;
}

bool ArrayParameters::Walker::next()
{
    if (m_index >= m_end || m_lineLength == 0)
        return false;
    std::uint64_t x = m_index % m_lineLength;
    std::uint64_t y = m_index / m_lineLength;
    // Counted from the far end, a line beyond the array has no place.
    if (m_flipLines && y >= m_lineCount)
        return false;
    // Advances only after the checks, so once the walk has ended, further calls keep returning
    // false.
    ++m_index;
    const bool backwards = (y % 2 == 1) && m_snake;
    // Two reversals cancel out. In a horizontal snake from TopRight with 4 columns, index 0 lands
    // on x 3, and index 4, first of the odd line, stays at x 0.
    if (backwards != m_flipInLine)
        x = m_lineLength - 1 - x;
    if (m_flipLines)
        y = m_lineCount - 1 - y;
    m_x = static_cast<std::uint32_t>(x);
    m_y = static_cast<std::uint32_t>(y);
    return true;
}

std::uint32_t FixtureTemplate::patchPointOf(const FixtureTemplate& fixtureTemplate, std::uint32_t elementIndex)
{
    if (fixtureTemplate.patchMode >= 2)
        return NoPatchPoint;
    // Consecutive elements share a point: with 3 per point, elements 0 to 2 give 0 and element 3
    // gives 1. A setting of 0 counts as 1 to avoid dividing by zero.
    return elementIndex / std::max<std::uint32_t>(fixtureTemplate.elementsPerPatchPoint, 1);
}
