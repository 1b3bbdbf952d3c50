/*
 * Keeps a dragged widget still while its slot moves: a slot going from x 10 to 30 turns offset 5
 * into -15.
 */
#include "pellin_widgets/layout/draggable_widget_item.h"

DraggableWidgetItem::DraggableWidgetItem(QWidget* widget)
    : QWidgetItem(widget)
    , m_slot(widget->geometry())
    , m_guard(widget)
{
}

void DraggableWidgetItem::setGeometry(const QRect& rect)
{
    if (!m_dragOffset.isNull())
        m_dragOffset += m_slot.topLeft() - rect.topLeft();
    m_slot = rect;
    QWidgetItem::setGeometry(rect.translated(m_dragOffset));
}
