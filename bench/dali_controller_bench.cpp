// Commissioning a DALI bus with the DALI controller on the tests' simulated
// bus, with every time-out and pause taking no time: addressing 64 new
// ballasts by the binary search of their random addresses, finding 64
// addressed ones as Discover does, and reading the groups of 64 ballasts. Reported per frame sent (the target is well under
// 1 ms of CPU per frame) and per device.

#include "bench_main.h"
#include "bench_project_database.h"

#include "application/fake_dali_transport.h"
#include "application/manual_dali_timing.h"
#include "application/run_dali_until_idle.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "common/appengine/dali_ballast_model.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/controller.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::int64_t InterfaceId = 4;

// A project whose controller carries one DALI interface.
class DaliProject
{
public:
    DaliProject()
    {
        Archive::EditContext edit;
        auto controller = std::make_shared<Controller>();
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("D1"));
        controller->setDaliInterfaceId(std::uint32_t(InterfaceId));
        Archive::ObjectId id = 1;
        Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(controller));
        id = Archive::ObjectId(InterfaceId);
        Archive::addObject(DaliInterface::_getArrayId(), id, Archive::PointerBase(std::make_shared<DaliInterface>()));
        edit.commit();
        Archive::EditContext activation;
        UsageTracker::activateProject();
        activation.commit();
    }

private:
    BenchProjectDatabase m_db;
};

struct Bus
{
    FakeDaliTransport* transport = nullptr;
    ManualDaliTiming* timing = nullptr;
    std::unique_ptr<DaliController> controller;
};

Bus onlineBus(Dali::FrameType mode)
{
    Bus bus;
    auto transport = std::make_unique<FakeDaliTransport>();
    auto timing = std::make_unique<ManualDaliTiming>();
    bus.transport = transport.get();
    bus.timing = timing.get();
    bus.controller = std::make_unique<DaliController>(std::move(transport), std::move(timing), PatchCache::instance());
    bus.controller->setMode(mode);
    bus.controller->setInterface(InterfaceId);
    return bus;
}

// A commissioned line: 64 ballasts at the short addresses 0 to 63, each
// with a random address of its own and one of the 16 groups.
Bus commissionedBus()
{
    Bus bus = onlineBus(Dali::FrameType::Frame16);
    for (int address = 0; address < 64; ++address) {
        FakeDaliBus::Gear unit;
        unit.shortAddress = address;
        unit.random = 0x100000u + std::uint32_t(address) * 0x010307u;
        unit.groups = std::uint16_t(1u << (address % 16));
        bus.transport->bus.gear.push_back(unit);
    }
    return bus;
}

void BM_AddressSixtyFourBallasts(benchmark::State& state)
{
    DaliProject project;
    std::size_t frames = 0;
    std::size_t devices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Bus bus = onlineBus(Dali::FrameType::Frame16);
        for (std::uint32_t i = 0; i < 64; ++i) {
            FakeDaliBus::Gear unit;
            unit.randomise = (i * 0x3A5C1u + 0x1234u) & 0xFFFFFF;
            bus.transport->bus.gear.push_back(unit);
        }
        state.ResumeTiming();
        bus.controller->readdressAll(Dali::FrameType::Frame16);
        if (!runUntilIdle(*bus.controller, *bus.transport, *bus.timing)) {
            state.SkipWithError("addressing did not end");
            return;
        }
        frames += bus.transport->sent.size();
        devices += 64;
        state.PauseTiming();
        if (bus.controller->ballastModel()->addressedSet().count() != 64)
            state.SkipWithError("not every ballast was addressed");
        bus.controller.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["frames/device"] = benchmark::Counter(double(frames) / double(devices ? devices : 1));
    state.counters["devices"] = benchmark::Counter(double(devices), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AddressSixtyFourBallasts)->Unit(benchmark::kMillisecond);

// What Discover asks of the bus: the random address of every short address,
// on a line of 64 commissioned ballasts, to the ballast list the helper
// shows (the bus's own timing aside: the simulated bus answers at once).
void BM_FindSixtyFourAddressedBallasts(benchmark::State& state)
{
    DaliProject project;
    std::size_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Bus bus = commissionedBus();
        state.ResumeTiming();
        bus.controller->queryAddressed(Dali::FrameType::Frame16);
        if (!runUntilIdle(*bus.controller, *bus.transport, *bus.timing)) {
            state.SkipWithError("the find did not end");
            return;
        }
        frames += bus.transport->sent.size();
        state.PauseTiming();
        if (bus.controller->ballastModel()->rowCount() != 64)
            state.SkipWithError("not every ballast was found");
        bus.controller.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FindSixtyFourAddressedBallasts)->Unit(benchmark::kMillisecond);

void BM_DiscoverGroupsOfSixtyFourBallasts(benchmark::State& state)
{
    DaliProject project;
    std::size_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Bus bus = commissionedBus();
        state.ResumeTiming();
        bus.controller->queryGroups(Dali::FrameType::Frame16);
        if (!runUntilIdle(*bus.controller, *bus.transport, *bus.timing)) {
            state.SkipWithError("group discovery did not end");
            return;
        }
        frames += bus.transport->sent.size();
        state.PauseTiming();
        bus.controller.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DiscoverGroupsOfSixtyFourBallasts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The controller's actions are QActions: a GUI application.
    return runBenchmarks<QApplication>(argc, argv);
}
