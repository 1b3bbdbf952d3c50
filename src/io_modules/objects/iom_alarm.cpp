/*
 * Calls a script handler once the local clock shows the set hour, minute and second. A valid time
 * must be set before start, which enters the alarm in the runtime's registry; check then compares
 * the clock with that time at each refresh until cancel takes the alarm out. The match is exact,
 * so firing needs a refresh within the set second.
 */
#include "io_modules/objects/iom_alarm.h"

#include "io_modules/objects/iom_clock_registry.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_object_services.h"
#include "script/lua_class.h"

#include <QCoreApplication>

namespace {

// The date counts too: 07:00:00 today and 07:00:00 tomorrow differ, so a repeating alarm fires
// again the next day.
bool sameSecond(const DateTime& a, const DateTime& b)
{
    return a.year_ == b.year_ && a.month_ == b.month_ && a.day_ == b.day_ && a.hours_ == b.hours_
        && a.minutes_ == b.minutes_ && a.seconds_ == b.seconds_;
}

} // namespace

IoMAlarm::IoMAlarm(std::weak_ptr<IoMClockRegistry<IoMAlarm>> registry)
    : m_registry(std::move(registry))
{
}

IoMAlarm::~IoMAlarm()
{
    // The registry holds plain pointers, so the alarm must leave it before its memory goes.
    cancel();
}

void IoMAlarm::setTime(std::int32_t hours, std::int32_t minutes, std::int32_t seconds)
{
    if (hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59 && seconds >= 0 && seconds <= 59) {
        m_time = QTime(hours, minutes, seconds, 0);
        return;
    }
    // A rejected time, such as 24:00:00, also wipes the earlier valid one, so start refuses until
    // setTime succeeds.
    m_time = QTime();
    cancel();
    IoMLuaUtils::logObjectFailure(QCoreApplication::translate(
        "QObject", "Invalid time set on Alarm. Cannot start an Alarm until a valid time is set\n"));
}

void IoMAlarm::start()
{
    if (m_active)
        return;
    if (!m_time.isValid()) {
        IoMLuaUtils::logObjectFailure(QCoreApplication::translate("QObject", "Cannot start an Alarm until a valid time is set\n"));
        return;
    }
    m_active = true;
    if (const auto registry = m_registry.lock())
        registry->add(this);
}

void IoMAlarm::cancel()
{
    m_active = false;
    if (const auto registry = m_registry.lock())
        registry->remove(this);
}

void IoMAlarm::check(const DateTime& now)
{
    if (!m_active || sameSecond(now, m_lastFired) || !m_time.isValid())
        return;
    if (now.hours_ != m_time.hour() || now.minutes_ != m_time.minute() || now.seconds_ != m_time.second())
        return;
    // Cancelling comes before the handler, so a handler that calls start again keeps the alarm
    // active.
    if (m_singleShot)
        cancel();
    const std::shared_ptr<IoMAlarm> self = shared_from_this();
    IoMLuaUtils::callHandler(Lua::Ref(m_alarmHandler), QStringLiteral("Alarm handler"), self);
    // Later refreshes within this second now return early, even for an alarm its handler
    // restarted.
    m_lastFired = now;
}

int IoMAlarm::luaNew(lua_State* state)
{
    return IoMObjectServices::pushNew<IoMAlarm>(
        state, [](IoMObjectServices& services) { return std::make_shared<IoMAlarm>(services.alarmRegistry()); });
}

void IoMAlarm::registerClass(const Lua::Namespace& apiNamespace)
{
    apiNamespace.beginClass<IoMAlarm>("Alarm")
        .addStaticFunction("new", &IoMAlarm::luaNew)
        .addProperty("alarm_handler", &IoMAlarm::getAlarmHandler, &IoMAlarm::setAlarmHandler)
        .addProperty("condition_valid", &IoMAlarm::isConditionValid)
        .addProperty("active", &IoMAlarm::isActive)
        .addProperty("single_shot", &IoMAlarm::isSingleShot, &IoMAlarm::setSingleShot)
        .addFunction("cancel", &IoMAlarm::cancel)
        .addFunction("start", &IoMAlarm::start)
        .addFunction("set_time", &IoMAlarm::setTime);
}
