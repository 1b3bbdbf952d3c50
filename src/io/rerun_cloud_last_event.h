#pragma once

// A trigger's request to re-run the remote site's last event, posted to the
// application object. Nothing in this program carries it out: the event is
// the interface for the component that will.

#include <QEvent>

class RerunCloudLastEvent : public QEvent
{
public:
    RerunCloudLastEvent();

    // Registered once, on first use.
    static QEvent::Type type();
};
