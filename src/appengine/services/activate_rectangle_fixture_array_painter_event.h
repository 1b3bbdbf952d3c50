#pragma once

// Posted to the mode state machine by the tool that starts or ends it: activate rectangle fixture array painter. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class ActivateRectangleFixtureArrayPainterEvent : public VeskoStateChangeEvent<ActivateRectangleFixtureArrayPainterName>
{
public:
    ActivateRectangleFixtureArrayPainterEvent() = default;
};
