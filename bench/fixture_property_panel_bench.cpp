// One edit of the fixture panel over a full selection: 2,000 fixtures of one
// model placed by 4,000 instances, all selected, shown in the fixture
// property panel. Each step types a maximum intensity into the panel's box
// and finishes the edit: the model pushes one command over every selected
// fixture, the commit is refreshed into the model's summaries as the change
// handlers do, and the panel takes the new values. The user waits for all
// of it, so it has to stay under a tenth of a second.

#include "bench_main.h"
#include "bench_selected_fixtures_project.h"
#include "archive/typed_access.h"
#include "property_models/fixture_property_model.h"
#include "style/vesko_length_strategy.h"
#include "widgets/fixture/fixture_property_widget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSpinBox>

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint32_t PanelFixtureCount = BenchSelectedFixturesProject::FixtureCount;

struct PanelProject : BenchSelectedFixturesProject
{
    PanelProject() { model.refresh(); }

    FixturePropertyModel model{propertyEditServicesOf(services), services.stateMachine(), geometry};
    FixturePropertyWidget panel{{&model, nullptr, std::make_shared<VeskoLengthStrategy>()}};
};

void BM_OneIntensityEditOverTwoThousandFixtures(benchmark::State& state)
{
    PanelProject project;
    QSpinBox* intensity = project.panel.maximumIntensityBox();
    int percent = 40;
    for (auto _ : state) {
        percent = percent == 40 ? 60 : 40;
        intensity->setValue(percent);
        emit intensity->editingFinished();
        project.model.refresh();
        QCoreApplication::processEvents();
    }
    // The last fixture holds what the first does, and the model and the panel show the percentage.
    const auto first = Archive::findCommittedObject<Fixture>(0);
    const auto last = Archive::findCommittedObject<Fixture>(PanelFixtureCount - 1);
    if (!first || !last || first->getMaxIntensity() != last->getMaxIntensity()
        || project.model.value(FixturePropertyModel::MaximumIntensity).toUInt() != std::uint32_t(percent)
        || intensity->value() != percent)
        state.SkipWithError("the edit did not reach every fixture and the panel");
    state.counters["budget_ns"] = 100000000;
}
BENCHMARK(BM_OneIntensityEditOverTwoThousandFixtures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
