// The IO-module runtime as the engine meets it: the round trip of one
// IoM::refresh (posted to the runtime thread, which runs its tick: services,
// status publication, one collector step per module) with 20 modules of 3
// instances, each with a running timer; target well under 1 ms of the 60 ms
// tick. And the making of one module: its capped Lua state with the runner's
// libraries, the twelve controller namespaces and every IO-module namespace,
// then the module script's sandbox (time, and the state's bytes as a counter).
// And the work for triggers and values: a burst of 1,000 fires from one
// instance, each tested against 100 project triggers of its template through
// the script's test handler and then cleared (one engine tick's matching);
// the Qt/Lua conversions on 1,000-entry tables.

#include "archive/typed_access.h"
#include "bench_project_database.h"
#include "io/trigger_manager.h"
#include "io_modules/io_modules_api.h"
#include "io_modules/iom_lua_api.h"
#include "io_modules/iom_runtime_instance.h"
#include "io_modules/iom_runtime_module.h"
#include "io_modules/lua_utils/io_module_lua_table_helpers.h"
#include "io_modules/objects/iom_runtime_context.h"
#include "model/core/io_m_trigger_data.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "script/lua_budget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>
#include <lua5.3/lualib.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Measures the runtime at three depths: through the IoM entry points over committed modules and
// instances, through runtime module and instance objects built directly, and through the
// conversion helpers on a bare Lua state. The first two benchmarks get their archive objects and
// script files from addModule and addInstance, while FiringInstance commits its own and collects
// the fired events itself. Fixtures are built before the timed loops and counters are worked out
// after them. The application is a static made on first use, with static argc and argv because Qt
// refers to them for as long as it lives.
QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "iomodule_runtime_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Used in two ways: addModule writes it to module.lua, and BM_CreateModuleState hands it straight
// to runScript.
const QByteArray moduleScript = R"(
    module.initialise = function() module.shared_table.started = true end
    module.net_up = function() end
)";
// The timer starts only when initialise runs, and the closure keeps the local timer reachable
// after the script returns. The count is nil at the first expiry, hence the "or 0".
const QByteArray instanceScript = R"(
    local timer = iomodules.Timer.new()
    timer.interval = 1
    timer.single_shot = false
    timer.timeout_handler = function() count = (count or 0) + 1 end
    instance.initialise = function() timer:start() end
)";

// Does not create folders, so addModule makes the module's folder before calling it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Commits a module (and its package files) under the id.
void addModule(const QString& modulesFolder, Archive::ObjectId id)
{
    const QUuid uuid = QUuid::createUuid();
    // The folder is named after the package's uuid, and BM_CreateModuleState rebuilds the same
    // path from the committed package. The two must keep the same form.
    const QString folder = modulesFolder + "/" + uuid.toString();
    QDir().mkpath(folder);
    writeFile(folder + "/module.lua", moduleScript);
    writeFile(folder + "/main.lua", instanceScript);
    auto module = std::make_shared<IoModule>();
    // A reference into the module, so the fields set here are already in the object when it is
    // added to the archive.
    IoMPackage& package = module->getPackage();
    package.uuid = uuid;
    package.name = QStringLiteral("Bench %1").arg(id);
    package.ioModuleApiVersion = SoftwareVersion(2, 8, 0);
    package.controllerApiVersion = 12;
    package.setModuleMain(QStringLiteral("module.lua"));
    package.setInstanceMain(QStringLiteral("main.lua"));
    Archive::EditContext edit;
    Archive::addObject(IoModule::_getArrayId(), id, Archive::PointerBase(module));
    edit.commit();
}

void addInstance(Archive::ObjectId id, std::uint32_t moduleId)
{
    auto instance = std::make_shared<IoMInstance>();
    // The instance is tied to its module by this number alone, so it has to be the id the module
    // was added under.
    instance->setModuleId(moduleId);
    Archive::EditContext edit;
    Archive::addObject(IoMInstance::_getArrayId(), id, Archive::PointerBase(instance));
    edit.commit();
}

