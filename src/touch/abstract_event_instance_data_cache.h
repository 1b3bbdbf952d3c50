#pragma once

// Where the schedule page's occurrence model gets the occurrences of a time
// range from: it asks for a range and is told when the range has arrived.

#include "touch/event_instance_data.h"

#include <QObject>

namespace Touch {

class AbstractEventInstanceDataCache : public QObject
{
    Q_OBJECT

public:
    enum RequestResult : int {
        Requested = 1,
        EmptyRange = 2,
        Refused = 3,
    };

    using QObject::QObject;

    virtual int requestRange(TimeSinceEpoch from, TimeSinceEpoch to) = 0;
    // The entries starting in [from, to], in start order.
    virtual EventInstanceDataContainer instancesBetween(TimeSinceEpoch from, TimeSinceEpoch to) const = 0;
    virtual void clearAll() = 0;
    virtual void removeBefore(TimeSinceEpoch time) = 0;
    virtual void removeAfter(TimeSinceEpoch time) = 0;
    virtual TimeSinceEpoch earliestStart() const = 0;

signals:
    void instanceDataReady(Touch::TimeSinceEpoch rangeStart, Touch::TimeSinceEpoch rangeEnd);
};

} // namespace Touch
