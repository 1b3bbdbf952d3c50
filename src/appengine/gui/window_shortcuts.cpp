#include "appengine/gui/window_shortcuts.h"

#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace {

// "&Save Project..." reads "Save Project".
QString commandName(QString text)
{
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.trimmed();
}

QString keysOf(const QList<QKeySequence>& sequences)
{
    QStringList keys;
    for (const QKeySequence& sequence : sequences)
        if (!sequence.isEmpty())
            keys.append(sequence.toString(QKeySequence::NativeText));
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
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (child->window() == &window)
            widgets.append(child);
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
