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
// feedback of every fixture of the lobby shows red; then Release, until
// every fixture shows the scene's white again: through the station's
// request, the simulation, the playback engine's pass and the plan's own
// refresh.
//
// Target: under 50 ms plus the override's fade (none: the panel's
// overrides take effect at once) for each press.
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
#include "model/programming/function.h"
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
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "touch/app_engine.h"
#include "touch/every_page_project.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int LobbyFixtures = 20;
constexpr Archive::ObjectId ModelId = 1;
// Intensity, cyan, magenta, yellow; flag 1 marks the element as colour mixing.
constexpr std::uint32_t ModelFunctions = 4;
constexpr std::uint16_t ColourMixing = 0x0001;
constexpr std::int32_t OverrideFadeHundredths = 0;
constexpr double TargetMs = 50 + OverrideFadeHundredths * 10.0;
constexpr qint64 WaitLimitNs = 10'000'000'000;
const QUuid Touch8(QStringLiteral("{800A3FA3-8032-4A85-BB1B-BEC259606A2F}"));
const QString RedSwatch = QStringLiteral("#ff3b30");

VeskoApp* program = nullptr;
QString projectPath;
std::uint32_t lobby = 0;
std::uint32_t station = 0;
std::uint32_t white = 0;
std::vector<std::uint32_t> elements;

VeskoAppEngine& engine()
{
    return *program->engine();
}

// The lobby's static scene without a fade: every fixture at full, no colour.
void addWhiteScene()
{
    white = VeskoOperations::createStaticKindScene(SpaceLocation{lobby, QPointF(100, 100)}, 0);
    const Archive::ObjectPtr<Scene> scene = Archive::editObject<Scene>(Archive::ObjectId(white));
    scene->setUserId(UserObjectId(1, QStringLiteral("White")));
    const Archive::ObjectPtr<StaticScene> look =
        Archive::editObject<StaticScene>(Archive::ObjectId(scene->getContentId()));
    for (const std::uint32_t element : elements) {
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
    lobby = TarnelOperations::createSpace(QPointF(500, 500), QPolygonF(QRectF(0, 0, 4000, 2000)),
                                          Space::TopLevelSpaceId);
    addEightBitModel(ModelId, ModelFunctions, FixtureModelSpec::ClassLed, ColourMixing);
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
    addWhiteScene();

    TarnelOperations::StationSpec spec;
    spec.model = *engine().stationModelLibrary().findModel(Touch8);
    spec.userNumber = 1;
    spec.userName = QStringLiteral("Lobby panel");
    spec.location = SpaceLocation{lobby, QPointF(3800, 1800)};
    PageSet pages;
    pages.fixturePages[Touch::PageObject{0, lobby}] = {PageTemplateEntry{Touch::PageTemplateType::SceneRecall, 0},
                                                       PageTemplateEntry{Touch::PageTemplateType::ColourOverride, 0}};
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

// Every fixture of the lobby shows the scene's white, or the override's red.
bool planShows(bool red)
{
    PlanFeedback& feedback = engine().planFeedback();
    for (const std::uint32_t element : elements) {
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

// The first visible item of the theme with the name and, where one is
// given, the property value.
QQuickItem* themeItem(StationSimulationWidget& preview, const QString& name, const char* property = nullptr,
                      const QString& value = QString())
{
    std::vector<QQuickItem*> pending{preview.runtime().themeContent()};
    while (!pending.empty()) {
        QQuickItem* item = pending.back();
        pending.pop_back();
        if (!item || !item->isVisible())
            continue;
        if (item->objectName() == name && (!property || item->property(property).toString() == value))
            return item;
        for (QQuickItem* child : item->childItems())
            pending.push_back(child);
    }
    return nullptr;
}

// The centre of the item in the preview's view, laid out as its frames lay it out.
std::optional<QPoint> onView(StationSimulationWidget& preview, QQuickItem* item)
{
    if (!item)
        return std::nullopt;
    preview.view()->driver().renderControl()->polishItems();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const DeviceSimulationView& view = *preview.view();
    const QSize logical = view.driver().size();
    const QSize display = view.displaySize().isValid() ? view.displaySize() : view.size();
    if (logical.isEmpty())
        return std::nullopt;
    return QPointF(centre.x() * display.width() / logical.width(), centre.y() * display.height() / logical.height())
        .toPoint();
}

// The project open, the station's preview shown with its theme drawn, the
// lobby's scene playing and the colour override page open.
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
    PlaybackEngine& playback = PlaybackEngine::get();
    PlaybackAPI::startSceneInSpace(playback, white, 0x7fffffff, PlaybackAPI::getEngineTime(playback));
    if (!processUntil([] { return planShows(false); }))
        return nullptr;
    const std::optional<QPoint> tab =
        onView(*preview, themeItem(*preview, QStringLiteral("kindTab"), "text", QStringLiteral("Colour Override")));
    if (!tab)
        return nullptr;
    QTest::mouseClick(preview->view(), Qt::LeftButton, Qt::NoModifier, *tab);
    settle();
    return preview;
}

void PressAnOverrideAndReleaseToThePlanChanged(benchmark::State& state)
{
    StationSimulationWidget* preview = openPreview();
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
    const auto round = [&](const QPoint& at, bool redShown, std::vector<double>& figures) {
        QElapsedTimer timer;
        bool told = false;
        const QMetaObject::Connection refreshed =
            QObject::connect(&engine().planFeedback(), &PlanFeedback::feedbackChanged, [&] {
                if (!told && planShows(redShown))
                    drawn.push_back(double(timer.nsecsElapsed()) / 1e6);
                told = told || planShows(redShown);
            });
        timer.start();
        QTest::mouseClick(preview->view(), Qt::LeftButton, Qt::NoModifier, at);
        const bool shown = processUntil([&] { return planShows(redShown); });
        figures.push_back(double(timer.nsecsElapsed()) / 1e6);
        processUntil([&] { return told; });
        QObject::disconnect(refreshed);
        return shown;
    };
    for (auto _ : state) {
        if (!round(*red, true, overrides)) {
            state.SkipWithError("the plan never showed the override's red");
            break;
        }
        state.PauseTiming();
        QTest::qWait(100); // a user's pause between presses
        state.ResumeTiming();
        if (!round(*release, false, releases)) {
            state.SkipWithError("the plan never showed the scene again after Release");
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
    settle();
}
BENCHMARK(PressAnOverrideAndReleaseToThePlanChanged)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("lobby.kvproj"), fillProject, program,
                                                   projectPath);
}
