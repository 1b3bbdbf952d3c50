#pragma once

// Posted to the mode state machine by the tool that starts or ends it: activate scene painter. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class ActivateScenePainterEvent : public VeskoStateChangeEvent<ActivateScenePainterName>
{
public:
    ActivateScenePainterEvent() = default;
};
