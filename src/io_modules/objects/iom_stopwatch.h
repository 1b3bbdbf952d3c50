#pragma once

// `Stopwatch` of IO-module scripts: adds up running engine time (units of
// 10 ms; scripts see milliseconds), advanced by the runtime's refresh. When
// engine time goes back the total drops by the difference.

#include <cstdint>
#include <memory>

struct lua_State;

template <class T>
class IoMClockRegistry;

namespace Lua {
class Namespace;
}

class IoMStopwatch : public std::enable_shared_from_this<IoMStopwatch>
{
public:
    enum State : std::uint8_t { Stopped, Started, Running };

    explicit IoMStopwatch(std::weak_ptr<IoMClockRegistry<IoMStopwatch>> registry);
    ~IoMStopwatch();
    IoMStopwatch(const IoMStopwatch&) = delete;
    IoMStopwatch& operator=(const IoMStopwatch&) = delete;

    static void registerClass(const Lua::Namespace& apiNamespace);
    static int luaNew(lua_State* state);

    void start();
    void stop();
    void reset();
    std::int32_t getElapsed() const;
    bool isActive() const { return m_state != Stopped; }

    void refresh(std::int64_t now);

private:
    State m_state = Stopped;
    std::int64_t m_lastRefresh = 0;
    std::int64_t m_total = 0;
    std::weak_ptr<IoMClockRegistry<IoMStopwatch>> m_registry;
};
