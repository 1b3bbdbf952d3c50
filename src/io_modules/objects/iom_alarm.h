#pragma once

// `Alarm` of IO-module scripts: calls its handler when the computer's local
// time reaches a set hour, minute and second, once or once a day. It reads
// the local clock at each refresh and never goes off twice for the same
// local second, so an hour the clock repeats does not fire it again.

#include "pellin_core/date_time.h"
#include "script/lua_ref.h"

#include <QTime>

#include <cstdint>
#include <functional>
#include <memory>

struct lua_State;

template <class T>
class IoMClockRegistry;

namespace Lua {
class Namespace;
}

class IoMAlarm : public std::enable_shared_from_this<IoMAlarm>
{
public:
    explicit IoMAlarm(std::weak_ptr<IoMClockRegistry<IoMAlarm>> registry);
    ~IoMAlarm();
    IoMAlarm(const IoMAlarm&) = delete;
    IoMAlarm& operator=(const IoMAlarm&) = delete;

    static void registerClass(const Lua::Namespace& apiNamespace);
    static int luaNew(lua_State* state);

    void setTime(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);
    void start();
    void cancel();
    bool isConditionValid() const { return m_time.isValid(); }
    bool isActive() const { return m_active; }
    bool isSingleShot() const { return m_singleShot; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    Lua::Ref getAlarmHandler() const { return m_alarmHandler; }
    void setAlarmHandler(Lua::Ref handler) { m_alarmHandler = std::move(handler); }

    // The refresh step with the local date and time read now.
    void check(const DateTime& now);

private:
    bool m_active = false;
    bool m_singleShot = true;
    QTime m_time;
    DateTime m_lastFired;
    Lua::Ref m_alarmHandler;
    std::weak_ptr<IoMClockRegistry<IoMAlarm>> m_registry;
};
