#pragma once

// Posted to the mode state machine by the tool that starts or ends it: deactivate scene painter. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class DeactivateScenePainterEvent : public VeskoStateChangeEvent<DeactivateScenePainterName>
{
public:
    DeactivateScenePainterEvent() = default;
};
