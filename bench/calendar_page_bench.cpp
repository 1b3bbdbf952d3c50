// The schedule helper's calendar page over a project of 1,000 recurring
// events (daily scene events of one shown space): one frame after the user
// switches to the month view or back to the week (the view shown refilled
// and painted), after one zoom step of the week view and after one scroll
// step of it. The target is one 16 ms frame each.
// The month view of a year-long sun-event schedule at Reykjavik (20 daily
// events at sunrise, sunset and the twilights, with offsets; the summer
// lacks its civil and nautical dusks): one Next or Previous month step, the
// month refilled, its note of the days without those events made again and
// the view painted, within the same frame.
// Scrolling a hundred steps, each with the events it posts handled and its
// repaint, is counted in archive edits of the view state: none while the
// page is shown, one when it closes (and timed per step, against the same
// frame).

#include "appengine/services/undo_framework.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "bench_main.h"
#include "bench_services.h"
#include "commands/command_services.h"
#include "helpers/schedule/calendar_page.h"
#include "helpers/schedule/date_move_actions.h"
#include "helpers/schedule/schedule_helper.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/project_properties.h"
#include "model/core/schedule_view_state.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/view_state_ids.h"
#include "model/programming/scene.h"
#include "model/register_project_model_types.h"
#include "models/scene_model.h"
#include "models/schedule_tag_set_model.h"
#include "models/space_model.h"
#include "models/tag_model.h"
#include "operations/scheduling_event_creation.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "project_file/default_objects.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"
#include "widgets/vesko_schedule_column_view.h"
#include "widgets/vesko_schedule_grid_view.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

constexpr std::uint32_t Events = 1000;
constexpr std::uint32_t Scenes = 50;
const QDate Today(2026, 3, 11);
// One frame: what each step here may take at most.
constexpr double FrameTargetMs = 16.0;

// The year of the sun-event schedule, and the day the helper opens on.
constexpr int SunYear = 2027;
const QDate SunToday(SunYear, 1, 15);
constexpr std::uint32_t SunEvents = 20;
constexpr int MonthsOfTheYear = 12;

enum class Schedule { ThousandClockTimes, YearOfSunEvents };

class Project
{
public:
    explicit Project(Schedule schedule = Schedule::ThousandClockTimes)
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        auto space = std::make_shared<Space>();
        space->setColour(0xFF3070C0u);
        Archive::ObjectId spaceId = 0;
        Archive::addObject(Space::_getArrayId(), spaceId, Archive::PointerBase(space));
        std::vector<std::uint32_t> scenes;
        for (std::uint32_t s = 0; s < Scenes; ++s) {
            auto scene = std::make_shared<Scene>();
            scene->setUserNumber(s + 1);
            scene->setUserName(QStringLiteral("Scene %1 of the evening").arg(s + 1));
            scene->setLocation(SpaceLocation{spaceId, QPointF()});
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(scene));
            scenes.push_back(std::uint32_t(id));
        }
        if (schedule == Schedule::ThousandClockTimes)
            addClockTimes(scenes);
        else
            addYearOfSunEvents(scenes);
        Archive::ObjectPtr<ScheduleViewState> state(Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::ScheduleView));
        state->setSpaceVisible(spaceId, true);
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

private:
    static void addClockTimes(const std::vector<std::uint32_t>& scenes)
    {
        for (std::uint32_t e = 0; e < Events; ++e) {
            auto event = VeskoOperations::createSchedulingEvent();
            event->setDataObjectArray(Scene::_getArrayId());
            event->setDataObjectId(scenes[e % Scenes]);
            Scheduling::Extent first;
            first.setStartDate(Today.addDays(-60 + int(e % 30)));
            first.setStartTime(QTime(int(e % 24), int(e * 7 % 60)));
            first.setDuration(1800 + 60 * (e % 90));
            event->setFirstExtent(first);
            event->setRule(Scheduling::RecurrenceRule::daily());
        }
    }

    static void addYearOfSunEvents(const std::vector<std::uint32_t>& scenes)
    {
        LocationData reykjavik;
        reykjavik.latitude = GeoCoord{0, 64, 8, 0};
        reykjavik.longitude = GeoCoord{1, 21, 56, 0};
        reykjavik.gmtOffset = 0;
        reykjavik.timeZoneName = QStringLiteral("(UTC) Reykjavik");
        Archive::ObjectPtr<ProjectProperties>(Archive::getMod(ProjectProperties::_getArrayId(),
                                                              ProjectProperties::SingletonId))
            ->setLocationData(reykjavik);
        using Scheduling::AstroType;
        const AstroType types[] = {AstroType::Sunrise,   AstroType::Sunset,      AstroType::CivilDawn,
                                   AstroType::CivilDusk, AstroType::NauticalDawn, AstroType::NauticalDusk};
        for (std::uint32_t e = 0; e < SunEvents; ++e) {
            auto event = VeskoOperations::createSchedulingEvent();
            event->setDataObjectArray(Scene::_getArrayId());
            event->setDataObjectId(scenes[e % Scenes]);
            Scheduling::Extent first;
            first.setStartDate(QDate(SunYear, 1, 1));
            first.setStartAstroTime(Scheduling::AstroTime{types[e % std::size(types)], int(e / 6) * 15 - 15});
            first.setDuration(1800 + 300 * (e % 6));
            event->setFirstExtent(first);
            event->setRule(Scheduling::RecurrenceRule::daily());
            Scheduling::RecurrenceEnd end;
            end.setType(Scheduling::RecurrenceEndType::Date);
            end.setEndDate(QDate(SunYear, 12, 31));
            event->setRecurrenceEnd(end);
        }
    }

    Archive::DatabaseId m_db = 0;
};

