#pragma once

// The main menu's Undo and Redo entries, where a desktop user looks for
// them: each names the step it takes back or does again ("Undo Move 3
// Fixtures") and shows its key, and is disabled when there is no such step.
// They run the undo framework's own Undo and Redo, so that the history, the
// tool bar's buttons and the keys stay one. The keys themselves stay the
// window's (a second action with the same key would make it ambiguous); the
// entry only shows them.

#include <QObject>

class QAction;
class QMenu;
class UndoFramework;

class UndoMenuEntries : public QObject
{
    Q_OBJECT

public:
    // Adds the two entries to the menu where it stands, followed by nothing.
    UndoMenuEntries(QMenu& menu, UndoFramework& undo);

    QAction* undoEntry() const { return m_undoEntry; }
    QAction* redoEntry() const { return m_redoEntry; }

    // Sets the entries from the history as it is now.
    void update();

private:
    UndoFramework& m_undo;
    QAction* m_undoEntry;
    QAction* m_redoEntry;
};
