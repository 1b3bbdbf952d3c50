/*
 * Computes the offset from the centre and the angle of each fixture in a rectangular or circular
 * array. update rebuilds the whole list from the array it points to, and scanCell fixes the order
 * in which a rectangle's cells are visited. scanCells gives that same order without positions.
 */
#include "plan/geometry/fixture_array_layout.h"

#include "pellin_core/diagnostics.h"

#include <QTransform>

#include <cstdint>

namespace {

// The cell k of a scan: a along the line, l the line; which line runs
// backwards and which side the lines start from follow the start corner.
std::pair<int, int> scanCell(long long k, int columns, int rows, int corner, int scanType)
{
    const bool alongColumns = scanType == FixtureArray::VerticalSnake || scanType == FixtureArray::VerticalParallel;
    const bool snaking = scanType == FixtureArray::HorizontalSnake || scanType == FixtureArray::VerticalSnake;
    const int length = alongColumns ? rows : columns;
    const int lines = alongColumns ? columns : rows;
    const bool rightToLeft = corner == 1 || corner == 3;
    const bool bottomToTop = corner == 2 || corner == 3;
    const bool lineBackwards = alongColumns ? bottomToTop : rightToLeft;
    const bool linesFromFar = alongColumns ? rightToLeft : bottomToTop;
    int a = int(k % length);
    int l = int(k / length);
    // On a snake each odd line turns round. With 3 columns, corner 0 and a horizontal snake, k = 3
    // gives a = 0, l = 1, and a becomes 2: cell (2, 1). From a right corner the even lines are
    // reversed instead.
    if (((l % 2 == 1) && snaking) != lineBackwards)
        a = length - 1 - a;
    // Flipped only after the parity test, which counts lines in scan order and not by their place
    // in the grid.
    if (linesFromFar)
        l = lines - 1 - l;
    return alongColumns ? std::make_pair(l, a) : std::make_pair(a, l);
}

} // namespace

FixtureArrayLayout::FixtureArrayLayout(const FixtureArray* array)
    : m_array(array)
{
    // Only the pointer is kept, so the array must outlive the layout, and update must be called
    // again after each edit.
    update();
}

void FixtureArrayLayout::update()
{
    m_elements.clear();
    if (!m_array)
        return;
    if (m_array->shape == FixtureArray::Rectangle)
        layoutRectangle();
    else if (m_array->shape == FixtureArray::Circle)
        layoutCircle();
}

std::vector<std::pair<int, int>> FixtureArrayLayout::scanCells(int columns, int rows, int corner, int scanType)
{
    std::vector<std::pair<int, int>> cells;
    if (columns <= 0 || rows <= 0)
        return cells;
    // Widened before multiplying, so that the product of two large ints does not overflow.
    const long long count = (long long)columns * rows;
    cells.reserve(std::size_t(count));
    for (long long k = 0; k < count; ++k)
        cells.push_back(scanCell(k, columns, rows, corner, scanType));
    return cells;
}

void FixtureArrayLayout::layoutRectangle()
{
    const FixtureArray& a = *m_array;
    const int corner = FixtureArray::cornerIndex(a.startCorner);
    // The tool and the panel only store the four corners.
    PELLIN_ASSERT(corner >= 0);
    // A direction outside 1 to 3, such as a circle's 5 or 6, scans as a horizontal snake.
    const int scanType = a.direction >= 1 && a.direction <= 3 ? a.direction : 0;
    if (a.columns <= 0 || a.rows <= 0)
        return;
    const double pitchX = a.xSpacing + double(a.outerWidth());
    const double pitchY = a.ySpacing + double(a.outerHeight());
    const QTransform rotation = QTransform().rotate(a.angle);
    const auto angle = static_cast<std::int16_t>(std::uint16_t(a.fixtureAngle + a.angle));
    // Halves in double precision: an even count is centred too.
    const double middleColumn = (a.columns - 1) / 2.0;
    const double middleRow = (a.rows - 1) / 2.0;
    const long long count = (long long)a.columns * a.rows;
    m_elements.reserve(std::size_t(count));
    for (long long k = 0; k < count; ++k) {
        const auto [column, row] = scanCell(k, a.columns, a.rows, corner < 0 ? 0 : corner, scanType);
        // With 4 columns and a pitch of 100 the middle is 1.5, so the columns stand at -150, -50,
        // 50 and 150 before the rotation.
        const QPointF offset = rotation.map(QPointF((column - middleColumn) * pitchX, (row - middleRow) * pitchY));
        m_elements.push_back({offset.x(), offset.y(), angle});
    }
}

void FixtureArrayLayout::layoutCircle()
{
    const FixtureArray& a = *m_array;
    const int n = a.columns;
    if (n <= 0)
        return;
    const int step = a.direction == FixtureArray::Clockwise ? 1 : a.direction == FixtureArray::Anticlockwise ? -1 : 0;
    m_elements.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        // With y pointing down, positive angles turn clockwise from the top. Four fixtures
        // clockwise at array angle 0 stand at 0, 90, 180 and 270 degrees: top, right, bottom,
        // left.
        const double theta = double(i * step) * 360.0 / n + a.angle;
        const QPointF offset = QTransform().rotate(theta).map(QPointF(0, -a.radius));
        // The position keeps the fraction, the stored angle does not: 7 fixtures anticlockwise put
        // the second at -51.43 degrees, stored as -51 when both array angles are 0.
        const auto angle = static_cast<std::int16_t>(std::uint16_t(a.fixtureAngle + int(theta)));
        m_elements.push_back({offset.x(), offset.y(), angle});
    }
}
