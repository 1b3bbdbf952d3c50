// Painting an effect element on a timeline in the running program, until its
// first frame shows on the plan. A timeline scene of the project space is
// open in the scene editor, stopped, the playhead placed at 5 s by a click on
// the ruler (the engine holds the timeline there). The user arms "Add
// preset", picks the gradient mesh and clicks a space's row at the playhead
// (the hover scrubs the held timeline to the pointer, here the playhead);
// the release places the element through the painter's own command. The
// build queue's workers render its frame array and compile the cue, the
// engine plays the held time again, and the time stops at the first event
// processing after which the plan's feedback of one of the space's fixtures
// is not black. The counters split it: the element placed (the release
// returned), the build queue empty again, the first frame shown. Each round
// takes the element away again with the main window's Undo (not timed), so
// every paint renders a new frame array.
//
// The spaces: one whose pixel grid is 170 x 100 cells over 1,700 LED
// fixtures (170 columns by 10 rows, one every tenth grid row: the engine's
// 2,000 fixture elements hold no more, while the render is the whole
// grid's), and one of 12 LED fixtures under a 12 x 1 grid.
//
// The painter paints without a fade-in (the default fade preference 0): an
// element that fades in from the gap's black shows black at its own start,
// where the held timeline stands, so its first frame would be the fade's
// next, not the paint's.
//
// Targets: under 100 ms for the 170 x 100 grid, under 20 ms for 12 fixtures.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "bench_median.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "bench_timeline_scene.h"
#include "editor/timescale_model.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/programming/timeline_el.h"
#include "pellin_core/progress_handler.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "plan/timeline_element_painter.h"
#include "plan/timeline_element_painter_parameters.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"
#include "widgets/scene/timeline/timeline_context_widget.h"
#include "widgets/scene/timeline/timeline_widget.h"
#include "widgets/scene/timeline/timescale_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr double MatrixTargetMs = 100;
constexpr double FixturesTargetMs = 20;
constexpr std::int64_t Playhead = 5000;
// A paint not shown by then never shows.
constexpr qint64 ShownWithinMs = 3000;

VeskoApp* program = nullptr;
QString projectPath;

struct PaintScene
{
    BenchSupport::FixtureSpace matrix;
    BenchSupport::FixtureSpace twelve;
    std::uint32_t sceneId = 0;
    std::uint32_t timelineId = 0;
    TimelineContextWidget* editor = nullptr;
};

PaintScene* scene = nullptr;

std::vector<QPoint> matrixPositions()
{
    // 40 mm a column, 400 mm a fixture row: one fixture row in every ten
    // rows of the 40 mm grid.
    std::vector<QPoint> positions;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 170; ++column)
            positions.emplace_back(20 + 40 * column, 20 + 400 * row);
    return positions;
}

std::vector<QPoint> twelvePositions()
{
    std::vector<QPoint> positions;
    for (int i = 0; i < 12; ++i)
        positions.emplace_back(100 + 150 * i, 500);
    return positions;
}

