// The application's selection at the capacities of a full project: 2,000
// fixtures with one element each and 4,000 instances. Selecting every instance
// brings each instance's fixture and element along, through the project's
// lookups; the database's delivery warning (5 ms) is the budget one selection
// should stay well under, since it runs on the GUI thread inside a click.

#include "bench_main.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "bench_project_database.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"

#include <QCoreApplication>
#include <QState>
#include <QStateMachine>

#include <benchmark/benchmark.h>

namespace {

// Measures the time for selecting every instance and every fixture through the selection manager,
// on a project held in a database of its own. Each benchmark builds one SelectionProject before
// its loop, so filling the archive is not timed. Inside the loop only the selection call counts;
// the selection is cleared and pending events are run while the timer is paused, so each pass
// starts from an empty selection.
constexpr std::uint32_t FixtureCount = 2000;
constexpr std::uint32_t InstanceCount = 4000;

// Member order matters: the database comes first, so it exists before the constructor body adds
// objects and goes last on destruction. The context is built on the machine and the manager on the
// context.
struct SelectionProject
{
    SelectionProject()
    {
        Archive::EditContext edit;
        for (std::uint32_t id = 0; id < FixtureCount; ++id) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setElementIds({id});
            Archive::ObjectId fixtureId = id;
            Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture));
            auto element = std::make_shared<FixtureElement>();
            element->setFixture(id, 0);
            Archive::ObjectId elementId = id;
            Archive::addObject(FixtureElement::_getArrayId(), elementId, Archive::PointerBase(element));
        }
        for (std::uint32_t id = 0; id < InstanceCount; ++id) {
            auto instance = std::make_shared<FixtureInstance>();
            // The modulo gives each fixture two instances: 0 and 2000 both belong to fixture 0.
            instance->setFixtureId(id % FixtureCount);
            Archive::ObjectId instanceId = id;
            Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance));
        }
        edit.commit();
        Archive::EditContext activation;
        UsageTracker::activateProject();
        activation.commit();
        // A state machine needs an initial state to start, and it enters that state only once
        // events run, hence the processEvents() call below. The machine owns the state as its
        // parent.
        machine.setInitialState(new QState(&machine));
        machine.start();
        QCoreApplication::processEvents();
    }

    BenchProjectDatabase database;
    QStateMachine machine;
    VeskoContextManager context{machine};
    VeskoSelectionManager manager{context};
};

// Sets bits 0 to size - 1, which match the gapless ids the constructor hands out.
Pellin::Bitvector all(std::size_t size)
{
    Pellin::Bitvector set(size);
    set.set();
    return set;
}

void BM_SelectAllInstances(benchmark::State& state)
{
    SelectionProject project;
    const Pellin::Bitvector instances = all(InstanceCount);
    for (auto _ : state) {
        project.manager.selectFixtureInstances(instances, SelectionManager::ClearAndSelect);
        state.PauseTiming();
        project.manager.clearAll();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["budget_ns"] = 5000999;
}
BENCHMARK(BM_SelectAllInstances)->Unit(benchmark::kMicrosecond);

void BM_SelectAllFixtures(benchmark::State& state)
{
    SelectionProject project;
    const Pellin::Bitvector fixtures = all(FixtureCount);
    for (auto _ : state) {
        project.manager.selectFixtures(fixtures, SelectionManager::ClearAndSelect);
        state.PauseTiming();
        project.manager.clearAll();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["budget_ns"] = 5000999;
}
BENCHMARK(BM_SelectAllFixtures)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
