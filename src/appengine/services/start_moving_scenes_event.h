#pragma once

// Posted to the mode state machine by the tool that starts or ends it: start moving scenes. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class StartMovingScenesEvent : public VeskoStateChangeEvent<StartMovingScenesName>
{
public:
    StartMovingScenesEvent() = default;
};
