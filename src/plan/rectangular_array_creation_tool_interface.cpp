/*
 * Turns pointer positions into the column count, row count and centre of a fixture grid, and turns
 * those values back into a rectangle for drawing and hit tests. `beginPlacement` sets the anchor
 * from which `follow` counts cells; both `follow` and `resizeTo` write the new grid to the model.
 * `updateGeometry` reads the model and derives `m_bounds`, which is not turned, and `m_outline`,
 * which is. The hit tests and `resizeTo` rely on these, so `updateGeometry` has to run after a
 * model change before either is used.
 */
#include "plan/rectangular_array_creation_tool_interface.h"

#include "plan/geometry/fixture_array.h"
#include "plan/rotation_handle.h"
#include "property_models/array_creation_tool_property_model.h"
#include "style/resize_handle.h"

#include <QSize>
#include <QSizeF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// The model's values read once, so that one calculation works on a consistent set even while it
// writes to the model. The pitch is the distance from one fixture to the same point on the next:
// its size plus the gap.
struct Frame
{
    int columns = 1;
    int rows = 1;
    double angle = 0;
    QPointF centre;
    QSizeF fixture;
    QSizeF spacing;
    QSizeF pitch() const { return fixture + spacing; }
};

Frame frameOf(const ArrayCreationToolPropertyModel& model)
{
    Frame f;
    f.columns = model.value(FixtureArray::Width).toInt();
    f.rows = model.value(FixtureArray::Height).toInt();
    f.angle = model.value(FixtureArray::Angle).toDouble();
    f.centre = model.value(FixtureArray::GlobalPosition).toPointF();
    f.fixture = QSizeF(model.value(FixtureArray::FixtureSize).toSize());
    f.spacing = model.value(FixtureArray::Spacing).toSizeF();
    return f;
}

// About the centre, by the angle.
QTransform turnAbout(const QPointF& centre, double angle)
{
    // QTransform applies the last call first: the point is moved so that the centre is the origin,
    // turned by the angle in degrees, then moved back.
    return QTransform().translate(centre.x(), centre.y()).rotate(angle).translate(-centre.x(), -centre.y());
}

// Cells from the anchor along one axis: none within half a fixture.
int cellsAlong(double d, double fixture, double pitch)
{
    // With a fixture of 10 and a pitch of 12, a distance of 4 gives 0 cells, 40 gives 35 / 12 =
    // 2.92 and so 3, and -20 gives -1.25 and so -1. A pitch of zero divides to infinity, which the
    // rounding turns into 0.
    const double half = fixture / 2;
    double u = 0;
    if (d > half)
        u = (d - half) / pitch;
    else if (d < -half)
        u = (d + half) / pitch;
    return RectangularArrayCreationToolInterface::roundHalfTowardZero(u);
}

} // namespace

RectangularArrayCreationToolInterface::RectangularArrayCreationToolInterface(const Parts& parts, QObject* parent)
    : ArrayCreationToolInterface(parts, parent)
{
}

int RectangularArrayCreationToolInterface::roundHalfTowardZero(double value)
{
    // Pushes the value away from zero before the fraction is cut off: 2.6 becomes about 3.1 and
    // gives 3, 2.4 becomes about 2.9 and gives 2, and -2.6 gives -3.
    const double nudged = value + std::copysign(0.49999999999999994, value);
    // Written as a negation so that NaN is caught too. Converting such a value to int would be
    // undefined behaviour.
    if (!(std::abs(nudged) < 2147483647.0))
        return 0;
    return int(std::trunc(nudged));
}

QSize RectangularArrayCreationToolInterface::fittingGrid(int columns, int rows, std::uint32_t capacity)
{
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    // Multiplied as doubles, because the product of two ints from a long drag could overflow.
    const double count = double(columns) * double(rows);
    if (count <= double(capacity))
        return QSize(columns, rows);
    // A capacity of 0 also ends here, so the result is never an empty grid.
    if (capacity <= 1)
        return QSize(1, 1);
    // The root, because the factor applies to both sides and so enters the count squared: 20 by 10
    // with room for 50 gives 0.5, hence 10 by 5.
    const double factor = std::sqrt(double(capacity) / count);
    int fitColumns = std::clamp(int(std::floor(columns * factor)), 1, columns);
    int fitRows = std::clamp(int(std::floor(rows * factor)), 1, rows);
    // A side held at one lets the other reach past the capacity.
    if (double(fitColumns) * fitRows > double(capacity)) {
        // For example 100 by 1 with room for 25: the factor 0.5 gives 50 columns, the row stays at
        // one, and 50 is still too many, so the columns are cut to 25 / 1.
        if (fitColumns >= fitRows)
            fitColumns = int(capacity / std::uint32_t(fitRows));
        else
            fitRows = int(capacity / std::uint32_t(fitColumns));
    }
    // The floor may leave room for more along either side.
    while (fitColumns < columns && double(fitColumns + 1) * fitRows <= double(capacity))
        ++fitColumns;
    // Columns have had their turn first: 7 by 5 with room for 20 shrinks to 5 by 3 and widens to 6
    // by 3. A fourth row would then make 24, so it stays at 18.
    while (fitRows < rows && double(fitColumns) * (fitRows + 1) <= double(capacity))
        ++fitRows;
    return QSize(fitColumns, fitRows);
}

