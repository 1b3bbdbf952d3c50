/*
 * Presents the actions of a QMenu or QMenuBar as numbered items. An item is an index into the
 * widget's actions(), looked up afresh through actionAt() at each question, so no list is kept
 * that could go stale when actions come and go. State, focus and pressing all work from that index
 * and from the active action. Interfaces come into being either through create(), which answers
 * for an object it is asked about, or through take(), which registers one for a given widget.
 */
#include "pellin_widgets/accessibility/menu_accessible.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVariant>

MenuAccessible::MenuAccessible(QWidget* menu)
    : VirtualItemsAccessible(menu, qobject_cast<QMenuBar*>(menu) ? QAccessible::MenuBar : QAccessible::PopupMenu)
{
}

QAccessibleInterface* MenuAccessible::create(const QString&, QObject* object)
{
    if (auto* menu = qobject_cast<QMenu*>(object))
        return new MenuAccessible(menu);
    if (auto* bar = qobject_cast<QMenuBar*>(object))
        return new MenuAccessible(bar);
    return nullptr;
}

// Registers an interface for this one menu or bar, and leaves other widgets alone. The property
// set on the widget marks it as done, so a second call does not register another interface for it.
// QAccessible owns the interface from then on.
void MenuAccessible::take(QWidget& widget)
{
    static const char* const taken = "pellinMenuAccessible";
    if ((!qobject_cast<QMenu*>(&widget) && !qobject_cast<QMenuBar*>(&widget)) || widget.property(taken).toBool())
        return;
    widget.setProperty(taken, true);
    QAccessible::registerAccessibleInterface(new MenuAccessible(&widget));
}

// Cuts the text at the first tab, then drops the letter marks: "&Save\tCtrl+S" gives "Save", and
// "Cut && Paste" gives "Cut & Paste".
QString MenuAccessible::spokenText(const QString& text)
{
    const QString shown = text.section(QLatin1Char('\t'), 0, 0);
    QString spoken;
    spoken.reserve(shown.size());
    for (qsizetype at = 0; at < shown.size(); ++at) {
        // "&&" shows a "&"; a lone "&" marks the letter and is not said.
        if (shown[at] == QLatin1Char('&')) {
            // The length is tested first, so a "&" at the very end is dropped without reading past
            // the text. The extra step of at keeps the second "&" of a pair from being taken as a
            // mark.
            if (at + 1 < shown.size() && shown[at + 1] == QLatin1Char('&'))
                spoken += shown[++at];
            continue;
        }
        spoken += shown[at];
    }
    return spoken;
}

namespace {

// The shown button a menu drops down from, null for none.
QWidget* openerOf(const QMenu& menu)
{
    // Menus are top-level widgets too and are skipped here. The first match ends the search, tool
    // buttons before push buttons within each window.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || qobject_cast<QMenu*>(top))
            continue;
        for (QToolButton* button : top->findChildren<QToolButton*>())
            if (button->isVisible() && button->menu() == &menu)
                return button;
        for (QPushButton* button : top->findChildren<QPushButton*>())
            if (button->isVisible() && button->menu() == &menu)
                return button;
    }
    return nullptr;
}

} // namespace

QString MenuAccessible::text(QAccessible::Text kind) const
{
    const QString own = VirtualItemsAccessible::text(kind);
    const auto* menu = qobject_cast<const QMenu*>(widget());
    // Only a QMenu's missing name is filled in: from its title, else from the name of the button
    // it drops down from. A bar keeps the base's answer.
    if (kind != QAccessible::Name || !own.isEmpty() || !menu)
        return own;
    if (!menu->title().isEmpty())
        return spokenText(menu->title());
    if (QWidget* opener = openerOf(*menu))
        if (QAccessibleInterface* button = QAccessible::queryAccessibleInterface(opener))
            return button->text(QAccessible::Name);
    return {};
}

QAction* MenuAccessible::actionAt(int item) const
{
    // Out-of-range items, such as the -1 of focusItem(), give null, which callers must test for.
    const QList<QAction*> actions = widget()->actions();
    return item >= 0 && item < actions.size() ? actions[item] : nullptr;
}

