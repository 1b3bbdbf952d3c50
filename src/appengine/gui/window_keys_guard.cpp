#include "appengine/gui/window_keys_guard.h"

#include "helpers/helper_widget.h"

#include <QAction>
#include <QApplication>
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
    // The window's child that holds the target: a helper's own pop-over (a
    // form over the helper, as the schedule's exception date) is stacked
    // above it and takes its keys.
    const QWidget* holder = &target;
    while (holder->parentWidget() && holder->parentWidget() != window)
        holder = holder->parentWidget();
    const QObjectList& stacked = window->children();
    const qsizetype holderAt = stacked.indexOf(const_cast<QWidget*>(holder));
    for (qsizetype at = 0; at < stacked.size(); ++at)
        if (const auto* helper = qobject_cast<const HelperWidget*>(stacked[at]);
            helper && helper->isVisible() && !helper->isWindow())
            return holder == window || holderAt < at;
    return false;
}

// Typed text: printable characters, with Shift at most. The workspace's
// command keys (Return placing, Delete, the arrows, Insert) were meant for
// it and do nothing in the helper.
bool isTyping(const QKeyEvent& key)
{
    if ((key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier || key.text().isEmpty())
        return false;
    for (const QChar c : key.text())
        if (!c.isPrint())
            return false;
    return true;
}

// Where typed text the workspace may not have goes instead: the control of
// the shown helper that has, or is to have, the focus. A quick typist's
// letters queued as the helper opens are the first of its field's text
// ("DE Test" came back as "Test"). Null while no helper is shown (one
// closing leaves the workspace disabled for a moment): the key is dropped.
QWidget* helperControlFor(const QWidget& target)
{
    HelperWidget* helper = HelperWidget::shownOver(*target.window());
    // A key the helper's control let go by comes up to the window that
    // holds the helper: it was the control's already. One sent to a
    // disabled control of the helper itself is that control's, and nothing.
    if (!helper || target.isAncestorOf(helper) || helper->isAncestorOf(&target))
        return nullptr;
    QWidget* control = QApplication::focusWidget();
    if (!control || !helper->isAncestorOf(control))
        control = helper->focusWidget();
    if (!control || !helper->isAncestorOf(control) || !control->isVisible() || coveredByHelper(*control))
        return nullptr;
    return control;
}

// Alt and a letter sent to the window itself (nothing in it has the focus,
// as when the window has just been raised): a caption's letter, which the
// window's shortcut map gives to the shown helper's field (the workspace's
// captions are disabled with it and match nothing). Dropped, the helper's
// letters did nothing until a click put the focus inside it.
bool isLetterForTheWindow(const QObject& watched, const QEvent& event)
{
    if (event.type() != QEvent::ShortcutOverride || !static_cast<const QWidget&>(watched).isWindow())
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.modifiers() == Qt::AltModifier && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z;
}

} // namespace

WindowKeysGuard::WindowKeysGuard(QList<QKeySequence> keys, QList<const QAction*> overHelpers, QObject* parent)
    : QObject(parent)
    , m_keys(std::move(keys))
    , m_overHelpers(std::move(overHelpers))
{
}

bool WindowKeysGuard::worksOverHelpers(const QKeySequence& pressed) const
{
    for (const QAction* action : m_overHelpers)
        if (action && action->isEnabled() && action->shortcuts().contains(pressed))
            return true;
    return false;
}

bool WindowKeysGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        || !watched->isWidgetType())
        return false;
    // Left to the shortcut map: no control's key (the override goes up to
    // the window, which the helper covers).
    if (type == QEvent::ShortcutOverride
        && worksOverHelpers(QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination())))
        return false;
    if (coveredByHelper(*static_cast<QWidget*>(watched)) && !isLetterForTheWindow(*watched, *event)) {
        // Accepted as an override, it triggers no shortcut of the window
        // either (Insert opening Add behind the helper).
        event->accept();
        const auto* key = static_cast<QKeyEvent*>(event);
        if (type != QEvent::ShortcutOverride && isTyping(*key))
            if (QWidget* control = helperControlFor(*static_cast<QWidget*>(watched))) {
                QKeyEvent moved(type, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                                key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
                QCoreApplication::sendEvent(control, &moved);
            }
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
