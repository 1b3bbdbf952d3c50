/*
 * Derives the points and lengths for placing cells and items from the stored transform, margins,
 * header sizes and viewport. setTransform works out the inverse, the invertible flag and the cell
 * size together, so they stay in step with the transform; the getters compute from the stored
 * fields at each call. origin and contentEnd use the margins as stored, while the floating-point
 * getters pass them through dpiScaled.
 */
#include "scheduling/views/view_transform.h"

#include "pellin_core/gui/interface_scale.h"

#include <QRect>

#include <limits>

using Pellin::dpiScaled;

namespace Scheduling {

void ViewTransform::setTransform(const QTransform& transform)
{
    if (transform == m_transform)
        return;
    m_transform = transform;
    bool invertible = false;
    // Qt returns the identity for a singular matrix, so the inverse means something only while
    // m_invertible is true.
    m_inverse = transform.inverted(&invertible);
    m_invertible = invertible;
    // Only the size is kept, so the scroll translation drops out: a scale of 120 by 40 gives 120 x
    // 40 at every scroll position.
    m_unitSize = transform.mapRect(unitSquare).size();
}

QPoint ViewTransform::origin() const
{
    return QPoint(m_contentMargins.left() + m_headerSizes.width(), m_contentMargins.top() + m_headerSizes.height());
}

QPoint ViewTransform::contentEnd() const
{
    return QPoint(m_viewportSize.width() - m_contentMargins.right(),
                  m_viewportSize.height() - m_contentMargins.bottom());
}

void ViewTransform::setViewportSize(const QRect& viewport)
{
    // QRect::right() is left + width - 1, so a rectangle at x 10 that is 200 wide stores 210.
    m_viewportSize = QSize(viewport.right() + 1, viewport.bottom() + 1);
}

QPoint ViewTransform::negatedTranslation() const
{
    // The cast cuts toward zero: a dy of -12.7 gives 12.
    return QPoint(-static_cast<int>(m_transform.dx()), -static_cast<int>(m_transform.dy()));
}

QMarginsF ViewTransform::contentMargins() const
{
    return QMarginsF(dpiScaled(m_contentMargins.left()), dpiScaled(m_contentMargins.top()),
                     dpiScaled(m_contentMargins.right()), dpiScaled(m_contentMargins.bottom()));
}

QMarginsF ViewTransform::itemMargins() const
{
    return QMarginsF(dpiScaled(m_itemMargins.left()), dpiScaled(m_itemMargins.top()),
                     dpiScaled(m_itemMargins.right()), dpiScaled(m_itemMargins.bottom()));
}

double ViewTransform::itemSpacing() const
{
    return dpiScaled(m_itemSpacing);
}

double ViewTransform::crossLength(int orientation) const
{
    const QMarginsF margins = itemMargins();
    if (orientation == Qt::Horizontal)
        return m_unitSize.width() - margins.left() - margins.right();
    return m_unitSize.height() - margins.top() - margins.bottom();
}

double ViewTransform::fixedItemThickness() const
{
    return dpiScaled(m_fixedItemThickness);
}

int ViewTransform::laneLimit() const
{
    return m_laneLimit.value_or(std::numeric_limits<int>::max());
}

QTransform ViewTransform::withoutVerticalTranslation() const
{
    // The division below needs a nonzero m22; without one the matrix is rebuilt with its dy set to
    // 0.
    if (m_transform.m22() == 0.0) {
        const QTransform& t = m_transform;
        return QTransform(t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.dx(), 0.0, t.m33());
    }
    // translate() works in model units, hence the division: with m22 50 and dy -200 it moves by 4
    // units, which adds 200 pixels and leaves dy at 0.
    return QTransform(m_transform).translate(0.0, -m_transform.dy() / m_transform.m22());
}

QTransform ViewTransform::withoutHorizontalTranslation() const
{
    if (m_transform.m11() == 0.0) {
        const QTransform& t = m_transform;
        return QTransform(t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), 0.0, t.dy(), t.m33());
    }
    return QTransform(m_transform).translate(-m_transform.dx() / m_transform.m11(), 0.0);
}

} // namespace Scheduling
