#pragma once

// A runtime context with a real Lua state that has the IO-module objects
// registered in the namespace "iom", a local clock the test sets, a receiver
// that counts status events, and the log captured. The test calls refresh
// with the engine time it wants.

#include "io_modules/objects/iom_alarm_registry.h"
#include "io_modules/objects/iom_object_api.h"
#include "io_modules/objects/iom_runtime_context.h"
#include "io_modules/objects/iom_status_changed_event.h"
#include "io_modules/objects/iom_timer_registry.h"
#include "script/lua_namespace.h"
#include "script/lua_object.h"
#include "script/lua_test_state.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <string>
#include <vector>

class StatusEventReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != IoMStatusChangedEvent::type())
            return QObject::event(event);
        events.push_back(static_cast<IoMStatusChangedEvent*>(event)->getChanges());
        return true;
    }
    std::vector<IoMStatusValues> events;
};

class IoMTestRuntime
{
public:
    explicit IoMTestRuntime(const SoftwareVersion& version = SoftwareVersion(2, 8, 0))
        : context(&receiver, [this] { return clock; })
    {
        IoM::registerObjectClasses(Lua::Namespace::global(lua.state).beginNamespace("iom"), version);
        context.attach(lua.state);
    }

    std::string run(const std::string& code) { return lua.run(code); }
    bool truth(const std::string& code) { return lua.truth(code); }
    // The chunk's first result as an integer (-999999 on an error).
    long long integer(const std::string& code)
    {
        if (!lua.run(code).empty())
            return -999999;
        return lua_tointeger(lua.state, 1);
    }
    std::string text(const std::string& code)
    {
        if (!lua.run(code).empty())
            return "(error)";
        const char* value = lua_tostring(lua.state, 1);
        return value ? value : "(nil)";
    }

    template <class T>
    void setGlobal(const char* name, const T& value)
    {
        LuaBudget::HostSection host(lua.state);
        Lua::Stack<T>::push(lua.state, value);
        lua_setglobal(lua.state, name);
    }

    void refresh(std::int64_t engineTime)
    {
        context.refresh(engineTime);
        QCoreApplication::sendPostedEvents(&receiver);
    }

    int count(const std::string& text) const
    {
        int found = 0;
        for (const LogCapture::Line& line : log.lines)
            if (line.text == text)
                ++found;
        return found;
    }

    LogCapture log;
    StatusEventReceiver receiver;
    DateTime clock;
    IoMRuntimeContext context;
    // Closed before the context goes, as the runtime closes its states first.
    LuaTestState lua;
};
