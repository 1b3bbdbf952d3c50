#include "io_modules/objects/iom_runtime_context.h"

#include "io_modules/objects/iom_alarm_registry.h"
#include "io_modules/objects/iom_gpio_registry.h"
#include "io_modules/objects/iom_http.h"
#include "io_modules/objects/iom_serial_manager.h"
#include "io_modules/objects/iom_status_publisher.h"
#include "io_modules/objects/iom_stopwatch_registry.h"
#include "io_modules/objects/iom_timer_registry.h"

#include <chrono>

IoMRuntimeContext::IoMRuntimeContext(QObject* statusReceiver, LocalClock localClock)
    : m_statusPublisher(std::make_unique<IoMStatusPublisher>(statusReceiver))
    , m_alarms(std::make_shared<IoMAlarmRegistry>())
    , m_gpio(std::make_shared<IoMGpioRegistry>())
    , m_serial(std::make_unique<IoMSerialManager>())
    , m_stopwatches(std::make_shared<IoMStopwatchRegistry>())
    , m_timers(std::make_shared<IoMTimerRegistry>())
    , m_http(std::make_unique<IoMHttp>())
    , m_localClock(std::move(localClock))
{
    if (!m_localClock)
        m_localClock = [] { return DateTime(std::chrono::system_clock::now()); };
}

IoMRuntimeContext::~IoMRuntimeContext() = default;

void IoMRuntimeContext::attach(lua_State* state)
{
    attachTo(state, this);
}

void IoMRuntimeContext::detach(lua_State* state)
{
    attachTo(state, nullptr);
}

IoMRuntimeContext* IoMRuntimeContext::of(lua_State* state)
{
    // Only a runtime context attaches services to a state.
    return static_cast<IoMRuntimeContext*>(IoMObjectServices::of(state));
}

std::weak_ptr<IoMClockRegistry<IoMTimer>> IoMRuntimeContext::timerRegistry() const
{
    return m_timers;
}

std::weak_ptr<IoMClockRegistry<IoMStopwatch>> IoMRuntimeContext::stopwatchRegistry() const
{
    return m_stopwatches;
}

std::weak_ptr<IoMClockRegistry<IoMAlarm>> IoMRuntimeContext::alarmRegistry() const
{
    return m_alarms;
}

void IoMRuntimeContext::refresh(std::int64_t engineTime)
{
    m_engineTime = engineTime;
    m_statusPublisher->publish();
    m_gpio->update();
    m_serial->discardPendingWrites();
    m_alarms->check(m_localClock);
    m_stopwatches->refresh(engineTime);
    m_timers->refresh(engineTime);
}
