// A touch station's day in the running program, on its preview: the
// Schedule page of a day that holds 200 events opened from the page bar
// until it lists them, and a press on the Tunable White page's temperature
// slider until the plan's drawn pixels of the lobby's first fixture change
// colour. The project: a lobby with 20 tunable-white LED fixtures
// (intensity, three unmixed colour words and the colour temperature), a
// static scene of the lobby ("Warm", every fixture at full, warm, no fade)
// playing in the project simulation, 200 one-off events of that scene on the
// simulated day, and a Touch 8 on the application's own theme whose pages
// of the lobby are the scene recall and tunable white, with the Schedule
// page. The preview is opened as "Preview interface" opens it (which starts
// the project simulation).
//
// Targets: the Schedule page listing its day under 50 ms; a tunable-white
// press drawn on the plan under 50 ms (the pixels read back from the plan
// view, not the plan told).
//
// Run on a display with Mesa's llvmpipe (QT_QPA_PLATFORM=xcb under Xvfb): the
// preview draws with OpenGL; without a context the benchmark says so and skips.

#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "bench_fixture_model.h"
#include "bench_median.h"
#include "bench_program_project.h"
#include "bench_station_lobby.h"
#include "commands/operations/scene_operations.h"
#include "model/core/scheduling_event.h"
#include "model/core/user_object_id.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "model/programming/lkel.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "operations/scheduling_event_creation.h"
#include "plan/plan_feedback.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using namespace BenchStationLobby;

constexpr int LobbyFixtures = 20;
constexpr int DayEvents = 200;
constexpr Archive::ObjectId ModelId = 1;
// Intensity, cyan, magenta, yellow (unmixed: no colour flag) and the colour
// temperature.
constexpr std::uint32_t ModelFunctions = 5;
constexpr double TargetMs = 50;
const QDate Day(2027, 1, 3);

VeskoApp* program = nullptr;
QString projectPath;
Lobby lobby;
std::uint32_t warm = 0;

VeskoAppEngine& engine()
{
    return *program->engine();
}

void addWarmScene()
{
    warm = VeskoOperations::createStaticKindScene(SpaceLocation{lobby.space, QPointF(100, 100)}, 0);
    const Archive::ObjectPtr<Scene> scene = Archive::editObject<Scene>(Archive::ObjectId(warm));
    scene->setUserId(UserObjectId(1, QStringLiteral("Warm")));
    const Archive::ObjectPtr<StaticScene> look =
        Archive::editObject<StaticScene>(Archive::ObjectId(scene->getContentId()));
    for (const std::uint32_t element : lobby.elements) {
        for (const auto& [function, level] : {std::pair{FunctionIntensity, 255}, std::pair{FunctionColourTemperature, 25}}) {
            Lkel value;
            value.setElementId(std::uint16_t(element));
            value.setParameterId(std::uint16_t(function));
            value.setType(LKEL_VALUE);
            value.setValue(std::uint8_t(level));
            look->getLook().addElement(value);
        }
    }
}

// 200 events of the scene across the day, five minutes each.
void addDayOfEvents()
{
    for (int i = 0; i < DayEvents; ++i) {
        auto event = VeskoOperations::createSchedulingEvent();
        event->setDataObjectArray(Scene::_getArrayId());
        event->setDataObjectId(warm);
        Scheduling::Extent extent;
        extent.setStartDate(Day);
        extent.setStartTime(QTime(0, 0).addSecs(i * 7 * 60));
        extent.setDuration(5 * 60);
        event->setFirstExtent(extent);
    }
}

void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    lobby.space = addLobby();
    addEightBitModel(ModelId, ModelFunctions, FixtureModelSpec::ClassLed, 0);
    addFixtures(db, lobby, ModelId, LobbyFixtures);
    addWarmScene();
    addDayOfEvents();
    addPanel(engine(), lobby,
             {PageTemplateEntry{Touch::PageTemplateType::SceneRecall, 0},
              PageTemplateEntry{Touch::PageTemplateType::ColourTemperatureOverride, 0}});
    const Archive::ObjectPtr<TouchStation> panel = Archive::editObject<TouchStation>(Archive::ObjectId(lobby.station));
    std::vector<PageSet> pages = panel->getPageSets();
    pages.at(0).projectPages = {PageTemplateEntry{Touch::PageTemplateType::Schedule, 0}};
    panel->setPageSets(pages);
    edit.commit();
}

// The colour the plan view draws in the middle of the first fixture's cell.
QColor drawnFirstFixture()
{
    VeskoPlanFixtureItem* item = engine().planScene().fixtureItem(0);
    if (!item)
        return {};
    VeskoPlanView& view = *engine().gui().planView();
    const QPoint centre = view.mapFromScene(item->sceneBoundingRect().center());
    return view.viewport()->grab(QRect(centre, QSize(1, 1))).toImage().pixelColor(0, 0);
}

StationSimulationWidget* openLobbyPreview()
{
    StationSimulationWidget* preview = openPreview(*program, projectPath, lobby.station);
    if (!preview)
        return nullptr;
    // The panel follows the simulated day.
    engine().simulationController().clock().setDateTime(Day, QTime(6, 0));
    BenchRunningProgram::settle();
    PlaybackEngine& playback = PlaybackEngine::get();
    PlaybackAPI::startSceneInSpace(playback, warm, 0x7fffffff, PlaybackAPI::getEngineTime(playback));
    return preview;
}

void closeLobbyPreview(StationSimulationWidget* preview)
{
    preview->close();
    program->setProjectModified(false);
    program->closeProject();
    BenchRunningProgram::settle();
}

