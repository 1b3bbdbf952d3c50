// The IO-module runtime as the engine meets it: the round trip of one
// IoM::refresh (posted to the runtime thread, which runs its tick: services,
// status publication, one collector step per module) with 20 modules of 3
// instances, each with a running timer; target well under 1 ms of the 60 ms
// tick. And the making of one module: its capped Lua state with the runner's
// libraries, the twelve controller namespaces and every IO-module namespace,
// then the module script's sandbox (time, and the state's bytes as a counter).

#include "bench_project_database.h"
#include "archive/typed_access.h"
#include "io_modules/io_modules_api.h"
#include "io_modules/iom_runtime_module.h"
#include "io_modules/objects/iom_runtime_context.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "script/lua_budget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "iomodule_runtime_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

const QByteArray moduleScript = R"(
    module.initialise = function() module.shared_table.started = true end
    module.net_up = function() end
)";
const QByteArray instanceScript = R"(
    local timer = iomodules.Timer.new()
    timer.interval = 1
    timer.single_shot = false
    timer.timeout_handler = function() count = (count or 0) + 1 end
    instance.initialise = function() timer:start() end
)";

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
    const QString folder = modulesFolder + "/" + uuid.toString();
    QDir().mkpath(folder);
    writeFile(folder + "/module.lua", moduleScript);
    writeFile(folder + "/main.lua", instanceScript);
    auto module = std::make_shared<IoModule>();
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
    Archive::ObjectId instanceId = 1000;
    for (Archive::ObjectId id = 1; id <= 20; ++id) {
        addModule(modules, id);
        for (int i = 0; i < 3; ++i)
            addInstance(instanceId++, id);
    }
    IoM::initialise({modules, {}, {}});
    IoM::heartbeat();
    std::int64_t time = 0;
    for (auto _ : state)
        IoM::refresh(++time);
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
    IoMRuntimeContext services(nullptr);
    std::size_t bytes = 0;
    for (auto _ : state) {
        IoMRuntimeModule runtime(1, folder, services);
        runtime.runScript(moduleScript, false);
        bytes = LuaBudget::of(runtime.getLuaState())->used;
    }
    state.counters["state_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CreateModuleState)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
