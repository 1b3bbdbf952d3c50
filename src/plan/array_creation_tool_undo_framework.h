#pragma once

// The fixture-array tool's history: while the array painter mode is active
// the tool's own undo stack is the undo group's active stack, so Undo and
// Redo step through the tool's edits only; the commit takes that stack off
// and puts one "Create Fixture Array" step on the project's stack. The
// tool's stack is taken off exactly once, whichever of the commit and the
// mode's end comes first, and never another stack in its place.

#include <QObject>

class ArrayCreationToolPropertyModel;
class VeskoServices;

class ArrayCreationToolUndoFramework : public QObject
{
    Q_OBJECT

public:
    ArrayCreationToolUndoFramework(VeskoServices& services, ArrayCreationToolPropertyModel& model);
    ~ArrayCreationToolUndoFramework() override;

    // Whether the tool's stack is the active one.
    bool isActive() const;
    // The tool's first step: from then on edits are steps on its stack.
    bool initialise();
    // Creates the array unless it is too big for the project or a fixture
    // lies outside its space; a refused command puts the tool's stack back.
    bool commit();
    // A click beside the array: commit, and when it worked leave the painter.
    void commitAndComplete();
    void postEnding();

private:
    void onActiveChanged(bool active);
    void onCommitted();

    VeskoServices& m_services;
    ArrayCreationToolPropertyModel& m_model;
};
