// Dragging 500 selected fixtures on the plan of the running program, as the
// pointer makes the drag: a press on one of them and moves past the drag
// distance start it, then the platform's drag events reach the plan. Timed:
// one frame while dragging (the drag move and the previews following it,
// until the end of the first paint of the plan view after which its painted
// image shows the 500 previews at their new places and no longer at their
// old; target under 16 ms; the grid's snap moves them only when the pointer
// reaches another cell, and the moves within a cell, which show nothing new,
// are counted apart by their handling) and the commit (the drop, its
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
#include "plan/fixture_painter.h"
#include "plan/fixture_painter_policy.h"
#include "plan/plan_fixture.h"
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
#include <functional>
#include <memory>
#include <vector>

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
    // The frames whose move moved the previews, each timed to their pixels.
    double longestFrame = 0;
    double frames = 0;
    int frameCount = 0;
    // The moves within a cell of the grid, which move nothing: their handling.
    double stillFrames = 0;
    int stillFrameCount = 0;
    double commits = 0;
    double longestCommit = 0;
    int commitCount = 0;
    // A moved frame whose previews the plan's pixels never showed.
    bool previewsUnseen = false;
    // The fewest fixtures whose pixels a drop's reading compared.
    int fewestRead = Fixtures;
};

// The fixture painter's previews of the dragged fixtures, where they stand.
std::vector<BenchPlanPixels::Place> previewPlaces(VeskoAppEngine& engine)
{
    std::vector<BenchPlanPixels::Place> places;
    if (const FixturePainterPolicy* policy = engine.fixturePainter().policy())
        for (const FixturePainterPolicy::PreviewItem& preview : policy->previewItems())
            if (preview.item && preview.item->isVisible())
                places.push_back({preview.item.get(), std::nullopt, preview.item->scenePos()});
    return places;
}

// One frame of the drag: the move, and when it moved the previews (the
// grid's snap moves them only when the pointer reaches another cell), the
// wait until the first paint after which the plan's pixels show every
// preview where it now stands and no longer where it stood. A move that
// moved nothing shows nothing new: its frame is its handling. False when
// the moved previews were never shown.
bool dragFrame(VeskoPlanView& view, VeskoAppEngine& engine, const std::function<void()>& move, Timings& timings,
               double& ms)
{
    std::vector<BenchPlanPixels::Place> places = previewPlaces(engine);
    BenchPlanPixels pixels(view, [&places] { return places; });
    pixels.start();
    QElapsedTimer timer;
    timer.start();
    move();
    ms = double(timer.nsecsElapsed()) / 1e6;
    const bool moved =
        !places.empty() && places.front().from && places.front().item->scenePos() != *places.front().from;
    if (!moved) {
        timings.stillFrames += ms;
        ++timings.stillFrameCount;
        return true;
    }
    if (!pixels.waitUntilShown(WaitLimitMs)) {
        timings.previewsUnseen = true;
        return false;
    }
    ms = pixels.paintedMs();
    return true;
}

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
            double ms = 0;
            const int still = timings.stillFrameCount;
            if (!dragFrame(
                    view, engine,
                    [&] { send(QEvent::GraphicsSceneDragMove, before + offset * (double(frame) / FramesPerDrag)); },
                    timings, ms))
                return Qt::IgnoreAction;
            if (timings.stillFrameCount != still)
                continue;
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
        engine.services().selectionManager().selectFixtureInstances(all, VeskoSelectionManager::ClearAndSelect);
        *uptime += 2000;
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!dragSelection(engine, QPointF(500 * direction, 250 * direction), timings)) {
            state.SkipWithError(timings.previewsUnseen
                                    ? "the plan's pixels never showed the previews where the drag moved them"
                                    : "the plan's pixels never showed the fixtures where they were dropped");
            break;
        }
        direction = -direction;
    }
    plan.setUptimeClock({});
    state.counters["selected"] =
        double(engine.services().selectionManager().selection(VeskoSelectionManager::FixtureInstances).count());
    state.counters["frame_ms"] = timings.frameCount ? timings.frames / timings.frameCount : 0;
    state.counters["longest_frame_ms"] = timings.longestFrame;
    state.counters["moving_frames"] = timings.frameCount;
    state.counters["still_frame_ms"] = timings.stillFrameCount ? timings.stillFrames / timings.stillFrameCount : 0;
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
