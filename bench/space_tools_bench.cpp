// The space tools under the pointer, one mouse move at a time, each to stay
// well inside one 16 ms frame: the freeform space painter checking its
// rubber line against a 200-vertex outline (and the parent's outline), and
// the space editor dragging a space that holds 1,000 fixture instances (its
// item and every instance's item move, and the new place is checked). The
// plan holds the project's spaces nested in a chain and the instances.

#include "bench_main.h"
#include "bench_services.h"
#include "appengine/services/activate_space_editor_event.h"
#include "appengine/services/vesko_state_change_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "bench_plan_project.h"
#include "bench_project_database.h"
#include "commands/space_command_host.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/space_editor.h"
#include "plan/space_painter.h"
#include "plan/vesko_plan_scene.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double PlanSize = 200000; // millimetres
constexpr std::uint32_t Instances = 1000;
constexpr std::uint32_t DraggedSpace = 5;
constexpr int OutlineVertices = 200;

// The benchmarks create no space and delete none.
class NoSpaceCommands : public SpaceCommandHost
{
public:
    TarnelOperations::OperationMessages& messages() override { std::abort(); }
    const PatchCache& patchCache() const override { std::abort(); }
    int& spaceColourCursor() override { return cursor; }
    std::int32_t defaultFadeTimeMs() const override { return 0; }
    std::uint32_t activeSpace() const override { return 4; }
    void setActiveSpace(std::uint32_t) override {}
    void select(std::uint32_t, const Pellin::Bitvector&, int) override {}
    void lockSelection() override {}
    void unlockSelection() override {}
    void endEditOfSpaces(const Pellin::Bitvector&) override {}

    int cursor = 0;
};

// Spaces 0 to 4 nested, space 5 inside space 4 holding the instances on a grid.
void buildProject()
{
    Archive::EditContext edit;
    addNestedSpacesAndFixtures(PlanSize, Instances);
    auto room = std::make_shared<Space>();
    room->setLocation(SpaceLocation{4, QPointF(2000, 2000)});
    room->setOutline({QPointF(0, 0), QPointF(40000, 0), QPointF(40000, 40000), QPointF(0, 40000), QPointF(0, 0)});
    Archive::ObjectId roomId = DraggedSpace;
    Archive::addObject(45, roomId, Archive::PointerBase(room));
    for (std::uint32_t id = 0; id < Instances; ++id) {
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(id);
        instance->setLocation(SpaceLocation{DraggedSpace, QPointF(500 + (id % 32) * 1200.0, 500 + (id / 32) * 1200.0)});
        instance->setWidth(240);
        instance->setHeight(240);
        Archive::ObjectId instanceId = id;
        Archive::addObject(4, instanceId, Archive::PointerBase(instance));
    }
    UsageTracker::activateProject();
    edit.commit();
}

struct SpaceBench
{
    SpaceBench()
    {
        services.openProject();
        buildProject();
        context.shared.geometry = &geometry;
        context.shared.spaceMetaData = &spaces;
        plan = std::make_unique<VeskoPlanScene>(context);
        plan->loadLayout();
        plan->setSceneRect(0, 0, PlanSize, PlanSize);
    }
    ~SpaceBench() { plan.reset(); }
    void flush() { flushStateMachineEvents(&services.machine); }

    BenchProjectDatabase database;
    BenchServices services;
    NoSpaceCommands host;
    GeometryCache geometry;
    SpaceMetaData spaces;
    VeskoPlanScene::Services context;
    std::unique_ptr<VeskoPlanScene> plan;
};

// A freeform outline of 200 vertices on an arc inside space 4; each
// iteration moves the rubber line's free end once, between two points that
// the line reaches across the arc's inside.
void BM_FreeformRubberLineAgainstTwoHundredVertices(benchmark::State& state)
{
    SpaceBench bench;
    SpacePainter painter(planEditServicesOf(bench.services), bench.geometry, bench.host);
    painter.attachPlan(*bench.plan);
    bench.services.selection.setActiveSpace(4);
    bench.services.machine.postEvent(new QEvent(VeskoStateChangeEvent<ActivateSpacePainterName>::type()));
    bench.flush();
    const QPointF centre(100000, 100000);
    const double radius = 40000;
    const auto vertex = [&](int i) {
        const double angle = i * (5.0 / OutlineVertices); // under 5 radians: an open arc
        return centre + radius * QPointF(std::cos(angle), std::sin(angle));
    };
    painter.startFreeformSpace(vertex(0), Qt::ShiftModifier, 1.0);
    bench.flush();
    for (int i = 1; i < OutlineVertices; ++i) {
        painter.trackMouse(vertex(i), Qt::ShiftModifier, 1.0);
        painter.release(vertex(i), Qt::ShiftModifier);
    }
    if (painter.state() != SpacePainter::Freeform || painter.polygon().size() != OutlineVertices) {
        state.SkipWithError("the outline was not drawn");
        return;
    }
    const QPointF ends[] = {centre + QPointF(1000, 0), centre + QPointF(0, 1000)};
    int move = 0;
    bool invalid = false;
    for (auto _ : state) {
        painter.trackMouse(ends[move++ % 2], Qt::ShiftModifier, 1.0);
        invalid = invalid || painter.isInvalid();
    }
    if (invalid)
        state.SkipWithError("the rubber line should be valid");
    state.counters["vertices"] = double(painter.polygon().size());
    bench.services.machine.postEvent(new QEvent(VeskoStateChangeEvent<DeactivateSpacePainterName>::type()));
    bench.flush();
    painter.detachPlan();
}

// Space 5, holding 1,000 instances, dragged back and forth by 50 mm.
void BM_DragSpaceHoldingAThousandInstances(benchmark::State& state)
{
    SpaceBench bench;
    SpaceEditor editor(bench.services.undoFramework(), commandServicesOf(bench.services), bench.services.stateMachine(),
                       bench.geometry);
    editor.attachPlan(*bench.plan);
    Pellin::Bitvector dragged(30);
    dragged.set(DraggedSpace);
    const QPointF start = bench.geometry.mapToPlan(SpaceLocation{DraggedSpace, QPointF(100, 100)});
    editor.startDrag(dragged, start);
    int move = 0;
    bool valid = true;
    for (auto _ : state) {
        editor.dragMove(start + QPointF(move++ % 2 ? 0 : 50, 0), Qt::ShiftModifier);
        valid = valid && editor.drag()->valid;
    }
    if (!valid)
        state.SkipWithError("the drag should stay valid");
    state.counters["moved_items"] = double(bench.plan->itemsInSpaces(dragged).size() + 1);
    editor.cancelDrag();
    editor.detachPlan();
}

} // namespace

BENCHMARK(BM_FreeformRubberLineAgainstTwoHundredVertices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragSpaceHoldingAThousandInstances)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
