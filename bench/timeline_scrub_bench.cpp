// Scrubbing a timeline of 2,000 fixtures in the running program's editor,
// stopped, as the user's mouse does it: a press on the ruler and moves along
// it, 1 s at a time. The timeline holds one colour element every 2 s (1.5 s
// long, no fade) on the row of the space of the 2,000 LED fixtures, so the
// look alternates between lit and dark. Each step is timed from the move
// that changes the look at the playhead (where the ruler snapped the
// pointer) until the plan's feedback of the first and the last fixture
// shows that look; only events are processed meanwhile, so the scrubber's
// 100 ms report, the engine's 60 ms passes and the feedback's read all take
// part as they come. The CPU time is the GUI thread's share.
//
// Target: the plan updated within 33 ms a step.

#include "appengine/engine/vesko_app_engine.h"
#include "bench_median.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "bench_timeline_scene.h"
#include "commands/create_timeline_elements_command.h"
#include "editor/timescale_model.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline_el.h"
#include "pellin_core/progress_handler.h"
#include "plan/plan_feedback.h"
#include "plan/time_cursor.h"
#include "plan/timeline_element_painter.h"
#include "plan/timeline_element_painter_parameters.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "widgets/scene/timeline/timeline_context_widget.h"
#include "widgets/scene/timeline/timescale_widget.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr double TargetMs = 33;
constexpr int Fixtures = 2000;
// An element from 250 ms to 1,750 ms of every 2 s: the ruler snaps the
// dragged time to whole seconds, lit at the odd ones, dark at the even ones.
constexpr std::int32_t Slot = 2000;
constexpr std::int32_t LitFrom = 250;
constexpr std::int32_t LitTo = 1750;
constexpr std::int64_t Step = 1000;
constexpr std::int64_t FirstTime = 1000;
constexpr qint64 ShownWithinMs = 5000;

VeskoApp* program = nullptr;

struct ScrubScene
{
    BenchSupport::FixtureSpace space;
    std::uint32_t sceneId = 0;
    std::uint32_t timelineId = 0;
    TimelineContextWidget* editor = nullptr;
};

ScrubScene* scene = nullptr;

bool makeScene(VeskoAppEngine& engine, ScrubScene& made)
{
    std::vector<QPoint> positions;
    for (int i = 0; i < Fixtures; ++i)
        positions.emplace_back(20 + 100 * (i % 50), 20 + 100 * (i / 50));
    made.space = BenchSupport::addFixtureSpace(QPointF(100, 100), QSizeF(5000, 4000), positions, 40);
    engine.spaceMetaData().rebuild();
    engine.spaceMetaData().refreshAncestorColours();
    made.timelineId = BenchSupport::addTimelineScene(made.sceneId);
    made.editor = BenchSupport::openTimelineEditor(engine, made.sceneId);
    if (!made.editor || made.space.elements.size() != std::size_t(Fixtures)) {
        std::fprintf(stderr, "timeline scrub: editor %p, %zu elements\n", (void*)made.editor,
                     made.space.elements.size());
        return false;
    }
    // The values the painter gives a colour element of the library's
    // colour template.
    TimelineElementPainterParameters& painter = engine.timelineElementPainter().parameters();
    bool colour = false;
    for (const auto& entry : engine.presetLibrary().entries()) {
        painter.setPresetTemplateId(entry.id);
        if ((colour = painter.values().getType() == TimelineElColour))
            break;
    }
    if (!colour) {
        std::fprintf(stderr, "timeline scrub: the library has no colour template\n");
        return false;
    }
    std::vector<CreateTimelineElementsCommand::Element> elements;
    for (std::int32_t slot = 0; slot + LitTo <= BenchSupport::SceneLength; slot += Slot) {
        CreateTimelineElementsCommand::Element element;
        element.element.assignParameters(painter.values());
        element.element.linkedRows.insert(
            FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(made.space.space)));
        element.start = slot + LitFrom;
        element.end = slot + LitTo;
        element.fade = 0;
        element.release = 0;
        elements.push_back(element);
    }
    auto command = std::make_unique<CreateTimelineElementsCommand>(made.timelineId, elements);
    command->setCallback(&engine.sceneEditor()->timelineRowModel());
    if (!engine.services().undoFramework().push(command))
        return false;
    const bool never = false;
    TimelineBuilder::waitUntilIdle(&never);
    engine.sceneEditor()->timescale().setRange(0ms, std::chrono::milliseconds(BenchSupport::SceneLength));
    BenchSupport::settle(engine);
    return true;
}

