#pragma once

// Posted to the mode state machine by the tool that starts or ends it: deactivate fixture painter. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class DeactivateFixturePainterEvent : public VeskoStateChangeEvent<DeactivateFixturePainterName>
{
public:
    DeactivateFixturePainterEvent() = default;
};
