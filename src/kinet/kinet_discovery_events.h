#pragma once

// The events the discovery worker posts to the table on the GUI thread: one
// record found, and one interface finished.

#include "kinet/kinet_discovery_record.h"

#include <QEvent>

class KinetDiscoveryEvent : public QEvent
{
public:
    explicit KinetDiscoveryEvent(const KinetDiscoveryRecord& record) : QEvent(type()), m_record(record) {}

    static QEvent::Type type();
    const KinetDiscoveryRecord& record() const { return m_record; }

private:
    KinetDiscoveryRecord m_record;
};

class KinetDiscoveryStepComplete : public QEvent
{
public:
    KinetDiscoveryStepComplete() : QEvent(type()) {}

    static QEvent::Type type();
};
