#pragma once

// A wheel turn sent to a view's viewport, as a mouse wheel delivers it.

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace TestSupport {

// Returns whether the receiver accepted the turn.
inline bool turnWheel(QWidget* viewport, const QPoint& at, int angle, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
    return event.isAccepted();
}

} // namespace TestSupport
