// The cost of installing the controller script interface: version 12 into a
// fresh state's global table (the script runner at every activation), and
// versions 1 to 12 into their named tables of one state (what the IO-module
// runtime pays per module state). Counters: the Lua memory the interface
// holds after a full collection.

#include "script/lua_budget.h"
#include "script/script_api.h"

#include <benchmark/benchmark.h>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>
#include <lua5.3/lualib.h>

#include <string>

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

} // namespace

BENCHMARK_MAIN();