bool litAt(std::int64_t time)
{
    return time % Slot >= LitFrom && time % Slot < LitTo;
}

// Both ends of the fixture list show the look of the time.
bool shows(PlanFeedback& feedback, bool lit)
{
    const std::vector<std::uint32_t>& elements = scene->space.elements;
    return BenchSupport::feedbackLit(feedback, elements.front()) == lit
           && BenchSupport::feedbackLit(feedback, elements.back()) == lit;
}

void ScrubStepOverTwoThousandFixtures(benchmark::State& state)
{
    VeskoAppEngine& engine = *program->engine();
    PlanFeedback& feedback = engine.planFeedback();
    const TimeCursor& cursor = engine.timeCursor();
    TimescaleWidget* ruler = scene->editor->ruler();
    const auto onRuler = [ruler](std::int64_t time) { return QPoint(int(ruler->rulerX(time)), ruler->height() - 2); };
    std::int64_t time = FirstTime;
    BenchSupport::sendMouse(ruler, QEvent::MouseMove, onRuler(time), Qt::NoButton, Qt::NoButton);
    BenchSupport::sendMouse(ruler, QEvent::MouseButtonPress, onRuler(time), Qt::LeftButton, Qt::LeftButton);
    bool before = litAt(cursor.time() ? cursor.time()->count() : time);
    QElapsedTimer first;
    first.start();
    while (!shows(feedback, before) && first.elapsed() < ShownWithinMs)
        QApplication::processEvents();
    std::vector<double> steps;
    for (auto _ : state) {
        // The pointer moves on by steps; the one that changes the look at
        // the playhead is timed (a snapped time may leave it as it was).
        QElapsedTimer timer;
        std::int64_t playhead = 0;
        bool lit = before;
        for (int move = 0; move < 8 && lit == before; ++move) {
            time += Step;
            if (time >= BenchSupport::SceneLength)
                time = FirstTime;
            timer.start();
            BenchSupport::sendMouse(ruler, QEvent::MouseMove, onRuler(time), Qt::NoButton, Qt::LeftButton);
            // The playhead where the ruler snapped the pointer to.
            playhead = cursor.time() ? cursor.time()->count() : time;
            lit = litAt(playhead);
        }
        bool shown = shows(feedback, lit);
        while (!shown && timer.elapsed() < ShownWithinMs) {
            QApplication::processEvents();
            shown = shows(feedback, lit);
        }
        before = lit;
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!shown) {
            std::fprintf(stderr, "timeline scrub: at %lld ms the plan shows %d and %d, wanted %d\n", (long long)time,
                         int(BenchSupport::feedbackLit(feedback, scene->space.elements.front())),
                         int(BenchSupport::feedbackLit(feedback, scene->space.elements.back())), int(lit));
            std::fprintf(stderr, "engine at %d, cursor %lld\n",
                         int(PlaybackAPI::getTimelinePosition(PlaybackEngine::get(), scene->timelineId)),
                         (long long)playhead);
            state.SkipWithError("the plan did not show the look at the playhead");
            break;
        }
        steps.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    BenchSupport::sendMouse(ruler, QEvent::MouseButtonRelease, onRuler(time), Qt::LeftButton, Qt::NoButton);
    BenchSupport::settle(engine);
    if (steps.empty())
        return;
    state.counters["fixtures"] = double(scene->space.fixtures.size());
    state.counters["step_ms"] = BenchSupport::median(steps);
    state.counters["slowest_step_ms"] = *std::max_element(steps.begin(), steps.end());
    state.counters["target_ms"] = TargetMs;
}
BENCHMARK(ScrubStepOverTwoThousandFixtures)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    ScrubScene made;
    return BenchSupport::runInOpenProject(argc, argv, QStringLiteral("scrub.kvproj"),
                                          [&made](VeskoApp& running, const QString&) {
                                              program = &running;
                                              scene = &made;
                                              return makeScene(*running.engine(), made);
                                          });
}
