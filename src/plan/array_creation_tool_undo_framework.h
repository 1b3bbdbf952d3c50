#pragma once

// The fixture-array tool's history: while the array painter mode is active
// the tool's own undo stack is the undo group's active stack, so Undo and
// Redo step through the tool's edits only; the commit takes that stack off
// and puts one "Create Fixture Array" step on the project's stack. The
// tool's stack is taken off exactly once, whichever of the commit and the
// mode's end comes first, and never another stack in its place.

#include "appengine/services/late_services.h"
#include "commands/create_fixture_array_command.h"
#include "plan/geometry/fixture_array.h"

#include <QObject>

#include <vector>

class ArrayCreationToolPropertyModel;
class CommandServices;
class UndoFramework;
class VeskoStateMachine;

class ArrayCreationToolUndoFramework : public QObject
{
    Q_OBJECT

public:
    // The undo framework takes the array's commands, made with the command
    // services; the modes are the array painter's.
    ArrayCreationToolUndoFramework(UndoFramework& undo, CommandServicesSource commands, VeskoStateMachine& modes,
                                   ArrayCreationToolPropertyModel& model);
    ~ArrayCreationToolUndoFramework() override;

    // Commits the model's array at the positions (relative to its centre):
    // the tool's stack leaves the undo group and "Create Fixture Array" goes
    // onto the project's stack. When the command is refused (no space, too
    // little room) the tool's stack is put back, with every step it held,
    // and the user goes on editing. Whether the array was committed.
    static bool commitArray(UndoFramework& undo, ArrayCreationToolPropertyModel& model, const CommandServices& services,
                            std::vector<CreateFixtureArrayCommand::Position> positions);
    // The elements as the creating command takes them: angles within one
    // turn, as the plan's instances store them.
    static std::vector<CreateFixtureArrayCommand::Position>
    commitPositions(const std::vector<FixtureArray::Element>& elements);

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

    UndoFramework& m_undoFramework;
    CommandServicesSource m_commands;
    VeskoStateMachine& m_modes;
    ArrayCreationToolPropertyModel& m_model;
};
