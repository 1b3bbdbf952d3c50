#pragma once

// The schedule side of a touch panel's link to its controller: requests for
// occurrences and details, and the edits the panel makes. Answers come as
// signals of commsSignals(). A real controller link and the desktop's simulated
// station implement it.

#include "touch/event_instance_data.h"
#include "touch/schedule_comms_signals.h"

#include <QDate>

namespace Touch {

struct EventInstanceChange;
struct EventSeriesChange;
struct NewEventRequest;

class ScheduleCommsInterface
{
public:
    virtual ~ScheduleCommsInterface() = default;

    ScheduleCommsSignals& commsSignals() { return m_signals; }

    virtual bool requestEventInstanceData(TimeSinceEpoch rangeStart, TimeSinceEpoch rangeEnd) = 0;
    // A null date asks for the series alone.
    virtual bool requestEventSeriesDetails(int eventId, const QDate& instanceDate) = 0;
    virtual bool requestEventInstanceDetails(int eventId, const QDate& instanceDate) = 0;
    virtual bool createEvent(const NewEventRequest& request) = 0;
    virtual bool deleteEventSeries(int eventId) = 0;
    virtual bool deleteEventInstance(int eventId, const QDate& instanceDate) = 0;
    virtual bool modifyEventSeries(const EventSeriesChange& change) = 0;
    virtual bool modifyEventInstance(const EventInstanceChange& change) = 0;

private:
    ScheduleCommsSignals m_signals;
};

} // namespace Touch