bool makeScene(VeskoAppEngine& engine, PaintScene& made)
{
    engine.services().preferences().setValue(VeskoPreferences::DefaultFadeTime, QVariant(qint64(0)));
    made.matrix = BenchSupport::addFixtureSpace(QPointF(100, 100), QSizeF(6800, 4000), matrixPositions(), 30,
                                                QRectF(0, 0, 6800, 4000), FixtureSampler::Grid{100, 170});
    made.twelve = BenchSupport::addFixtureSpace(QPointF(100, 4300), QSizeF(2000, 1000), twelvePositions(), 100,
                                                QRectF(25, 350, 1800, 300), FixtureSampler::Grid{1, 12});
    engine.spaceMetaData().rebuild();
    engine.spaceMetaData().refreshAncestorColours();
    made.timelineId = BenchSupport::addTimelineScene(made.sceneId);
    made.editor = BenchSupport::openTimelineEditor(engine, made.sceneId);
    if (!made.editor || made.matrix.elements.size() != 1700 || made.twelve.elements.size() != 12) {
        std::fprintf(stderr, "paint to first frame: editor %p, %zu and %zu elements\n", (void*)made.editor,
                     made.matrix.elements.size(), made.twelve.elements.size());
        return false;
    }
    engine.sceneEditor()->timescale().setRange(0ms, std::chrono::milliseconds(BenchSupport::SceneLength));
    // The scene plays something later on: a scrub while stopped reaches no
    // further than the timeline's content.
    BenchSupport::placeColourElement(engine, made.timelineId, VeskoTimelineRowModel::spaceRowKey(made.twelve.space),
                                     20000, 30000);
    BenchSupport::settle(engine);
    // Stopped, the playhead placed by a click on the ruler: the engine holds
    // the timeline there.
    TimescaleWidget* ruler = made.editor->ruler();
    const QPoint at(int(ruler->rulerX(Playhead)), ruler->height() - 2);
    BenchSupport::sendMouse(ruler, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    BenchSupport::sendMouse(ruler, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    BenchSupport::sendMouse(ruler, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    BenchSupport::settle(engine);
    for (int pass = 0; pass < 200 && !PlaybackAPI::isTimelineActive(PlaybackEngine::get(), made.timelineId); ++pass)
        PlaybackAPI::waitForCommands(PlaybackEngine::get());
    if (!PlaybackAPI::isTimelineActive(PlaybackEngine::get(), made.timelineId)) {
        std::fprintf(stderr, "paint to first frame: the engine does not hold the timeline\n");
        return false;
    }
    return true;
}

// The painter's gradient mesh: the first template whose element renders it.
bool chooseGradientMesh(TimelineElementPainter& painter, VeskoPresetLibrary& library)
{
    for (const auto& entry : library.entries()) {
        painter.parameters().setPresetTemplateId(entry.id);
        if (painter.parameters().values().getType() == TimelineElGradientMesh)
            return true;
    }
    return false;
}

bool anyLit(PlanFeedback& feedback, const std::vector<std::uint32_t>& elements)
{
    return std::any_of(elements.begin(), elements.end(),
                       [&](std::uint32_t element) { return BenchSupport::feedbackLit(feedback, element); });
}

// Within this much per channel of the feedback's colour: the cell's own
// drawing may blend its edge, not its centre.
constexpr int ColourTolerance = 8;

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= ColourTolerance && std::abs(a.green() - b.green()) <= ColourTolerance
           && std::abs(a.blue() - b.blue()) <= ColourTolerance;
}

// The plan's image, as it paints now, shows at the centre of every fixture
// cell in view the colour the plan's feedback has for that fixture, and
// some of them are lit: the painted look is on the plan, not only in the
// feedback's records. The space's fixtures each have one element, in order.
bool planPaintsTheLook(VeskoAppEngine& engine, const BenchSupport::FixtureSpace& space, int& checked)
{
    VeskoPlanView& view = *engine.gui().planView();
    const QImage picture = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    checked = 0;
    bool lit = false;
    for (std::size_t i = 0; i < space.instances.size() && i < space.elements.size(); ++i) {
        const VeskoPlanFixtureItem* item = engine.planScene().fixtureItem(space.instances[i]);
        PlanFeedbackRecord record;
        if (!item || !engine.planFeedback().fillRecord(space.elements[i], record))
            return false;
        const QPoint centre = view.mapFromScene(item->sceneBoundingRect().center());
        // Out of view, or under another item of the plan (a scene's marker).
        if (!picture.rect().contains(centre) || view.itemAt(centre) != item)
            continue;
        if (!near(picture.pixelColor(centre), record.displayColour))
            return false;
        lit = lit || record.displayColour != QColor(Qt::black);
        ++checked;
    }
    return lit && checked > 0;
}

// Milliseconds from the release to the first frame the plan shows, and to
// the return of the release (the element placed).
struct Paint
{
    double shown = -1;
    double placed = 0;
    // The build queue empty again: the frames rendered, the cue compiled.
    double built = -1;
    // The fixture cells whose painted colour was read back.
    int checkedCells = 0;
};

// How long each read-back of the plan's image took (left out of the times).
std::vector<double> s_checkMs;

// One paint on the space's row, as the user clicks it; none when no frame came.
std::optional<Paint> paintOnce(VeskoAppEngine& engine, const BenchSupport::FixtureSpace& space)
{
    TimelineElementPainter& painter = engine.timelineElementPainter();
    painter.action()->setChecked(true);
    BenchSupport::settle(engine);
    if (painter.state() != TimelineElementPainter::Armed || !chooseGradientMesh(painter, engine.presetLibrary())) {
        std::fprintf(stderr, "paint to first frame: the painter is not armed with the gradient mesh\n");
        return {};
    }
    TimelineWidget* area = scene->editor->elementArea();
    TimelineRowModel& rows = engine.sceneEditor()->timelineRowModel();
    const std::uint64_t row = VeskoTimelineRowModel::spaceRowKey(space.space);
    const auto index = rows.rowIndexOf(row);
    if (!index) {
        std::fprintf(stderr, "paint to first frame: the space has no row\n");
        return {};
    }
    const int y = int(*index) * area->rowHeight() + area->rowHeight() / 2;
    // A click on the row at the playhead: the hover has scrubbed the held
    // timeline there, and the element starts there.
    const QPoint at(area->mapper().timeToPos(Playhead), y);
    BenchSupport::sendMouse(area, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    BenchSupport::settle(engine);
    BenchSupport::sendMouse(area, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    const std::uint32_t before = rows.elementCount();
    QElapsedTimer timer;
    timer.start();
    BenchSupport::sendMouse(area, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    const double placed = double(timer.nsecsElapsed()) / 1e6;
    bool shown = false;
    double built = -1;
    double ms = 0;
    int checked = 0;
    // The read-backs that found the look not yet painted.
    double checking = 0;
    while (!shown && timer.elapsed() < ShownWithinMs) {
        QApplication::processEvents();
        const bool idle = TimelineBuilder::pendingCount() == 0;
        if (built < 0 && idle)
            built = double(timer.nsecsElapsed()) / 1e6;
        if (!idle || !anyLit(engine.planFeedback(), space.elements))
            continue;
        // The time the plan could show it; the read-back of its image (not
        // timed, nor any before it) says whether it does.
        ms = double(timer.nsecsElapsed()) / 1e6 - checking;
        QElapsedTimer check;
        check.start();
        shown = planPaintsTheLook(engine, space, checked);
        const double took = double(check.nsecsElapsed()) / 1e6;
        s_checkMs.push_back(took);
        checking += took;
    }
    if (rows.elementCount() != before + 1 || !shown) {
        std::fprintf(stderr, "paint to first frame: %u elements before, %u after, %s after %.0f ms\n", before,
                     rows.elementCount(), shown ? "shown" : "not shown", double(timer.nsecsElapsed()) / 1e6);
        return {};
    }
    return Paint{ms, placed, built, checked};
}

// The paint taken back, its work done and the plan dark again.
bool undoPaint(VeskoAppEngine& engine, const BenchSupport::FixtureSpace& space)
{
    engine.services().undoFramework().undoAction()->trigger();
    const bool never = false;
    TimelineBuilder::waitUntilIdle(&never);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ShownWithinMs) {
        QApplication::processEvents();
        if (!anyLit(engine.planFeedback(), space.elements))
            return true;
    }
    return false;
}

// The plan zoomed to `count` of the space's fixture cells from the first,
// large enough on the screen that the centre of each is its own colour.
void showCells(VeskoAppEngine& engine, const BenchSupport::FixtureSpace& space, std::size_t first, std::size_t count)
{
    QRectF cells;
    for (std::size_t i = first; i < first + count && i < space.instances.size(); ++i)
        if (const VeskoPlanFixtureItem* item = engine.planScene().fixtureItem(space.instances[i]))
            cells = cells.united(item->sceneBoundingRect());
    engine.gui().planView()->fitInView(cells, Qt::KeepAspectRatio);
    BenchSupport::settle(engine);
}

// Fixture cells in view for the read-back: the 12 fixtures; of the grid, 24
// in the middle of its middle row, where the gradient is lit.
constexpr std::size_t CellsShown = 24;

void paintBenchmark(benchmark::State& state, const BenchSupport::FixtureSpace& space, std::size_t firstShown,
                    double target)
{
    VeskoAppEngine& engine = *program->engine();
    showCells(engine, space, firstShown, CellsShown);
    std::vector<double> times;
    std::vector<double> placed;
    std::vector<double> built;
    int checkedCells = 0;
    s_checkMs.clear();
    for (auto _ : state) {
        const std::optional<Paint> paint = paintOnce(engine, space);
        if (!paint) {
            state.SkipWithError("the painted element did not show on the plan");
            return;
        }
        times.push_back(paint->shown);
        placed.push_back(paint->placed);
        built.push_back(paint->built);
        checkedCells = paint->checkedCells;
        state.SetIterationTime(paint->shown / 1000.0);
        if (!undoPaint(engine, space)) {
            state.SkipWithError("the plan stayed lit after Undo");
            return;
        }
    }
    state.counters["fixture_elements"] = double(space.elements.size());
    state.counters["first_frame_ms"] = BenchSupport::median(times);
    state.counters["placed_ms"] = BenchSupport::median(placed);
    state.counters["built_ms"] = BenchSupport::median(built);
    state.counters["slowest_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["cells_read_back"] = double(checkedCells);
    state.counters["read_back_ms"] = BenchSupport::median(s_checkMs);
    state.counters["target_ms"] = target;
}

void PaintToFirstFrameOnA170By100PixelGrid(benchmark::State& state)
{
    paintBenchmark(state, scene->matrix, 5 * 170 + 73, MatrixTargetMs);
}
BENCHMARK(PaintToFirstFrameOnA170By100PixelGrid)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void PaintToFirstFrameOnTwelveFixtures(benchmark::State& state)
{
    paintBenchmark(state, scene->twelve, 0, FixturesTargetMs);
}
BENCHMARK(PaintToFirstFrameOnTwelveFixtures)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char** argv)
{
    PaintScene made;
    return BenchSupport::runInOpenProject(argc, argv, QStringLiteral("paint.kvproj"),
                                          [&made](VeskoApp& running, const QString& path) {
                                              program = &running;
                                              projectPath = path;
                                              scene = &made;
                                              return makeScene(*running.engine(), made);
                                          });
}
