/*
 * Connects pixel positions, grid cells and a cached background for the calendar pages. Changes go
 * through invalidate(), which only marks the cache and requests a repaint; the derived page
 * rebuilds the content when background() is next called. One view transform, in which a cell is
 * one unit wide and high, serves both painting and finding the cell under the pointer.
 */
#include "scheduling/views/calendar/page.h"

#include "scheduling/views/basic_renderer.h"
#include "scheduling/views/view_transform.h"

#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace Scheduling::Calendar {

Page::Page(QObject* parent)
    : QObject(parent), m_viewTransform(std::make_shared<ViewTransform>()), m_renderer(std::make_shared<BasicRenderer>())
{
    m_renderer->viewTransform = m_viewTransform;
}

Page::~Page() = default;

void Page::setPainter(std::shared_ptr<AbstractRenderer> renderer)
{
    if (!renderer)
        return;
    m_renderer = std::move(renderer);
    m_renderer->viewTransform = m_viewTransform;
    invalidate();
}

void Page::invalidate()
{
    m_dirty = true;
    emit update();
}

const ViewBackground& Page::background()
{
    if (m_dirty) {
        updateBackground(m_background);
        // Cleared after the rebuild, so an updateBackground() override must not count on calling
        // invalidate() itself.
        m_dirty = false;
    }
    return m_background;
}

void Page::paint(QPainter* painter)
{
    if (!painter)
        return;
    const ViewBackground& bg = background();
    // The renderer reads the transform through its shared pointer; a page may
    // share one renderer with another page, so it is pointed here each time.
    m_renderer->viewTransform = m_viewTransform;
    const QRect pageRect(0, 0, m_size.width(), m_size.height());
    m_renderer->paintViewBackground(*painter, bg, QRectF(pageRect));
    paintHeaders(*m_renderer, painter, pageRect);
}

void Page::setSize(const QSize& size)
{
    // The size is stored before sizeChanged(), because overrides may call updateTransform(), which
    // reads it. The final update covers pages without an override.
    m_size = size;
    m_viewTransform->setViewportSize(QRect(QPoint(0, 0), size));
    sizeChanged(size);
    updateTransform();
}

QMargins Page::margins() const
{
    return m_viewTransform->contentMargins().toMargins();
}

void Page::setMargins(const QMargins& margins)
{
    if (margins == this->margins())
        return;
    m_viewTransform->setContentMargins(margins);
    // The page size is the same, but header sizes derived from the area inside the margins are
    // not.
    sizeChanged(m_size);
    updateTransform();
    emit minimumSizeChanged(minimumSize());
    invalidate();
}

void Page::setMouseTracking(bool enabled)
{
    if (enabled == m_mouseTracking)
        return;
    m_mouseTracking = enabled;
    if (m_hovering) {
        m_hovering = false;
        invalidate();
    }
}

std::optional<QPoint> Page::cellAt(const QPointF& position) const
{
    // With no rows the vertical scale is 0 and the transform cannot be inverted, so no cell is
    // found.
    if (!m_viewTransform->isInvertible())
        return std::nullopt;
    const QPointF content = m_viewTransform->inverse().map(position - QPointF(m_viewTransform->origin()));
    // Rounding down keeps -0.5 outside the grid, where truncation would give cell 0. With cells of
    // 100 x 50 and the origin at (0, 50), the point (250, 120) maps to (2.5, 1.4), so cell (2, 1).
    const double fx = std::floor(content.x());
    const double fy = std::floor(content.y());
    if (!(fx >= 0.0 && fx < columnCount() && fy >= 0.0 && fy < rowCount()))
        return std::nullopt;
    return QPoint(static_cast<int>(fx), static_cast<int>(fy));
}

void Page::mouseMoved(const QPointF& position)
{
    if (!m_mouseTracking)
        return;
    const std::optional<QPoint> cell = cellAt(position);
    const bool hovering = cell.has_value();
    const QPoint hoverCell = cell.value_or(m_hoverCell);
    // Moving within one cell, or staying outside the grid, must not cause a rebuild.
    if (hovering == m_hovering && (!hovering || hoverCell == m_hoverCell))
        return;
    m_hovering = hovering;
    m_hoverCell = hoverCell;
    invalidate();
}

void Page::mousePressed(const QPointF& position)
{
    if (const std::optional<QPoint> cell = cellAt(position))
        cellClicked(*cell);
}

void Page::mouseLeft()
{
    if (!m_hovering)
        return;
    m_hovering = false;
    invalidate();
}

void Page::updateTransform()
{
    const QPoint origin = m_viewTransform->origin();
    const QMargins m = margins();
    // The origin already accounts for the left and top side, so only the right and bottom margins
    // are taken off. A page 700 x 650 with its origin at (0, 50) and no margins gives 7 x 6 cells
    // of 100 x 100. Negative space counts as 0.
    const double w = std::max(0, m_size.width() - origin.x() - m.right());
    const double h = std::max(0, m_size.height() - origin.y() - m.bottom());
    const int columns = columnCount();
    const int rows = rowCount();
    // Without rows (no month yet) the cells keep no height rather than
    // dividing by zero.
    const double sx = columns > 0 ? w / columns : 0.0;
    const double sy = rows > 0 ? h / rows : 0.0;
    m_viewTransform->setTransform(QTransform::fromScale(sx, sy));
}

} // namespace Scheduling::Calendar
