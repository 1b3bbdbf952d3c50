#pragma once

// Posted to the mode state machine by the tool that starts or ends it: activate fixture painter. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class ActivateFixturePainterEvent : public VeskoStateChangeEvent<ActivateFixturePainterName>
{
public:
    ActivateFixturePainterEvent() = default;
};
