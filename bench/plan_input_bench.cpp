// The plan's pointer work over a project of 2,000 fixtures placed by 4,000
// instances in nested spaces, with scenes and stations (target: each move
// under 16 ms, one frame):
// - hovering: per move of the pointer, the hovered object (the item under
//   the pointer of every kind but handles), the handle under it and the
//   probe for a new space corner on the selected spaces' sides, while the
//   space editor runs;
// - a rubber band growing across the plan: per move, the items under the
//   band, the differences to the last move and the selection they change.

#include "bench_main.h"
#include "bench_plan_project.h"
#include "bench_project_database.h"

#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_selection_handler.h"
#include "plan/vesko_plan_space_item.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QState>
#include <QStateMachine>

#include <benchmark/benchmark.h>

namespace {

constexpr int Fixtures = 2000;
constexpr int Instances = 4000;
constexpr double PlanSize = 200000; // millimetres

struct InputBench
{
    InputBench()
    {
        machine.setInitialState(new QState(&machine));
        machine.start();
        QCoreApplication::processEvents();
        {
            Archive::EditContext edit;
            addDensePlanProject(PlanSize, Fixtures, Instances);
            edit.commit();
        }
        selection.initialiseForProject();
        context.shared.geometry = &geometry;
        context.shared.selection = &selection;
        plan = std::make_unique<VeskoPlanScene>(context);
        plan->loadLayout();
        QObject::connect(&selection, &SelectionManager::selectionChanged, plan.get(),
                         [this](const IdChangeSet& off, const IdChangeSet& on) { plan->selectionChanged(off, on); });
    }
    ~InputBench() { plan.reset(); }

    BenchProjectDatabase database;
    QStateMachine machine;
    VeskoContextManager contexts{machine};
    VeskoSelectionManager selection{contexts};
    GeometryCache geometry;
    VeskoPlanScene::Services context;
    std::unique_ptr<VeskoPlanScene> plan;
};

InputBench& bench()
{
    static InputBench shared;
    return shared;
}

// Pointer positions over the dense corner of the plan, instance by instance.
QPointF pointerAt(int step)
{
    return QPointF(1000 + (step % 64) * 300.0 + 60, 1000 + ((step / 64) % 62) * 300.0 + 60);
}

void BM_HoverMove(benchmark::State& state)
{
    InputBench& shared = bench();
    // Two nested spaces selected, as while their corners are edited.
    shared.selection.selectSpace(2, SelectionManager::ClearAndSelect);
    shared.selection.selectSpace(3, SelectionManager::Select);
    const Pellin::Bitvector selectedSpaces = shared.selection.selection(VeskoSelectionManager::Spaces);
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    int step = 0;
    int found = 0;
    for (auto _ : state) {
        move.setScenePos(pointerAt(step++));
        QGraphicsItem* hovered = shared.plan->itemAt(&move, VeskoPlanItemProvider::AllKinds & ~VeskoPlanItemProvider::EditHandleKind);
        QGraphicsItem* handle = shared.plan->itemAt(&move, VeskoPlanItemProvider::EditHandleKind);
        // The space editor's probe: every selected space's sides near the pointer.
        bool onEdge = false;
        for (const VeskoPlanSpaceItem* space : shared.plan->spaceItems(selectedSpaces)) {
            const QPointF inSpace = shared.geometry.mapToSpace(move.scenePos(), std::uint32_t(space->spaceId()));
            onEdge = onEdge || space->edgeHit(inSpace, 0.2).isHit();
        }
        found += (hovered ? 1 : 0) + (handle ? 1 : 0) + (onEdge ? 1 : 0);
    }
    benchmark::DoNotOptimize(found);
    state.counters["items"] = double(shared.plan->items().size());
}

void BM_RubberBandMove(benchmark::State& state)
{
    InputBench& shared = bench();
    VeskoPlanSelectionHandler* handler = shared.plan->selectionHandler();
    const QPointF start(500, 500);
    int step = 0;
    for (auto _ : state) {
        // The band grows to a quarter of the dense block, then starts again.
        const int at = step++ % 100;
        if (at == 0) {
            state.PauseTiming();
            handler->endRubberBand();
            shared.selection.clearSelection(VeskoSelectionManager::FixtureInstances);
            state.ResumeTiming();
        }
        const QPointF end(start.x() + 100 + at * 100.0, start.y() + 100 + at * 60.0);
        handler->rubberBandChanged(start, end, 0, RubberBandSelector::Moved);
    }
    state.counters["selected"] = double(shared.selection.selection(VeskoSelectionManager::FixtureInstances).count());
}

} // namespace

BENCHMARK(BM_HoverMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
