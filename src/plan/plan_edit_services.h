#pragma once

// What the plan's painters and editors use of the application: the undo
// framework that takes their edits, what its commands are handed, the modes
// they enter and leave and the selection they change. They are built before
// the commands' hooks, so they ask for the command services each time they
// make a command. All outlive them.

#include "appengine/services/late_services.h"

class UndoFramework;
class VeskoSelectionManager;
class VeskoStateMachine;

struct PlanEditServices
{
    UndoFramework& undo;
    CommandServicesSource commands;
    VeskoStateMachine& modes;
    VeskoSelectionManager& selection;
};

// For the composition root and the tests.
inline PlanEditServices planEditServicesOf(VeskoServices& services)
{
    return {services.undoFramework(), commandServicesOf(services), services.stateMachine(),
            services.selectionManager()};
}
