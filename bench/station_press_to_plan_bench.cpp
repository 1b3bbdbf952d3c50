// A press on a scene button of a touch station's preview in the running
// program, until the plan shows the scene. The project: a lobby with 20
// one-channel LED fixtures, two static scenes of the lobby ("Bright", every
// fixture at full, and "Dark", every fixture at zero), both without a fade,
// and a Touch 8 on the application's own theme whose scene page of the lobby
// is the page it opens on. The preview is opened as "Preview interface"
// opens it (which starts the project simulation); each round presses the
// other scene's button through the preview's view, as the mouse does, and the
// time runs until the plan's feedback of every fixture of the lobby shows the
// pressed scene's level: through the station's request, the simulation, the
// playback engine's pass and the plan's own refresh.
//
// Target: under 100 ms plus the scene's fade (none here).
//
// Run on a display with Mesa's llvmpipe (QT_QPA_PLATFORM=xcb under Xvfb): the
// preview draws with OpenGL; without a context the benchmark says so and skips.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/simulation/stations/device_simulation_view.h"
#include "appengine/simulation/stations/offscreen_device_window_driver.h"
#include "appengine/simulation/stations/station_simulation_widget.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_fixture_model.h"
#include "bench_median.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "commands/operations/scene_operations.h"
#include "model/core/space.h"
#include "model/core/user_object_id.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/stations/page_set.h"
#include "model/stations/touch_station.h"
#include "operations/space_operations.h"
#include "operations/station_operations.h"
#include "pellin_core/progress_handler.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "touch/app_engine.h"
#include "touch/every_page_project.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int LobbyFixtures = 20;
constexpr Archive::ObjectId ModelId = 1;
constexpr std::int32_t SceneFadeHundredths = 0;
constexpr double TargetMs = 100 + SceneFadeHundredths * 10.0;
constexpr qint64 WaitLimitNs = 10'000'000'000;
const QUuid Touch8(QStringLiteral("{800A3FA3-8032-4A85-BB1B-BEC259606A2F}"));

VeskoApp* program = nullptr;
QString projectPath;
std::uint32_t lobby = 0;
std::uint32_t station = 0;
std::vector<std::uint32_t> elements;

VeskoAppEngine& engine()
{
    return *program->engine();
}

// A static scene of the lobby without a fade that sets every fixture to the level.
void addScene(const QString& name, std::uint32_t number, std::uint8_t level)
{
    const std::uint32_t id = VeskoOperations::createStaticKindScene(SpaceLocation{lobby, QPointF(100, 100)},
                                                                    SceneFadeHundredths);
    const Archive::ObjectPtr<Scene> scene = Archive::editObject<Scene>(Archive::ObjectId(id));
    scene->setUserId(UserObjectId(number, name));
    const Archive::ObjectPtr<StaticScene> look =
        Archive::editObject<StaticScene>(Archive::ObjectId(scene->getContentId()));
    for (const std::uint32_t element : elements) {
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
    lobby = TarnelOperations::createSpace(QPointF(500, 500), QPolygonF(QRectF(0, 0, 4000, 2000)),
                                          Space::TopLevelSpaceId);
    addEightBitModel(ModelId, 1, FixtureModelSpec::ClassLed);
    for (int i = 0; i < LobbyFixtures; ++i) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserNumber(std::uint32_t(i + 1));
        Archive::ObjectId id = Archive::ObjectId(i);
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture), db);
        const Archive::ObjectPtr<Fixture> added = Archive::editObject<Fixture>(id, db);
        added->initialiseFromModel(ModelId);
        elements.push_back(added->getElementIds().at(0));
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(id);
        instance->setLocation(SpaceLocation{lobby, QPointF(200 + (i % 10) * 300, 400 + (i / 10) * 600)});
        instance->setWidth(200);
        instance->setHeight(200);
        Archive::ObjectId instanceId = Archive::ObjectId(i);
        Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance), db);
    }
    addScene(QStringLiteral("Bright"), 1, 255);
    addScene(QStringLiteral("Dark"), 2, 0);

    TarnelOperations::StationSpec spec;
    spec.model = *engine().stationModelLibrary().findModel(Touch8);
    spec.userNumber = 1;
    spec.userName = QStringLiteral("Lobby panel");
    spec.location = SpaceLocation{lobby, QPointF(3800, 1800)};
    PageSet pages;
    pages.fixturePages[Touch::PageObject{0, lobby}] = {PageTemplateEntry{Touch::PageTemplateType::SceneRecall, 0}};
    pages.pageIdentifier.templateType = Touch::PageTemplateType::SceneRecall;
    pages.pageIdentifier.object = Touch::PageObject{0, lobby};
    spec.pages = {pages};
    station = TarnelOperations::createStation(spec);
    Archive::editObject<TouchStation>(Archive::ObjectId(station))->setTheme({TouchTest::StandardThemeUuid, 1});
    edit.commit();
}

