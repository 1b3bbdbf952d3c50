#pragma once

// Whether a press continues a series of clicks (a double or triple click):
// the same button, within 3 pixels (|dx| + |dy|) of the series' first press
// and within the platform's double-click interval of the previous press.

#include <QPointF>

#include <cstdint>
#include <functional>

class QMouseEvent;

namespace Scheduling::Mouse {

class ClickCounter
{
public:
    // Microseconds of the system clock; tests pass their own.
    using Clock = std::function<std::int64_t()>;

    ClickCounter();
    explicit ClickCounter(Clock clock);

    // Counts the press; the count is then `clickCount`.
    void press(const QMouseEvent& event);
    void press(QPointF globalPosition, int button);
    int clickCount() const { return m_clickCount; }

    static std::int64_t systemMicroseconds();

private:
    QPointF m_lastPosition;
    int m_lastButton = 0;
    int m_clickCount = 0;
    std::int64_t m_lastTime = 0;
    Clock m_clock;
};

} // namespace Scheduling::Mouse
