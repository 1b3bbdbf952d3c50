/*
 * Stands in front of the application's event delivery and may swap the receiver of a wheel event.
 * notify drops the latch on mouse, key or focus events, sends outermost wheel events to a latched
 * target, and decides after delivery whether the receiver becomes the target.
 */
#include "appengine/app/wheel_latch.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace {

// The scroll area a wheel event over the widget scrolls.
QAbstractScrollArea* scrollAreaBehind(QWidget* widget)
{
    // A scroll area's bar sits in a container widget, so the area is its grandparent; a viewport
    // has the area as its focus proxy.
    if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        QWidget* parent = bar->parentWidget();
        return qobject_cast<QAbstractScrollArea*>(parent ? parent->parentWidget() : nullptr);
    }
    return qobject_cast<QAbstractScrollArea*>(widget->focusProxy());
}

bool scrollsOneWayOnly(QAbstractScrollArea* area)
{
    const QScrollBar* horizontal = area->horizontalScrollBar();
    const QScrollBar* vertical = area->verticalScrollBar();
    if (!horizontal || !vertical)
        return true;
    // Equal minimum and maximum leave no room to scroll that way; an area with no room either way
    // passes too.
    return horizontal->minimum() == horizontal->maximum() || vertical->minimum() == vertical->maximum();
}

} // namespace

bool WheelLatch::notify(QObject* receiver, QEvent* event, const Deliver& deliver)
{
    if (receiver->isWindowType())
        return deliver(receiver, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::KeyPress || type == QEvent::KeyRelease
        || type == QEvent::FocusIn)
        m_target = nullptr;
    if (type != QEvent::Wheel)
        return deliver(receiver, event);

    // A viewport's wheel event is passed on to the scroll bar through notify again; redirecting
    // that nested delivery would send it back to the target endlessly.
    if (m_target && m_depth == 0)
        receiver = m_target;
    ++m_depth;
    const bool result = deliver(receiver, event);
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (result && widget && static_cast<QWheelEvent*>(event)->phase() == Qt::NoScrollPhase) {
        QAbstractScrollArea* area = scrollAreaBehind(widget);
        if (area && scrollsOneWayOnly(area))
            m_target = receiver;
    }
    --m_depth;
    return result;
}
