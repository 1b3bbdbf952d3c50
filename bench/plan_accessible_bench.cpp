// What a reader of the screen is told of the plan after a selection change,
// on a plan of 2,000 fixtures placed in nested spaces (1,024 by 768): the
// selection of one fixture changed (the next fixture in each round), then the
// plan's accessible children walked as a reader walks them, each child's
// name, description and state asked. The first round builds the list of
// children; later rounds find it current and only answer. Target: under
// 50 ms. A second benchmark selects all 2,000 at once and clears them again,
// in turn, walking the list after each; a third makes the
// list afresh, as a reader's first question does, and walks it. The
// offscreen platform has no desktop bridge, so no reader listens: the
// changes' events are not made, as the program makes none without one.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "bench_main.h"
#include "bench_plan_project.h"
#include "bench_project_database.h"
#include "bench_services.h"
#include "model/programming/fixture_instance.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/vesko_plan_scene.h"
#include "widgets/vesko_plan_view.h"
#include "widgets/vesko_plan_view_accessible.h"

#include <QAccessible>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr std::uint32_t Fixtures = 2000;
constexpr double TargetMilliseconds = 50;
constexpr double PlanSize = 200000; // millimetres

struct HeardPlan
{
    HeardPlan()
    {
        {
            Archive::EditContext edit;
            addNestedSpacesAndFixtures(PlanSize, Fixtures);
            for (std::uint32_t id = 0; id < Fixtures; ++id) {
                auto instance = std::make_shared<FixtureInstance>();
                instance->setFixtureId(id);
                instance->setLocation(SpaceLocation{4, QPointF(1000 + (id % 64) * 300.0, 1000 + (id / 64) * 300.0)});
                instance->setWidth(240);
                instance->setHeight(240);
                Archive::ObjectId objectId = id;
                Archive::addObject(4, objectId, Archive::PointerBase(instance));
            }
            UsageTracker::activateProject();
            edit.commit();
        }
        services.openProject();
        context.shared.geometry = &geometry;
        context.shared.spaceMetaData = &spaces;
        context.shared.itemUnderMouse = &hovered;
        context.shared.selection = &services.selection;
        // As the program installs it at its start, before any view is made.
        QAccessible::installFactory(&VeskoPlanViewAccessible::create);
        plan = std::make_unique<VeskoPlanScene>(context);
        plan->loadLayout();
        view = std::make_unique<VeskoPlanView>(*plan);
        view->resize(1024, 768);
        view->show();
        view->fitInView(plan->sceneRect(), Qt::KeepAspectRatio);
        QCoreApplication::processEvents();
        heard = QAccessible::queryAccessibleInterface(view.get());
    }
    ~HeardPlan()
    {
        view.reset();
        plan.reset();
    }
    // Every child's name, description and state, as a reader's walk asks them.
    std::size_t walk() const
    {
        std::size_t selected = 0;
        const int count = heard->childCount();
        for (int index = 0; index < count; ++index) {
            QAccessibleInterface* child = heard->child(index);
            benchmark::DoNotOptimize(child->text(QAccessible::Name));
            benchmark::DoNotOptimize(child->text(QAccessible::Description));
            selected += child->state().selected ? 1 : 0;
        }
        return selected;
    }

    BenchProjectDatabase database;
    BenchServices services;
    GeometryCache geometry;
    SpaceMetaData spaces;
    ItemUnderMouse hovered;
    VeskoPlanScene::Services context;
    std::unique_ptr<VeskoPlanScene> plan;
    std::unique_ptr<VeskoPlanView> view;
    QAccessibleInterface* heard = nullptr;
};

void BM_PlanChildrenAfterASelectionChange(benchmark::State& state)
{
    HeardPlan bench;
    const int children = bench.heard ? bench.heard->childCount() : 0;
    if (children != int(Fixtures) + 5) {
        const std::string why = "the plan's list holds " + std::to_string(children) + " children";
        state.SkipWithError(why.c_str());
        return;
    }
    std::uint32_t next = 0;
    std::size_t selected = 0;
    for (auto _ : state) {
        bench.services.selection.selectFixtureInstance(next, SelectionManager::ClearAndSelect);
        next = (next + 1) % Fixtures;
        selected = bench.walk();
    }
    if (selected != 1)
        state.SkipWithError("the walk did not find the one selected fixture");
    state.counters["children"] = double(bench.heard->childCount());
    state.counters["target_ms"] = TargetMilliseconds;
}
BENCHMARK(BM_PlanChildrenAfterASelectionChange)->Unit(benchmark::kMillisecond);

void BM_PlanChildrenAfterSelectingAll(benchmark::State& state)
{
    HeardPlan bench;
    Pellin::Bitvector all(Fixtures);
    all.set();
    std::size_t selected = 0;
    bool on = true;
    for (auto _ : state) {
        if (on)
            bench.services.selection.selectFixtureInstances(all, SelectionManager::ClearAndSelect);
        else
            bench.services.selection.clearSelection(VeskoSelectionManager::FixtureInstances);
        selected = bench.walk();
        if (selected != (on ? Fixtures : 0)) {
            state.SkipWithError("the walk did not follow the selection");
            break;
        }
        on = !on;
    }
    state.counters["target_ms"] = TargetMilliseconds;
}
BENCHMARK(BM_PlanChildrenAfterSelectingAll)->Unit(benchmark::kMillisecond);

// The list made afresh (a reader's first question) and walked.
void BM_PlanChildrenBuiltAndWalked(benchmark::State& state)
{
    HeardPlan bench;
    bench.services.selection.selectFixtureInstance(7, SelectionManager::ClearAndSelect);
    std::size_t selected = 0;
    for (auto _ : state) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(bench.heard));
        bench.heard = QAccessible::queryAccessibleInterface(bench.view.get());
        selected = bench.walk();
    }
    if (selected != 1)
        state.SkipWithError("the walk did not find the one selected fixture");
    state.counters["target_ms"] = TargetMilliseconds;
}
BENCHMARK(BM_PlanChildrenBuiltAndWalked)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
