#pragma once

// Posted to the mode state machine by the tool that starts or ends it: complete array painting. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class CompleteArrayPaintingEvent : public VeskoStateChangeEvent<CompleteArrayPaintingName>
{
public:
    CompleteArrayPaintingEvent() = default;
};
