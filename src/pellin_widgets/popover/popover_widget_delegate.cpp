/*
 * Supplies defaults that ignore the arrow and the close button: no margins, no point on the
 * button, and a plain fill of the given rectangle.
 */
#include "pellin_widgets/popover/popover_widget_delegate.h"

#include <QPainter>
#include <QPalette>

namespace Popover {

void WidgetDelegate::setArrowEdge(Qt::Edge)
{
}

QMargins WidgetDelegate::contentsMargins(bool) const
{
    return {};
}

bool WidgetDelegate::closeButtonContains(const QRect&, const QPoint&) const
{
    return false;
}

void WidgetDelegate::paint(QPainter* painter, const QRect& rect, Qt::Edge, int, bool, bool) const
{
    // A default-constructed QPalette is the application's, so a palette set on one popover has no
    // effect here.
    painter->fillRect(rect, QPalette().brush(QPalette::Current, QPalette::Window));
}

} // namespace Popover
