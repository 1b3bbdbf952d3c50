#pragma once

// The controller's answers to a touch panel's schedule requests, as signals.

#include "touch/event_instance_data.h"
// moc cannot read the C++20 library headers the scheduling headers bring in.
#ifndef Q_MOC_RUN
#include "touch/event_instance_details.h"
#include "touch/event_series_details.h"
#endif

#include <QObject>

namespace Touch {

struct EventInstanceDetails;
struct EventSeriesDetails;

class ScheduleCommsSignals : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void eventInstanceDataReceived(const Touch::EventInstanceDataContainer& instances);
    void finishedReceivingEventData();
    void eventSeriesDetailsReceived(const Touch::EventSeriesDetails& details);
    void eventInstanceDetailsReceived(const Touch::EventInstanceDetails& details);
    // The controller does not know the event or occurrence asked for.
    void invalidEventRequested();
};

} // namespace Touch
