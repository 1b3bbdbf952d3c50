// A press on an override page of a touch station's preview in the running
// program (a colour swatch, then Release), until the plan shows it. The
// project: a lobby with 20 colour-mixing LED fixtures (intensity, cyan,
// magenta, yellow), a static scene of the lobby ("White", every fixture at
// full without colour, no fade) playing in the project simulation, and a
// Touch 8 on the application's own theme whose pages of the lobby are the
// scene recall and the colour override. The preview is opened as "Preview
// interface" opens it (which starts the project simulation) and its colour
// override page chosen; each round presses the red swatch through the
// preview's view, as the mouse does, and the time runs until the plan's
// pixels show red at every fixture of the lobby in view (the end of the
// paint of the plan's viewport after which its image, read back, does);
// then Release, until every fixture shows the scene's white again: through
// the station's request, the simulation, the playback engine's pass, the
// plan's own refresh and its paint (drawn_*: until the plan's feedback was
// told).
//
// Target: under 50 ms plus the override's fade (none: the panel's
// overrides take effect at once) for each press.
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
#include "model/programming/function.h"
#include "model/programming/lkel.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace BenchStationLobby;

constexpr int LobbyFixtures = 20;
constexpr Archive::ObjectId ModelId = 1;
// Intensity, cyan, magenta, yellow; flag 1 marks the element as colour mixing.
constexpr std::uint32_t ModelFunctions = 4;
constexpr std::uint16_t ColourMixing = 0x0001;
constexpr std::int32_t OverrideFadeHundredths = 0;
constexpr double TargetMs = 50 + OverrideFadeHundredths * 10.0;
const QString RedSwatch = QStringLiteral("#ff3b30");

VeskoApp* program = nullptr;
QString projectPath;
Lobby lobby;
std::uint32_t white = 0;

VeskoAppEngine& engine()
{
    return *program->engine();
}

// The lobby's static scene without a fade: every fixture at full, no colour.
void addWhiteScene()
{
    white = VeskoOperations::createStaticKindScene(SpaceLocation{lobby.space, QPointF(100, 100)}, 0);
    const Archive::ObjectPtr<Scene> scene = Archive::editObject<Scene>(Archive::ObjectId(white));
    scene->setUserId(UserObjectId(1, QStringLiteral("White")));
    const Archive::ObjectPtr<StaticScene> look =
        Archive::editObject<StaticScene>(Archive::ObjectId(scene->getContentId()));
    for (const std::uint32_t element : lobby.elements) {
        for (std::uint32_t function = 0; function < ModelFunctions; ++function) {
            Lkel value;
            value.setElementId(std::uint16_t(element));
            value.setParameterId(std::uint16_t(function));
            value.setType(LKEL_VALUE);
            value.setValue(function == FunctionIntensity ? 255 : 0);
            look->getLook().addElement(value);
        }
    }
}

void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    lobby.space = addLobby();
    addEightBitModel(ModelId, ModelFunctions, FixtureModelSpec::ClassLed, ColourMixing);
    addFixtures(db, lobby, ModelId, LobbyFixtures);
    addWhiteScene();
    addPanel(engine(), lobby,
             {PageTemplateEntry{Touch::PageTemplateType::SceneRecall, 0},
              PageTemplateEntry{Touch::PageTemplateType::ColourOverride, 0}});
    edit.commit();
}

// Every fixture of the lobby shows the scene's white, or the override's red.
bool planShows(bool red)
{
    PlanFeedback& feedback = engine().planFeedback();
    for (const std::uint32_t element : lobby.elements) {
        PlanFeedbackRecord record;
        if (!feedback.fillRecord(element, record))
            return false;
        const QColor shown = record.displayColour;
        const bool isRed = shown.red() > 200 && shown.green() < 110 && shown.blue() < 110;
        const bool isWhite = shown.rgb() == QColor(Qt::white).rgb();
        if (red ? !isRed : !isWhite)
            return false;
    }
    return true;
}

