#pragma once

// A trigger's request to run a task of the remote site, posted to the
// application object. Nothing in this program carries it out: the event and
// its task id are the interface for the component that will.

#include <QEvent>
#include <QUuid>

class RunCloudTaskEvent : public QEvent
{
public:
    explicit RunCloudTaskEvent(const QUuid& task);

    // Registered once, on first use.
    static QEvent::Type type();

    const QUuid& getTask() const { return m_task; }

private:
    QUuid m_task;
};
