// The IO-module runtime's work for triggers and values: a burst of 1,000
// fires from one instance, each tested against 100 project triggers of its
// template through the script's test handler and then cleared (one engine
// tick's matching); and the Qt/Lua conversions on 1,000-entry tables.

#include "bench_project_database.h"
#include "io_modules/iom_runtime_instance.h"
#include "io_modules/iom_runtime_module.h"
#include "io_modules/lua_utils/io_module_lua_table_helpers.h"
#include "io_modules/objects/iom_runtime_context.h"
#include "model/core/io_m_trigger_data.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "script/lua_budget.h"

#include <benchmark/benchmark.h>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>
#include <lua5.3/lualib.h>

#include <memory>
#include <vector>

namespace {

constexpr int Fires = 1000;
constexpr int ProjectTriggers = 100;
constexpr std::uint16_t PressedType = 5;

class FiringInstance
{
public:
    FiringInstance()
        : services(nullptr)
    {
        Archive::EditContext edit;
        auto module = std::make_shared<IoModule>();
        module->getPackage().name = QStringLiteral("Bench");
        module->getPackage().ioModuleApiVersion = SoftwareVersion(2, 8, 0);
        IoMTriggerConditionActionTemplate pressed;
        pressed.name = QStringLiteral("Pressed");
        module->getConfiguration().setTemplates(16, {pressed});
        module->setTypeMapping(IoMTypeKey(16, PressedType), 0);
        Archive::ObjectId moduleId = 1;
        Archive::addObject(IoModule::_getArrayId(), moduleId, Archive::PointerBase(module));
        auto instance = std::make_shared<IoMInstance>();
        instance->setModuleId(1);
        Archive::ObjectId instanceId = 10;
        Archive::addObject(IoMInstance::_getArrayId(), instanceId, Archive::PointerBase(instance));
        edit.commit();

        runtimeModule = std::make_unique<IoMRuntimeModule>(1, database.folder(), services);
        runtime = std::make_unique<IoMRuntimeInstance>(runtimeModule->getLuaState(), 10, database.folder(),
                                                       services.statusPublisher());
        IoMTriggerSink sink;
        sink.isReady = [] { return true; };
        sink.engineTime = [] { return std::int64_t(0); };
        sink.enqueue = [this](std::unique_ptr<TriggerEvent> event) {
            events.push_back(std::move(event));
            return true;
        };
        runtime->setTriggerSink(sink);
        runtime->runScript(R"(
            local pressed = instance:trigger('Pressed')
            pressed.test = function(value, props, vars) return props.button == value.button end
            instance.net_up = function()
                for i = 1, 1000 do pressed:fire({button = i % 100}) end
            end)",
                           false, *runtimeModule);
        for (int i = 0; i < ProjectTriggers; ++i) {
            IoMTriggerData data;
            data.typeKey = PressedType;
            data.instance = 10;
            data.properties[QStringLiteral("button")] = i;
            triggers.push_back(std::move(data));
        }
    }

    BenchProjectDatabase database;
    IoMRuntimeContext services;
    std::unique_ptr<IoMRuntimeModule> runtimeModule;
    std::unique_ptr<IoMRuntimeInstance> runtime;
    std::vector<std::unique_ptr<TriggerEvent>> events;
    std::vector<IoMTriggerData> triggers;
};

void BM_BurstOfFiresMatched(benchmark::State& state)
{
    FiringInstance firing;
    std::int64_t matched = 0;
    for (auto _ : state) {
        firing.events.clear();
        firing.runtime->callNetUpHandler(true);
        for (const auto& event : firing.events) {
            for (const IoMTriggerData& trigger : firing.triggers) {
                std::vector<ScriptApi::Variant> variables;
                matched += firing.runtime->matchTrigger(event->payload[1], trigger, variables) ? 1 : 0;
            }
            firing.runtime->clearTriggerMatch(PressedType, event->payload[1]);
        }
    }
    benchmark::DoNotOptimize(matched);
    state.counters["fires"] = benchmark::Counter(static_cast<double>(Fires) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BurstOfFiresMatched)->Unit(benchmark::kMillisecond);

class ConversionState
{
public:
    ConversionState()
    {
        budget.cap = 256u * 1024u * 1024u;
        lua = LuaBudget::newState(&budget);
        LuaBudget::HostSection host(lua);
        luaL_openlibs(lua);
        for (int i = 0; i < 1000; ++i)
            list.append(i % 2 ? QVariant(i) : QVariant(QStringLiteral("entry %1").arg(i)));
        luaL_dostring(lua, "local t = {} for i = 1, 1000 do t[i] = (i % 2 == 0) and i or ('v' .. i) end return t");
        table = Lua::Ref(lua, -1);
        lua_settop(lua, 0);
    }
    ~ConversionState()
    {
        table = {};
        lua_close(lua);
    }

    LuaBudget budget;
    lua_State* lua = nullptr;
    QVariantList list;
    Lua::Ref table;
};

void BM_QVariantListToLua(benchmark::State& state)
{
    ConversionState conversion;
    for (auto _ : state)
        benchmark::DoNotOptimize(IoMLuaUtils::qVariantToLuaValue(conversion.lua, conversion.list));
}
BENCHMARK(BM_QVariantListToLua)->Unit(benchmark::kMicrosecond);

void BM_TableToVariables(benchmark::State& state)
{
    ConversionState conversion;
    for (auto _ : state)
        benchmark::DoNotOptimize(IoMLuaUtils::tableToVariables(conversion.table, QStringLiteral("bench")));
}
BENCHMARK(BM_TableToVariables)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