void RectangularArrayCreationToolInterface::updateGeometry()
{
    if (!m_model)
        return;
    const Frame f = frameOf(*m_model);
    // One pitch less than there are columns, plus a last fixture without a gap after it: 3 columns
    // of 10 with gaps of 2 are 2 * 12 + 10 = 34 wide.
    const QSizeF outer((f.columns - 1) * f.pitch().width() + f.fixture.width(),
                       (f.rows - 1) * f.pitch().height() + f.fixture.height());
    // Adds two of the larger pitches on each side. It widens only the region reported below, not
    // `m_bounds`.
    const double margin = 4 * std::max(f.pitch().height(), f.pitch().width());
    const QSizeF withMargin = outer + QSizeF(margin, margin);
    // Also true for NaN. The previous bounds and outline then stay as they are, and no signal is
    // sent.
    if (!(withMargin.width() > 0) || !(withMargin.height() > 0))
        return;
    // Kept unturned: `edgesAt` and `resizeTo` turn the point back instead, and can then compare
    // plain coordinates. `contains` uses the turned outline and takes the point as it is.
    m_bounds = QRectF(f.centre - QPointF(outer.width() / 2, outer.height() / 2), outer);
    const QTransform t = turnAbout(f.centre, f.angle);
    m_outline = t.map(QPolygonF(m_bounds));
    if (m_parts.outline) {
        *m_parts.outline = QPainterPath();
        m_parts.outline->addPolygon(m_outline);
        m_parts.outline->closeSubpath();
    }
    emit rectChanged(m_bounds);
    QRect region = t.mapRect(QRectF(f.centre - QPointF(withMargin.width() / 2, withMargin.height() / 2), withMargin))
                       .toAlignedRect();
    // The handle can reach past the margin of a small array, so its own region is joined in.
    if (m_parts.handle)
        region = region.united(m_parts.handle->region());
    reportRegion(region);
}

int RectangularArrayCreationToolInterface::edgesAt(const QPointF& point) const
{
    if (!m_model)
        return 0;
    const QPointF centre = globalPosition();
    const QPointF p = turnAbout(centre, -m_model->value(FixtureArray::Angle).toDouble()).map(point);
    // The reach in plan units shrinks as the view scale grows, so it stays the same on screen: 1.5
    // units at scale 2.
    const double t = 3.0 / m_viewScale;
    const double x = p.x();
    const double y = p.y();
    int edges = 0;
    if (y >= m_bounds.top() - t && y <= m_bounds.bottom() + t) {
        if (x >= m_bounds.left() - t && x <= m_bounds.left() + t)
            edges |= FixtureArray::LeftEdge;
        // On an array so narrow that both sides are in reach, right replaces left; likewise bottom
        // is tested before top below. Opposite edges are therefore never reported together, while
        // a corner gives two neighbouring ones.
        if (x >= m_bounds.right() - t && x <= m_bounds.right() + t)
            edges = (edges & ~FixtureArray::LeftEdge) | FixtureArray::RightEdge;
    }
    if (x >= m_bounds.left() - t && x <= m_bounds.right() + t) {
        if (y >= m_bounds.bottom() - t && y <= m_bounds.bottom() + t)
            edges |= FixtureArray::BottomEdge;
        else if (y >= m_bounds.top() - t && y <= m_bounds.top() + t)
            edges |= FixtureArray::TopEdge;
    }
    return edges;
}

bool RectangularArrayCreationToolInterface::contains(const QPointF& point) const
{
    return m_outline.containsPoint(point, Qt::OddEvenFill);
}