void BM_RefreshRoundTrip(benchmark::State& state)
{
    application();
    BenchProjectDatabase database;
    const QString modules = database.folder() + "/io_modules";
    // Instance ids start well above the module ids: modules take 1 to 20 and their instances 1000
    // to 1059, three in a row for each module.
    Archive::ObjectId instanceId = 1000;
    for (Archive::ObjectId id = 1; id <= 20; ++id) {
        addModule(modules, id);
        for (int i = 0; i < 3; ++i)
            addInstance(instanceId++, id);
    }
    // Everything is committed by now, so the runtime starts with all 20 modules and 60 instances
    // in place.
    IoM::initialise({modules, {}, {}});
    IoM::heartbeat();
    // Moves on by one with each refresh, so no two refreshes are given the same time.
    std::int64_t time = 0;
    for (auto _ : state)
        IoM::refresh(++time);
    // Comes before the database leaves scope, so the runtime stops while the project and its
    // script files still exist.
    IoM::shutdown();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RefreshRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_CreateModuleState(benchmark::State& state)
{
    application();
    BenchProjectDatabase database;
    const QString modules = database.folder() + "/io_modules";
    addModule(modules, 1);
    const auto module = Archive::findObject<IoModule>(1);
    const QString folder = modules + "/" + module->getPackage().uuid.toString();
    // Shared by all the passes and declared outside the loop, so its own making is not timed and
    // it outlives each module that refers to it.
    IoMRuntimeContext services(nullptr);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Goes out of scope at the end of each pass, so the time covers tearing the module down as
        // well as making it.
        IoMRuntimeModule runtime(1, folder, services, TriggerManager::get(), &IoM::registerLuaApi);
        runtime.runScript(moduleScript, false);
        // Has to be read while the module still holds its state. The counter reports the value of
        // the last pass.
        bytes = LuaBudget::of(runtime.getLuaState())->used;
    }
    state.counters["state_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CreateModuleState)->Unit(benchmark::kMillisecond);

// The script in FiringInstance repeats these two numbers as the literals 1000 and 100, so a change
// here must be made there too.
constexpr int Fires = 1000;
constexpr int ProjectTriggers = 100;
constexpr std::uint16_t PressedType = 5;

// One module (id 1) with one instance (id 10), run without the IoM entry points. Its sink stands
// in for the engine's queue, so a burst of fires ends up in the events vector, where the benchmark
// can match them.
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
        // Ties PressedType to the single template set under 16 above. The project triggers carry
        // the same type as their typeKey, and clearTriggerMatch is called with it.
        module->setTypeMapping(IoMTypeKey(16, PressedType), 0);
        Archive::ObjectId moduleId = 1;
        Archive::addObject(IoModule::_getArrayId(), moduleId, Archive::PointerBase(module));
        auto instance = std::make_shared<IoMInstance>();
        instance->setModuleId(1);
        Archive::ObjectId instanceId = 10;
        Archive::addObject(IoMInstance::_getArrayId(), instanceId, Archive::PointerBase(instance));
        // One edit commits the module and the instance together, before the runtime objects are
        // made with their ids.
        edit.commit();

        runtimeModule = std::make_unique<IoMRuntimeModule>(1, database.folder(), services, TriggerManager::get(),
                                                           &IoM::registerLuaApi);
        // The instance runs in the module's Lua state, so the module has to be made first and
        // outlive it.
        runtime = std::make_unique<IoMRuntimeInstance>(runtimeModule->getLuaState(), 10, database.folder(),
                                                       services.statusPublisher());
        // Reports itself ready, keeps the time at 0 and accepts each event, so nothing is turned
        // away on the engine's side.
        IoMTriggerSink sink;
        sink.isReady = [] { return true; };
        sink.engineTime = [] { return std::int64_t(0); };
        // Captures this, so the object must stay where it was built for as long as the runtime can
        // fire.
        sink.enqueue = [this](std::unique_ptr<TriggerEvent> event) {
            events.push_back(std::move(event));
            return true;
        };
        runtime->setTriggerSink(sink);
        // The trigger is looked up by the template's name, "Pressed". Over 1,000 fires i % 100
        // gives each button from 0 to 99 ten times; i = 250 fires button 50, which passes the test
        // only for the project trigger whose button is 50.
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

    // Members are destroyed from the last to the first, so the instance goes before the module
    // whose Lua state it uses, and both before the services and the database.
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
    std::int64_t fired = 0;
    for (auto _ : state) {
        // Leaves only this burst's events to be counted and matched; freeing those of the previous
        // burst falls within the timed loop.
        firing.events.clear();
        // Runs the script's net_up handler, which does all the firing; the events are read from
        // the vector straight after the call.
        firing.runtime->handlers().callNetUp(true);
        fired += std::int64_t(firing.events.size());
        for (const auto& event : firing.events) {
            // Does not stop at a match, so a full burst makes 1,000 x 100 = 100,000 calls to
            // matchTrigger.
            for (const IoMTriggerData& trigger : firing.triggers) {
                std::vector<ScriptApi::Variant> variables;
                matched += firing.runtime->matchTrigger(event->payload[1], trigger, variables) ? 1 : 0;
            }
            // Called once per event, after all the project triggers have been tested against it,
            // with the same payload value the tests used.
            firing.runtime->clearTriggerMatch(PressedType, event->payload[1]);
        }
    }
    // Per burst: the fires that reached the engine's queue (the script fires
    // Fires) and the project triggers they matched (one each).
    const double bursts = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fires"] = static_cast<double>(fired) / bursts;
    state.counters["matched"] = static_cast<double>(matched) / bursts;
    // kIsRate divides the total by the elapsed time, which includes the matching as well as the
    // firing.
    state.counters["fires_per_second"] = benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kIsRate);
    // The total must be exact: three bursts need 3,000 events, and a single missing one marks the
    // run as failed.
    if (fired != std::int64_t(Fires) * state.iterations())
        state.SkipWithError("a burst did not fire every time");
}
BENCHMARK(BM_BurstOfFiresMatched)->Unit(benchmark::kMillisecond);

