// Starting to drag 4,000 selected fixture instances on the plan: the
// from-canvas placement mode is made for them (their common space, whether
// whole fixtures are dragged), its 4,000 previews are built, tinted and put
// on the plan, the dragged items get their moving look and the previews
// follow the first pointer move (target under 16 ms, one frame). The plan
// holds the project's 4,000 fixture items in nested spaces.

#include "bench_main.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "bench_plan_project.h"
#include "bench_project_database.h"
#include "model/core/layout.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "plan/from_canvas_fixture_painter_policy.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/vesko_plan_scene.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int Fixtures = 2000;
constexpr int Instances = 4000;
constexpr double PlanSize = 200000; // millimetres

void put(Archive::ArrayId array, Archive::ObjectId id, const Archive::PointerBase& object)
{
    Archive::addObject(array, id, object);
}

// Spaces 0 to 4 nested in a chain, a spot and an LED model, fixtures 0 to
// 1999 each placed twice, every instance in space 4 on a dense grid.
void buildProject()
{
    Archive::EditContext edit;
    addNestedSpacesAndFixtures(PlanSize, Fixtures);
    for (std::uint32_t id = 0; id < Instances; ++id) {
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(id % Fixtures);
        instance->setLocation(SpaceLocation{4, QPointF(1000 + (id % 64) * 300.0, 1000 + (id / 64) * 300.0)});
        instance->setWidth(240);
        instance->setHeight(240);
        instance->setAngle(std::uint16_t(id % 3 == 0 ? 30 : 0));
        put(4, id, Archive::PointerBase(instance));
    }
    UsageTracker::activateProject();
    edit.commit();
}

struct PainterBench
{
    PainterBench()
    {
        buildProject();
        context.shared.geometry = &geometry;
        context.shared.spaceMetaData = &spaces;
        context.shared.itemUnderMouse = &hovered;
        plan = std::make_unique<VeskoPlanScene>(context);
        plan->loadLayout();
    }
    BenchProjectDatabase database;
    GeometryCache geometry;
    SpaceMetaData spaces;
    ItemUnderMouse hovered;
    VeskoPlanScene::Services context;
    std::unique_ptr<VeskoPlanScene> plan;
};

void BM_StartCanvasDragOfFourThousandInstances(benchmark::State& state)
{
    PainterBench bench;
    Pellin::Bitvector selected(Instances);
    selected.set();
    std::vector<std::uint32_t> fixtures;
    for (std::uint32_t id = 0; id < Fixtures; ++id)
        fixtures.push_back(id);
    const QPointF origin = bench.geometry.mapToPlan(SpaceLocation{4, QPointF(1000, 1000)});
    std::size_t previews = 0;
    double t1 = 0, t2 = 0, t3 = 0;
    for (auto _ : state) {
        QElapsedTimer timer; timer.start();
        auto policy = std::make_unique<FromCanvasFixturePainterPolicy>(nullptr, bench.plan.get(), nullptr, origin,
                                                                       selected, fixtures);
        t1 += timer.nsecsElapsed() / 1e6; timer.restart();
        policy->start();
        t2 += timer.nsecsElapsed() / 1e6; timer.restart();
        policy->trackMouse(origin + QPointF(600, 600), Qt::ShiftModifier);
        t3 += timer.nsecsElapsed() / 1e6;
        previews = policy->previewItems().size();
        state.PauseTiming();
        policy.reset();
        state.ResumeTiming();
    }
    state.counters["previews"] = double(previews);
    state.counters["construct"] = t1 / state.iterations();
    state.counters["start"] = t2 / state.iterations();
    state.counters["track"] = t3 / state.iterations();
    state.counters["target_ms"] = 16;
}

} // namespace

BENCHMARK(BM_StartCanvasDragOfFourThousandInstances)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
