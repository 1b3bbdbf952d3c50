/*
 * Turns presses into a running click count. The event overload passes its position and button to
 * the other one, which reads the clock once and either continues the series or starts a new one at
 * this press. Position and button are remembered only when a new series starts there, the time at
 * every press.
 */
#include "scheduling/views/click_counter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <chrono>
#include <cmath>

namespace Scheduling::Mouse {

ClickCounter::ClickCounter() : m_clock(&ClickCounter::systemMicroseconds) {}

ClickCounter::ClickCounter(Clock clock) : m_clock(clock ? std::move(clock) : Clock(&ClickCounter::systemMicroseconds)) {}

std::int64_t ClickCounter::systemMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void ClickCounter::press(const QMouseEvent& event)
{
    press(event.globalPosition(), static_cast<int>(event.button()));
}

void ClickCounter::press(QPointF globalPosition, int button)
{
    const std::int64_t now = m_clock();
    const QPointF d = globalPosition - m_lastPosition;
    // Distance is taken from the series' anchor, so small drifts add up: after x 0 and 2, a press
    // at 4 starts a new series.
    if (m_clickCount > 0 && button == m_lastButton && std::abs(d.x()) + std::abs(d.y()) < 3.0) {
        const std::int64_t elapsedMs = (now - m_lastTime) / 1000;
        // The application's interval is the style hints' (QApplication reads them too).
        if (elapsedMs > QGuiApplication::styleHints()->mouseDoubleClickInterval())
            m_clickCount = 1; // the series starts again where it began
        else
            ++m_clickCount;
        m_lastTime = now;
        return;
    }
    m_lastButton = button;
    m_lastPosition = globalPosition;
    m_clickCount = 1;
    m_lastTime = now;
}

} // namespace Scheduling::Mouse
