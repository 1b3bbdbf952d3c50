#pragma once

// Posted to the mode state machine by the tool that starts or ends it: finish moving stations. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class FinishMovingStationsEvent : public VeskoStateChangeEvent<FinishMovingStationsName>
{
public:
    FinishMovingStationsEvent() = default;
};
