// The fixture properties at the capacities of a full project: 2,000 named
// fixtures of one model, placed by 4,000 instances in one space, all selected.
// One refresh reads every fixture and instance into the summaries (names,
// numbers, spaces, intensities, orders, which instances of each fixture are
// selected, positions and bounds) and enables the actions; it runs on the GUI
// thread after every commit that touches fixtures, so it has to stay well
// inside one 16 ms frame.

#include "bench_main.h"
#include "bench_selected_fixtures_project.h"
#include "property_models/fixture_property_model.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint32_t InstanceCount = BenchSelectedFixturesProject::InstanceCount;

struct PropertiesProject : BenchSelectedFixturesProject
{
    FixturePropertyModel model{propertyEditServicesOf(services), services.stateMachine(), geometry};
};

void BM_RefreshAllFixturesAndInstances(benchmark::State& state)
{
    PropertiesProject project;
    const auto& instances = project.services.selection.selection(FixtureInstance::_getArrayId());
    if (instances.count() != InstanceCount) {
        state.SkipWithError("not every instance is selected");
        return;
    }
    for (auto _ : state) {
        project.model.refresh();
        benchmark::DoNotOptimize(project.model.fixtureSummary());
    }
    if (!project.model.fixtureSummary().name.hasValue() || project.model.instanceSummary().bounds.width() <= 0)
        state.SkipWithError("the summary is not what the project holds");
    state.counters["budget_ns"] = 16000000;
}
BENCHMARK(BM_RefreshAllFixturesAndInstances)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
