#pragma once

// An undo command made of child commands: redo runs them in order, undo
// from the last to the first, each archive command in a transaction of its
// own.

#include <QUndoCommand>

#include <vector>

class CompoundCommand : public QUndoCommand
{
public:
    explicit CompoundCommand(QUndoCommand* parent = nullptr) : QUndoCommand(parent) {}
    explicit CompoundCommand(const QString& text, QUndoCommand* parent = nullptr) : QUndoCommand(text, parent) {}

    void redo() override;
    void undo() override;

    // Fills the list from the children once: an invalid optional archive
    // command is left out, an invalid required one fails the whole call.
    // True when the list holds a command.
    bool collectChildren();

    int state() const { return m_state; }
    const std::vector<QUndoCommand*>& children() const { return m_children; }

protected:
    virtual void aboutToRun() {}
    virtual void finishedRun() {}

private:
    int m_state = 0;
    // Owned by the QUndoCommand base as its children.
    std::vector<QUndoCommand*> m_children;
};
