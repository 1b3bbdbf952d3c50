#include "appengine/gui/wheel_focus_guard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

namespace {

bool changesOnWheel(const QWidget* widget)
{
    // The colour slider is a plain widget that steps its level on the wheel.
    return qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget)
           || qobject_cast<const QAbstractSlider*>(widget) || (widget && widget->inherits("ColourSlider"));
}

// The control the wheel would change: the receiver, or the control whose
// text field (a spin box's, an editable combo box's) received it.
QWidget* controlOf(QObject* receiver)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return nullptr;
    if (changesOnWheel(widget))
        return widget;
    QWidget* parent = widget->parentWidget();
    return parent && changesOnWheel(parent) && !widget->isWindow() ? parent : nullptr;
}

} // namespace

bool WheelFocusGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        // Such a control takes the focus by a click or Tab, never by the
        // wheel: the wheel over it scrolls the pane until it is chosen.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->focusPolicy() == Qt::WheelFocus && changesOnWheel(widget)
            && !widget->inherits("QScrollBar"))
            widget->setFocusPolicy(Qt::StrongFocus);
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    QWidget* control = controlOf(watched);
    // A scroll bar is a slider too, but scrolling is what it is for.
    if (!control || control->hasFocus() || control->inherits("QScrollBar"))
        return QObject::eventFilter(watched, event);
    // A wheel event sent (not given by the window system) does not travel
    // up by itself: it goes from parent to parent here until one takes it,
    // as the original would have done past a control that ignored it.
    const auto* wheel = static_cast<const QWheelEvent*>(event);
    const QWidget* receiver = static_cast<QWidget*>(watched);
    for (QWidget* parent = control->isWindow() ? nullptr : control->parentWidget(); parent;
         parent = parent->isWindow() ? nullptr : parent->parentWidget()) {
        const QPointF at = receiver->mapTo(parent, wheel->position());
        QWheelEvent passedOn(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                             wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
                             wheel->pointingDevice());
        QCoreApplication::sendEvent(parent, &passedOn);
        if (passedOn.isAccepted() || parent->testAttribute(Qt::WA_NoMousePropagation))
            break;
    }
    return true;
}
