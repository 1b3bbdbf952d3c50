// The schedule helper's event time page on a series of ten years of daily
// occurrences, the project at Berlin: loading the event into the end editor
// (the Auto text counts every occurrence of the dated series), and the
// Finish check of the series and of one occurrence when the event starts at
// sunrise (every resolution asks the sun calculator). The target is under
// 16 ms each.

#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "bench_main.h"
#include "bench_services.h"
#include "commands/command_services.h"
#include "helpers/schedule/edit_end_time_widget.h"
#include "helpers/schedule/edit_event_time_page.h"
#include "helpers/schedule/schedule_helper.h"
#include "model/core/project_properties.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/register_project_model_types.h"
#include "models/scene_model.h"
#include "models/schedule_tag_set_model.h"
#include "models/space_model.h"
#include "models/tag_model.h"
#include "operations/scheduling_event_creation.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "project_file/default_objects.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QDate Today(2026, 3, 11);

// One daily event from today for ten years (a dated series), starting at sunrise.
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
        LocationData berlin;
        berlin.latitude = GeoCoord{0, 52, 31, 0};
        berlin.longitude = GeoCoord{0, 13, 24, 0};
        berlin.gmtOffset = 60;
        Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId)->setLocationData(berlin);
        auto event = VeskoOperations::createSchedulingEvent();
        eventId = std::uint32_t(event->getObjectId());
        Scheduling::Extent first;
        first.setStartDate(Today);
        first.setStartAstroTime({Scheduling::AstroType::Sunrise, 0});
        first.setDuration(3600);
        event->setFirstExtent(first);
        event->setRule(Scheduling::RecurrenceRule::daily());
        Scheduling::RecurrenceEnd end;
        end.setEndDate(Today.addYears(10));
        event->setRecurrenceEnd(end);
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    std::uint32_t eventId = 0;

private:
    Archive::DatabaseId m_db = 0;
};

// The helper on the event's time page, with the services it uses.
struct TimePage
{
    explicit TimePage(const QDate& occurrence)
        : selection({{52, 1000}})
        , model(calculator)
        , spaces(spaceData, hovered, undo)
        , scenes(spaceData, hovered, undo)
    {
        spaceData.rebuild();
        model.reload();
        spaces.reload();
        helper = std::make_unique<ScheduleHelper>(
            ScheduleHelperServices{model, tags, spaces, spaceData, undo, CommandServices(selection),
                                   later(app, &VeskoServices::cityModel), scenes, Today});
        helper->resize(1400, 900);
        helper->show();
        if (occurrence.isValid())
            helper->onEditEventInstance(project.eventId, occurrence);
        else
            helper->editEvent(project.eventId);
        helper->eventTimePage()->setEvent(project.eventId, 255, occurrence);
        QCoreApplication::processEvents();
    }
    ~TimePage()
    {
        helper->hide();
        helper.reset();
    }
    EditEventTimePage& page() const { return *helper->eventTimePage(); }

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
};

// The end editor reads the event again: its remembered ends and the Auto
// text over every occurrence of the ten years.
void BM_LoadEventOfTenYearsDaily(benchmark::State& state)
{
    TimePage time(QDate{});
    EditEndTimeWidget& end = *time.page().endEditor();
    for (auto _ : state) {
        end.reloadEvent();
        benchmark::DoNotOptimize(end.autoText()->text().size());
    }
    state.counters["occurrences"] = double(end.autoTextCount());
}
BENCHMARK(BM_LoadEventOfTenYearsDaily)->Unit(benchmark::kMillisecond);

// Finish on the time page: the series' check, or one occurrence's.
void BM_FinishCheckWithSunriseStarts(benchmark::State& state)
{
    const QDate occurrence = state.range(0) ? Today.addYears(5) : QDate();
    TimePage time(occurrence);
    EditEventTimePage& page = time.page();
    bool valid = false;
    for (auto _ : state) {
        valid = page.validate();
        benchmark::DoNotOptimize(valid);
    }
    state.counters["valid"] = valid ? 1 : 0;
}
BENCHMARK(BM_FinishCheckWithSunriseStarts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QDir::setSearchPaths(QStringLiteral("lmri"), {QStringLiteral(":/light"), QStringLiteral(":/")});
    return runBenchmarks<QApplication>(argc, argv);
}
