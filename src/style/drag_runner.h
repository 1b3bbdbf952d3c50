#pragma once

// Drags that start in the application, all run through one place. QDrag::exec
// runs an event loop of its own until the drop and, on a platform without a
// pointer (offscreen), ends at once with nothing dropped; tests put a runner
// of their own in place that delivers the drop they need. How long a drag
// lasted decides whether it was really a click, so it is timed on a monotonic
// clock, which setting the system time never moves.

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <functional>

class QDrag;
class QMimeData;
class QObject;

class DragRunner
{
public:
    // Runs the drag until it ends; the action the drop target took
    // (Qt::IgnoreAction when nothing was dropped).
    using Exec = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions actions)>;
    // Microseconds from an arbitrary fixed point; never goes back.
    using Clock = std::function<std::int64_t()>;

    // A drag that ends sooner counts as a click.
    static constexpr std::int64_t ClickMicroseconds = 500000;

    struct Result
    {
        Qt::DropAction action = Qt::IgnoreAction;
        std::int64_t microseconds = 0;
        bool lastedLong() const { return microseconds >= ClickMicroseconds; }
    };

    // Puts the exec function and the clock in place for its lifetime, then
    // restores those it found. An empty function keeps the one in place.
    class Scope
    {
    public:
        explicit Scope(Exec exec, Clock clock = {});
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Exec m_previousExec;
        Clock m_previousClock;
    };

    // Runs a drag of the data from the source. The drag takes the data and
    // deletes it when it ends; a null source or data starts no drag.
    static Result run(QMimeData* data, Qt::DropActions actions, QObject* source);

    // Each returns the function it replaces; an empty one restores
    // QDrag::exec or the QElapsedTimer clock.
    static Exec setExec(Exec exec);
    static Clock setClock(Clock clock);
    static std::int64_t now();

    // The production clock: QElapsedTimer's monotonic reference.
    static std::int64_t monotonicMicroseconds();
};

// Runs the drag (see DragRunner::run); true when it lasted 500 ms or more,
// false for a click-length drag or no drag at all.
bool execDrag(QMimeData* data, Qt::DropActions actions, QObject* source);
