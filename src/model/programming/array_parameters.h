#pragma once

// A rectangular array of fixtures or elements: so many columns and rows,
// filled from one corner line by line, each line in the same direction
// (parallel) or turning back at its end (snake), horizontally or vertically,
// possibly skipping cells at the start and leaving cells free at the end.
// Fixture templates hold one, and the plan's array tool places new fixtures
// with one.
//
// Lines run along the columns for the vertical directions (a line is a
// column, its length the row count) and along the rows otherwise. Cells are
// numbered in placing order from 0; the used cells run from the start offset
// for the element count.

#include <cstdint>

class ArrayParameters
{
public:
    enum StartPosition : std::uint8_t {
        TopLeft = 0,
        TopRight = 1,
        BottomLeft = 2,
        BottomRight = 3,
    };
    enum Direction : std::uint32_t {
        HorizontalSnake = 0,
        VerticalSnake = 1,
        HorizontalParallel = 2,
        VerticalParallel = 3,
    };

    // The words fixture template files use: "topLeft" ..., "horizontalSnake" ...;
    // empty for a value without one.
    static const char* startPositionWord(std::uint8_t position);
    static const char* directionWord(std::uint32_t direction);

    std::uint32_t getColumns() const { return m_columns; }
    std::uint32_t getRows() const { return m_rows; }
    std::uint32_t getStartOffset() const { return m_startOffset; }
    std::uint32_t getElementCount() const { return m_elementCount; }
    std::uint8_t getStartPosition() const { return m_startPosition; }
    std::uint32_t getDirection() const { return m_direction; }
    void setStartPosition(std::uint8_t position) { m_startPosition = position; }

    // The dimension rule: with more than one line under the new dimensions
    // the offset and the free tail after the used cells stay as far as one
    // line allows and the count fills the rest; with one line or less every
    // cell is used from the first. False, with nothing changed, when the
    // count would not fit its 32 bits.
    bool setColumns(std::uint32_t columns);
    bool setRows(std::uint32_t rows);
    bool setDimensions(std::uint32_t columns, std::uint32_t rows);
    // The element count the dimension rule gives for these dimensions, in
    // full, without changing anything.
    std::uint64_t elementCountFor(std::uint32_t columns, std::uint32_t rows) const;

    std::uint32_t lineLength() const;
    // Limits the offset to the last cell of the first line and returns it.
    std::uint32_t clampStartOffset(std::uint32_t& offset) const;
    // Each stores its value, then recomputes the line count from the used
    // cells (the line rule).
    void setStartOffset(std::uint32_t offset);
    void setElementCount(std::uint32_t count);
    void updateLineCount();
    // A new length (rows for the vertical directions, columns otherwise)
    // limits the offset, then the line rule follows.
    void setLineLength(std::uint32_t length);
    // Limits the offset to the new line length; the line count stays.
    void setDirection(std::uint32_t direction);

    // Lists the used cells in placing order.
    class Walker
    {
    public:
        explicit Walker(const ArrayParameters& parameters);
        // Moves to the next used cell; false, with the position unchanged,
        // after the last.
        bool next();
        // The position along the line and the line: (column, row), or (row,
        // column) when the array is transposed (vertical directions).
        std::uint32_t getX() const { return m_x; }
        std::uint32_t getY() const { return m_y; }
        bool isTransposed() const { return m_transposed; }
        std::uint32_t getColumn() const { return m_transposed ? m_y : m_x; }
        std::uint32_t getRow() const { return m_transposed ? m_x : m_y; }

    private:
        std::uint64_t m_index;
        std::uint64_t m_end;
        std::uint32_t m_lineLength;
        std::uint32_t m_lineCount;
        bool m_snake;
        bool m_transposed;
        bool m_flipInLine;
        bool m_flipLines;
        std::uint32_t m_x = 0;
        std::uint32_t m_y = 0;
    };

private:
    bool isVertical() const { return m_direction == VerticalSnake || m_direction == VerticalParallel; }
    bool applyDimensions(std::uint32_t columns, std::uint32_t rows);

    std::uint32_t m_columns = 0;
    std::uint32_t m_rows = 0;
    std::uint32_t m_startOffset = 0;
    std::uint32_t m_elementCount = 0;
    std::uint8_t m_startPosition = TopLeft;
    std::uint32_t m_direction = HorizontalSnake;
};
