/*
 * Measures time as a three-state machine driven by refresh. start only marks the watch Started and
 * adds it to the registry; the first refresh after that records a base time, and later ones add
 * the time since the previous refresh. Time between the last refresh and stop is not counted.
 */
#include "io_modules/objects/iom_stopwatch.h"

#include "io_modules/objects/iom_clock_registry.h"
#include "io_modules/objects/iom_object_services.h"
#include "script/lua_class.h"

#include <algorithm>
#include <limits>

IoMStopwatch::IoMStopwatch(std::weak_ptr<IoMClockRegistry<IoMStopwatch>> registry)
    : m_registry(std::move(registry))
{
}

IoMStopwatch::~IoMStopwatch()
{
    // Takes the raw pointer that start gave to the registry out again before the object is gone.
    stop();
}

void IoMStopwatch::start()
{
    if (m_state != Stopped)
        return;
    m_state = Started;
    if (const auto registry = m_registry.lock())
        registry->add(this);
}

void IoMStopwatch::stop()
{
    m_state = Stopped;
    if (const auto registry = m_registry.lock())
        registry->remove(this);
}

void IoMStopwatch::reset()
{
    m_total = 0;
    // Going back to Started makes the next refresh set a new base instead of adding the interval
    // that spans the reset.
    if (m_state != Stopped)
        m_state = Started;
}

std::int32_t IoMStopwatch::getElapsed() const
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(m_total * 10, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

void IoMStopwatch::refresh(std::int64_t now)
{
    // Started, then refreshed at 100 and 130, the total is 30, which getElapsed reports as 300.
    if (m_state == Running)
        m_total += now - m_lastRefresh;
    else if (m_state == Started)
        m_state = Running;
    m_lastRefresh = now;
}

int IoMStopwatch::luaNew(lua_State* state)
{
    return IoMObjectServices::pushNew<IoMStopwatch>(state, [](IoMObjectServices& services) {
        return std::make_shared<IoMStopwatch>(services.stopwatchRegistry());
    });
}

void IoMStopwatch::registerClass(const Lua::Namespace& apiNamespace)
{
    apiNamespace.beginClass<IoMStopwatch>("Stopwatch")
        .addStaticFunction("new", &IoMStopwatch::luaNew)
        .addProperty("elapsed", &IoMStopwatch::getElapsed)
        .addProperty("active", &IoMStopwatch::isActive)
        .addFunction("start", &IoMStopwatch::start)
        .addFunction("stop", &IoMStopwatch::stop)
        .addFunction("reset", &IoMStopwatch::reset);
}