void RectangularArrayCreationToolInterface::beginPlacement(const QPointF& anchor)
{
    m_anchor = anchor;
    // The anchor's own cell, so `follow` writes nothing to the model until the pointer reaches
    // another cell.
    m_cellX = 0;
    m_cellY = 0;
    m_edges = 15;
    updateGeometry();
}

void RectangularArrayCreationToolInterface::follow(const QPointF& point)
{
    if (!m_model)
        return;
    const Frame f = frameOf(*m_model);
    const QSizeF pitch = f.pitch();
    const QTransform back = QTransform().rotate(-f.angle);
    // Both points are turned about the origin; the difference is the drag along the array's own
    // axes, wherever the array stands.
    const QPointF d = back.map(point) - back.map(m_anchor);
    const int pointedX = cellsAlong(d.x(), f.fixture.width(), pitch.width());
    const int pointedY = cellsAlong(d.y(), f.fixture.height(), pitch.height());
    if (pointedX != m_cellX || pointedY != m_cellY) {
        // Small fixtures and a long drag would make more than the project
        // takes: the array stops growing there, and the tip says why.
        const QSize fitting = fittingGrid(std::abs(pointedX) + 1, std::abs(pointedY) + 1,
                                          m_model->errorStatus().capacity());
        // A grid has one column more than the cells dragged, and the sign restores the direction:
        // -5 cells ask for 6 columns, and if only 4 fit, `cx` is -3.
        const int cx = pointedX < 0 ? -(fitting.width() - 1) : fitting.width() - 1;
        const int cy = pointedY < 0 ? -(fitting.height() - 1) : fitting.height() - 1;
        const bool limited = cx != pointedX || cy != pointedY;
        m_model->setFollowLimit(limited ? std::uint32_t(fitting.width() * fitting.height()) : 0);
        ArrayCreationToolPropertyModel::ChangeSet changes(*m_model);
        const int ax = std::abs(cx);
        const int ay = std::abs(cy);
        changes.set(FixtureArray::Size, QSize(ax + 1, ay + 1));
        if (ax > 1) {
            // A circle of the same count would fit round the row.
            const float tangent = std::tan(3.1415927f / float(ax + 1));
            // Half the sum of width / tan(pi / n) and the height: four fixtures of 10 by 6 give
            // (10 / 1 + 6) / 2 = 8. With fewer than three columns the tangent is no use, being
            // near zero for one and huge for two, so the radius is left alone.
            changes.set(FixtureArray::Radius, (f.fixture.width() / double(tangent) + f.fixture.height()) * 0.5);
        }
        const double sx = cx < 0 ? -1 : 1;
        const double sy = cy < 0 ? -1 : 1;
        const QPointF toCentre(sx * (pitch.width() * (ax + 1) / 2 - f.fixture.width() / 2),
                               sy * (pitch.height() * (ay + 1) / 2 - f.fixture.height() / 2));
        // `toCentre` is measured along the array's axes, so it is turned by the angle before it is
        // added to the anchor.
        changes.set(FixtureArray::GlobalPosition, m_anchor + QTransform().rotate(f.angle).map(toCentre));
        int corner = FixtureArray::TopLeft;
        int direction = FixtureArray::HorizontalSnake;
        // The start corner lies opposite to the drag, and the direction follows the axis with more
        // cells. Equal counts go vertical from TopLeft and BottomRight but horizontal from the
        // other two: (3, 3) is vertical, (3, -3) horizontal. A zero falls to the later branches,
        // so (3, 0) starts at BottomLeft.
        if (cx == 0 && cy == 0) {
            corner = FixtureArray::TopLeft;
        } else if (cx > 0 && cy > 0) {
            corner = FixtureArray::TopLeft;
            direction = cx <= cy ? FixtureArray::VerticalSnake : FixtureArray::HorizontalSnake;
        } else if (cx > 0) {
            corner = FixtureArray::BottomLeft;
            direction = cx < -cy ? FixtureArray::VerticalSnake : FixtureArray::HorizontalSnake;
        } else if (cy > 0) {
            corner = FixtureArray::TopRight;
            direction = -cx < cy ? FixtureArray::VerticalSnake : FixtureArray::HorizontalSnake;
        } else {
            corner = FixtureArray::BottomRight;
            direction = cy <= cx ? FixtureArray::VerticalSnake : FixtureArray::HorizontalSnake;
        }
        changes.set(FixtureArray::StartCorner, corner);
        changes.set(FixtureArray::DirectionProperty, direction);
        // The cells pointed at are stored, not the limited ones; otherwise a pointer resting
        // beyond the limit would differ on each move and write the same grid again.
        m_cellX = pointedX;
        m_cellY = pointedY;
    }
    // Done on each move, even within the same cell, so that the marker keeps up with the pointer.
    if (d.x() >= 0)
        m_edges = d.y() >= 0 ? FixtureArray::BottomRight : FixtureArray::TopRight;
    else
        m_edges = d.y() >= 0 ? FixtureArray::BottomLeft : FixtureArray::TopLeft;
    showResizeMarker(point, m_edges);
}

