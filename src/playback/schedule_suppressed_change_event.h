#pragma once

// Tells the GUI thread that the schedule was suppressed or resumed.

#include <QEvent>

namespace PlaybackAPI {

class ScheduleSuppressedChangeEvent : public QEvent
{
public:
    explicit ScheduleSuppressedChangeEvent(bool suppressed);

    // Registered once, on first use.
    static QEvent::Type type();

    bool isSuppressed() const { return m_suppressed; }

private:
    bool m_suppressed;
};

} // namespace PlaybackAPI
