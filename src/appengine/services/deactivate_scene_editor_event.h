#pragma once

// Posted to the mode state machine by the tool that starts or ends it: deactivate scene editor. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class DeactivateSceneEditorEvent : public VeskoStateChangeEvent<DeactivateSceneEditorName>
{
public:
    DeactivateSceneEditorEvent() = default;
};
