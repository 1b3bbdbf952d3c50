// One IO-module runtime refresh with a busy set of script clock objects: 1,000
// running timers (a tenth of them expiring at each refresh and calling a Lua
// handler), 100 active repeating alarms checked against the local clock
// (each goes off once, in the first minute), 200 status keys changed since
// the last refresh and published as one event, and the serial and IO
// registry steps. Target: well under 5 %
// of the 60 ms engine tick, that is under 3 ms.

#include "io_modules/objects/iom_object_api.h"
#include "io_modules/objects/iom_runtime_context.h"
#include "io_modules/objects/iom_status_publisher.h"
#include "script/lua_budget.h"
#include "script/lua_namespace.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <benchmark/benchmark.h>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>
#include <lua5.3/lualib.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "iomodule_objects_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

DateTime clockAt(int hours, int minutes, int seconds)
{
    DateTime time;
    time.year_ = 26;
    time.month_ = 5;
    time.day_ = 9;
    time.dayOfWeek_ = 3;
    time.hours_ = static_cast<std::uint8_t>(hours);
    time.minutes_ = static_cast<std::uint8_t>(minutes);
    time.seconds_ = static_cast<std::uint8_t>(seconds);
    return time;
}

void BM_RuntimeRefresh(benchmark::State& state)
{
    application();
    QObject receiver;
    int second = 0;
    IoMRuntimeContext context(&receiver, [&second] { return clockAt(12, 0, second % 60); });
    LuaBudget budget;
    lua_State* lua = LuaBudget::newState(&budget);
    {
        LuaBudget::HostSection host(lua);
        luaL_openlibs(lua);
    }
    IoM::registerObjectClasses(Lua::Namespace::global(lua).beginNamespace("iom"), SoftwareVersion(2, 8, 0));
    context.attach(lua);
    const char* setup = R"(
        expired = 0
        timers, alarms = {}, {}
        for i = 1, 1000 do
            local t = iom.Timer.new()
            t.interval = 600 -- ten ticks, so a tenth expire each refresh
            t.timeout_handler = function() expired = expired + 1 end
            timers[i] = t
        end
        for i = 1, 100 do
            local a = iom.Alarm.new()
            a.single_shot = false
            a:set_time(12, 0, i % 60)
            a.alarm_handler = function() expired = expired + 1 end
            a:start()
            alarms[i] = a
        end)";
    if (luaL_loadstring(lua, setup) != LUA_OK || lua_pcall(lua, 0, 0, 0) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    // Start the timers one tick apart so their expiries spread over ten refreshes.
    std::int64_t now = 0;
    for (int tick = 0; tick < 10; ++tick) {
        const std::string start = "for i = " + std::to_string(tick * 100 + 1) + ", " + std::to_string(tick * 100 + 100)
            + " do timers[i]:start() end";
        luaL_dostring(lua, start.c_str());
        now += 6;
        context.refresh(now);
    }
    const QString keys[] = {"power", "input", "volume", "mute"};
    std::int64_t round = 0;
    for (auto _ : state) {
        ++round;
        for (std::uint32_t instance = 0; instance < 50; ++instance)
            for (const QString& key : keys)
                context.statusPublisher().setStatus(instance, key, QString::number(round));
        ++second;
        now += 6;
        context.refresh(now);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(&receiver);
        state.ResumeTiming();
    }
    lua_getglobal(lua, "expired");
    state.counters["handlers_per_refresh"] =
        static_cast<double>(lua_tointeger(lua, -1)) / static_cast<double>(std::max<std::int64_t>(round, 1));
    lua_pop(lua, 1);
    lua_close(lua);
}
BENCHMARK(BM_RuntimeRefresh)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
