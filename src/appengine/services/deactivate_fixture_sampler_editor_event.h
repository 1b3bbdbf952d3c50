#pragma once

// Posted to the mode state machine by the tool that starts or ends it: deactivate fixture sampler editor. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class DeactivateFixtureSamplerEditorEvent : public VeskoStateChangeEvent<DeactivateFixtureSamplerEditorName>
{
public:
    DeactivateFixtureSamplerEditorEvent() = default;
};
