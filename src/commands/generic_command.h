#pragma once

// An undoable step that is no archive edit: tools that keep their own state
// while the user works (the fixture-array tool, the freeform space painter,
// the page-template switches) push steps whose redo and undo are two small
// callables written where the step is made. The callables live in one child
// command, which QUndoCommand's own redo and undo run; they report no
// failure and open no archive transaction. A derived class hands the
// callables a pointer to itself so that they reach its members, and may set
// its text after construction.

#include <QString>
#include <QUndoCommand>

#include <utility>

class GenericCommand : public QUndoCommand
{
public:
    template <class Redo, class Undo>
    GenericCommand(const QString& text, Redo redo, Undo undo);

    // Asked by the undo framework before the push, as it asks an archive
    // command; an invalid step is never pushed.
    virtual bool isValid() const { return true; }

private:
    template <class Redo, class Undo>
    class Impl;

    QUndoCommand* m_impl = nullptr;
};

// The child that holds the two callables; its text stays empty.
template <class Redo, class Undo>
class GenericCommand::Impl : public QUndoCommand
{
public:
    Impl(Redo redo, Undo undo, QUndoCommand* parent)
        : QUndoCommand(parent)
        , m_redo(std::move(redo))
        , m_undo(std::move(undo))
    {
    }

    void redo() override { m_redo(); }
    void undo() override { m_undo(); }

private:
    Redo m_redo;
    Undo m_undo;
};

template <class Redo, class Undo>
GenericCommand::GenericCommand(const QString& text, Redo redo, Undo undo)
    : QUndoCommand(text)
{
    // Owned as a parent owns its children.
    m_impl = new Impl<Redo, Undo>(std::move(redo), std::move(undo), this);
}
