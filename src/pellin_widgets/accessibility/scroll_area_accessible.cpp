/*
 * Answers the questions a reader asks of a scroll area's children from one list, which
 * shownParts() builds anew at each call. The count, the child at an index, the index of a child
 * and the search by point all read that list, so their indexes agree so long as no bar or corner
 * widget is shown or hidden in between. Each of these answers first asks isValid().
 */
#include "pellin_widgets/accessibility/scroll_area_accessible.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

ScrollAreaAccessible::ScrollAreaAccessible(QAbstractScrollArea* area)
    : ScreenPlacedWidgetAccessible(area, QAccessible::Client)
{
}

QAbstractScrollArea* ScrollAreaAccessible::area() const
{
    return static_cast<QAbstractScrollArea*>(widget());
}

// The viewport, the holders of the shown scroll bars and the corner widget
// where shown, in Qt's order.
QWidgetList ScrollAreaAccessible::shownParts() const
{
    QWidgetList parts;
    if (QWidget* viewport = area()->viewport())
        parts.append(viewport);
    // With the vertical bar alone shown, the viewport is 0 and that bar's holder 1.
    for (QScrollBar* bar : {area()->horizontalScrollBar(), area()->verticalScrollBar()})
        if (bar && bar->isVisible())
            parts.append(bar->parentWidget());
    if (QWidget* corner = area()->cornerWidget(); corner && corner->isVisible())
        parts.append(corner);
    return parts;
}

bool ScrollAreaAccessible::isValid() const
{
    // The base is asked first, since area() needs a living widget.
    return ScreenPlacedWidgetAccessible::isValid() && area()->viewport();
}

int ScrollAreaAccessible::childCount() const
{
    if (!isValid())
        return 0;
    return int(shownParts().size());
}

QAccessibleInterface* ScrollAreaAccessible::child(int index) const
{
    if (!isValid())
        return {};
    const QWidgetList parts = shownParts();
    return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts.at(index)) : nullptr;
}

int ScrollAreaAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!isValid())
        return -1;
    if (!child || !child->object())
        return -1;
    // An object that is no widget casts to null, which the list does not hold, so the answer is
    // -1.
    return int(shownParts().indexOf(qobject_cast<QWidget*>(child->object())));
}

QAccessibleInterface* ScrollAreaAccessible::childAt(int x, int y) const
{
    if (!isValid())
        return {};
    if (!area()->isVisible())
        return nullptr;
    // Qt's places are compared below, so the pixel is turned back first.
    const QPoint point = inQt(QPoint(x, y));
    for (QWidget* part : shownParts())
        if (QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).contains(point))
            return QAccessible::queryAccessibleInterface(part);
    return nullptr;
}
