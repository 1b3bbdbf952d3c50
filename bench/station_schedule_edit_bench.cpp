// A schedule edit reaching an open station preview in the running program:
// the preview shows its Schedule page of a busy day (200 events of the
// lobby's scene "Warm", five minutes each, every two minutes from 13:30,
// and "Midday", a scene of its own, from 12:00 for six hours, at the top of
// the list), and "Midday" is moved an hour (Move Event instance, as a drag in
// the schedule commits it, undoable) until the page lists it at its new
// time, once, and the preview's view has painted that. Each round moves it
// back the other way. The project: a lobby of 20 LED fixtures and a Touch 8
// on the application's own theme opening on its Schedule page, its preview
// opened as "Preview interface" opens it (which starts the project
// simulation) on the simulated day.
//
// Target: the edit on the open page, repainted, under 50 ms (median_ms);
// committed_ms and listed_ms say how much of it the commit and the page's
// listing took.
//
// Run on a display with Mesa's llvmpipe (QT_QPA_PLATFORM=xcb under Xvfb): the
// preview draws with OpenGL; without a context the benchmark says so and skips.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "bench_fixture_model.h"
#include "bench_median.h"
#include "bench_paint_counter.h"
#include "bench_program_project.h"
#include "bench_station_lobby.h"
#include "commands/command_services.h"
#include "commands/move_scheduled_event_instance_command.h"
#include "commands/operations/scene_operations.h"
#include "model/core/scheduling_event.h"
#include "model/core/user_object_id.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"
#include "operations/scheduling_event_creation.h"

#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace BenchStationLobby;

constexpr int LobbyFixtures = 20;
constexpr int DayEvents = 200;
constexpr Archive::ObjectId ModelId = 1;
constexpr std::uint32_t ModelFunctions = 1;
constexpr double TargetMs = 50;
const QDate Day(2027, 1, 5);

VeskoApp* program = nullptr;
QString projectPath;
Lobby lobby;
std::uint32_t warm = 0;
std::uint32_t middayScene = 0;
std::uint32_t midday = 0;

VeskoAppEngine& engine()
{
    return *program->engine();
}

std::uint32_t addEvent(std::uint32_t scene, const QTime& start, std::int64_t seconds)
{
    auto event = VeskoOperations::createSchedulingEvent();
    event->setDataObjectArray(Scene::_getArrayId());
    event->setDataObjectId(scene);
    Scheduling::Extent extent;
    extent.setStartDate(Day);
    extent.setStartTime(start);
    extent.setDuration(seconds);
    event->setFirstExtent(extent);
    return std::uint32_t(event->getObjectId());
}

void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    lobby.space = addLobby();
    addEightBitModel(ModelId, ModelFunctions, FixtureModelSpec::ClassLed, 0);
    addFixtures(db, lobby, ModelId, LobbyFixtures);
    warm = VeskoOperations::createStaticKindScene(SpaceLocation{lobby.space, QPointF(100, 100)}, 0);
    Archive::editObject<Scene>(Archive::ObjectId(warm))->setUserId(UserObjectId(1, QStringLiteral("Warm")));
    middayScene = VeskoOperations::createStaticKindScene(SpaceLocation{lobby.space, QPointF(300, 100)}, 0);
    Archive::editObject<Scene>(Archive::ObjectId(middayScene))->setUserId(UserObjectId(2, QStringLiteral("Midday")));
    for (int i = 0; i < DayEvents; ++i)
        addEvent(warm, QTime(13, 30).addSecs(i * 2 * 60), 5 * 60);
    midday = addEvent(middayScene, QTime(12, 0), 6 * 3600);
    addPanel(engine(), lobby, {PageTemplateEntry{Touch::PageTemplateType::SceneRecall, 0}});
    const Archive::ObjectPtr<TouchStation> panel = Archive::editObject<TouchStation>(Archive::ObjectId(lobby.station));
    std::vector<PageSet> pages = panel->getPageSets();
    pages.at(0).projectPages = {PageTemplateEntry{Touch::PageTemplateType::Schedule, 0}};
    pages.at(0).pageIdentifier.templateType = Touch::PageTemplateType::Schedule;
    panel->setPageSets(pages);
    edit.commit();
}