class ConversionState
{
public:
    ConversionState()
    {
        // Set before the state is made with this budget; 256 MiB.
        budget.cap = 256u * 1024u * 1024u;
        lua = LuaBudget::newState(&budget);
        // Stays open to the end of the constructor, so building the test table falls inside it
        // along with opening the libraries.
        LuaBudget::HostSection host(lua);
        luaL_openlibs(lua);
        for (int i = 0; i < 1000; ++i)
            list.append(i % 2 ? QVariant(i) : QVariant(QStringLiteral("entry %1").arg(i)));
        luaL_dostring(lua, "local t = {} for i = 1, 1000 do t[i] = (i % 2 == 0) and i or ('v' .. i) end return t");
        // The reference keeps the table alive once the stack is emptied on the next line.
        table = Lua::Ref(lua, -1);
        lua_settop(lua, 0);
    }
    ~ConversionState()
    {
        // Dropped by hand because members are destroyed after this body, when the state the
        // reference belongs to would already be closed.
        table = {};
        lua_close(lua);
    }

    // Declared ahead of the state and destroyed after the destructor closes it, so the budget is
    // there for the state's whole life.
    LuaBudget budget;
    lua_State* lua = nullptr;
    QVariantList list;
    Lua::Ref table;
};

// Half of the 1,000 entries are strings (even i, such as "entry 0") and half integers, so both
// conversions are in the measured time.
void BM_QVariantListToLua(benchmark::State& state)
{
    ConversionState conversion;
    for (auto _ : state)
        benchmark::DoNotOptimize(IoMLuaUtils::qVariantToLuaValue(conversion.lua, conversion.list));
}
BENCHMARK(BM_QVariantListToLua)->Unit(benchmark::kMicrosecond);

// Here the even keys hold numbers and the odd ones strings such as 'v1'. The same table is read in
// each pass.
void BM_TableToVariables(benchmark::State& state)
{
    ConversionState conversion;
    for (auto _ : state)
        benchmark::DoNotOptimize(IoMLuaUtils::tableToVariables(conversion.table, QStringLiteral("bench")));
}
BENCHMARK(BM_TableToVariables)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
