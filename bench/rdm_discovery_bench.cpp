// The RDM discovery helper's address plan and capacity check over a full
// universe of discovered devices: 512 one-channel devices reported at
// clashing addresses, the plan against the universe's patch, auto-address
// placing all of them, then the capacity check over the devices to patch.
// Target: under 50 ms for the plan, auto-address and capacity check
// together.

#include "bench_main.h"
#include "bench_project_database.h"
#include "bench_services.h"
#include "fixture_library/fixture_library.h"
#include "helpers/rdm_discovery/abstract_rdm_discovery_device_interface.h"
#include "helpers/rdm_discovery/abstract_rdm_discovery_patch_interface.h"
#include "helpers/rdm_discovery/rdm_discovery_helper_model.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Feeds the discovery helper model from in-memory interfaces, so that no network or hardware takes
// part in the timing. The benchmark fills a device list, has the model read it through
// updateModels, gives each row a fixture model and a patch point, and only then enters the timed
// loop. One model serves all iterations, so each pass plans and resets the addresses again before
// it places the devices and checks the capacity.
class BenchDevices : public AbstractRdmDiscoveryDeviceInterface
{
public:
    bool setNodeKey(const NodeKey&) override { return false; }
    NodeWatcher* nodeWatcher() override { return nullptr; }
    bool isLoggedIn() const override { return true; }
    bool canDiscover() const override { return false; }
    bool startDiscovery() override { return false; }
    void stopDiscovery() override {}
    int discoveryTimeoutMs() const override { return 5000; }
    std::vector<Rdm::DeviceInfo> devices() const override { return list; }
    std::int32_t fixtureOf(const Rdm::DeviceId&) const override { return -1; }
    bool setStartAddress(const Rdm::DeviceId&, std::uint16_t) override { return true; }
    RdmDeviceModel* rdmDeviceModel() override { return nullptr; }

    std::vector<Rdm::DeviceInfo> list;
};

class NoPatch : public AbstractRdmDiscoveryPatchInterface
{
public:
    bool hasPatch() const override { return false; }
    std::vector<PatchRecordContainer::Entry> patchEntries() const override { return {}; }
};

class LibraryServices : public BenchServices
{
public:
    LibraryServices()
        : library(folders.filePath("system"), folders.filePath("user"), folders.filePath("downloads"))
    {
    }
    FixtureLibrary& fixtureLibrary() override { return library; }

    // Has to stay declared before library: members are initialised in declaration order, and
    // library's constructor takes its three paths from this folder. Destruction runs the other
    // way, so the library is gone before the folder is removed.
    QTemporaryDir folders;
    FixtureLibrary library;
};

void BM_AddressPlanAndCapacityOf512Devices(benchmark::State& state)
{
    BenchProjectDatabase database;
    LibraryServices services;
    BenchDevices devices;
    for (std::uint32_t i = 0; i < 512; ++i) {
        Rdm::DeviceInfo info;
        // The last part runs from 1 to 512 and keeps the ids distinct, so only the addresses
        // clash.
        info.device = Rdm::DeviceId(0x7a31, 0, i + 1);
        info.deviceModel = 0x0101;
        info.personality = 1;
        info.footprint = 1;
        // Eight devices share each address from 1 to 64: i = 0, 64, 128 and so on up to 448 all
        // report 1. At a footprint of 1 the 512 devices need 512 slots, exactly one DMX universe,
        // so a complete placement leaves no slot over.
        info.startAddress = static_cast<std::uint16_t>(1 + (i % 64));
        devices.list.push_back(info);
    }
    NoPatch patch;
    RdmDiscoveryHelperModel model({services.undo, services.commandServices(), services.library}, -1, devices, patch);
    model.updateModels();
    RdmDiscoveryDeviceModel& list = *model.deviceModel();
    for (std::size_t i = 0; i < list.getDevices().size(); ++i) {
        list.device(i)->fixtureModelKey = FixtureModelKey(201, 1, 0);
        list.device(i)->patchPoint = 0;
    }
    for (auto _ : state) {
        model.computeAddressPlan();
        model.resetAddresses();
        const bool placed = model.bestFit();
        const bool fits = model.hasCapacityForPatch();
        benchmark::DoNotOptimize(placed);
        benchmark::DoNotOptimize(fits);
    }
}
BENCHMARK(BM_AddressPlanAndCapacityOf512Devices)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
