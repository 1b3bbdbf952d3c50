// Placing 128 ballasts that a DALI discovery patched (fixtures without an
// instance) on the plan: their cards dragged from the browser onto a space.
// Timed: the drag's placement mode made for the selection (which of them are
// unplaced, the grid), its previews built and put on the plan, the first
// pointer move over the space and the drop, which pushes the one "Place
// Fixtures" step that creates the 128 instances. Target: under 200 ms. The
// step is undone with the clock stopped before the next round.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "bench_main.h"
#include "bench_plan_project.h"
#include "bench_project_database.h"
#include "bench_services.h"
#include "model/programming/fixture_model.h"
#include "plan/fixture_painter_services.h"
#include "plan/from_browser_fixture_painter_policy.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/vesko_plan_scene.h"

#include <QApplication>
#include <QUndoStack>

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint32_t Ballasts = 128;
constexpr double PlanSize = 200000; // millimetres
constexpr Archive::ObjectId DaliModel = 3;

// The nested spaces of the plan benchmarks and 128 fixtures of a one-channel
// DALI model, none of them placed.
void buildProject()
{
    Archive::EditContext edit;
    addNestedSpacesAndFixtures(PlanSize, Ballasts);
    auto model = std::make_shared<FixtureModel>();
    model->getSpec().modelClass = FixtureModelSpec::ClassDali;
    model->getSpec().name = QStringLiteral("DALI Ballast");
    model->getSpec().elementWidth = 200;
    model->getSpec().elementHeight = 200;
    Archive::ObjectId id = DaliModel;
    Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(model));
    for (std::uint32_t fixture = 0; fixture < Ballasts; ++fixture)
        Archive::editObject<Fixture>(Archive::ObjectId(fixture))->setModelId(DaliModel);
    UsageTracker::activateProject();
    edit.commit();
}

struct PlaceBench
{
    PlaceBench()
    {
        buildProject();
        services.openProject();
        context.shared.geometry = &geometry;
        context.shared.spaceMetaData = &spaces;
        context.shared.itemUnderMouse = &hovered;
        plan = std::make_unique<VeskoPlanScene>(context);
        plan->loadLayout();
    }
    BenchProjectDatabase database;
    BenchServices services;
    FixturePainterServices painter{services.undo, services.commandServices(), services.machine, services.selection,
                                   services.context};
    GeometryCache geometry;
    SpaceMetaData spaces;
    ItemUnderMouse hovered;
    VeskoPlanScene::Services context;
    std::unique_ptr<VeskoPlanScene> plan;
};

void BM_PlaceOneHundredTwentyEightDiscoveredBallasts(benchmark::State& state)
{
    PlaceBench bench;
    std::vector<std::uint32_t> ballasts;
    for (std::uint32_t id = 0; id < Ballasts; ++id)
        ballasts.push_back(id);
    const QPointF drop = bench.geometry.mapToPlan(SpaceLocation{4, QPointF(2000, 2000)});
    QUndoStack& stack = *bench.services.undo.baseStack();
    std::size_t placed = 0;
    for (auto _ : state) {
        auto policy = std::make_unique<FromBrowserFixturePainterPolicy>(&bench.painter, bench.plan.get(), nullptr,
                                                                        ballasts);
        policy->start();
        policy->trackMouse(drop, Qt::ShiftModifier);
        policy->commit(policy->position());
        state.PauseTiming();
        placed = UsageTracker::getInstancesOfFixture(Ballasts - 1).size();
        policy.reset();
        if (stack.canUndo())
            stack.undo();
        flushStateMachineEvents(&bench.services.machine);
        state.ResumeTiming();
    }
    if (placed != 1)
        state.SkipWithError("the last ballast was not placed");
    state.counters["ballasts"] = Ballasts;
    state.counters["target_ms"] = 200;
}

} // namespace

BENCHMARK(BM_PlaceOneHundredTwentyEightDiscoveredBallasts)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
