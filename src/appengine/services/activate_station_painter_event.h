#pragma once

// Posted to the mode state machine by the tool that starts or ends it: activate station painter. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class ActivateStationPainterEvent : public VeskoStateChangeEvent<ActivateStationPainterName>
{
public:
    ActivateStationPainterEvent() = default;
};
