// Dragging 500 selected fixtures on the plan of the running program, as the
// pointer makes the drag: a press on one of them and moves past the drag
// distance start it, then the platform's drag events reach the plan. Timed:
// one frame while dragging (the drag move, the previews following it and the
// plan view repainted; target under 16 ms) and the commit (the drop, its
// command, the change's delivery to every view, until the end of the first
// paint of the plan view after which its painted image shows the 500
// fixtures drawn where they were dropped and no longer where they stood;
// target under 100 ms on a machine like the 15-core one these figures are
// taken on). Each round drags the other way, so the fixtures go back and
// forth, by whole steps of the plan's grid, where the snapped drop lands
// them.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_fixture_model.h"
#include "bench_plan_pixels.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/progress_handler.h"
#include "plan/vesko_plan_scene.h"
#include "style/drag_runner.h"
#include "widgets/vesko_plan_view.h"

#include <QCoreApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QGraphicsSceneDragDropEvent>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int Fixtures = 500;
constexpr int Columns = 25;
constexpr double Spacing = 200; // millimetres, within the new project's 8 x 6 m canvas
constexpr int FramesPerDrag = 20;
// The longest wait for the plan to show the drop, beyond any target.
constexpr int WaitLimitMs = 5000;
constexpr Archive::ObjectId ModelId = 1;

VeskoApp* program = nullptr;
QString projectPath;

// 500 fixtures, each placed once in the project space on a 25 x 20 grid.
void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    // One intensity channel; a spot is drawn with a footprint on the plan.
    addEightBitModel(ModelId, 1, FixtureModelSpec::ClassSpot);
    for (int i = 0; i < Fixtures; ++i) {
        auto fixture = std::make_shared<Fixture>();
        fixture->initialiseFromModel(ModelId);
        fixture->setUserNumber(static_cast<std::uint32_t>(i + 1));
        Archive::ObjectId id = static_cast<Archive::ObjectId>(i);
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture), db);
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(id);
        instance->setLocation(SpaceLocation{Space::TopLevelSpaceId,
                                            QPointF(1000 + (i % Columns) * Spacing, 1000 + (i / Columns) * Spacing)});
        instance->setWidth(160);
        instance->setHeight(160);
        Archive::ObjectId instanceId = static_cast<Archive::ObjectId>(i);
        Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance), db);
    }
    edit.commit();
}

QPointF planPositionOf(const VeskoPlanScene& plan, int instance)
{
    const QGraphicsItem* item = plan.fixtureItem(instance);
    return item ? item->mapToScene(QPointF(0, 0)) : QPointF();
}

void sendMouse(QWidget* port, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), port->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &event);
}

struct Timings
{
    double longestFrame = 0;
    double frames = 0;
    int frameCount = 0;
    double commits = 0;
    double longestCommit = 0;
    int commitCount = 0;
    // The fewest fixtures whose pixels a drop's reading compared.
    int fewestRead = Fixtures;
};

