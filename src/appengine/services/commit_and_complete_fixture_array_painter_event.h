#pragma once

// Posted to the mode state machine by the tool that starts or ends it: commit and complete fixture array painter. No
// data.

#include "appengine/services/vesko_state_change_event.h"

class CommitAndCompleteFixtureArrayPainterEvent : public VeskoStateChangeEvent<CommitAndCompleteFixtureArrayPainterName>
{
public:
    CommitAndCompleteFixtureArrayPainterEvent() = default;
};
