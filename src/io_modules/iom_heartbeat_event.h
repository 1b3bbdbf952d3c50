#pragma once

// A request that only waits: fulfilled when handled, so its poster resumes
// after everything posted before it has been handled (same priority, posting
// order). Discarded unhandled, its broken promise releases the poster too.

#include <QEvent>

#include <future>

class IoMHeartbeatEvent : public QEvent
{
public:
    IoMHeartbeatEvent()
        : QEvent(type())
    {
    }

    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }

    std::promise<void>& getPromise() { return m_promise; }

private:
    std::promise<void> m_promise;
};
