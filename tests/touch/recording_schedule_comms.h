/*
 * Appends a line of text for each schedule request and emits the answers to the reading requests
 * from inside the call, before it returns. The create, delete and modify requests are recorded,
 * return false and emit nothing. The answers are looked up at the moment of the request, so a test
 * fills the fields before the code under test asks.
 */
#pragma once

// A schedule comms interface that records every request as text and answers
// the ones a controller answers at once: occurrences from a list the test
// sets, series and instance details from maps the test fills.

#include "touch/event_instance_change.h"
#include "touch/event_series_change.h"
#include "touch/new_event_request.h"
#include "touch/schedule_comms_interface.h"

#include <QStringList>

#include <map>
#include <utility>

namespace TouchTest {

class RecordingScheduleComms : public Touch::ScheduleCommsInterface
{
public:
    bool requestEventInstanceData(Touch::TimeSinceEpoch from, Touch::TimeSinceEpoch to) override
    {
        // The range is recorded but does not filter the answer: the whole of instances is sent,
        // whatever from and to are.
        sent << QStringLiteral("instances %1 %2").arg(from).arg(to);
        if (!answer)
            return accept;
        // The data goes out before the finished signal, so a listener has the list when it is told
        // that no more comes. The return value is independent of this: with accept false and
        // answer true the signals are still emitted.
        emit commsSignals().eventInstanceDataReceived(instances);
        emit commsSignals().finishedReceivingEventData();
        return accept;
    }
    bool requestEventSeriesDetails(int eventId, const QDate& date) override
    {
        sent << QStringLiteral("series %1 %2").arg(eventId).arg(date.toString(Qt::ISODate));
        // An unknown id emits nothing and the call still returns true, which lets a test play a
        // request that stays unanswered.
        if (series.count(eventId))
            emit commsSignals().eventSeriesDetailsReceived(series.at(eventId));
        // An invalid date asks for the series alone; it is recorded as empty text after the id.
        if (date.isValid() && instanceDetails.count({eventId, date}))
            emit commsSignals().eventInstanceDetailsReceived(instanceDetails.at({eventId, date}));
        return true;
    }
    bool requestEventInstanceDetails(int eventId, const QDate& date) override
    {
        sent << QStringLiteral("instance %1 %2").arg(eventId).arg(date.toString(Qt::ISODate));
        // Unlike a series request, an unknown pair of id and date is answered, with the
        // invalid-event signal.
        if (instanceDetails.count({eventId, date}))
            emit commsSignals().eventInstanceDetailsReceived(instanceDetails.at({eventId, date}));
        else
            emit commsSignals().invalidEventRequested();
        return true;
    }
    bool createEvent(const Touch::NewEventRequest& request) override
    {
        sent << QStringLiteral("create %1").arg(request.extent.getStartDate().toString(Qt::ISODate));
        return false;
    }
    bool deleteEventSeries(int eventId) override
    {
        sent << QStringLiteral("delete series %1").arg(eventId);
        return false;
    }
    bool deleteEventInstance(int eventId, const QDate& date) override
    {
        sent << QStringLiteral("delete instance %1 %2").arg(eventId).arg(date.toString(Qt::ISODate));
        return false;
    }
    bool modifyEventSeries(const Touch::EventSeriesChange& change) override
    {
        // The mask tells which parts the caller marked as changed; the new values themselves are
        // not recorded.
        sent << QStringLiteral("modify series %1 mask %2").arg(change.eventId).arg(change.changeMask);
        return false;
    }
    bool modifyEventInstance(const Touch::EventInstanceChange& change) override
    {
        sent << QStringLiteral("modify instance %1 %2 mask %3")
                    .arg(change.eventId)
                    .arg(change.instanceDate.toString(Qt::ISODate))
                    .arg(change.changeMask);
        return false;
    }

    QStringList sent;
    bool answer = true;
    bool accept = true;
    Touch::EventInstanceDataContainer instances;
    std::map<int, Touch::EventSeriesDetails> series;
    std::map<std::pair<int, QDate>, Touch::EventInstanceDetails> instanceDetails;
};

} // namespace TouchTest
