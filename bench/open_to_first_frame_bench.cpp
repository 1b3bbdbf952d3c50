// Opening a saved project in the running program, until the first frame of
// its timeline shows on the plan. The project holds 2,000 LED fixtures in one
// space under a 50 x 40 pixel grid, a picture imported as a media clip, and a
// timeline scene of the space with one element of every preset family the
// library offers (the first preset of each element type, and the clip), each
// in a slot of its own, painted as the painter paints them and saved with
// their rendered frames as the program saves them. The first slot holds the
// first family that plays from rendered frames: the first frame shown is then
// one the open had to bring back from the saved project.
//
// Each round opens the file as the recent list and the command line do and,
// as soon as the open returns (before the open's rebuild of its timelines,
// queued from the event loop, has given the engine their cues, as a user
// who plays at once meets it), opens the timeline scene in the scene editor
// (which plays it; Play is clicked should it not). The time stops at the
// first event processing after which the plan's feedback of one of the
// space's fixtures is not black. The counters split it: the file opened (the
// open returned), the editor playing, the first frame shown; and in how many
// rounds the frame showed while the rebuild was still busy. The project is
// closed again between rounds (not timed).
//
// Target: under 500 ms.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_median.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "bench_timeline_scene.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/import_media_clip_command.h"
#include "commands/operations/scene_operations.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "pellin_core/progress_handler.h"
#include "plan/plan_feedback.h"
#include "plan/timeline_element_painter.h"
#include "plan/timeline_element_painter_parameters.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double TargetMs = 500;
constexpr int Columns = 50;
constexpr int Rows = 40;
constexpr std::int32_t EffectLength = 2000;
constexpr std::int32_t EffectSlot = 3000;
// An open not shown by then never shows.
constexpr qint64 ShownWithinMs = 20000;

VeskoApp* program = nullptr;
QString projectPath;

struct OpenedProject
{
    BenchSupport::FixtureSpace space;
    std::uint32_t sceneId = 0;
    std::uint32_t timelineId = 0;
    // The element types painted, in slot order.
    std::vector<std::int32_t> families;
};

OpenedProject* project = nullptr;

std::vector<QPoint> fixturePositions()
{
    // 100 mm apart, one in each cell of the grid.
    std::vector<QPoint> positions;
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            positions.emplace_back(50 + 100 * column, 50 + 100 * row);
    return positions;
}

// A picture of its own, imported as the user imports a clip: the library
// then offers it as a preset.
bool importPicture(VeskoAppEngine& engine, const QString& path)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(40 + 3 * x, 60 + 4 * y, 200));
    if (!picture.save(path, "PNG"))
        return false;
    auto command = std::make_unique<ImportMediaClipCommand>(QStringList{path}, engine.services().commandServices());
    if (!engine.services().undoFramework().push(command))
        return false;
    TimelineBuilder::waitUntilIdle(nullptr);
    return true;
}

// The first preset of each element type the library offers, as the painter
// would paint it on the space's row; the first that plays from rendered
// frames goes first.
std::vector<CreateTimelineElementsCommand::Element> everyFamily(VeskoAppEngine& engine, std::uint32_t space)
{
    TimelineElementPainterParameters& painter = engine.timelineElementPainter().parameters();
    std::vector<CreateTimelineElementsCommand::Element> elements;
    std::set<std::int32_t> types;
    for (const PresetTemplates::Library::Entry& entry : engine.presetLibrary().entries()) {
        painter.setPresetTemplateId(entry.id);
        CreateTimelineElementsCommand::Element element;
        element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(space)));
        element.element.assignParameters(painter.values());
        if (types.insert(element.element.getType()).second)
            elements.push_back(element);
    }
    const auto framed = std::find_if(elements.begin(), elements.end(), [](const auto& element) {
        return Timeline::rendersIntoFrameArray(element.element);
    });
    if (framed != elements.end())
        std::rotate(elements.begin(), framed, framed + 1);
    for (std::size_t slot = 0; slot < elements.size(); ++slot) {
        elements[slot].start = std::int32_t(slot) * EffectSlot;
        elements[slot].end = elements[slot].start + EffectLength;
    }
    return elements;
}

bool paintTimeline(VeskoAppEngine& engine, OpenedProject& made)
{
    const std::vector<CreateTimelineElementsCommand::Element> elements = everyFamily(engine, made.space.space);
    for (const auto& element : elements)
        made.families.push_back(element.element.getType());
    BenchSupport::editProject([&](TimelineBuilder::Operations&) {
        made.sceneId = VeskoOperations::createTimelineScene(SpaceLocation{made.space.space, QPointF(40, 40)});
        made.timelineId = Archive::findCommittedObject<Scene>(made.sceneId)->getContentId();
        Archive::editObject<Timeline>(made.timelineId)->setLength(std::int32_t(elements.size()) * EffectSlot);
    });
    auto command = std::make_unique<CreateTimelineElementsCommand>(made.timelineId, elements);
    if (!engine.services().undoFramework().push(command))
        return false;
    const bool never = false;
    TimelineBuilder::waitUntilIdle(&never);
    BenchSupport::settle(engine);
    return std::count(made.families.begin(), made.families.end(), TimelineElMedia) == 1
        && Timeline::rendersIntoFrameArray(elements.front().element);
}

