#pragma once

// What one run of the IO-module runtime owns for the script objects: the IO
// registry, the serial manager, the timer, stopwatch and alarm registries and
// the status publisher, and the refresh that drives them once per engine
// tick. The runtime builds it on its own thread and attaches it to each Lua
// state it runs; the objects' `new` functions find it there, as their
// IoMObjectServices, and return nil in a state without one. The engine time
// and the local clock come in from the caller, so the refresh is the same
// under test as in the runtime.

#include "io_modules/objects/iom_object_services.h"
#include "pellin_core/date_time.h"

#include <cstdint>
#include <functional>
#include <memory>

class IoMAlarmRegistry;
class IoMGpioRegistry;
class IoMHttp;
class IoMSerialManager;
class IoMStatusPublisher;
class IoMStopwatchRegistry;
class IoMTimerRegistry;
class QObject;
struct lua_State;

class IoMRuntimeContext final : public IoMObjectServices
{
public:
    using LocalClock = std::function<DateTime()>;

    // Status events go to statusReceiver (the application object in the
    // runtime; none when null). The local clock defaults to the computer's.
    explicit IoMRuntimeContext(QObject* statusReceiver, LocalClock localClock = {});
    ~IoMRuntimeContext();
    IoMRuntimeContext(const IoMRuntimeContext&) = delete;
    IoMRuntimeContext& operator=(const IoMRuntimeContext&) = delete;

    // Makes the context the one the objects of this state use. The state
    // must be closed (or detached) before the context is destroyed.
    void attach(lua_State* state);
    static void detach(lua_State* state);
    // The context attached to the state; null when none.
    static IoMRuntimeContext* of(lua_State* state);

    // One refresh at the engine time (units of 10 ms): statuses published,
    // the IO registry's update, pending serial writes discarded, alarms
    // checked against the local clock, stopwatches and timers advanced.
    void refresh(std::int64_t engineTime);
    std::int64_t getEngineTime() const { return m_engineTime; }

    IoMStatusPublisher& statusPublisher() { return *m_statusPublisher; }
    const std::shared_ptr<IoMGpioRegistry>& gpioRegistry() const override { return m_gpio; }
    IoMSerialManager* serialManager() const override { return m_serial.get(); }
    const std::shared_ptr<IoMTimerRegistry>& timers() const { return m_timers; }
    const std::shared_ptr<IoMStopwatchRegistry>& stopwatches() const { return m_stopwatches; }
    const std::shared_ptr<IoMAlarmRegistry>& alarms() const { return m_alarms; }
    IoMHttp& http() override { return *m_http; }

    std::weak_ptr<IoMClockRegistry<IoMTimer>> timerRegistry() const override;
    std::weak_ptr<IoMClockRegistry<IoMStopwatch>> stopwatchRegistry() const override;
    std::weak_ptr<IoMClockRegistry<IoMAlarm>> alarmRegistry() const override;

private:
    // Destroyed in the reverse order: the publisher last.
    std::unique_ptr<IoMStatusPublisher> m_statusPublisher;
    std::shared_ptr<IoMAlarmRegistry> m_alarms;
    std::shared_ptr<IoMGpioRegistry> m_gpio;
    std::unique_ptr<IoMSerialManager> m_serial;
    std::shared_ptr<IoMStopwatchRegistry> m_stopwatches;
    std::shared_ptr<IoMTimerRegistry> m_timers;
    std::unique_ptr<IoMHttp> m_http;
    LocalClock m_localClock;
    std::int64_t m_engineTime = 0;
};