void settle()
{
    BenchRunningProgram::settle();
}

bool processUntil(const std::function<bool()>& done)
{
    return BenchRunningProgram::processUntil(done, WaitLimitNs);
}

// Every fixture of the lobby shows the level on the plan: lit or black.
bool planShows(bool lit)
{
    PlanFeedback& feedback = engine().planFeedback();
    for (const std::uint32_t element : elements) {
        PlanFeedbackRecord record;
        if (!feedback.fillRecord(element, record) || (record.displayColour != QColor(Qt::black)) != lit)
            return false;
    }
    return true;
}

// The centre of the theme's scene button that shows the text, in the
// preview's view; none when it is not shown.
std::optional<QPoint> buttonOnView(StationSimulationWidget& preview, const QString& text)
{
    std::vector<QQuickItem*> pending{preview.runtime().themeContent()};
    while (!pending.empty()) {
        QQuickItem* item = pending.back();
        pending.pop_back();
        if (!item || !item->isVisible())
            continue;
        if (item->objectName() == QStringLiteral("sceneButton") && item->property("text").toString() == text) {
            const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            const DeviceSimulationView& view = *preview.view();
            const QSize logical = view.driver().size();
            if (logical.isEmpty())
                return std::nullopt;
            return QPointF(centre.x() * view.width() / logical.width(), centre.y() * view.height() / logical.height())
                .toPoint();
        }
        for (QQuickItem* child : item->childItems())
            pending.push_back(child);
    }
    return std::nullopt;
}

// The project open and the station's preview shown with its theme drawn.
StationSimulationWidget* openPreview()
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(projectPath, nullptr, progress))
        return nullptr;
    engine().gui().showWorkspace();
    engine().gui().resize(1440, 900);
    settle();
    if (!engine().touchThemeLibrary().contains(TouchTest::StandardThemeUuid))
        engine().touchThemeLibrary().loadThemeFolder(QStringLiteral(STANDARD_THEME_DIR));
    if (!engine().stationSimulationManager().showStation(station))
        return nullptr;
    auto* preview = qobject_cast<StationSimulationWidget*>(engine().stationSimulationManager().window(station));
    if (!preview || !QTest::qWaitForWindowExposed(preview))
        return nullptr;
    if (!processUntil([&] { return preview->runtime().themeContent() && preview->view()->driver().hasSceneGraphContext(); }))
        return nullptr;
    QTest::qWait(300); // the theme's first frames
    return preview;
}

void PressASceneButtonToThePlanChanged(benchmark::State& state)
{
    StationSimulationWidget* preview = openPreview();
    if (!preview) {
        state.SkipWithError("the preview did not show the standard theme: run on a display with Mesa (xcb under Xvfb)");
        return;
    }
    const std::optional<QPoint> bright = buttonOnView(*preview, QStringLiteral("Bright"));
    const std::optional<QPoint> dark = buttonOnView(*preview, QStringLiteral("Dark"));
    if (!bright || !dark) {
        state.SkipWithError("the station's scene page shows no Bright and Dark buttons");
        return;
    }
    std::vector<double> rounds;
    bool lit = planShows(true);
    for (auto _ : state) {
        const bool pressLit = !lit;
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(preview->view(), Qt::LeftButton, Qt::NoModifier, pressLit ? *bright : *dark);
        const bool shown = processUntil([&] { return planShows(pressLit); });
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!shown) {
            state.SkipWithError("the plan never showed the pressed scene");
            break;
        }
        rounds.push_back(ms);
        lit = pressLit;
        state.PauseTiming();
        QTest::qWait(100); // a user's pause between presses
        state.ResumeTiming();
    }
    state.counters["median_ms"] = BenchSupport::median(rounds);
    state.counters["longest_ms"] = rounds.empty() ? 0 : *std::max_element(rounds.begin(), rounds.end());
    state.counters["target_ms"] = TargetMs;
    preview->close();
    program->setProjectModified(false);
    program->closeProject();
    settle();
}
BENCHMARK(PressASceneButtonToThePlanChanged)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("lobby.kvproj"), fillProject, program,
                                                   projectPath);
}