// The minutes of the day at which the page's rows of the scene start.
std::vector<int> rowsOf(StationSimulationWidget& preview, const QString& name)
{
    std::vector<int> starts;
    std::vector<QQuickItem*> pending{preview.runtime().themeContent()};
    while (!pending.empty()) {
        QQuickItem* item = pending.back();
        pending.pop_back();
        if (!item)
            continue;
        if (item->objectName() == QLatin1String("scheduleEvent") && item->property("name").toString() == name)
            starts.push_back(item->property("startPoint").toInt());
        for (QQuickItem* child : item->childItems())
            pending.push_back(child);
    }
    return starts;
}

int counted(StationSimulationWidget& preview)
{
    QQuickItem* page = themeItem(preview, QStringLiteral("schedulePage"));
    return page ? page->property("eventCount").toInt() : -1;
}

bool move(const QTime& to)
{
    const CommandServices services(engine().services().selectionManager());
    std::unique_ptr<MoveScheduledEventInstanceCommand> command =
        std::make_unique<MoveScheduledEventInstanceCommand>(services, midday, Day, QDateTime(Day, to));
    return engine().services().undoFramework().push(command);
}

void MoveAnEventOnTheOpenSchedulePage(benchmark::State& state)
{
    StationSimulationWidget* preview = openPreview(*program, projectPath, lobby.station);
    if (!preview) {
        state.SkipWithError("the preview did not show the standard theme: run on a display with Mesa (xcb under Xvfb)");
        return;
    }
    engine().simulationController().clock().setDateTime(Day, QTime(6, 0));
    BenchRunningProgram::settle();
    constexpr int noon = 12 * 60;
    constexpr int one = 13 * 60;
    const QString name = QStringLiteral("Midday");
    const auto listedOnce = [&](int minute) {
        return counted(*preview) == DayEvents + 1 && rowsOf(*preview, name) == std::vector<int>{minute};
    };
    QQuickItem* list = themeItem(*preview, QStringLiteral("scheduleEvents"));
    if (!list || !processUntil([&] { return counted(*preview) == DayEvents + 1; })) {
        state.SkipWithError("the Schedule page never listed the day's events");
        return;
    }
    if (!processUntil([&] { return listedOnce(noon); })) {
        state.SkipWithError("the Schedule page never listed Midday at noon");
        return;
    }
    std::vector<double> figures;
    std::vector<double> pushed;
    std::vector<double> listedAt;
    bool later = false;
    for (auto _ : state) {
        const int expected = later ? noon : one;
        QElapsedTimer timer;
        timer.start();
        BenchPaintCounter painted(preview->view(), [&] { return listedOnce(expected); });
        if (!move(later ? QTime(12, 0) : QTime(13, 0))) {
            state.SkipWithError("the move was refused");
            break;
        }
        const double pushedMs = double(timer.nsecsElapsed()) / 1e6;
        double listedMs = -1;
        const bool shown = processUntil([&] {
            if (listedMs < 0 && listedOnce(expected))
                listedMs = double(timer.nsecsElapsed()) / 1e6;
            return painted.count() > 0;
        });
        figures.push_back(double(timer.nsecsElapsed()) / 1e6);
        pushed.push_back(pushedMs);
        listedAt.push_back(listedMs);
        if (!shown) {
            state.SkipWithError("the page never showed the moved event once, painted");
            break;
        }
        later = !later;
    }
    state.counters["median_ms"] = BenchSupport::median(figures);
    state.counters["longest_ms"] = figures.empty() ? 0 : *std::max_element(figures.begin(), figures.end());
    state.counters["target_ms"] = TargetMs;
    // Of the median: the edit committed, and the page listing it.
    state.counters["committed_ms"] = BenchSupport::median(pushed);
    state.counters["listed_ms"] = BenchSupport::median(listedAt);
    preview->close();
    program->setProjectModified(false);
    program->closeProject();
    BenchRunningProgram::settle();
}
BENCHMARK(MoveAnEventOnTheOpenSchedulePage)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("schedule_edit.kvproj"), fillProject,
                                                   program, projectPath);
}
