#pragma once

// Posted to the mode state machine by the tool that starts or ends it: finish moving scenes. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class FinishMovingScenesEvent : public VeskoStateChangeEvent<FinishMovingScenesName>
{
public:
    FinishMovingScenesEvent() = default;
};
