#pragma once

// Posted to the mode state machine by the tool that starts or ends it: activate freeform space painter. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class ActivateFreeformSpacePainterEvent : public VeskoStateChangeEvent<ActivateFreeformSpacePainterName>
{
public:
    ActivateFreeformSpacePainterEvent() = default;
};
