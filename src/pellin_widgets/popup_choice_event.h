#pragma once

// Whether an event inside a combo box's own pop-up list chooses the current
// item: the release of a press in the list, or Return or Enter. A pop-up
// that shows its own list takes the choice itself instead of the combo box.

#include <QEvent>
#include <QKeyEvent>

namespace PopupChoice {

inline bool choosesCurrentItem(const QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace PopupChoice
