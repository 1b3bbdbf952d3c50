/*
 * Mirrors the undo framework's two actions as entries of a menu. Clicks go one way, from entry to
 * framework action; text, key and enabled state come back through update, which reads them afresh
 * on each call. It runs at construction, when either action changes and just before the menu
 * shows.
 */
#include "appengine/gui/undo_menu_entries.h"

#include "appengine/services/undo_framework.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QUndoGroup>

namespace {

// The entry's text, its key after a tab (where a menu shows keys).
QString entryText(const QString& text, const QAction& action)
{
    // Only the action's first shortcut is shown, even if it has several; with none, the tab is
    // left out too.
    const QKeySequence key = action.shortcut();
    return key.isEmpty() ? text : text + QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
}

} // namespace

// The menu is parent to this object and to both entries, so they go with it; the framework is held
// by reference and must outlive them.
UndoMenuEntries::UndoMenuEntries(QMenu& menu, UndoFramework& undo)
    : QObject(&menu)
    , m_undo(undo)
    , m_undoEntry(menu.addAction(QString()))
    , m_redoEntry(menu.addAction(QString()))
{
    m_undoEntry->setObjectName(QStringLiteral("mainMenuUndo"));
    m_redoEntry->setObjectName(QStringLiteral("mainMenuRedo"));
    connect(m_undoEntry, &QAction::triggered, this, [this] {
        if (QAction* action = m_undo.undoAction(); action->isEnabled())
            action->trigger();
    });
    connect(m_redoEntry, &QAction::triggered, this, [this] {
        if (QAction* action = m_undo.redoAction(); action->isEnabled())
            action->trigger();
    });
    // The framework's actions follow the active stack, whichever it is.
    connect(m_undo.undoAction(), &QAction::changed, this, &UndoMenuEntries::update);
    connect(m_undo.redoAction(), &QAction::changed, this, &UndoMenuEntries::update);
    connect(&menu, &QMenu::aboutToShow, this, &UndoMenuEntries::update);
    update();
}

void UndoMenuEntries::update()
{
    // A step named "A & B" becomes "&Undo A && B", which the menu shows as "Undo A & B" with U as
    // its letter. The replacement works on a copy, since replace changes the string in place.
    const QString undoStep = m_undo.group().undoText();
    const QString redoStep = m_undo.group().redoText();
    // The step's name is the user's text: a '&' in it is no letter of the entry.
    QString undo = undoStep.isEmpty()
                       ? tr("&Undo")
                       : tr("&Undo %1").arg(QString(undoStep).replace(QLatin1Char('&'), QStringLiteral("&&")));
    QString redo = redoStep.isEmpty()
                       ? tr("&Redo")
                       : tr("&Redo %1").arg(QString(redoStep).replace(QLatin1Char('&'), QStringLiteral("&&")));
    m_undoEntry->setText(entryText(undo, *m_undo.undoAction()));
    m_redoEntry->setText(entryText(redo, *m_undo.redoAction()));
    m_undoEntry->setEnabled(m_undo.undoAction()->isEnabled());
    m_redoEntry->setEnabled(m_undo.redoAction()->isEnabled());
}
