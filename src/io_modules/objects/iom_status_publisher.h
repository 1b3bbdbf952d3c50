#pragma once

// Collects the status values that IO-module instances set and publishes the
// changes once per runtime refresh as one IoMStatusChangedEvent. A value set
// back to what was last published is no change. setStatus and publish run on
// the runtime thread; snapshot may be called from any thread.

#include "io_modules/objects/iom_status_changed_event.h"

#include <QPointer>

#include <mutex>

class QObject;

class IoMStatusPublisher
{
public:
    // Events go to receiver; none are posted while it is null.
    explicit IoMStatusPublisher(QObject* receiver);

    void setStatus(std::uint32_t instanceId, const QString& key, const QString& value);
    // Posts the pending changes, if any, and makes them the published values.
    void publish();
    // The published values with the pending changes on top.
    IoMStatusValues snapshot() const;

private:
    mutable std::mutex m_mutex;
    IoMStatusValues m_published;
    IoMStatusValues m_pending;
    QPointer<QObject> m_receiver;
};
