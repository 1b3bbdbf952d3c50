/*
 * Turns the mouse events of draggable widgets into a new order of the box layout's items. The
 * layout filters those widgets' events: a press picks the item, moves shift it and may swap it
 * with a neighbour, and a release ends the drag. moveDraggedItem() works from the centres and drag
 * ranges that setGeometry() last recorded, so a move invalidates the layout to have them rebuilt.
 * m_draggedItem is set from press to release, whereas m_dragActive turns true only once the
 * pointer has gone far enough.
 */
#include "pellin_widgets/layout/drag_box_layout.h"

#include "pellin_widgets/layout/drag_box_layout_change_event.h"
#include "pellin_widgets/layout/drag_stop_layout_item.h"
#include "pellin_widgets/layout/draggable_widget_item.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace {

void sendChange(QWidget* widget, bool finished)
{
    if (!widget)
        return;
    // sendEvent() delivers before it returns and takes no ownership, so the event can live on the
    // stack.
    DragBoxLayoutChangeEvent event(finished);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

DragBoxLayout::DragBoxLayout(QBoxLayout::Direction direction, QWidget* parent)
    : QBoxLayout(direction, parent)
{
}

void DragBoxLayout::addDraggableWidget(QWidget* widget)
{
    insertDraggableWidget(-1, widget);
}

void DragBoxLayout::insertDraggableWidget(int index, QWidget* widget)
{
    if (!widget)
        return;
    // Reparents the widget and takes it out of a layout that already holds it, so it has to come
    // before the new item is inserted.
    addChildWidget(widget);
    insertItem(index, new DraggableWidgetItem(widget));
    widget->installEventFilter(this);
}

void DragBoxLayout::setOption(Option option, bool on)
{
    if (on)
        m_options |= option;
    else
        m_options &= ~option;
}

bool DragBoxLayout::isVertical() const
{
    return direction() == TopToBottom || direction() == BottomToTop;
}

int DragBoxLayout::along(const QPoint& point) const
{
    return isVertical() ? point.y() : point.x();
}

int DragBoxLayout::draggedIndex() const
{
    return m_draggedItem ? indexOf(static_cast<QLayoutItem*>(m_draggedItem)) : -1;
}

void DragBoxLayout::setGeometry(const QRect& rect)
{
    // The base class places the items first; the centres and ranges below are read from the new
    // geometry.
    QBoxLayout::setGeometry(rect);

    m_centres.clear();
    const QMargins margins = contentsMargins();
    int lower = 0;
    switch (direction()) {
    case LeftToRight: lower = margins.left(); break;
    case RightToLeft: lower = margins.right(); break;
    case TopToBottom: lower = margins.top(); break;
    case BottomToTop: lower = margins.bottom(); break;
    }
    const bool vertical = isVertical();
    std::vector<DraggableWidgetItem*> pending;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* item = itemAt(i);
        const QRect geometry = item->geometry();
        const int start = vertical ? geometry.top() : geometry.left();
        const int end = vertical ? geometry.bottom() : geometry.right();
        const int centre = (start + end) / 2;
        if (dynamic_cast<DragStopLayoutItem*>(item)) {
            // A stop spanning 100 to 109 has its centre at 104: waiting widgets before it may
            // reach up to 104, and those after it start from there.
            for (DraggableWidgetItem* draggable : pending)
                draggable->setDragMaximum(centre);
            pending.clear();
            lower = centre;
            continue;
        }
        // A gap or stretch is no place to land: swapping with a trailing
        // stretch would drop the widget at the far end of the parent, away
        // from the others.
        if (end - start + 1 > 0 && !item->spacerItem())
            m_centres[centre] = i;
        if (auto* draggable = dynamic_cast<DraggableWidgetItem*>(item)) {
            // The upper limit is known only at the next stop or the parent's edge, so the old one
            // stays until then.
            draggable->setDragRange(lower, draggable->dragMaximum());
            pending.push_back(draggable);
            // Ties the press point to the item's new place. If a swap moves the item from 0 to 50
            // with a press offset of 10, the press point goes from 10 to 60, and a pointer at 65
            // means an offset of 5, not 55.
            if (draggable == m_draggedItem)
                m_pressPoint = draggable->geometry().topLeft() + m_pressOffset;
        }
    }
    if (QWidget* parent = parentWidget()) {
        // Ends are inclusive, so a parent 300 wide has its far edge at 299.
        const int farEdge = (vertical ? parent->height() : parent->width()) - 1;
        for (DraggableWidgetItem* draggable : pending)
            draggable->setDragMaximum(farEdge);
    }
}

QLayoutItem* DragBoxLayout::takeAt(int index)
{
    QLayoutItem* item = QBoxLayout::takeAt(index);
    if (!item)
        return nullptr;
    if (auto* draggable = dynamic_cast<DraggableWidgetItem*>(item)) {
        // A widget being destroyed is no longer sent anything.
        QWidget* widget = draggable->liveWidget();
        // Taking out the dragged item ends its drag here, as the pointer must not outlast the
        // layout's hold on the item.
        if (draggable == m_draggedItem) {
            sendChange(widget, true);
            m_draggedItem = nullptr;
            m_dragActive = false;
        }
        if (widget)
            widget->removeEventFilter(this);
    }
    return item;
}

