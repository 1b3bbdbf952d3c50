// The recurrence command on a daily event with a year of per-date changes
// (365 changed occurrences): the first redo, which prunes the changes the new
// rule no longer places and captures the event, and the later undo and redo,
// which apply the captured record and bring every change back. The target is
// under 50 ms per run.

#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "bench_main.h"
#include "commands/command_services.h"
#include "commands/set_event_recurrence_command.h"
#include "model/core/scheduling_event.h"
#include "model/register_project_model_types.h"
#include "operations/scheduling_event_creation.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "project_file/default_objects.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int ChangeCount = 365;

// A project with one daily event from 1 January 2026 at 18:00 whose every
// occurrence of that year starts at 19:00 instead.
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
        auto event = VeskoOperations::createSchedulingEvent();
        eventId = std::uint32_t(event->getObjectId());
        Scheduling::Extent extent;
        extent.setStartDate(QDate(2026, 1, 1));
        extent.setStartTime(QTime(18, 0));
        extent.setDuration(7200);
        event->setFirstExtent(extent);
        event->setRule(Scheduling::RecurrenceRule::daily());
        for (int day = 0; day < ChangeCount; ++day)
            event->changeFor(QDate(2026, 1, 1).addDays(day)).setStartTime(QTime(19, 0));
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    std::size_t changes() const { return Archive::findObject<Vesko::SchedulingEvent>(eventId)->getChanges().size(); }

    std::uint32_t eventId = 0;

private:
    Archive::DatabaseId m_db = 0;
};

// Every second day: half of the changes go.
Scheduling::RecurrenceRule everySecondDay()
{
    return Scheduling::RecurrenceRule::daily(2);
}

void BM_ChangeDailyRuleFirstRedo(benchmark::State& state)
{
    Project project;
    SelectionManager selection{{}};
    for (auto _ : state) {
        SetEventRecurrenceCommand command(CommandServices(selection), project.eventId, everySecondDay());
        command.redo();
        state.PauseTiming();
        if (project.changes() != std::size_t(ChangeCount + 1) / 2)
            state.SkipWithError("the changes off the new rule were not removed");
        command.undo();
        if (project.changes() != std::size_t(ChangeCount))
            state.SkipWithError("undo did not bring the changes back");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChangeDailyRuleFirstRedo)->Unit(benchmark::kMillisecond);

void BM_ChangeDailyRuleUndoAndRedo(benchmark::State& state)
{
    Project project;
    SelectionManager selection{{}};
    SetEventRecurrenceCommand command(CommandServices(selection), project.eventId, everySecondDay());
    command.redo();
    for (auto _ : state) {
        command.undo();
        command.redo();
    }
    if (project.changes() != std::size_t(ChangeCount + 1) / 2)
        state.SkipWithError("redo did not remove the changes again");
}
BENCHMARK(BM_ChangeDailyRuleUndoAndRedo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
