#pragma once

// Posted to the mode state machine by the tool that starts or ends it: activate scene editor. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class ActivateSceneEditorEvent : public VeskoStateChangeEvent<ActivateSceneEditorName>
{
public:
    ActivateSceneEditorEvent() = default;
};
