#pragma once

// Posted to the mode state machine by the tool that starts or ends it: start moving stations. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class StartMovingStationsEvent : public VeskoStateChangeEvent<StartMovingStationsName>
{
public:
    StartMovingStationsEvent() = default;
};
