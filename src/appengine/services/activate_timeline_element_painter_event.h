#pragma once

// Posted to the mode state machine by the tool that starts or ends it: activate timeline element painter. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class ActivateTimelineElementPainterEvent : public VeskoStateChangeEvent<ActivateTimelineElementPainterName>
{
public:
    ActivateTimelineElementPainterEvent() = default;
};
