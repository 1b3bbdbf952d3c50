// The cost of installing the controller script interface: version 12 into a
// fresh state's global table (the script runner at every activation), and
// versions 1 to 12 into their named tables of one state (what the IO-module
// runtime pays per module state). Counters: the Lua memory the interface
// holds after a full collection. And the interface's own cost per call of a
// scene's start and a group's master level (argument conversion, context,
// action time), over an engine side that only counts what reaches it.

#include "script/lua_budget.h"
#include "script/lua_class.h"
#include "script/script_api.h"
#include "script/script_context.h"
#include "script/script_engine_services.h"
#include "script/script_object_values.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>
#include <lua5.3/lualib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The KB the state holds after a full collection.
int memoryKB(lua_State* state)
{
    lua_gc(state, LUA_GCCOLLECT, 0);
    return lua_gc(state, LUA_GCCOUNT, 0);
}

void BM_RegisterVersion12(benchmark::State& bench)
{
    int added = 0;
    for (auto _ : bench) {
        LuaBudget budget;
        lua_State* state = LuaBudget::newState(&budget);
        {
            LuaBudget::HostSection host(state);
            luaL_openlibs(state);
        }
        const int before = memoryKB(state);
        ScriptApi::registerFunctions(state, 12, nullptr);
        bench.PauseTiming();
        added = memoryKB(state) - before;
        lua_close(state);
        bench.ResumeTiming();
    }
    bench.counters["lua_kb"] = added;
}
BENCHMARK(BM_RegisterVersion12)->Unit(benchmark::kMicrosecond);

void BM_RegisterVersions1To12Named(benchmark::State& bench)
{
    int added = 0;
    for (auto _ : bench) {
        LuaBudget budget;
        lua_State* state = LuaBudget::newState(&budget);
        {
            LuaBudget::HostSection host(state);
            luaL_openlibs(state);
        }
        const int before = memoryKB(state);
        for (unsigned short version = 1; version <= 12; ++version)
            ScriptApi::registerFunctions(state, version, ("controllerV" + std::to_string(version)).c_str());
        bench.PauseTiming();
        added = memoryKB(state) - before;
        lua_close(state);
        bench.ResumeTiming();
    }
    bench.counters["lua_kb"] = added;
}
BENCHMARK(BM_RegisterVersions1To12Named)->Unit(benchmark::kMicrosecond);

// Counts the actions; answers nothing else.
class CountingServices : public ScriptApi::EngineServices
{
public:
    std::int64_t engineTime() const override { return 1000; }
    std::int32_t triggerIdFromNumber(std::uint32_t) const override { return -1; }
    void enqueueTrigger(std::int32_t, const std::vector<ScriptApi::Variant>&, bool, bool, bool) override {}
    void pauseAll(std::int64_t) override {}
    void resumeAll(std::int64_t) override {}
    void releaseAll(std::int64_t, std::int32_t, bool, bool, const ScriptApi::Variant&) override {}
    void clearOverrides(std::int64_t, std::int32_t) override {}
    void setVolume(std::uint8_t) override {}
    void setOutputEnabled(std::uint16_t, bool) override {}
    bool getTextSlot(const QString&, QString&, QString&) override { return false; }
    void setTextSlot(const QString&, const QString&) override {}
    std::int64_t playbackGroupIdFromNumber(std::uint32_t) const override { return -1; }
    std::int64_t sceneIdFromNumber(std::uint32_t) const override { return -1; }
    std::int64_t timelineIdFromNumber(std::uint32_t) const override { return -1; }
    std::int64_t groupIdFromNumber(std::uint32_t) const override { return -1; }
    std::int64_t fixtureIdFromNumber(std::uint32_t) const override { return -1; }
    void sceneAction(ObjectAction, std::uint32_t, std::int32_t, std::int64_t) override { ++actions; }
    void setMasterLevel(std::uint32_t, std::int32_t, std::int32_t, std::int32_t, std::int64_t) override { ++actions; }

    std::int64_t actions = 0;
};

// 100 calls of each per run of a compiled chunk.
void BM_SceneStartAndGroupMasterCalls(benchmark::State& bench)
{
    LuaBudget budget;
    lua_State* state = LuaBudget::newState(&budget);
    CountingServices services;
    ScriptApi::ScriptContext context;
    context.services = &services;
    {
        LuaBudget::HostSection host(state);
        luaL_openlibs(state);
        ScriptApi::ScriptContext::attach(state, &context);
    }
    ScriptApi::registerFunctions(state, 12, nullptr);
    {
        LuaBudget::HostSection host(state);
        Lua::Stack<ScriptApi::StaticScene>::push(state, ScriptApi::StaticScene {9, QStringLiteral("Warm")});
        lua_setglobal(state, "scene");
        Lua::Stack<ScriptApi::Group>::push(state, ScriptApi::Group {5});
        lua_setglobal(state, "group");
        luaL_loadstring(state, "for i = 1, 100 do scene:start() group:set_master_intensity(0.5, 2, 0) end");
    }
    for (auto _ : bench) {
        lua_pushvalue(state, -1);
        if (lua_pcall(state, 0, 0, 0) != LUA_OK) {
            bench.SkipWithError(lua_tostring(state, -1));
            break;
        }
    }
    lua_close(state);
    bench.SetItemsProcessed(services.actions);
}
BENCHMARK(BM_SceneStartAndGroupMasterCalls)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