// The project made in the program and saved by its Save, then closed.
bool makeProject(VeskoApp& running, const QString& picture, OpenedProject& made)
{
    VeskoAppEngine& engine = *running.engine();
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!running.openProject(projectPath, nullptr, progress))
        return false;
    QApplication::processEvents();
    made.space = BenchSupport::addFixtureSpace(QPointF(100, 100), QSizeF(Columns * 100, Rows * 100),
                                               fixturePositions(), 80, QRectF(0, 0, Columns * 100, Rows * 100),
                                               FixtureSampler::Grid{std::uint16_t(Rows), std::uint16_t(Columns)});
    engine.spaceMetaData().rebuild();
    engine.spaceMetaData().refreshAncestorColours();
    const bool painted = made.space.elements.size() == std::size_t(Columns * Rows) && importPicture(engine, picture)
        && paintTimeline(engine, made);
    if (!painted)
        std::fprintf(stderr, "open to first frame: %zu fixture elements, %zu families painted\n",
                     made.space.elements.size(), made.families.size());
    const bool saved = painted && running.saveProject();
    running.setProjectModified(false);
    running.closeProject();
    return saved;
}

bool anyLit(PlanFeedback& feedback, const std::vector<std::uint32_t>& elements)
{
    return std::any_of(elements.begin(), elements.end(),
                       [&](std::uint32_t element) { return BenchSupport::feedbackLit(feedback, element); });
}

// Milliseconds from the open command to each step.
struct Opening
{
    double opened = 0;
    double playing = 0;
    double shown = -1;
    bool beforeTheRebuildEnded = false;
};

// Play, as the user clicks it, when opening the scene did not play it.
void playIfStopped(VeskoAppEngine& engine)
{
    SimulationController& simulation = engine.simulationController();
    QAction* play = simulation.actions().action(SimulatorActions::Play);
    if (simulation.state() != SimulationController::State::Playing && play->isVisible() && play->isEnabled())
        play->trigger();
}

std::optional<Opening> openOnce()
{
    Opening opening;
    QElapsedTimer timer;
    timer.start();
    if (!program->openFile(projectPath)) {
        std::fprintf(stderr, "open to first frame: the project did not open\n");
        return {};
    }
    opening.opened = double(timer.nsecsElapsed()) / 1e6;
    VeskoAppEngine& engine = *program->engine();
    if (!engine.sceneEditor()->activate(project->sceneId)) {
        std::fprintf(stderr, "open to first frame: the timeline scene did not open in the editor\n");
        return {};
    }
    playIfStopped(engine);
    opening.playing = double(timer.nsecsElapsed()) / 1e6;
    bool lit = false;
    while (!lit && timer.elapsed() < ShownWithinMs) {
        QApplication::processEvents();
        lit = anyLit(engine.planFeedback(), project->space.elements);
    }
    opening.shown = double(timer.nsecsElapsed()) / 1e6;
    opening.beforeTheRebuildEnded = TimelineBuilder::pendingCount() != 0;
    if (!lit) {
        std::fprintf(stderr, "open to first frame: the plan stayed dark for %.0f ms, the timeline %s in the engine\n",
                     opening.shown,
                     PlaybackAPI::isTimelineActive(PlaybackEngine::get(), project->timelineId) ? "active" : "not active");
        return {};
    }
    return opening;
}

// The scene editor left and the project closed, its work done.
void closeOpened()
{
    VeskoAppEngine& engine = *program->engine();
    engine.simulationController().stopAndReset();
    engine.sceneEditor()->setPrompt([](SceneEditor::Question) { return SceneEditor::Answer::Discard; });
    engine.sceneEditor()->clearCurrentScene();
    BenchSupport::settle(engine);
    const bool never = false;
    TimelineBuilder::waitUntilIdle(&never);
    program->setProjectModified(false);
    program->closeProject();
    QApplication::processEvents();
}

void OpenToFirstFrameOf2000FixturesWithEveryPresetFamily(benchmark::State& state)
{
    std::vector<double> shown, opened, playing;
    int beforeTheRebuildEnded = 0;
    for (auto _ : state) {
        const std::optional<Opening> opening = openOnce();
        if (!opening) {
            closeOpened();
            state.SkipWithError("the opened project's timeline did not show on the plan");
            return;
        }
        shown.push_back(opening->shown);
        opened.push_back(opening->opened);
        playing.push_back(opening->playing);
        beforeTheRebuildEnded += opening->beforeTheRebuildEnded ? 1 : 0;
        state.SetIterationTime(opening->shown / 1000.0);
        closeOpened();
    }
    state.counters["fixture_elements"] = double(project->space.elements.size());
    state.counters["families"] = double(project->families.size());
    state.counters["first_family"] = double(project->families.front());
    state.counters["opened_ms"] = BenchSupport::median(opened);
    state.counters["playing_ms"] = BenchSupport::median(playing);
    state.counters["shown_while_building"] = double(beforeTheRebuildEnded);
    state.counters["first_frame_ms"] = BenchSupport::median(shown);
    state.counters["slowest_ms"] = *std::max_element(shown.begin(), shown.end());
    state.counters["target_ms"] = TargetMs;
}
BENCHMARK(OpenToFirstFrameOf2000FixturesWithEveryPresetFamily)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

} // namespace

int main(int argc, char** argv)
{
    BenchRunningProgram running;
    program = &running.application();
    projectPath = running.filePath(QStringLiteral("every-family.kvproj"));
    OpenedProject made;
    project = &made;
    if (!BenchSupport::writeProgramProject(*program->engine(), projectPath, BenchSupport::addLedModel)
        || !makeProject(*program, running.filePath(QStringLiteral("picture.png")), made)) {
        std::fprintf(stderr, "open to first frame: the project could not be made\n");
        return 1;
    }
    return BenchRunningProgram::runBenchmarks(argc, argv);
}
