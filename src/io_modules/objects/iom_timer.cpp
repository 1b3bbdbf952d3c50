/*
 * Moves a timer through three states. start() makes it Started and adds it to the registry, the
 * next refresh makes it Running and fixes the cycle start, and later refreshes compare the elapsed
 * time with the interval and fire. stop(), a negative interval and destruction take it out of the
 * registry again. Internal times are in units of 10 ms and are converted only in the interval and
 * remaining-time accessors.
 */
#include "io_modules/objects/iom_timer.h"

#include "io_modules/objects/iom_clock_registry.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_object_services.h"
#include "script/lua_class.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

// The weak reference keeps a timer that a script still holds from prolonging the registry's life.
// A new timer is inactive and joins the registry only in start().
IoMTimer::IoMTimer(lua_State*, std::weak_ptr<IoMClockRegistry<IoMTimer>> registry)
    : m_registry(std::move(registry))
{
}

IoMTimer::~IoMTimer()
{
    leaveRegistry();
}

// May run for a timer that never joined or has already left, for example on stop() followed by
// destruction. It passes the raw pointer because shared_from_this() cannot be used in the
// destructor.
void IoMTimer::leaveRegistry()
{
    if (const auto registry = m_registry.lock())
        registry->remove(this);
}

// Calling this on a running timer restarts it: the state falls back to Started and the next
// refresh begins a new cycle.
void IoMTimer::start()
{
    // Only setInterval() with a negative value leads here. The initial interval of 0 is accepted
    // and fires at each refresh after the first.
    if (m_interval < 0) {
        IoMLuaUtils::logObjectFailure(
            QCoreApplication::translate("QObject", "Attempt to start an IO module timer with a negative interval.\n"));
        return;
    }
    m_state = Started;
    if (const auto registry = m_registry.lock())
        registry->add(this);
}

void IoMTimer::stop()
{
    m_state = Inactive;
    leaveRegistry();
}

std::int32_t IoMTimer::getInterval() const
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(m_interval * 10, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

void IoMTimer::setInterval(std::int32_t milliseconds)
{
    if (milliseconds >= 0) {
        // Rounds down to whole units: 25 ms is stored as 2 and read back as 20, and 9 ms becomes
        // 0.
        m_interval = milliseconds / 10;
        if (m_state != Inactive)
            start();
        return;
    }
    // This mark makes start() refuse until an interval of zero or more is set.
    m_interval = -1;
    IoMLuaUtils::logObjectFailure(QCoreApplication::translate(
        "QObject",
        "Negative interval set for an IO module timer. Timer deactivated. Negative interval timers cannot be activated.\n"));
    stop();
}

std::int32_t IoMTimer::getRemainingTime() const
{
    switch (m_state) {
    case Inactive:
        return -1;
    case Started:
        return getInterval();
    case Running:
        break;
    }
    // Measured at the last refresh, so the result stands still between refreshes. With an interval
    // of 50, a cycle start of 100 and a last refresh at 120, it is 300 ms.
    const std::int64_t elapsed = m_lastRefresh - m_cycleStart;
    if (elapsed >= m_interval)
        return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>((m_interval - elapsed) * 10, std::numeric_limits<std::int32_t>::max()));
}

void IoMTimer::refresh(std::int64_t now)
{
    m_lastRefresh = now;
    if (m_state == Started) {
        m_cycleStart = now;
        m_state = Running;
        return;
    }
    if (m_state != Running)
        return;
    const std::int64_t elapsed = now - m_cycleStart;
    if (elapsed < 0)
        m_cycleStart = now; // engine time went back: a new cycle, no expiry
    else if (elapsed >= m_interval)
        fire(now);
}

void IoMTimer::fire(std::int64_t now)
{
    // Stopping before the call lets the handler see an inactive timer and start it again without
    // that being undone afterwards.
    if (m_singleShot)
        stop();
    // Keeps the timer alive through the call even if the handler drops the script's last reference
    // to it.
    const std::shared_ptr<IoMTimer> self = shared_from_this();
    IoMLuaUtils::callHandler(Lua::Ref(m_timeoutHandler), QStringLiteral("Timer timeout handler"), self);
    // The state is read again because the handler may have changed it; a stopped timer matches
    // neither branch. With an interval of 10, a cycle start of 100 and now at 127, the new start
    // is 120, and the missed expiry gets no call of its own.
    if (m_state == Running) {
        // The next cycle keeps the phase; an interval of 0 restarts at now.
        m_cycleStart = m_interval > 0 ? now - (now - m_cycleStart) % m_interval : now;
    } else if (m_state == Started) {
        // The handler restarted the timer, so its cycle begins at this refresh instead of waiting
        // for the next.
        m_cycleStart = now;
        m_state = Running;
    }
}

int IoMTimer::luaNew(lua_State* state)
{
    return IoMObjectServices::pushNew<IoMTimer>(state, [state](IoMObjectServices& services) {
        return std::make_shared<IoMTimer>(state, services.timerRegistry());
    });
}

void IoMTimer::registerClass(const Lua::Namespace& apiNamespace)
{
    apiNamespace.beginClass<IoMTimer>("Timer")
        .addStaticFunction("new", &IoMTimer::luaNew)
        .addProperty("timeout_handler", &IoMTimer::getTimeoutHandler, &IoMTimer::setTimeoutHandler)
        .addProperty("interval", &IoMTimer::getInterval, &IoMTimer::setInterval)
        .addProperty("remaining_time", &IoMTimer::getRemainingTime)
        .addProperty("active", &IoMTimer::isActive)
        .addProperty("single_shot", &IoMTimer::isSingleShot, &IoMTimer::setSingleShot)
        .addFunction("start", &IoMTimer::start)
        .addFunction("stop", &IoMTimer::stop);
}