// The project open, the station's preview shown with its theme drawn, the
// lobby's scene playing and the colour override page open.
StationSimulationWidget* openLobbyPreview()
{
    StationSimulationWidget* preview = openPreview(*program, projectPath, lobby.station);
    if (!preview)
        return nullptr;
    PlaybackEngine& playback = PlaybackEngine::get();
    PlaybackAPI::startSceneInSpace(playback, white, 0x7fffffff, PlaybackAPI::getEngineTime(playback));
    if (!processUntil([] { return planShows(false); }))
        return nullptr;
    const std::optional<QPoint> tab =
        onView(*preview, themeItem(*preview, QStringLiteral("kindTab"), "text", QStringLiteral("Colour Override")));
    if (!tab)
        return nullptr;
    QTest::mouseClick(preview->view(), Qt::LeftButton, Qt::NoModifier, *tab);
    BenchRunningProgram::settle();
    return preview;
}

void PressAnOverrideAndReleaseToThePlanChanged(benchmark::State& state)
{
    StationSimulationWidget* preview = openLobbyPreview();
    if (!preview) {
        state.SkipWithError("the preview did not show the standard theme with the lobby's scene playing: run on a "
                            "display with Mesa (xcb under Xvfb)");
        return;
    }
    const std::optional<QPoint> red = onView(*preview, themeItem(*preview, QStringLiteral("colourSwatch"), "swatch", RedSwatch));
    const std::optional<QPoint> release = onView(*preview, themeItem(*preview, QStringLiteral("releaseButton")));
    if (!red || !release) {
        state.SkipWithError("the station's colour override page shows no red swatch or no Release");
        return;
    }
    std::vector<double> overrides;
    std::vector<double> releases;
    // Also until the plan is told to draw it (its feedback's next refresh).
    std::vector<double> drawn;
    std::vector<BenchPlanPixels::Fixture> fixtures;
    for (std::size_t i = 0; i < lobby.elements.size(); ++i)
        fixtures.push_back({int(i), lobby.elements[i]});
    // Until the plan's pixels show it at every fixture of the lobby in view.
    const auto round = [&](const QPoint& at, bool redShown, std::vector<double>& figures) {
        BenchPlanPixels pixels(engine(), fixtures, [redShown] { return planShows(redShown); });
        QElapsedTimer timer;
        bool told = false;
        const QMetaObject::Connection refreshed =
            QObject::connect(&engine().planFeedback(), &PlanFeedback::feedbackChanged, [&] {
                if (!told && planShows(redShown))
                    drawn.push_back(double(timer.nsecsElapsed()) / 1e6);
                told = told || planShows(redShown);
            });
        timer.start();
        pixels.start();
        QTest::mouseClick(preview->view(), Qt::LeftButton, Qt::NoModifier, at);
        const bool shown = pixels.waitUntilShown(int(WaitLimitNs / 1'000'000));
        figures.push_back(pixels.paintedMs());
        processUntil([&] { return told; });
        QObject::disconnect(refreshed);
        return shown;
    };
    for (auto _ : state) {
        if (!round(*red, true, overrides)) {
            state.SkipWithError("the plan's pixels never showed the override's red");
            break;
        }
        state.PauseTiming();
        QTest::qWait(100); // a user's pause between presses
        state.ResumeTiming();
        if (!round(*release, false, releases)) {
            state.SkipWithError("the plan's pixels never showed the scene again after Release");
            break;
        }
        state.PauseTiming();
        // The panel's hold of its own value ends before the next press.
        QTest::qWait(1100);
        state.ResumeTiming();
    }
    state.counters["override_median_ms"] = BenchSupport::median(overrides);
    state.counters["override_longest_ms"] = overrides.empty() ? 0 : *std::max_element(overrides.begin(), overrides.end());
    state.counters["release_median_ms"] = BenchSupport::median(releases);
    state.counters["release_longest_ms"] = releases.empty() ? 0 : *std::max_element(releases.begin(), releases.end());
    state.counters["drawn_median_ms"] = BenchSupport::median(drawn);
    state.counters["drawn_longest_ms"] = drawn.empty() ? 0 : *std::max_element(drawn.begin(), drawn.end());
    state.counters["target_ms"] = TargetMs;
    preview->close();
    program->setProjectModified(false);
    program->closeProject();
    BenchRunningProgram::settle();
}
BENCHMARK(PressAnOverrideAndReleaseToThePlanChanged)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("lobby.kvproj"), fillProject, program,
                                                   projectPath);
}
