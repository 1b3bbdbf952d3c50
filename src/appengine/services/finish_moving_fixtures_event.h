#pragma once

// Posted to the mode state machine by the tool that starts or ends it: finish moving fixtures. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class FinishMovingFixturesEvent : public VeskoStateChangeEvent<FinishMovingFixturesName>
{
public:
    FinishMovingFixturesEvent() = default;
};
