#pragma once

// Posted to the mode state machine when a space has been painted; the space painter waits for the next. No data.

#include "appengine/services/vesko_state_change_event.h"

class ResetSpacePainterEvent : public VeskoStateChangeEvent<ResetSpacePainterName>
{
public:
    ResetSpacePainterEvent() = default;
};
