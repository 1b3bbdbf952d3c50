#pragma once

// What the script objects' `new` functions take from the runtime their Lua
// state runs in: the registries their objects join, the serial manager and
// the `http` namespace. The runtime context provides them and attaches itself
// to each state it runs; the objects know only this, so the context can own
// the registries that step the objects without the objects knowing the
// context.

#include "io_modules/objects/iom_clock_registry.h"
#include "script/lua_function.h"

#include <memory>

class IoMAlarm;
class IoMGpioRegistry;
class IoMHttp;
class IoMSerialManager;
class IoMStopwatch;
class IoMTimer;
struct lua_State;

class IoMObjectServices
{
public:
    // The services attached to the state; null when none.
    static IoMObjectServices* of(lua_State* state);

    // Pushes the object make(services) builds from the state's services, or
    // nil when the state has none: the `new` of the script classes.
    template <class T, class Make>
    static int pushNew(lua_State* state, Make make)
    {
        return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state, &make](Lua::CallError&) {
                                              IoMObjectServices* services = of(state);
                                              if (!services)
                                                  lua_pushnil(state);
                                              else
                                                  Lua::Stack<std::shared_ptr<T>>::push(state, make(*services));
                                              return 1;
                                          }));
    }

    virtual std::weak_ptr<IoMClockRegistry<IoMTimer>> timerRegistry() const = 0;
    virtual std::weak_ptr<IoMClockRegistry<IoMStopwatch>> stopwatchRegistry() const = 0;
    virtual std::weak_ptr<IoMClockRegistry<IoMAlarm>> alarmRegistry() const = 0;
    virtual const std::shared_ptr<IoMGpioRegistry>& gpioRegistry() const = 0;
    virtual IoMSerialManager* serialManager() const = 0;
    // The `http` namespace's requests and reply registry.
    virtual IoMHttp& http() = 0;

protected:
    IoMObjectServices() = default;
    ~IoMObjectServices() = default;
    IoMObjectServices(const IoMObjectServices&) = delete;
    IoMObjectServices& operator=(const IoMObjectServices&) = delete;

    // Makes services the ones the objects of this state use; null detaches.
    static void attachTo(lua_State* state, IoMObjectServices* services);
};
