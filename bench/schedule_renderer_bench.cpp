// The application's schedule renderer in the views as the calendar uses
// them, on a project of 1,000 scene events: a month grid (7 x 5 days, one-
// line items) holding every event daily, laid out (as the model-view
// helper fills a view) and painted into an offscreen image per frame, and
// each half alone; and a week of day columns with 200 overlapping
// occurrences, painted per frame. The target is under 16 ms
// per frame for each.

#include "archive/access.h"
#include "archive/project_database.h"
#include "bench_main.h"
#include "model/core/scheduling_event.h"
#include "model/programming/scene.h"
#include "model/register_project_model_types.h"
#include "models/event_colour_cache.h"
#include "operations/scheduling_event_creation.h"
#include "plan/geometry/space_meta_data.h"
#include "project_file/default_objects.h"
#include "schedule_views/abstract_column_view.h"
#include "schedule_views/abstract_grid_view.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "widgets/vesko_schedule_renderer.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Scheduling::EventInstance;

constexpr std::uint32_t Events = 1000;
constexpr std::uint32_t Scenes = 50;
const QDate MonthStart(2026, 3, 1);
const QDate WeekStart(2026, 3, 2);

// 1,000 daily events of 50 named scenes (every tenth event recurring, as
// the month's renderer reads each event's rule).
class Project
{
public:
    Project()
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        std::vector<std::uint32_t> scenes;
        for (std::uint32_t s = 0; s < Scenes; ++s) {
            auto scene = std::make_shared<Scene>();
            scene->setUserNumber(s + 1);
            scene->setUserName(QStringLiteral("Scene %1 of the evening").arg(s + 1));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(scene));
            scenes.push_back(std::uint32_t(id));
        }
        for (std::uint32_t e = 0; e < Events; ++e) {
            auto event = VeskoOperations::createSchedulingEvent();
            event->setDataObjectArray(Scene::_getArrayId());
            event->setDataObjectId(scenes[e % Scenes]);
            Scheduling::Extent first;
            first.setStartDate(MonthStart.addDays(-7));
            first.setStartTime(QTime(int(e % 24), int(e * 7 % 60)));
            first.setDuration(1800 + 60 * (e % 90));
            event->setFirstExtent(first);
            event->setRule(Scheduling::RecurrenceRule::daily());
            eventIds.push_back(std::uint32_t(event->getObjectId()));
        }
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    std::vector<std::uint32_t> eventIds;

private:
    Archive::DatabaseId m_db = 0;
};

// The month grid with the renderer, as the calendar shows it.
class MonthView : public Scheduling::AbstractGridView
{
public:
    explicit MonthView(EventColourCache& colours)
    {
        useMonthLayout();
        auto renderer = std::make_unique<VeskoScheduleRenderer>(&colours);
        renderer->compactItems = 1;
        setRenderer(std::move(renderer));
        setMargins(5, 20, 5, 8);
        setItemThickness(22);
        setItemSpacing(VeskoScheduleRenderer::itemSpacing);
        setDate(MonthStart);
        resize(1200, 800);
        show();
    }

protected:
    void updateBackground(Scheduling::ViewBackground& background) override
    {
        for (int row = 1; row < 5; ++row)
            background.horizontalLines.push_back(row);
        for (int column = 1; column < 7; ++column)
            background.verticalLines.push_back(column);
        background.labels = dayLabels(Qt::AlignLeft | Qt::AlignTop);
    }
};

// A week of day columns with the renderer.
class WeekView : public Scheduling::AbstractColumnView
{
public:
    explicit WeekView(EventColourCache& colours)
    {
        setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
        setRenderer(std::make_unique<VeskoScheduleRenderer>(&colours));
        setMargins(10, 0, 0, 0);
        setItemSpacing(VeskoScheduleRenderer::itemSpacing);
        setDate(WeekStart);
        resize(1200, 900);
        show();
    }

protected:
    void updateBackground(Scheduling::ViewBackground& background) override
    {
        for (int minute = 60; minute < 1440; minute += 60)
            background.horizontalLines.push_back(minute);
        for (int day = 1; day < 7; ++day)
            background.verticalLines.push_back(day);
    }
};

