#pragma once

// Posted to the mode state machine by the tool that starts or ends it: activate circle fixture array painter. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class ActivateCircleFixtureArrayPainterEvent : public VeskoStateChangeEvent<ActivateCircleFixtureArrayPainterName>
{
public:
    ActivateCircleFixtureArrayPainterEvent() = default;
};
