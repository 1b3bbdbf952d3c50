#pragma once

// Whether the open project differs from its file, as its undo stack tells:
// undone (or redone) back to the step it was saved or opened at, it is the
// file again, unless something changed it outside that stack meanwhile (an
// edit on a stack of its own, a change that made no undo step), which only
// the next save clears. The shell marks the project modified on every edit;
// this object tells it when the stack has brought it back.

#include <QObject>
#include <QPointer>
#include <QUndoStack>

#include <functional>

class UndoCleanState : public QObject
{
public:
    explicit UndoCleanState(QObject* parent = nullptr);

    // The stack the saved state is a step of; null follows none (then only a
    // save makes the project unmodified).
    void follow(QUndoStack* stack);
    const QUndoStack* followed() const { return m_stack; }

    // An edit reached the project. Made by a step of the stack, the stack's
    // index moves in the same call; an edit that leaves it where it was came
    // from elsewhere, found once the event loop runs again.
    void editApplied();
    // Changed outside the stack (a new project, a repaired opening, an edit
    // announced without a step), or no longer (saved, opened as it is).
    void setChangedOutside(bool changed) { m_changedOutside = changed; }
    bool changedOutside() const { return m_changedOutside; }
    // The project was saved or opened: the stack's present step is its file.
    void markClean();

    // Called when the stack is back at the clean step and nothing changed
    // outside it.
    std::function<void()> returnedToClean;

private:
    void onCleanChanged(bool clean);

    QPointer<QUndoStack> m_stack;
    QMetaObject::Connection m_cleanConnection;
    QMetaObject::Connection m_indexConnection;
    // Moves of the stack's index, so that a step undone at once still counts.
    quint64 m_moves = 0;
    bool m_changedOutside = false;
};
