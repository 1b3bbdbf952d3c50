#pragma once

// Posted to the mode state machine by the tool that starts or ends it: activate rectangle space painter. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class ActivateRectangleSpacePainterEvent : public VeskoStateChangeEvent<ActivateRectangleSpacePainterName>
{
public:
    ActivateRectangleSpacePainterEvent() = default;
};
