#pragma once

// The mouse wheel scrolls the pane under the pointer; it changes a spin box,
// a combo box or a slider only when that control has the keyboard focus.
// Without the focus the control never sees the wheel: the event goes on to
// the control's parent as if the control had ignored it, so the pane around
// it scrolls. Such a control that would take the focus by the wheel takes
// it by a click or Tab only (Qt::StrongFocus), set as it is polished.
// Watches the whole application once, as its event filter.

#include <QObject>

class QEvent;

class WheelFocusGuard : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;
};
