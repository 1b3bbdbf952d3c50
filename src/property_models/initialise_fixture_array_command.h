#pragma once

// The first step on the fixture-array tool's own undo stack ("Initialise
// array tool"): its redo makes the array tool's property model turn later
// changes into steps on that stack; its undo ends the array painter, so
// undoing the tool's first step leaves the tool. Never an archive edit.

#include "commands/generic_command.h"

class ArrayCreationToolPropertyModel;
class QStateMachine;

class InitialiseFixtureArrayCommand : public GenericCommand
{
public:
    InitialiseFixtureArrayCommand(QStateMachine& stateMachine, ArrayCreationToolPropertyModel& model);

private:
    void initialise();
    void end();

    QStateMachine& m_stateMachine;
    ArrayCreationToolPropertyModel& m_model;
};
