// One undo-data command deleting 2,000 fixtures with their 4,000 instances
// (two per fixture) through the command driver: its first redo (the model
// operations' removal, then the capture of the undo data inside the same
// transaction) and its later undo and redo (applying the record and capturing
// the state it replaced), against the bare edit transactions doing the same
// removal and restoration with the operations' own record.

#include "bench_main.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/undo_data_command.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/register_project_model_types.h"
#include "operations/fixture_creation.h"
#include "operations/fixture_remover.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "project_file/default_objects.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int FixtureCount = 2000;
constexpr std::uint32_t InstanceArray = 4;

// A project with its default objects and 2,000 fixtures of a one-element
// model, each with two instances on the plan; the usage records in force.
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
        const std::uint32_t model = addModel();
        Archive::EditContext edit;
        TimelineBuilder::Operations operations;
        const auto created = TarnelOperations::createFixtures(
            positions(), settings(model), TarnelOperations::FixtureInstanceSettings(), {}, operations);
        fixtures = TarnelOperations::fixtureMask(created);
        instances = Pellin::Bitvector(Archive::getArrayCapacity(InstanceArray));
        for (const TarnelOperations::CreatedFixture& entry : created.fixtures) {
            instances.set(std::size_t(entry.instanceId));
            const auto second = TarnelOperations::createFixtureInstance(entry.fixtureId, QPointF(50, 50), {});
            instances.set(second);
        }
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    Pellin::Bitvector fixtures;
    Pellin::Bitvector instances;

private:
    std::uint32_t addModel()
    {
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = FixtureModelKey(77, 7, 0);
        model->getSpec().name = QStringLiteral("Single");
        FixtureModelElement element;
        element.elementIndex = 0;
        model->addElement(element);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(model));
        UsageTracker::activateProject();
        edit.commit();
        return std::uint32_t(id);
    }
    static std::vector<QPoint> positions()
    {
        std::vector<QPoint> result;
        for (int i = 0; i < FixtureCount; ++i)
            result.emplace_back(i % 50 * 100, i / 50 * 100);
        return result;
    }
    static TarnelOperations::FixtureSettings settings(std::uint32_t model)
    {
        TarnelOperations::FixtureSettings result;
        result.modelKey = FixtureModelKey(77, 7, 0);
        result.modelId = model;
        result.userNumber = 1;
        return result;
    }

    Archive::DatabaseId m_db = 0;
};

// The toggle: the first redo removes through the model operations, every
// later run applies the captured record.
class DeleteFixtures : public UndoDataCommand
{
public:
    DeleteFixtures(const CommandServices& services, const Project& project)
        : UndoDataCommand(QStringLiteral("Delete fixtures"), services)
        , m_project(project)
    {
    }

protected:
    void edit(TimelineBuilder::Operations& operations) override
    {
        TarnelOperations::FixtureRemover remover;
        remover.remove(m_project.fixtures, m_project.instances, {}, operations);
    }

private:
    const Project& m_project;
};

std::uint32_t fixturesLeft()
{
    return Archive::getArrayObjectCount(2);
}

void BM_ToggleCommandFirstRedo(benchmark::State& state)
{
    Project project;
    SelectionManager selection({});
    for (auto _ : state) {
        DeleteFixtures command(CommandServices(selection), project);
        command.redo();
        state.PauseTiming();
        if (fixturesLeft() != 0)
            state.SkipWithError("the fixtures were not deleted");
        command.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ToggleCommandFirstRedo)->Unit(benchmark::kMillisecond)->Iterations(5);

// direction 0: the timed run is the undo (the restoration), 1: the redo.
void BM_ToggleCommandLaterRun(benchmark::State& state)
{
    Project project;
    SelectionManager selection({});
    DeleteFixtures command(CommandServices(selection), project);
    command.redo();
    const bool timeRedo = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (timeRedo)
            command.undo();
        state.ResumeTiming();
        if (timeRedo)
            command.redo();
        else
            command.undo();
        state.PauseTiming();
        if (fixturesLeft() != (timeRedo ? 0u : std::uint32_t(FixtureCount)))
            state.SkipWithError("the run did not toggle");
        if (!timeRedo)
            command.redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ToggleCommandLaterRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// direction 0: the timed transaction restores, 1: it removes.
void BM_BareTransaction(benchmark::State& state)
{
    Project project;
    const bool timeRemoval = state.range(0) == 1;
    for (auto _ : state) {
        TarnelOperations::FixtureRemover remover;
        TimelineBuilder::Operations operations;
        if (!timeRemoval)
            state.PauseTiming();
        {
            Archive::EditContext edit;
            remover.remove(project.fixtures, project.instances, {}, operations);
            edit.commit();
        }
        if (timeRemoval)
            state.PauseTiming();
        else
            state.ResumeTiming();
        {
            Archive::EditContext edit;
            remover.restore(operations);
            edit.commit();
        }
        if (timeRemoval)
            state.ResumeTiming();
    }
}
BENCHMARK(BM_BareTransaction)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