QPointF RectangularArrayCreationToolInterface::cellPoint(const QPoint& cells) const
{
    if (!m_model)
        return m_anchor;
    // Half a fixture past the cell's pitch: following counts that many
    // cells, with no spacing as with some.
    const Frame f = frameOf(*m_model);
    const auto along = [](int count, double pitch, double fixture) {
        // With a pitch of 12 and a fixture of 10, 2 cells give 2 * 12 + 5 = 29, and `cellsAlong`
        // takes it back to (29 - 5) / 12 = 2. Zero stays on the anchor itself.
        return count == 0 ? 0.0 : std::copysign(std::abs(count) * pitch + fixture / 2, double(count));
    };
    const QPointF offset(along(cells.x(), f.pitch().width(), f.fixture.width()),
                         along(cells.y(), f.pitch().height(), f.fixture.height()));
    return m_anchor + QTransform().rotate(f.angle).map(offset);
}

void RectangularArrayCreationToolInterface::resizeTo(const QPointF& point)
{
    if (!m_model)
        return;
    // The counts come from the model but the widths from `m_bounds`. If `updateGeometry` had not
    // run since the last change, the same stretch of the drag would be counted twice.
    const Frame f = frameOf(*m_model);
    const QPointF p = turnAbout(f.centre, -f.angle).map(point);
    const int edges = m_draggedEdges;
    // An axis without a dragged edge keeps its length, so its count does not change.
    double width = m_bounds.width();
    double height = m_bounds.height();
    if (edges & FixtureArray::LeftEdge)
        width = m_bounds.right() - p.x();
    else if (edges & FixtureArray::RightEdge)
        width = p.x() - m_bounds.left();
    if (edges & FixtureArray::TopEdge)
        height = m_bounds.bottom() - p.y();
    else if (edges & FixtureArray::BottomEdge)
        height = p.y() - m_bounds.top();
    const QSizeF pitch = f.pitch();
    // The change in whole pitches: a width of 34 dragged to 55 with a pitch of 12 gives 21 / 12 =
    // 1.75 and so two more columns. Dragging past the opposite edge makes the width negative, and
    // the count stops at one.
    const int dc = roundHalfTowardZero((width - m_bounds.width()) / pitch.width());
    const int dr = roundHalfTowardZero((height - m_bounds.height()) / pitch.height());
    const int columns = std::max(1, f.columns + dc);
    const int rows = std::max(1, f.rows + dr);
    // Taken from the counts after they are held at one, so the opposite edge stays put there too.
    // Two more columns at a pitch of 12 move the centre by 12, to the left if the left edge is
    // dragged.
    double mx = (columns - f.columns) * pitch.width() / 2;
    double my = (rows - f.rows) * pitch.height() / 2;
    if (edges & FixtureArray::LeftEdge)
        mx = -mx;
    if (edges & FixtureArray::TopEdge)
        my = -my;
    ArrayCreationToolPropertyModel::ChangeSet changes(*m_model);
    changes.set(FixtureArray::Size, QSize(columns, rows));
    changes.set(FixtureArray::GlobalPosition, f.centre + QTransform().rotate(f.angle).map(QPointF(mx, my)));
}

void RectangularArrayCreationToolInterface::showResizeMarker(const QPointF& point, int edges)
{
    if (!m_parts.marker || !m_model)
        return;
    // Read before the marker changes, so that the region sent at the end covers both the old place
    // and the new one.
    const QRect old = markerRect();
    m_parts.marker->state = edges != 0 ? 1 : 0;
    double turn = 0;
    switch (edges) {
    case 3:
    case 12:
    case 15:
        turn = 45;
        break;
    case 1:
    case 4:
        turn = 90;
        break;
    case 6:
    case 9:
        turn = -45;
        break;
    default:
        break;
    }
    // The marker's turn is relative to the array, so the array's own angle is added.
    m_parts.marker->angle = m_model->value(FixtureArray::Angle).toDouble() + turn;
    m_parts.marker->pos = point;
    emit regionChanged(old.united(markerRect()));
}
