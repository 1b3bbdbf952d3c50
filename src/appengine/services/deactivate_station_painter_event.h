#pragma once

// Posted to the mode state machine by the tool that starts or ends it: deactivate station painter. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class DeactivateStationPainterEvent : public VeskoStateChangeEvent<DeactivateStationPainterName>
{
public:
    DeactivateStationPainterEvent() = default;
};
