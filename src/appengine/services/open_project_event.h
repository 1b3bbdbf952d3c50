#pragma once

// Posted to the mode state machine once a project has been activated. No data.

#include "appengine/services/vesko_state_change_event.h"

class OpenProjectEvent : public VeskoStateChangeEvent<OpenProjectName>
{
public:
    OpenProjectEvent() = default;
};
