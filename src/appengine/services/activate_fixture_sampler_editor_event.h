#pragma once

// Posted to the mode state machine by the tool that starts or ends it: activate fixture sampler editor. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class ActivateFixtureSamplerEditorEvent : public VeskoStateChangeEvent<ActivateFixtureSamplerEditorName>
{
public:
    ActivateFixtureSamplerEditorEvent() = default;
};