QAction* MenuAccessible::activeAction() const
{
    if (const auto* menu = qobject_cast<const QMenu*>(widget()))
        return menu->activeAction();
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget()))
        return bar->activeAction();
    return nullptr;
}

int MenuAccessible::itemCount() const
{
    // Every action, shown or not, at the index Qt's own focus events of the
    // menu give it.
    return int(widget()->actions().size());
}

QString MenuAccessible::itemText(int item, QAccessible::Text kind) const
{
    const QAction* action = actionAt(item);
    if (!action || action->isSeparator())
        return {};
    switch (kind) {
    case QAccessible::Name:
        return spokenText(action->text());
    case QAccessible::Accelerator: {
        // A shortcut set on the action comes before one merely written in its text after a tab:
        // "Copy\tCtrl+C" gives "Ctrl+C" only when the action has none. Without a tab the result is
        // empty.
        const QKeySequence key = action->shortcut();
        if (!key.isEmpty())
            return key.toString(QKeySequence::NativeText);
        return action->text().section(QLatin1Char('\t'), 1);
    }
    case QAccessible::Description:
        return action->statusTip();
    default:
        return {};
    }
}

QAccessible::State MenuAccessible::itemState(int item) const
{
    QAccessible::State state;
    const QAction* action = actionAt(item);
    if (!action)
        return state;
    // Hidden actions keep their index, so they are told apart by this flag rather than left out.
    state.invisible = !action->isVisible();
    state.disabled = !action->isEnabled();
    state.checkable = action->isCheckable();
    state.checked = action->isChecked();
    state.hasPopup = action->menu() != nullptr;
    state.focusable = !action->isSeparator() && action->isEnabled();
    // With the entry's own menu open and an entry of it chosen, that entry
    // is the focused one.
    const QMenu* own = action->menu();
    state.focused =
        action == activeAction() && widget()->isVisible() && !(own && own->isVisible() && own->activeAction());
    state.hotTracked = state.focused;
    return state;
}

QAccessible::Role MenuAccessible::itemRole(int item) const
{
    const QAction* action = actionAt(item);
    return action && action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QRect MenuAccessible::itemRect(int item) const
{
    QAction* action = actionAt(item);
    if (!action)
        return {};
    if (const auto* menu = qobject_cast<const QMenu*>(widget()))
        return menu->actionGeometry(action);
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget()))
        return bar->actionGeometry(action);
    return {};
}

int MenuAccessible::focusItem() const
{
    const QAction* active = activeAction();
    // Counted among all actions, to agree with itemCount(): if the second of four is hidden and
    // the last is active, the item is 3.
    return active ? int(widget()->actions().indexOf(active)) : -1;
}

QAccessibleInterface* MenuAccessible::focusChild() const
{
    // A menu takes the keyboard without the focus: its active entry is the
    // one the keys move.
    return isValid() && widget()->isVisible() ? child(focusItem()) : nullptr;
}

QStringList MenuAccessible::itemKeyBindings(int item) const
{
    const QString key = itemText(item, QAccessible::Accelerator);
    // No key gives an empty list, not a list holding an empty string.
    return key.isEmpty() ? QStringList() : QStringList{key};
}

bool MenuAccessible::canPressItem(int item) const
{
    // pressItem() asks this again, so an entry disabled or hidden since the caller last looked is
    // not triggered.
    const QAction* action = actionAt(item);
    return action && !action->isSeparator() && action->isEnabled() && action->isVisible();
}

void MenuAccessible::pressItem(int item)
{
    QAction* action = actionAt(item);
    if (!action || !canPressItem(item))
        return;
    // A submenu's entry opens it, as a click there does.
    if (action->menu()) {
        if (auto* menu = qobject_cast<QMenu*>(widget()))
            menu->setActiveAction(action);
        else if (auto* bar = qobject_cast<QMenuBar*>(widget()))
            bar->setActiveAction(action);
        return;
    }
    // As a click on the entry: the menu and the menus it opened from close
    // first, so nothing of them stays drawn over a helper the entry opens.
    for (QWidget* at = widget(); auto* menu = qobject_cast<QMenu*>(at); at = at->parentWidget())
        menu->hide();
    // Triggered after the loop above, which climbs the parents and stops at the first that is not
    // a QMenu; for a bar's own entry it hides nothing.
    action->trigger();
}