// The month with every event on every day the grid shows (35,000 occurrences).
struct MonthFixture
{
    MonthFixture()
        : colours(spaces)
        , view(colours)
    {
        spaces.rebuild();
        for (int day = 0; day < 35; ++day) {
            const QDate date = view.firstDate().addDays(day);
            for (std::uint32_t e = 0; e < Events; ++e) {
                const QDateTime start(date, QTime(int(e % 24), int(e * 7 % 60)), Qt::UTC);
                occurrences.emplace_back(start, 1800 + 60 * (e % 90), project.eventIds[e], date);
            }
        }
        for (const EventInstance& occurrence : occurrences)
            pointers.push_back(&occurrence);
        // In the model's order, by start, as the model-view helper hands
        // them over (it looks up the view's first and last day in it).
        std::stable_sort(pointers.begin(), pointers.end(),
                         [](const EventInstance* a, const EventInstance* b) { return *a < *b; });
        image = QImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // As the model-view helper refills a view.
    void layOut()
    {
        view.clearOccurrences();
        view.addOccurrences(pointers);
        view.finishOccurrences();
    }
    void paint()
    {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }

    Project project;
    SpaceMetaData spaces;
    EventColourCache colours;
    MonthView view;
    std::vector<EventInstance> occurrences;
    std::vector<const EventInstance*> pointers;
    QImage image;
};

// One frame after the model changed: the grid refilled, then painted.
void BM_MonthViewLayoutAndPaint(benchmark::State& state)
{
    MonthFixture month;
    for (auto _ : state) {
        month.layOut();
        month.paint();
    }
    state.counters["items"] = double(month.view.items().size());
}
BENCHMARK(BM_MonthViewLayoutAndPaint)->Unit(benchmark::kMillisecond);

// The two halves alone.
void BM_MonthViewLayout(benchmark::State& state)
{
    MonthFixture month;
    for (auto _ : state)
        month.layOut();
    state.counters["items"] = double(month.view.items().size());
}
BENCHMARK(BM_MonthViewLayout)->Unit(benchmark::kMillisecond);

void BM_MonthViewPaint(benchmark::State& state)
{
    MonthFixture month;
    month.layOut();
    for (auto _ : state)
        month.paint();
    state.counters["items"] = double(month.view.items().size());
}
BENCHMARK(BM_MonthViewPaint)->Unit(benchmark::kMillisecond);

void BM_WeekViewOverlappingPaint(benchmark::State& state)
{
    Project project;
    SpaceMetaData spaces;
    spaces.rebuild();
    EventColourCache colours(spaces);
    WeekView view(colours);
    // 200 hour-long occurrences over the seven days from 08:00 (the top of
    // the view), one every 12 minutes in each day: five or six overlap at
    // any time, each day one run of overlapping cards.
    std::vector<EventInstance> occurrences;
    for (std::uint32_t i = 0; i < 200; ++i) {
        const QDate day = WeekStart.addDays(int(i % 7));
        occurrences.emplace_back(QDateTime(day, QTime(8, 0).addSecs(12 * 60 * int(i / 7)), Qt::UTC), 3600,
                                 project.eventIds[i], day);
    }
    for (const EventInstance& occurrence : occurrences)
        view.addOccurrence(occurrence);
    view.finishOccurrences();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["items"] = double(view.items().size());
}
BENCHMARK(BM_WeekViewOverlappingPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The built-in light theme's icons, as the program finds them.
    QDir::setSearchPaths(QStringLiteral("lmri"), {QStringLiteral(":/light"), QStringLiteral(":/")});
    return runBenchmarks<QApplication>(argc, argv);
}
