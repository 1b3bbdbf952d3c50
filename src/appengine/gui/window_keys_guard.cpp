#include "appengine/gui/window_keys_guard.h"

#include "helpers/helper_widget.h"

#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool insideHelper(const QObject* object)
{
    for (const QObject* up = object; up; up = up->parent())
        if (qobject_cast<const HelperWidget*>(up))
            return true;
    return false;
}

// A key for the window's workspace while a helper covers it: one queued
// before the helper showed (the workspace is disabled only once the helper's
// show is handled) or sent to the control that had the focus before it; or
// for a disabled control, the workspace a helper still disables as it
// closes. The helper itself and the questions it asks are dialogs of the
// window.
bool coveredByHelper(const QWidget& target)
{
    if (!target.isEnabled())
        return true;
    const QWidget* window = target.window();
    for (const QWidget* up = &target; up && up != window; up = up->parentWidget())
        if (qobject_cast<const QDialog*>(up))
            return false;
    for (const QObject* child : window->children())
        if (const auto* helper = qobject_cast<const HelperWidget*>(child);
            helper && helper->isVisible() && !helper->isWindow())
            return true;
    return false;
}

} // namespace

WindowKeysGuard::WindowKeysGuard(QList<QKeySequence> keys, QObject* parent)
    : QObject(parent)
    , m_keys(std::move(keys))
{
}

bool WindowKeysGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        || !watched->isWidgetType())
        return false;
    if (coveredByHelper(*static_cast<QWidget*>(watched))) {
        // Accepted as an override, it triggers no shortcut of the window
        // either (Insert opening Add behind the helper).
        event->accept();
        return true;
    }
    if (type != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    if (!m_keys.contains(pressed) || !insideHelper(watched))
        return false;
    // Accepted here, the key is no shortcut: it reaches the control.
    event->accept();
    return true;
}
