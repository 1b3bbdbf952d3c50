#pragma once

// Posted to the mode state machine to leave the innermost mode (Escape in the main window). No data.

#include "appengine/services/vesko_state_change_event.h"

class ExitCurrentModeEvent : public VeskoStateChangeEvent<ExitCurrentModeName>
{
public:
    ExitCurrentModeEvent() = default;
};
