#pragma once

// The details of a whole event as the controller sends them: its id (-1 when
// invalid), its extent and how it repeats.

#include "scheduling/event/extent.h"
#include "touch/event_series_part.h"

#include <QMetaType>

namespace Touch {

struct EventSeriesDetails
{
    int eventId = -1;
    Scheduling::Extent extent;
    EventSeriesPart series;
};

} // namespace Touch

Q_DECLARE_METATYPE(Touch::EventSeriesDetails)
