#pragma once

// Posted to the mode state machine by the tool that starts or ends it: start moving fixtures. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class StartMovingFixturesEvent : public VeskoStateChangeEvent<StartMovingFixturesName>
{
public:
    StartMovingFixturesEvent() = default;
};