// The calendar as the schedule helper shows it, with the services it uses.
struct Calendar
{
    explicit Calendar(Schedule schedule = Schedule::ThousandClockTimes)
        : project(schedule)
        , selection({{52, 1000}})
        , model(calculator)
        , spaces(spaceData, hovered, undo)
        , scenes(spaceData, hovered, undo)
    {
        configureAstronomicalCalculator(calculator, 0);
        spaceData.rebuild();
        model.reload();
        spaces.reload();
        helper = std::make_unique<ScheduleHelper>(ScheduleHelperServices{
            model, tags, spaces, spaceData, undo, CommandServices(selection), later(app, &VeskoServices::cityModel),
            scenes, schedule == Schedule::ThousandClockTimes ? Today : SunToday});
        helper->resize(1400, 900);
        helper->show();
        QCoreApplication::processEvents();
        page().setViewMode(CalendarPage::WeekMode);
        QCoreApplication::processEvents();
    }
    ~Calendar()
    {
        helper->hide();
        helper.reset();
    }
    CalendarPage& page() const { return *helper->calendarPage(); }
    void paint(QWidget* viewport)
    {
        if (image.size() != viewport->size())
            image = QImage(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        viewport->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Edits of the view state so far: each commit replaces its object.
    int viewStateEdits()
    {
        const Archive::PointerBase now = Archive::get(ViewStateIds::ArrayId, ViewStateIds::ScheduleView, 0);
        if (now.object() != last) {
            last = now.object();
            ++edits;
        }
        return edits;
    }

    Project project;
    AstronomicalEventCalculator calculator;
    SelectionManager selection;
    UndoFramework undo;
    SpaceMetaData spaceData;
    ItemUnderMouse hovered;
    ScheduleTagSetModel model;
    TagModel tags;
    SpaceModel spaces;
    BenchServices app;
    SceneModel scenes;
    std::unique_ptr<ScheduleHelper> helper;
    QImage image;
    const void* last = nullptr;
    int edits = 0;
};

// One switch into the view (the way back untimed), then its paint.
void switchTo(benchmark::State& state, CalendarPage::ViewMode shown, CalendarPage::ViewMode other)
{
    Calendar calendar;
    CalendarPage& page = calendar.page();
    for (auto _ : state) {
        state.PauseTiming();
        page.setViewMode(other);
        state.ResumeTiming();
        page.setViewMode(shown);
        calendar.paint(page.view(shown)->viewport());
    }
    state.counters["weekItems"] = double(page.weekView()->items().size());
    state.counters["monthItems"] = double(page.monthView()->items().size());
    state.counters["target_ms"] = FrameTargetMs;
}

void BM_CalendarSwitchToMonth(benchmark::State& state)
{
    switchTo(state, CalendarPage::MonthMode, CalendarPage::WeekMode);
}
BENCHMARK(BM_CalendarSwitchToMonth)->Unit(benchmark::kMillisecond);

void BM_CalendarSwitchToWeek(benchmark::State& state)
{
    switchTo(state, CalendarPage::WeekMode, CalendarPage::MonthMode);
}
BENCHMARK(BM_CalendarSwitchToWeek)->Unit(benchmark::kMillisecond);

// A zoom step rebuilds the view's background, with the marks of the times
// whose occurrences do not all fit side by side (most of each day here).
void BM_CalendarZoomStep(benchmark::State& state)
{
    Calendar calendar;
    CalendarPage& page = calendar.page();
    bool in = false;
    for (auto _ : state) {
        in = !in;
        if (in)
            page.zoom().zoomIn();
        else
            page.zoom().zoomOut();
        calendar.paint(page.weekView()->viewport());
    }
    state.counters["weekItems"] = double(page.weekView()->items().size());
    state.counters["target_ms"] = FrameTargetMs;
}
BENCHMARK(BM_CalendarZoomStep)->Unit(benchmark::kMillisecond);

void BM_CalendarScrollStep(benchmark::State& state)
{
    Calendar calendar;
    CalendarPage& page = calendar.page();
    QScrollBar* bar = page.weekView()->verticalScrollBar();
    int step = bar->singleStep() > 0 ? bar->singleStep() : 20;
    for (auto _ : state) {
        if (bar->value() + step > bar->maximum() || bar->value() + step < bar->minimum())
            step = -step;
        bar->setValue(bar->value() + step);
        // The step as the user sees it: the events it posts handled, then the repaint.
        QCoreApplication::processEvents();
        calendar.paint(page.weekView()->viewport());
    }
    state.counters["weekItems"] = double(page.weekView()->items().size());
    state.counters["target_ms"] = FrameTargetMs;
}
BENCHMARK(BM_CalendarScrollStep)->Unit(benchmark::kMillisecond);

// A month step of the year of sun events: Next through the year, then
// Previous back, one step per iteration.
void BM_SunScheduleMonthStep(benchmark::State& state)
{
    Calendar calendar(Schedule::YearOfSunEvents);
    CalendarPage& page = calendar.page();
    page.setViewMode(CalendarPage::MonthMode);
    QCoreApplication::processEvents();
    QAction* next = page.dateMoves().action(DateMoveActions::Next);
    QAction* previous = page.dateMoves().action(DateMoveActions::Previous);
    int month = 0;
    bool forward = true;
    for (auto _ : state) {
        if (forward && month == MonthsOfTheYear - 1)
            forward = false;
        else if (!forward && month == 0)
            forward = true;
        (forward ? next : previous)->trigger();
        month += forward ? 1 : -1;
        QCoreApplication::processEvents();
        calendar.paint(page.monthView()->viewport());
    }
    state.counters["monthItems"] = double(page.monthView()->items().size());
    state.counters["events"] = SunEvents;
    state.counters["target_ms"] = FrameTargetMs;
}
BENCHMARK(BM_SunScheduleMonthStep)->Unit(benchmark::kMillisecond);

constexpr int HundredSteps = 100;

// A hundred scroll steps, then the page closes: the archive edits counted.
// Each step is what the user waits for: the value set, the events it posts
// handled and the view repainted.
void BM_CalendarHundredScrollStepsArchiveEdits(benchmark::State& state)
{
    double whileShown = 0;
    double onClose = 0;
    std::chrono::duration<double, std::milli> scrolling{0};
    for (auto _ : state) {
        state.PauseTiming();
        auto calendar = std::make_unique<Calendar>();
        const int before = calendar->viewStateEdits();
        state.ResumeTiming();
        QScrollBar* bar = calendar->page().weekView()->verticalScrollBar();
        QWidget* viewport = calendar->page().weekView()->viewport();
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < HundredSteps; ++i) {
            bar->setValue(bar->minimum() + (i * 7) % std::max(1, bar->maximum() - bar->minimum()));
            QCoreApplication::processEvents();
            calendar->paint(viewport);
        }
        scrolling += std::chrono::steady_clock::now() - begin;
        state.PauseTiming();
        whileShown = calendar->viewStateEdits() - before;
        calendar->helper->hide();
        onClose = calendar->viewStateEdits() - before - whileShown;
        calendar.reset();
        state.ResumeTiming();
    }
    state.counters["editsWhileScrolling"] = whileShown;
    state.counters["editsOnClose"] = onClose;
    // Wall time of one step with its repaint, as the single scroll step's figure.
    state.counters["ms_per_step"] =
        scrolling.count() / (double(std::max<benchmark::IterationCount>(state.iterations(), 1)) * HundredSteps);
    state.counters["target_ms"] = FrameTargetMs;
}
BENCHMARK(BM_CalendarHundredScrollStepsArchiveEdits)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    findBuiltInLightThemeIcons();
    return runBenchmarks<QApplication>(argc, argv);
}
