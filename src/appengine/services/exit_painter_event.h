#pragma once

// Posted to the mode state machine to leave the active painter for "Select". No data.

#include "appengine/services/vesko_state_change_event.h"

class ExitPainterEvent : public VeskoStateChangeEvent<ExitPainterName>
{
public:
    ExitPainterEvent() = default;
};
