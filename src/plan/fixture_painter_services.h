#pragma once

// What the fixture painter and its placement policies use of the
// application: the undo framework that takes the placing commands and the
// services those commands are built with (the patch a moved address comes
// from among them), the modes a placement enters and leaves, the selection a
// drag takes its fixtures from and a new placement clears, and the context a
// placement switches to. All outlive the painter. The plan a policy previews
// on, its space transforms and its hovered object come from its
// `PlanCanvas`.

#include "commands/command_services.h"

class UndoFramework;
class VeskoContextManager;
class VeskoSelectionManager;
class VeskoStateMachine;

struct FixturePainterServices
{
    UndoFramework& undo;
    CommandServices commands;
    // Where a policy posts the events that enter and leave its mode; the
    // painter ends the running policy when the "FixturePainter" mode exits.
    VeskoStateMachine& modes;
    VeskoSelectionManager& selection;
    VeskoContextManager& contexts;
};