// Where the view shows the point of the item a fraction across its width.
std::optional<QPoint> across(StationSimulationWidget& preview, QQuickItem* item, double fraction)
{
    if (!item)
        return std::nullopt;
    preview.view()->driver().renderControl()->polishItems();
    const QPointF point = item->mapToScene(QPointF(item->width() * fraction, item->height() / 2));
    const DeviceSimulationView& view = *preview.view();
    const QSize logical = view.driver().size();
    const QSize display = view.displaySize().isValid() ? view.displaySize() : view.size();
    if (logical.isEmpty())
        return std::nullopt;
    return QPointF(point.x() * display.width() / logical.width(), point.y() * display.height() / logical.height())
        .toPoint();
}

QQuickItem* namedWithin(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = namedWithin(child, name))
            return found;
    }
    return nullptr;
}

void pressTab(StationSimulationWidget& preview, const QString& title)
{
    if (const std::optional<QPoint> tab = onView(preview, themeItem(preview, QStringLiteral("pageTab"), "text", title)))
        QTest::mouseClick(preview.view(), Qt::LeftButton, Qt::NoModifier, *tab);
}

void OpenTheSchedulePageOfADayOf200Events(benchmark::State& state)
{
    StationSimulationWidget* preview = openLobbyPreview();
    if (!preview) {
        state.SkipWithError("the preview did not show the standard theme: run on a display with Mesa (xcb under Xvfb)");
        return;
    }
    const auto listed = [&] {
        QQuickItem* page = themeItem(*preview, QStringLiteral("schedulePage"));
        return page && page->property("eventCount").toInt() == DayEvents
               && themeItem(*preview, QStringLiteral("scheduleEvent"));
    };
    // The first time from the page bar, then each round from the empty day
    // after it back to the day: the day's events asked for, laid out and
    // listed anew.
    QElapsedTimer first;
    first.start();
    pressTab(*preview, QStringLiteral("Schedule"));
    if (!processUntil(listed)) {
        state.SkipWithError("the Schedule page never listed the day's 200 events");
        return;
    }
    const double firstMs = double(first.nsecsElapsed()) / 1e6;
    const std::optional<QPoint> next = onView(*preview, themeItem(*preview, QStringLiteral("nextDay")));
    const std::optional<QPoint> previous = onView(*preview, themeItem(*preview, QStringLiteral("previousDay")));
    if (!next || !previous) {
        state.SkipWithError("the Schedule page offers no way to another day");
        return;
    }
    std::vector<double> figures;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::mouseClick(preview->view(), Qt::LeftButton, Qt::NoModifier, *next);
        processUntil([&] { return !listed(); });
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(preview->view(), Qt::LeftButton, Qt::NoModifier, *previous);
        const bool shown = processUntil(listed);
        figures.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!shown) {
            state.SkipWithError("the Schedule page never listed the day's 200 events again");
            break;
        }
    }
    state.counters["first_open_ms"] = firstMs;
    state.counters["median_ms"] = BenchSupport::median(figures);
    state.counters["longest_ms"] = figures.empty() ? 0 : *std::max_element(figures.begin(), figures.end());
    state.counters["target_ms"] = TargetMs;
    closeLobbyPreview(preview);
}
BENCHMARK(OpenTheSchedulePageOfADayOf200Events)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

void PressTunableWhiteToThePlansPixelsChanged(benchmark::State& state)
{
    StationSimulationWidget* preview = openLobbyPreview();
    if (!preview) {
        state.SkipWithError("the preview did not show the standard theme: run on a display with Mesa (xcb under Xvfb)");
        return;
    }
    const QColor warmDrawn = [&] {
        QColor drawn;
        processUntil([&] {
            engine().planFeedback().refresh();
            drawn = drawnFirstFixture();
            return drawn.red() > drawn.blue() + 80;
        });
        return drawn;
    }();
    const std::optional<QPoint> tab =
        onView(*preview, themeItem(*preview, QStringLiteral("kindTab"), "text", QStringLiteral("Tunable White")));
    if (!tab || warmDrawn.red() <= warmDrawn.blue() + 80) {
        state.SkipWithError("the lobby's warm scene never showed on the plan, or the page has no Tunable White");
        return;
    }
    QTest::mouseClick(preview->view(), Qt::LeftButton, Qt::NoModifier, *tab);
    BenchRunningProgram::settle();
    QQuickItem* track = namedWithin(themeItem(*preview, QStringLiteral("temperatureSlider")), QStringLiteral("sliderTrack"));
    // Towards the cool end of the temperature.
    const std::optional<QPoint> cool = across(*preview, track, 0.85);
    const std::optional<QPoint> release = onView(*preview, themeItem(*preview, QStringLiteral("releaseButton")));
    if (!cool || !release) {
        state.SkipWithError("the Tunable White page shows no temperature slider or no Release");
        return;
    }
    std::vector<double> figures;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::mouseClick(preview->view(), Qt::LeftButton, Qt::NoModifier, *release);
        processUntil([&] { return drawnFirstFixture().red() > drawnFirstFixture().blue() + 80; });
        QTest::qWait(1100); // the panel's hold of its own value ends
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(preview->view(), Qt::LeftButton, Qt::NoModifier, *cool);
        const bool drawn = processUntil([] {
            const QColor now = drawnFirstFixture();
            return now.blue() > now.red();
        });
        figures.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!drawn) {
            state.SkipWithError("the plan never drew the cooler temperature");
            break;
        }
    }
    state.counters["median_ms"] = BenchSupport::median(figures);
    state.counters["longest_ms"] = figures.empty() ? 0 : *std::max_element(figures.begin(), figures.end());
    state.counters["target_ms"] = TargetMs;
    closeLobbyPreview(preview);
}
BENCHMARK(PressTunableWhiteToThePlansPixelsChanged)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("day.kvproj"), fillProject, program,
                                                   projectPath);
}
