#pragma once

// Keeps mouse-wheel scrolling on the list it started in: once a wheel event
// scrolled a view that scrolls one way only, later wheel events go to that
// view even when the scrolling brings another widget under the resting
// pointer, until the mouse moves, a key is pressed or released, or focus
// moves. Trackpad gestures (events with a scroll phase) never latch.

#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;

class WheelLatch
{
public:
    using Deliver = std::function<bool(QObject* receiver, QEvent* event)>;

    // Delivers the event through `deliver` (the application's own notify),
    // to the latched target instead of the receiver where one holds.
    bool notify(QObject* receiver, QEvent* event, const Deliver& deliver);

    QObject* target() const { return m_target; }
    void release() { m_target = nullptr; }

private:
    QPointer<QObject> m_target;
    int m_depth = 0;
};
