/*
 * Draws the pixel grid over the plan and turns mouse events into new positions and sizes for it.
 * The setters store rectangle, angle, grid, transform and cells, rebuild the cached shapes that
 * depend on them and emit invalidated; paint draws those shapes through one local transform. The
 * mouse code uses that transform backwards: hover finds the handle, mousePress starts a drag and
 * mouseMove sends the result to the placement. A drag does not alter the stored rectangle itself;
 * the new one has to come back through setGeometry.
 */
#include "editors/fixture_sampler_renderer.h"

#include "plan/plan_canvas.h"

#include <QColor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <utility>

namespace {

// The local rect's edges, dragged apart or together by a resize.
struct Edges
{
    double left;
    double top;
    double right;
    double bottom;
};

} // namespace

FixtureSamplerRenderer::FixtureSamplerRenderer(QObject& owner, FixtureSamplerPlacement& placement)
    : QObject(&owner)
    , m_placement(placement)
{
    updatePalette();
    // The all-zero colour selects the grey fallback, so brush and pen are usable before a space's
    // colour is set.
    setColour(qRgba(0, 0, 0, 0));
}

FixtureSamplerRenderer::~FixtureSamplerRenderer() = default;

void FixtureSamplerRenderer::updatePalette()
{
    const QPalette palette;
    const QColor text = palette.color(QPalette::Current, QPalette::Text);
    m_framePen = QPen(text, 2.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen keeps its width at any zoom; the grid pen below gets the same from its width
    // of 0.
    m_framePen.setCosmetic(true);
    m_gridPen = QPen(text, 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    QColor outside = palette.color(QPalette::Current, QPalette::Window);
    // Three quarters opaque: the plan around the grid is dimmed but stays visible.
    outside.setAlphaF(0.75f);
    m_outsideBrush = QBrush(outside, Qt::SolidPattern);
}

void FixtureSamplerRenderer::setColour(QRgb rgba)
{
    QColor colour = QColor::fromRgba(rgba);
    // Only all four channels at zero count as no colour; opaque black has a non-zero alpha and
    // stays black.
    if (rgba == qRgba(0, 0, 0, 0))
        colour = QColor(128, 128, 128);
    m_cellBrush = QBrush(colour, Qt::SolidPattern);
    // Weighted brightness from 0 to 255000, split near the middle to pick a contrasting outline.
    // Pure red gives 299 * 255 = 76245 and a white outline; the fallback grey gives 128000 and a
    // black one.
    const int brightness = 299 * colour.red() + 587 * colour.green() + 114 * colour.blue();
    m_cellPen = QPen(brightness < 125000 ? Qt::white : Qt::black, 0, Qt::SolidLine);
}

QPolygonF FixtureSamplerRenderer::planArea() const
{
    // A polygon, because a turned rectangle is no longer aligned with the plan's axes.
    return m_localTransform.map(QPolygonF(m_localRect));
}

void FixtureSamplerRenderer::setGeometry(const FixtureSamplerGeometry& rect, const FixtureSampler::Grid& grid)
{
    // The old area must be taken before the members change; it is repainted together with the new
    // one, or the old picture would remain.
    const QRectF before = planArea().boundingRect();
    m_angle = rect.angle;
    m_position = rect.position;
    m_size = rect.size;
    m_grid = grid;
    // Goes first: it sets m_localRect, from which the grid lines and cells are measured.
    rebuildLocalTransform();
    rebuildGrid();
    rebuildCells();
    invalidate(before.united(planArea().boundingRect()));
}

void FixtureSamplerRenderer::setSceneTransform(const QTransform& transform)
{
    m_sceneTransform = transform;
    rebuildLocalTransform();
    // Emitted directly, since an empty rect asks for a full repaint and invalidate would swallow
    // it. Lines and cells need no rebuild, as they are in local coordinates.
    emit invalidated(QRectF());
}

void FixtureSamplerRenderer::setCells(const PixelMatrix::CellMap& cells)
{
    // Given the renderer's own map, this skips the copy and only lays the cells out again.
    if (&cells != &m_cells)
        m_cells = cells;
    rebuildCells();
    invalidate(planArea().boundingRect());
}

void FixtureSamplerRenderer::rebuildLocalTransform()
{
    m_localTransform = m_sceneTransform;
    // Qt applies the last added step first: a local point is turned about the centre, then moved
    // to the position, then taken to the plan by the scene transform.
    m_localTransform.translate(m_position.x(), m_position.y());
    m_localTransform.rotate(m_angle);
    const double width = m_size.width();
    const double height = m_size.height();
    // Centred on the origin, so that the rotation turns the sampler about its middle.
    m_localRect = QRectF(-width / 2, -height / 2, width, height);
}

void FixtureSamplerRenderer::rebuildGrid()
{
    m_gridLines.clear();
    const double left = m_localRect.left();
    const double top = m_localRect.top();
    const double width = m_localRect.width();
    const double height = m_localRect.height();
    // Counted in int: a grid of 0 rows has no line, not 65535 of them.
    const int rows = m_grid.rows;
    const int columns = m_grid.columns;
    // Starts at 1 because the frame draws the outer edges: 4 rows over a height of 8 from top -4
    // give lines at -2, 0 and 2.
    for (int i = 1; i < rows; ++i) {
        const double y = top + i * height / rows;
        m_gridLines.emplace_back(left, y, left + width, y);
    }
    for (int i = 1; i < columns; ++i) {
        const double x = left + i * width / columns;
        m_gridLines.emplace_back(x, top, x, top + height);
    }
}

void FixtureSamplerRenderer::rebuildCells()
{
    m_cellRects.clear();
    // Also guards the divisions below against a grid without rows or columns.
    if (m_grid.rows == 0 || m_grid.columns == 0)
        return;
    const double cellWidth = m_localRect.width() / m_grid.columns;
    const double cellHeight = m_localRect.height() / m_grid.rows;
    // The map is ordered by row, then column: rows top to bottom, columns
    // left to right; cells outside the grid are not drawn.
    for (const auto& entry : m_cells) {
        const QPoint cell = entry.first;
        if (cell.x() < 0 || cell.y() < 0 || cell.x() >= m_grid.columns || cell.y() >= m_grid.rows)
            continue;
        // Each cell leaves an eighth of its size free on every side. With width 8 and 4 columns,
        // column 1 spans -2 to 0 and its rectangle runs from -1.75 to -0.25.
        m_cellRects.emplace_back(m_localRect.left() + cell.x() * cellWidth + cellWidth / 8,
                                 m_localRect.top() + cell.y() * cellHeight + cellHeight / 8, 0.75 * cellWidth,
                                 0.75 * cellHeight);
    }
}

void FixtureSamplerRenderer::paint(QPainter* painter, const QRectF& exposed)
{
    painter->save();
    painter->setClipRect(exposed, Qt::ReplaceClip);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath outside;
    outside.addRect(exposed);
    QPainterPath inside;
    inside.addPolygon(planArea());
    inside.closeSubpath();
    // Filled before the local transform is applied, because both paths are in plan coordinates.
    painter->fillPath(outside.subtracted(inside), m_outsideBrush);
    // Combined with the painter's transform, not replacing it, so the view's zoom and scroll still
    // apply.
    painter->setTransform(m_localTransform, true);
    painter->setPen(m_cellPen);
    painter->setBrush(m_cellBrush);
    for (const QRectF& cell : m_cellRects)
        painter->drawRect(cell);
    painter->setPen(m_gridPen);
    for (const QLineF& line : m_gridLines)
        painter->drawLine(line);
    painter->setPen(m_framePen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_localRect);
    painter->restore();
    // After restore the painter is back in plan coordinates, so the level of detail is the view's
    // scale without the sampler's rotation, and the cursor is not cut by the clip set above.
    m_resizeCursor.lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    if (m_resizeCursor.lod <= 0)
        m_resizeCursor.lod = 1;
    m_resizeCursor.paint(painter);
}

// Point and tolerance are in local units. With edges at -10 and 10 and t = 2, the point (9, -11)
// gives Right and Top, a corner. On a sampler narrower than the tolerance both sides match, and
// right wins over left, bottom over top.
int FixtureSamplerRenderer::hitTest(const QPointF& p, double t) const
{
    const double left = m_localRect.left();
    const double top = m_localRect.top();
    const double right = m_localRect.right();
    const double bottom = m_localRect.bottom();
    const bool vertical = top - t <= p.y() && p.y() <= bottom + t;
    const bool horizontal = left - t <= p.x() && p.x() <= right + t;
    int flags = 0;
    if (vertical && right - t <= p.x() && p.x() <= right + t)
        flags |= Right;
    else if (vertical && left - t <= p.x() && p.x() <= left + t)
        flags |= Left;
    if (horizontal && bottom - t <= p.y() && p.y() <= bottom + t)
        flags |= Bottom;
    else if (horizontal && top - t <= p.y() && p.y() <= top + t)
        flags |= Top;
    // Inside applies only when no edge was hit, so the strip just within an edge resizes instead
    // of moving.
    if (flags == 0 && left <= p.x() && p.x() <= right && top <= p.y() && p.y() <= bottom)
        flags = Inside;
    return flags;
}

double FixtureSamplerRenderer::handleAngle(int hitFlags)
{
    switch (hitFlags) {
    case Top:
    case Bottom: return 90;
    case Top | Left:
    case Bottom | Right: return 45;
    case Bottom | Left:
    case Top | Right: return 135;
    // Left and Right end up here with 0; opposite handles share an angle because the resize
    // picture points both ways.
    default: return 0;
    }
}

void FixtureSamplerRenderer::hover(QGraphicsSceneMouseEvent* event)
{
    bool invertible = false;
    const QPointF local = m_localTransform.inverted(&invertible).map(event->scenePos());
    double scale = std::abs(PlanCanvas::viewScale(event));
    // Written as a negated comparison so that NaN is caught as well as a scale near zero, by which
    // the handle size must not be divided.
    if (!(scale > 1e-9) || !std::isfinite(scale))
        scale = 1;
    // Dividing by the view scale keeps the handles equally wide on screen: at scale 2 the
    // tolerance in plan units is halved.
    m_hitFlags = invertible ? hitTest(local, m_handleSize / scale) : 0;
    updateCursor(event->scenePos());
}

void FixtureSamplerRenderer::mousePress(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The handle under the press, also when no hover came before it.
    if (m_dragMode == NoDrag)
        hover(event);
    if (m_hitFlags == 0)
        return;
    if (m_hitFlags == Inside) {
        QTransform grab = m_sceneTransform;
        grab.translate(m_position.x(), m_position.y());
        // Keeps the distance from centre to pointer so the sampler does not jump to it. With the
        // centre at (10, 5) and a press at (12, 6) the offset is (2, 1); a move to (15, 6) then
        // asks for centre (13, 5).
        m_pressOffset = grab.inverted().map(event->buttonDownScenePos(Qt::LeftButton));
        m_dragMode = Moving;
        return;
    }
    m_dragMode = Resizing;
}

void FixtureSamplerRenderer::mouseMove(QGraphicsSceneMouseEvent* event)
{
    switch (m_dragMode) {
    case Moving:
        m_placement.moveSampler(m_sceneTransform.inverted().map(event->scenePos()) - m_pressOffset);
        break;
    case Resizing: resizeTo(event->scenePos()); break;
    default: hover(event); break;
    }
}

void FixtureSamplerRenderer::resizeTo(const QPointF& planPoint)
{
    // In local coordinates the edges are upright whatever the angle, so each can take one
    // coordinate of the pointer.
    const QPointF p = m_localTransform.inverted().map(planPoint);
    Edges edges{m_localRect.left(), m_localRect.top(), m_localRect.right(), m_localRect.bottom()};
    if (m_hitFlags & Left)
        edges.left = p.x();
    if (m_hitFlags & Top)
        edges.top = p.y();
    if (m_hitFlags & Right)
        edges.right = p.x();
    if (m_hitFlags & Bottom)
        edges.bottom = p.y();
    // An edge dragged past the opposite one becomes that edge: the size
    // stays positive and the handle goes on following the pointer.
    if (edges.right < edges.left) {
        // With edges at -5 and 5, dragging Right to -8 gives left -8 and right -5, and the held
        // handle becomes Left.
        std::swap(edges.left, edges.right);
        if (m_hitFlags & (Left | Right))
            m_hitFlags ^= Left | Right;
    }
    if (edges.bottom < edges.top) {
        std::swap(edges.top, edges.bottom);
        if (m_hitFlags & (Top | Bottom))
            m_hitFlags ^= Top | Bottom;
    }
    const QSizeF size(edges.right - edges.left, edges.bottom - edges.top);
    const QPointF middle((edges.left + edges.right) / 2, (edges.top + edges.bottom) / 2);
    // The middle of the new edges goes to the plan with the rotation, then back without it, which
    // gives the position in the space's coordinates. It has to be worked out before resizeSampler,
    // which may lead to a new local transform.
    const QPointF centre = m_sceneTransform.inverted().map(m_localTransform.map(middle));
    m_placement.resizeSampler(centre, size);
    updateCursor(planPoint);
}

void FixtureSamplerRenderer::mouseRelease(QGraphicsSceneMouseEvent* event)
{
    if (m_dragMode != Moving && m_dragMode != Resizing)
        return;
    m_dragMode = NoDrag;
    updateCursor(event->scenePos());
}

bool FixtureSamplerRenderer::press(QGraphicsSceneMouseEvent* event)
{
    mousePress(event);
    // The press counts as taken even when it hits no handle and starts no drag.
    return true;
}

bool FixtureSamplerRenderer::move(QGraphicsSceneMouseEvent* event)
{
    mouseMove(event);
    return true;
}

bool FixtureSamplerRenderer::release(QGraphicsSceneMouseEvent* event)
{
    // Only the left button drags; the other buttons' releases stay the plan's.
    if (event->button() != Qt::LeftButton)
        return false;
    mouseRelease(event);
    return true;
}

void FixtureSamplerRenderer::hideResizeCursor()
{
    if (m_resizeCursor.state != 1)
        return;
    m_resizeCursor.state = 0;
    invalidate(m_resizeCursor.boundingRect());
}

void FixtureSamplerRenderer::updateCursor(const QPointF& planPoint)
{
    if (m_hitFlags == 0) {
        m_cursor = QCursor(Qt::ArrowCursor);
        hideResizeCursor();
        return;
    }
    if (m_hitFlags == Inside) {
        m_cursor = QCursor(Qt::SizeAllCursor);
        hideResizeCursor();
        return;
    }
    // The turned resize picture stands in for the system cursor.
    m_cursor = QCursor(Qt::BlankCursor);
    const bool wasShown = m_resizeCursor.state == 1;
    // Read before position and angle change, so the place the picture leaves is repainted too.
    const QRectF before = m_resizeCursor.boundingRect();
    m_resizeCursor.pos = planPoint;
    // Adding the sampler's angle keeps the picture across the turned edge: the top handle of a
    // sampler turned by 30 gives 120.
    m_resizeCursor.angle = handleAngle(m_hitFlags) + m_angle;
    m_resizeCursor.state = 1;
    const QRectF after = m_resizeCursor.boundingRect();
    invalidate(wasShown ? before.united(after) : after);
}

void FixtureSamplerRenderer::invalidate(const QRectF& rect)
{
    // An empty rect would repaint everything: an area without extent
    // repaints nothing instead.
    if (rect.width() != 0 || rect.height() != 0)
        emit invalidated(rect);
}
