#include "appengine/gui/window_shortcuts.h"

#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// "&Save Project..." reads "Save Project".
QString commandName(QString text)
{
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.trimmed();
}

// Qt's name of Shift+Tab as some platforms report it, "Shift+Backtab", is no
// key on the keyboard: the list names what the user presses.
QKeySequence asPressed(const QKeySequence& sequence)
{
    QKeyCombination keys[4] = {QKeyCombination::fromCombined(0), QKeyCombination::fromCombined(0),
                               QKeyCombination::fromCombined(0), QKeyCombination::fromCombined(0)};
    for (int i = 0; i < sequence.count(); ++i) {
        keys[i] = sequence[i];
        if (keys[i].key() == Qt::Key_Backtab)
            keys[i] = QKeyCombination(keys[i].keyboardModifiers() | Qt::ShiftModifier, Qt::Key_Tab);
    }
    return QKeySequence(keys[0], keys[1], keys[2], keys[3]);
}

QString keysOf(const QList<QKeySequence>& sequences)
{
    QStringList keys;
    for (const QKeySequence& sequence : sequences)
        if (!sequence.isEmpty())
            keys.append(asPressed(sequence).toString(QKeySequence::NativeText));
    keys.removeDuplicates();
    return keys.join(QStringLiteral(", "));
}

void addEntry(QMap<QString, QStringList>& entries, const QString& name, const QString& keys)
{
    if (name.isEmpty() || keys.isEmpty())
        return;
    QStringList& known = entries[name];
    if (!known.contains(keys))
        known.append(keys);
}

} // namespace

QList<QPair<QString, QString>> WindowShortcuts::collect(const QWidget& window)
{
    QMap<QString, QStringList> entries;
    QList<const QWidget*> widgets{&window};
    QList<const QMenu*> menus;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (child->window() == &window)
            widgets.append(child);
        if (const auto* menu = qobject_cast<const QMenu*>(child))
            menus.append(menu);
        if (const auto* button = qobject_cast<const QToolButton*>(child); button && button->menu())
            menus.append(button->menu());
    }
    // A button's menu (also one its action opens) need not be the window's
    // child, and a menu is a window of its own: the entries of every menu
    // the window's widgets open, and of their submenus, are the window's.
    for (const QWidget* widget : std::as_const(widgets))
        for (const QAction* action : widget->actions())
            if (action->menu())
                menus.append(action->menu());
    for (qsizetype i = 0; i < menus.size(); ++i) {
        if (widgets.contains(menus[i]))
            continue;
        widgets.append(menus[i]);
        for (const QAction* entry : menus[i]->actions())
            if (entry->menu())
                menus.append(entry->menu());
    }
    for (const QWidget* widget : widgets)
        for (const QAction* action : widget->actions())
            if (!action->isSeparator() && action->isVisible())
                addEntry(entries, commandName(action->text()), keysOf(action->shortcuts()));
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>())
        addEntry(entries, commandName(shortcut->whatsThis()), keysOf(shortcut->keys()));
    QList<QPair<QString, QString>> rows;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        rows.append({it.key(), it.value().join(QStringLiteral(", "))});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    return rows;
}
