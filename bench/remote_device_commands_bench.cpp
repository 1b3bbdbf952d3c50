// Deleting a project's 40 remote devices in one "Delete Devices" step: four
// remote DALI units with their sixteen DALI interfaces and universes, as
// many remote DMX nodes as the universe array then holds with four
// universes each (every universe of the project is then a device's), and
// button panels up to the device array's 40, with 200 interaction bindings
// between the DALI interfaces' endpoints. Timed: the command's first redo
// (deselection, the station, universe, interface and device deletions, the
// catalogue's endpoints withdrawn and the bindings' ends emptied, the undo
// record taken), an undo and a later redo (the record replayed). The target
// is under 200 ms per run.

#include "bench_main.h"
#include "appengine/app/runtime_singletons.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/delete_remote_devices_command.h"
#include "model/core/remote_device.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/output/universe.h"
#include "model/register_project_model_types.h"
#include "operations/dali_interface_operations.h"
#include "operations/remote_device_operations.h"
#include "operations/universe_operations.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "project_file/default_objects.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t DeviceCount = 40;
constexpr std::uint32_t DaliUnitCount = 4;
constexpr std::uint32_t BindingCount = 200;
constexpr std::uint32_t BusesPerDevice = 4;

class Project
{
public:
    Project()
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        ensureRuntimeSingletons(m_db);
        UsageTracker::activateProject();
        otherUniverses = Archive::getArrayObjectCount(30);
        std::vector<std::uint32_t> interfaces;
        for (std::uint32_t unit = 0; unit < DaliUnitCount; ++unit) {
            TarnelOperations::RemoteDeviceInfo info;
            info.hardwareType = 115;
            info.controllerId = 0;
            info.number = static_cast<std::uint8_t>(unit + 1);
            for (std::uint32_t bus = 0; bus < BusesPerDevice; ++bus)
                info.objects.push_back(TarnelOperations::createDaliInterface());
            interfaces.insert(interfaces.end(), info.objects.begin(), info.objects.end());
            add(info);
        }
        // Edits of the open transaction are not counted yet: count them here.
        const std::uint32_t freeUniverses = Archive::getArrayCapacity(30) - otherUniverses - DaliUnitCount * BusesPerDevice;
        for (std::uint32_t node = 1; node <= freeUniverses / BusesPerDevice; ++node) {
            TarnelOperations::RemoteDeviceInfo info;
            info.hardwareType = 114;
            info.controllerId = 0;
            info.number = static_cast<std::uint8_t>(node);
            const std::uint32_t id = add(info);
            for (std::uint32_t port = 0; port < BusesPerDevice; ++port)
                TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::JdzDmx, id, std::uint16_t(port)));
        }
        for (std::uint32_t panel = 1; devices.count() < DeviceCount; ++panel) {
            TarnelOperations::RemoteDeviceInfo info;
            info.hardwareType = 104;
            info.controllerId = 0;
            info.number = static_cast<std::uint8_t>(panel);
            add(info);
        }
        for (std::uint32_t n = 0; n < BindingCount; ++n) {
            auto binding = std::make_shared<InteractionBinding>();
            const std::uint32_t from = interfaces[n % interfaces.size()];
            const std::uint32_t to = interfaces[(n + 1) % interfaces.size()];
            binding->setSource(InteractionPropertyKey(InteractionProperties::DaliScene, 12, from, n % 16));
            binding->setSink(InteractionPropertyKey(InteractionProperties::DaliDirectLevel, 12, to, 192));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(InteractionBinding::_getArrayId(), id, Archive::PointerBase(binding));
        }
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    bool complete() const
    {
        return devices.count() == DeviceCount && Archive::getArrayObjectCount(12) == DaliUnitCount * BusesPerDevice &&
               Archive::getArrayObjectCount(53) == BindingCount;
    }
    std::uint32_t deviceUniverses() const { return Archive::getArrayObjectCount(30) - otherUniverses; }

    Pellin::Bitvector devices = Pellin::Bitvector(DeviceCount);
    // The universes of the new project's own, which belong to no device.
    std::uint32_t otherUniverses = 0;

private:
    std::uint32_t add(const TarnelOperations::RemoteDeviceInfo& info)
    {
        const std::uint32_t id = TarnelOperations::createRemoteDevice(info);
        devices.set(id);
        return id;
    }

    Archive::DatabaseId m_db = 0;
};

// Which run is timed: 0 the first redo, 1 an undo, 2 a later redo.
void runDelete(benchmark::State& state, int timedRun)
{
    Project project;
    if (!project.complete()) {
        state.SkipWithError("the project was not built");
        return;
    }
    state.counters["universes"] = double(project.deviceUniverses());
    SelectionManager selection{{{20, 40}, {30, 80}, {50, 100}}};
    const CommandServices services(selection);
    const auto timed = [&](int run, auto&& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        if (run == timedRun)
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    for (auto _ : state) {
        DeleteRemoteDevicesCommand command(project.devices, services);
        timed(0, [&] { command.redo(); });
        timed(1, [&] { command.undo(); });
        timed(2, [&] { command.redo(); });
        if (Archive::getArrayObjectCount(20) != 0 || Archive::getArrayObjectCount(12) != 0 ||
            project.deviceUniverses() != 0)
            state.SkipWithError("the devices were not deleted with what they carry");
        command.undo();
        if (Archive::getArrayObjectCount(20) != DeviceCount)
            state.SkipWithError("the undo did not bring the devices back");
    }
}

void BM_DeleteRemoteDevicesFirstRedo(benchmark::State& state)
{
    runDelete(state, 0);
}
void BM_DeleteRemoteDevicesUndo(benchmark::State& state)
{
    runDelete(state, 1);
}
void BM_DeleteRemoteDevicesRedo(benchmark::State& state)
{
    runDelete(state, 2);
}
BENCHMARK(BM_DeleteRemoteDevicesFirstRedo)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DeleteRemoteDevicesUndo)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DeleteRemoteDevicesRedo)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