bool DragBoxLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return QBoxLayout::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        startDrag(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        if (m_draggedItem && watched == m_draggedItem->widget())
            dragTo(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        endDrag(static_cast<QMouseEvent*>(event));
        break;
    default:
        break;
    }
    // The widget sees every event as well.
    return QBoxLayout::eventFilter(watched, event);
}

void DragBoxLayout::startDrag(QWidget* widget, const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_draggedItem)
        return;
    // A widget not in the layout has index -1, for which itemAt() gives null, and the cast then
    // fails harmlessly.
    auto* item = dynamic_cast<DraggableWidgetItem*>(itemAt(indexOf(widget)));
    if (!item)
        return;
    m_draggedItem = item;
    sendChange(widget, false);
    m_pressOffset = event->position().toPoint();
    m_pressPoint = widget->mapTo(parentWidget(), m_pressOffset);
    m_lastPoint = m_pressPoint;
    if (testOption(RaiseDraggedWidget))
        widget->raise();
    // Sent on the press itself, so a plain click gives dragStarted and dragEnded without
    // itemDropped.
    emit dragStarted();
}

void DragBoxLayout::dragTo(const QPoint& position)
{
    if (!m_draggedItem || !parentWidget())
        return;
    const QPoint point = m_draggedItem->widget()->mapTo(parentWidget(), position);
    const QRect slot = m_draggedItem->geometry();
    const bool vertical = isVertical();
    m_dragActive = moveDraggedItem(draggedIndex(), along(point), along(m_pressPoint), along(m_lastPoint),
                                   vertical ? slot.top() : slot.left(), vertical ? slot.bottom() : slot.right());
    m_lastPoint = point;
}

void DragBoxLayout::updateDrag()
{
    if (!m_dragActive || !m_draggedItem)
        return;
    QWidget* widget = m_draggedItem->widget();
    // dragTo() expects widget coordinates, as a mouse event would carry them.
    dragTo(widget->mapFromGlobal(QCursor::pos()));
}

bool DragBoxLayout::moveDraggedItem(int index, int pointer, int press, int last, int start, int end)
{
    const int delta = pointer - press;
    // The start distance counts only along the layout's direction and only until the drag is
    // active; coming back near the press point does not stop it.
    if (!m_dragActive && std::abs(delta) < QApplication::startDragDistance())
        return false;
    if (pointer == last)
        return true;

    // The offset is held to the range, the minimum last so that it wins when the widget is larger
    // than the range. An end at 99 with a maximum of 149 turns a delta of 80 into 50.
    int moved = delta;
    if (end + delta >= m_draggedItem->dragMaximum())
        moved = m_draggedItem->dragMaximum() - end;
    if (start + moved < m_draggedItem->dragMinimum())
        moved = m_draggedItem->dragMinimum() - start;
    m_draggedItem->setDragOffset(isVertical() ? QPoint(0, moved) : QPoint(moved, 0));

    int target = -1;
    if (!m_centres.empty()) {
        if (pointer > last) {
            // Moving forward, the far edge picks the last centre it has reached. With centres 49,
            // 149 and 249, item 0 ending at 99 and moved by 60 reaches 159 and takes place 1;
            // moved by 40 it finds its own centre and stays.
            auto it = m_centres.upper_bound(end + moved);
            if (it != m_centres.begin())
                --it;
            if (it->second > index)
                target = it->second;
        } else {
            // Moving back, the near edge picks the first centre beyond it: item 2 starting at 200
            // and moved by -60 is at 140, finds 149 and takes place 1.
            const auto it = m_centres.upper_bound(start + moved);
            if (it != m_centres.end() && it->second < index)
                target = it->second;
        }
    }
    if (target >= 0 && index >= 0) {
        // The box layout's own take and insert: no drag-ended event.
        QLayoutItem* item = QBoxLayout::takeAt(index);
        // The target needs no correction after the take: moving A from 0 to 1 in A, B, C gives B,
        // A, C.
        insertItem(target, item);
    }
    invalidate();
    return true;
}

void DragBoxLayout::endDrag(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (DraggableWidgetItem* item = m_draggedItem) {
        // A guarded pointer, since a receiver of itemDropped may delete the widget.
        const QPointer<QWidget> widget = item->widget();
        if (m_dragActive)
            emit itemDropped(widget);
        // A receiver of itemDropped may have taken the item out already.
        if (m_draggedItem == item) {
            item->setDragOffset(QPoint());
            // Cleared before the finished event is sent, so a handler that takes the item out does
            // not set off a second one.
            m_draggedItem = nullptr;
            sendChange(widget, true);
        }
    }
    m_dragActive = false;
    invalidate();
    emit dragEnded();
}
