// The script runner's cost per trigger: runQuickScript of a cached trivial
// chunk, and of a chunk making ten calls into C functions (the standard
// library's, the same call path the script interface takes); ten calls through
// the binder's typed thunks (argument checks, 32-bit conversion, a text
// result) in a state with the runner's budget; and compileAll of 500 scripts
// of a project at activation (a third each trigger scripts, condition and
// action Quick Scripts). Target: a run well under 0.1 ms.

#include "archive/access.h"
#include "archive/project_database.h"
#include "model/core/project_arrays.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_action_records.h"
#include "model/core/trigger_condition.h"
#include "model/core/trigger_script.h"
#include "model/register_project_model_types.h"
#include "script/lua_budget.h"
#include "script/lua_namespace.h"
#include "script/lua_controller.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>
#include <lua5.3/lualib.h>

namespace {

class Project
{
public:
    // A project holds at most 256 trigger scripts: the rest of the scripts
    // are Quick Scripts of script conditions and Run Script actions.
    explicit Project(int scripts)
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        for (int i = 0; i < scripts; ++i) {
            const QString source = QString("local level = %1\n"
                                           "local function clamp(v) return math.max(0, math.min(100, v)) end\n"
                                           "if clamp(level * 2) > 50 then return true end\n"
                                           "return false\n")
                                       .arg(i);
            Archive::ObjectId id = static_cast<Archive::ObjectId>(i / 3);
            if (i % 3 == 0) {
                auto script = std::make_shared<TriggerScript>();
                script->setUserId(UserObjectId(static_cast<std::uint32_t>(id + 1), QString("Script %1").arg(i)));
                script->setSource(source);
                Archive::addObject(TriggerScript::_getArrayId(), id, Archive::PointerBase(script));
            } else if (i % 3 == 1) {
                auto condition = std::make_shared<TriggerCondition>();
                condition->editData().setType(CONDITION_SCRIPT);
                condition->editData().text = source;
                Archive::addObject(TriggerCondition::_getArrayId(), id, Archive::PointerBase(condition));
            } else {
                auto action = std::make_shared<TriggerAction>();
                action->editData().setType(ACTION_RUN_SCRIPT);
                action->editData().as<TriggerActions::RunScriptAction>()->text = source;
                Archive::addObject(TriggerAction::_getArrayId(), id, Archive::PointerBase(action));
            }
        }
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }
    Archive::DatabaseId id() const { return m_db; }

private:
    Archive::DatabaseId m_db = 0;
};

void runCached(benchmark::State& state, const char* source)
{
    LuaController runner;
    runner.activate(Archive::NO_ID);
    runner.compileScript(ProjectArrays::Condition, 1, source);
    for (auto _ : state)
        benchmark::DoNotOptimize(runner.runQuickScript(ProjectArrays::Condition, 1, nullptr, 1, "CONDITION Script"));
}

void BM_RunQuickScriptTrivial(benchmark::State& state)
{
    runCached(state, "return true");
}
BENCHMARK(BM_RunQuickScriptTrivial);

void BM_RunQuickScriptTenCalls(benchmark::State& state)
{
    runCached(state,
        "local n = math.abs(-3) + math.max(1, 2) + math.min(4, 5) + math.floor(2.5) + string.len('abc')\n"
        "n = n + string.byte('a') + #tostring(n) + math.tointeger(4) + select('#', 1, 2) + #type(n)\n"
        "return n > 0");
}
BENCHMARK(BM_RunQuickScriptTenCalls);

std::int32_t hostLevel(std::int32_t group, float fraction)
{
    return group + static_cast<std::int32_t>(fraction * 100.0f);
}

QString hostName(std::int32_t number)
{
    return number > 0 ? QStringLiteral("Scene") : QString();
}

void BM_TenBinderCalls(benchmark::State& state)
{
    LuaBudget budget;
    lua_State* lua = LuaBudget::newState(&budget);
    {
        LuaBudget::HostSection host(lua);
        luaL_openlibs(lua);
    }
    Lua::Namespace::global(lua).addFunction("level", &hostLevel).addFunction("name", &hostName);
    luaL_loadstring(lua, "local n = 0 for i = 1, 5 do n = n + level(i, 0.5) + #name(i) end return n");
    const int chunk = luaL_ref(lua, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, chunk);
        lua_pcall(lua, 0, 1, 0);
        benchmark::DoNotOptimize(lua_tointeger(lua, -1));
        lua_settop(lua, 0);
    }
    lua_close(lua);
}
BENCHMARK(BM_TenBinderCalls);

void BM_CompileAll500(benchmark::State& state)
{
    Project project(500);
    LuaController runner;
    runner.activate(project.id());
    for (auto _ : state)
        runner.compileAll(project.id());
    state.counters["KB"] = runner.memoryInUseKB();
}
BENCHMARK(BM_CompileAll500)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
