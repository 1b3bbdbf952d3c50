#pragma once

// `Timer` of IO-module scripts: calls its timeout handler every interval, or
// once, in engine time (units of 10 ms; scripts see milliseconds). It has no
// clock of its own: the runtime's refresh advances it. A timer started
// between refreshes takes the next refresh's time as its cycle start, and a
// repeating timer keeps its phase however late the refreshes come.

#include "script/lua_ref.h"

#include <cstdint>
#include <limits>
#include <memory>

struct lua_State;

template <class T>
class IoMClockRegistry;

namespace Lua {
class Namespace;
}

class IoMTimer : public std::enable_shared_from_this<IoMTimer>
{
public:
    enum State : std::uint8_t { Inactive, Started, Running };

    IoMTimer(lua_State* state, std::weak_ptr<IoMClockRegistry<IoMTimer>> registry);
    ~IoMTimer();
    IoMTimer(const IoMTimer&) = delete;
    IoMTimer& operator=(const IoMTimer&) = delete;

    static void registerClass(const Lua::Namespace& apiNamespace);
    // `Timer.new()`: nil in a state without a runtime context.
    static int luaNew(lua_State* state);

    void start();
    void stop();
    std::int32_t getInterval() const;
    void setInterval(std::int32_t milliseconds);
    std::int32_t getRemainingTime() const;
    bool isActive() const { return m_state != Inactive; }
    bool isSingleShot() const { return m_singleShot; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    Lua::Ref getTimeoutHandler() const { return m_timeoutHandler; }
    void setTimeoutHandler(Lua::Ref handler) { m_timeoutHandler = std::move(handler); }

    // The refresh step at engine time now.
    void refresh(std::int64_t now);

private:
    void fire(std::int64_t now);
    void leaveRegistry();

    State m_state = Inactive;
    bool m_singleShot = false;
    std::int64_t m_cycleStart = 0;
    std::int64_t m_interval = 0;
    std::int64_t m_lastRefresh = std::numeric_limits<std::int64_t>::max();
    Lua::Ref m_timeoutHandler;
    std::weak_ptr<IoMClockRegistry<IoMTimer>> m_registry;
};
