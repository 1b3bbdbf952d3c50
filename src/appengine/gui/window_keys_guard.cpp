#include "appengine/gui/window_keys_guard.h"

#include "helpers/helper_widget.h"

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

} // namespace

WindowKeysGuard::WindowKeysGuard(QList<QKeySequence> keys, QObject* parent)
    : QObject(parent)
    , m_keys(std::move(keys))
{
}

bool WindowKeysGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    if (!m_keys.contains(pressed) || !insideHelper(watched))
        return false;
    // Accepted here, the key is no shortcut: it reaches the control.
    event->accept();
    return true;
}
