#pragma once

// The runtime's notifications that carry no answer: initialise or clean up
// every module and instance, follow the network or the clock, apply the
// archive edits queued so far. The flag matters for the network kinds only.

#include <QEvent>

#include <cstdint>

enum IoMEventKind : std::int32_t {
    InitialiseAll = 0,
    CleanupAll = 1,
    NetworkUp = 2,
    NetworkDown = 3,
    TimeChanged = 4,
    ApplyObjectChanges = 5,
};

class IoMEvent : public QEvent
{
public:
    explicit IoMEvent(IoMEventKind kind, bool flag = false)
        : QEvent(type())
        , m_kind(kind)
        , m_flag(flag)
    {
    }

    // Registered once, on first use.
    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }

    IoMEventKind getKind() const { return m_kind; }
    bool getFlag() const { return m_flag; }

private:
    IoMEventKind m_kind;
    bool m_flag;
};
