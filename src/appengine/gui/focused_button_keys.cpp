#include "appengine/gui/focused_button_keys.h"

#include "helpers/helper_widget.h"
#include "style/return_pressable_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace {

bool isReturn(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
           && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

QAbstractButton* FocusedButtonKeys::pressable(QWidget* focus)
{
    QAbstractButton* button = returnPressableButton(focus);
    if (!button)
        return nullptr;
    for (const QObject* up = button; up; up = up->parent())
        if (qobject_cast<const HelperWidget*>(up))
            return nullptr;
    return button;
}

bool FocusedButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType()
        || !isReturn(*static_cast<QKeyEvent*>(event)))
        return false;
    QAbstractButton* button = pressable(QApplication::focusWidget());
    if (!button)
        return false;
    if (type == QEvent::ShortcutOverride) {
        if (watched != button)
            return false;
        // Accepted as an override, the key is no shortcut: it reaches the button.
        event->accept();
        return true;
    }
    // The button's own handling comes first; what it lets go by reaches its
    // parent, and is the button's press.
    if (watched != button->parentWidget())
        return false;
    event->accept();
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
        button->click();
    return true;
}