// One drag of the whole selection by the offset: the press and moves through
// the view, the drag's events straight to the plan as the platform hands
// them on.
bool dragSelection(VeskoAppEngine& engine, const QPointF& offset, Timings& timings)
{
    VeskoPlanView& view = *engine.gui().planView();
    VeskoPlanScene& plan = engine.planScene();
    QWidget* port = view.viewport();
    const QPointF before = planPositionOf(plan, 0);
    const QPointF to = before + offset;
    // Where every fixture stands now, and where the drop is to put it.
    std::vector<BenchPlanPixels::FixturePlace> places;
    for (int i = 0; i < Fixtures; ++i) {
        const QPointF from = planPositionOf(plan, i);
        places.push_back({i, from + offset, from});
    }
    BenchPlanPixels pixels(view, BenchPlanPixels::fixturePlaces(plan, [&places] { return places; }));
    bool landed = false;
    int ran = 0;
    const DragRunner::Scope scripted([&](QDrag& drag, Qt::DropActions actions) {
        ++ran;
        const auto send = [&](QEvent::Type type, const QPointF& at) {
            QGraphicsSceneDragDropEvent event(type);
            event.setMimeData(drag.mimeData());
            event.setSource(port);
            event.setScenePos(at);
            event.setButtons(Qt::LeftButton);
            event.setPossibleActions(actions);
            event.setProposedAction(Qt::MoveAction);
            QCoreApplication::sendEvent(&plan, &event);
        };
        send(QEvent::GraphicsSceneDragEnter, before);
        QCoreApplication::processEvents();
        for (int frame = 1; frame <= FramesPerDrag; ++frame) {
            QElapsedTimer timer;
            timer.start();
            send(QEvent::GraphicsSceneDragMove, before + offset * (double(frame) / FramesPerDrag));
            port->repaint();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            timings.frames += ms;
            timings.longestFrame = std::max(timings.longestFrame, ms);
            ++timings.frameCount;
        }
        pixels.start();
        send(QEvent::GraphicsSceneDrop, to);
        // The change reaches the plan through the program's own delivery;
        // the wait sleeps until a paint of the plan shows it.
        landed = pixels.waitUntilShown(WaitLimitMs);
        const double ms = pixels.paintedMs();
        timings.fewestRead = std::min(timings.fewestRead, pixels.checked());
        timings.commits += ms;
        timings.longestCommit = std::max(timings.longestCommit, ms);
        ++timings.commitCount;
        return Qt::MoveAction;
    });
    const QPoint at = view.mapFromScene(before);
    sendMouse(port, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    for (const QPoint step : {QPoint(4, 0), QPoint(30, 10), QPoint(60, 20)})
        sendMouse(port, QEvent::MouseMove, at + step, Qt::NoButton, Qt::LeftButton);
    sendMouse(port, QEvent::MouseButtonRelease, at + QPoint(60, 20), Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    const QPointF lastTo = places.back().at.value_or(QPointF());
    if (!landed)
        qWarning("the drag ran %d time(s); first at %g,%g (wanted %g,%g), last at %g,%g (wanted %g,%g), state %d; "
                 "the plan's pixels were read at %d fixture(s)",
                 ran, planPositionOf(plan, 0).x(), planPositionOf(plan, 0).y(), to.x(), to.y(),
                 planPositionOf(plan, Fixtures - 1).x(), planPositionOf(plan, Fixtures - 1).y(), lastTo.x(), lastTo.y(),
                 plan.getInteractionState(), pixels.checked());
    return landed;
}

void DragMoveOfFiveHundredSelectedFixtures(benchmark::State& state)
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(projectPath, nullptr, progress)) {
        state.SkipWithError("the project did not open");
        return;
    }
    QCoreApplication::processEvents();
    VeskoAppEngine& engine = *program->engine();
    VeskoPlanScene& plan = engine.planScene();
    // A press a while after the last one: never a double click.
    auto uptime = std::make_shared<std::int64_t>(1000);
    plan.setUptimeClock([uptime] { return *uptime; });
    Pellin::Bitvector all(4000);
    for (int i = 0; i < Fixtures; ++i)
        all.set(std::size_t(i));
    Timings timings;
    double direction = 1;
    for (auto _ : state) {
        state.PauseTiming();
        engine.selectionManager().selectFixtureInstances(all, VeskoSelectionManager::ClearAndSelect);
        *uptime += 2000;
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!dragSelection(engine, QPointF(500 * direction, 250 * direction), timings)) {
            state.SkipWithError("the plan's pixels never showed the fixtures where they were dropped");
            break;
        }
        direction = -direction;
    }
    plan.setUptimeClock({});
    state.counters["selected"] =
        double(engine.selectionManager().selection(VeskoSelectionManager::FixtureInstances).count());
    state.counters["frame_ms"] = timings.frameCount ? timings.frames / timings.frameCount : 0;
    state.counters["longest_frame_ms"] = timings.longestFrame;
    state.counters["frame_target_ms"] = 16;
    state.counters["commit_ms"] = timings.commitCount ? timings.commits / timings.commitCount : 0;
    state.counters["longest_commit_ms"] = timings.longestCommit;
    state.counters["commit_target_ms"] = 100;
    state.counters["fixtures_read"] = timings.fewestRead;
    program->setProjectModified(false);
    program->closeProject();
}
BENCHMARK(DragMoveOfFiveHundredSelectedFixtures)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    BenchRunningProgram running;
    program = &running.application();
    projectPath = running.filePath(QStringLiteral("site.kvproj"));
    if (!BenchSupport::writeProgramProject(*program->engine(), projectPath, fillProject))
        return 1;
    return BenchRunningProgram::runBenchmarks(argc, argv);
}
