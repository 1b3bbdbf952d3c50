#pragma once

// Posted to the mode state machine by the tool that starts or ends it: deactivate fixture order editor. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class DeactivateFixtureOrderEditorEvent : public VeskoStateChangeEvent<DeactivateFixtureOrderEditorName>
{
public:
    DeactivateFixtureOrderEditorEvent() = default;
};
