#pragma once

// Posted to the mode state machine by the tool that starts or ends it: activate space editor. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class ActivateSpaceEditorEvent : public VeskoStateChangeEvent<ActivateSpaceEditorName>
{
public:
    ActivateSpaceEditorEvent() = default;
};
