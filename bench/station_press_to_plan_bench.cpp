// A press on a scene button of a touch station's preview in the running
// program, until the plan shows the scene. The project: a lobby with 20
// one-channel LED fixtures, two static scenes of the lobby ("Bright", every
// fixture at full, and "Dark", every fixture at zero), both without a fade,
// and a Touch 8 on the application's own theme whose scene page of the lobby
// is the page it opens on. The preview is opened as "Preview interface"
// opens it (which starts the project simulation); each round presses the
// other scene's button through the preview's view, as the mouse does, and the
// time runs until the plan's pixels show the pressed scene's level at every
// fixture of the lobby in view: through the station's request, the
// simulation, the playback engine's pass, the plan's own refresh and its
// paint.
//
// The benchmark sleeps in the event loop as the program does; after each
// paint of the plan's viewport it reads the plan's image back at the
// fixtures and stops at the end of the first paint that shows the scene
// (told_median_ms: until the plan's feedback was told, as before).
//
// Target: under 50 ms plus the scene's fade (none here), as any user action,
// with the plan told at once rather than by its refresh tick.
//
// Run on a display with Mesa's llvmpipe (QT_QPA_PLATFORM=xcb under Xvfb): the
// preview draws with OpenGL; without a context the benchmark says so and skips.

#include "bench_fixture_model.h"
#include "bench_median.h"
#include "bench_plan_pixels.h"
#include "bench_program_project.h"
#include "bench_station_lobby.h"
#include "commands/operations/scene_operations.h"
#include "model/core/user_object_id.h"
#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace BenchStationLobby;

constexpr int LobbyFixtures = 20;
constexpr Archive::ObjectId ModelId = 1;
constexpr std::int32_t SceneFadeHundredths = 0;
constexpr double TargetMs = 50 + SceneFadeHundredths * 10.0;

VeskoApp* program = nullptr;
QString projectPath;
Lobby lobby;

VeskoAppEngine& engine()
{
    return *program->engine();
}

// A static scene of the lobby without a fade that sets every fixture to the level.
void addScene(const QString& name, std::uint32_t number, std::uint8_t level)
{
    const std::uint32_t id = VeskoOperations::createStaticKindScene(SpaceLocation{lobby.space, QPointF(100, 100)},
                                                                    SceneFadeHundredths);
    const Archive::ObjectPtr<Scene> scene = Archive::editObject<Scene>(Archive::ObjectId(id));
    scene->setUserId(UserObjectId(number, name));
    const Archive::ObjectPtr<StaticScene> look =
        Archive::editObject<StaticScene>(Archive::ObjectId(scene->getContentId()));
    for (const std::uint32_t element : lobby.elements) {
        Lkel value;
        value.setElementId(std::uint16_t(element));
        value.setParameterId(0);
        value.setType(LKEL_VALUE);
        value.setValue(level);
        look->getLook().addElement(value);
    }
}

void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    lobby.space = addLobby();
    addEightBitModel(ModelId, 1, FixtureModelSpec::ClassLed);
    addFixtures(db, lobby, ModelId, LobbyFixtures);
    addScene(QStringLiteral("Bright"), 1, 255);
    addScene(QStringLiteral("Dark"), 2, 0);
    addPanel(engine(), lobby, {PageTemplateEntry{Touch::PageTemplateType::SceneRecall, 0}});
    edit.commit();
}

// Every fixture of the lobby shows the level on the plan: lit or black.
bool planShows(bool lit)
{
    PlanFeedback& feedback = engine().planFeedback();
    for (const std::uint32_t element : lobby.elements) {
        PlanFeedbackRecord record;
        if (!feedback.fillRecord(element, record) || (record.displayColour != QColor(Qt::black)) != lit)
            return false;
    }
    return true;
}

// The lobby's fixtures on the plan with their elements.
std::vector<BenchPlanPixels::Fixture> lobbyOnThePlan()
{
    std::vector<BenchPlanPixels::Fixture> fixtures;
    for (std::size_t i = 0; i < lobby.elements.size(); ++i)
        fixtures.push_back({int(i), lobby.elements[i]});
    return fixtures;
}

// Presses the point on the preview and waits, asleep between events, for
// the plan's pixels to show the level at every fixture of the lobby in
// view; the time to the end of that paint, and to the plan's feedback told
// of it (`toldMs`); false when that does not come within the wait limit.
bool pressAndWaitForThePlan(StationSimulationWidget& preview, QPoint point, bool lit, double& paintedMs, double& toldMs)
{
    BenchPlanPixels pixels(engine(), lobbyOnThePlan(), [lit] { return planShows(lit); });
    QElapsedTimer timer;
    toldMs = 0;
    // Heard from before the press: the telling may come while it is handled.
    const QMetaObject::Connection told =
        QObject::connect(&engine().planFeedback(), &PlanFeedback::feedbackChanged, [&] {
            if (toldMs == 0 && planShows(lit))
                toldMs = double(timer.nsecsElapsed()) / 1e6;
        });
    timer.start();
    pixels.start();
    QTest::mouseClick(preview.view(), Qt::LeftButton, Qt::NoModifier, point);
    const bool shown = pixels.waitUntilShown(int(WaitLimitNs / 1'000'000));
    QObject::disconnect(told);
    paintedMs = pixels.paintedMs();
    return shown;
}

void PressASceneButtonToThePlanChanged(benchmark::State& state)
{
    StationSimulationWidget* preview = openPreview(*program, projectPath, lobby.station);
    if (!preview) {
        state.SkipWithError("the preview did not show the standard theme: run on a display with Mesa (xcb under Xvfb)");
        return;
    }
    const std::optional<QPoint> bright =
        onView(*preview, themeItem(*preview, QStringLiteral("sceneButton"), "text", QStringLiteral("Bright")));
    const std::optional<QPoint> dark =
        onView(*preview, themeItem(*preview, QStringLiteral("sceneButton"), "text", QStringLiteral("Dark")));
    if (!bright || !dark) {
        state.SkipWithError("the station's scene page shows no Bright and Dark buttons");
        return;
    }
    std::vector<double> rounds;
    std::vector<double> told;
    bool lit = planShows(true);
    for (auto _ : state) {
        const bool pressLit = !lit;
        double ms = 0;
        double toldMs = 0;
        const bool shown = pressAndWaitForThePlan(*preview, pressLit ? *bright : *dark, pressLit, ms, toldMs);
        if (!shown) {
            state.SkipWithError("the plan's pixels never showed the pressed scene");
            break;
        }
        rounds.push_back(ms);
        told.push_back(toldMs);
        state.SetIterationTime(ms / 1000.0);
        lit = pressLit;
        state.PauseTiming();
        QTest::qWait(100); // a user's pause between presses
        state.ResumeTiming();
    }
    state.counters["median_ms"] = BenchSupport::median(rounds);
    state.counters["longest_ms"] = rounds.empty() ? 0 : *std::max_element(rounds.begin(), rounds.end());
    state.counters["told_median_ms"] = BenchSupport::median(told);
    state.counters["target_ms"] = TargetMs;
    preview->close();
    program->setProjectModified(false);
    program->closeProject();
    BenchRunningProgram::settle();
}
BENCHMARK(PressASceneButtonToThePlanChanged)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("lobby.kvproj"), fillProject, program,
                                                   projectPath);
}
