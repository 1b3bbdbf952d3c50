#pragma once

// Posted to the mode state machine when the open project is released; the machine returns to "ProjectClosed". No data.

#include "appengine/services/vesko_state_change_event.h"

class CloseProjectEvent : public VeskoStateChangeEvent<CloseProjectName>
{
public:
    CloseProjectEvent() = default;
};
