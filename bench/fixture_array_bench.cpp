// The cost of committing a fixture array: 400 one-element fixtures laid out
// by the array tool, committed into a space that already holds 1,000
// fixtures (its pixel matrix worked out again, the fixtures numbered, ordered
// after the space's and gathered in their model's default group). Measured
// are the command's first redo (which creates the fixtures and captures the
// undo data), and its later undo and redo (which apply the record).

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/create_fixture_array_command.h"
#include "commands/operations/fixture_creation_operations.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/register_project_model_types.h"
#include "operations/fixture_creation.h"
#include "operations/space_operations.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "project_file/default_objects.h"

#include <QCoreApplication>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr std::uint32_t ArrayBenchFixtureArray = 2;
const FixtureModelKey ArrayBenchKey(89, 1, 0);

// A project with its default objects, a one-element model, a project space
// with one room, and 1,000 fixtures of the model placed in the room.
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
        {
            Archive::EditContext edit;
            ensureDefaultObjects(m_db);
            auto model = std::make_shared<FixtureModel>();
            model->getSpec().key = ArrayBenchKey;
            model->getSpec().name = QStringLiteral("Pixel");
            FixtureModelElement element;
            element.elementIndex = 0;
            PatchPointData block;
            block.patchPoint = 0;
            block.channelCount = 3;
            element.patchPoints.push_back(block);
            model->addElement(element);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(model));
            UsageTracker::activateProject();
            edit.commit();
        }
        {
            Archive::EditContext edit;
            if (!Archive::findCommittedObject<Space>(0))
                TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 20000, 20000)), 0xFFFFFFFFu);
            room = TarnelOperations::createSpace(QPointF(100, 100), QPolygonF(QRectF(0, 0, 10000, 10000)), 0);
            TarnelOperations::FixtureSettings settings;
            VeskoOperations::prepareFixtureCreation(ArrayBenchKey, settings);
            settings.userNumber = 1;
            settings.orderIndex = 1;
            TarnelOperations::FixtureInstanceSettings place;
            place.spaceId = room;
            std::vector<QPoint> positions;
            for (int i = 0; i < 1000; ++i)
                positions.emplace_back(100 + 25 * (i % 40), 100 + 25 * (i / 40));
            TimelineBuilder::Operations operations;
            TarnelOperations::createFixtures(positions, settings, place, {}, operations);
            edit.commit();
        }
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    std::uint32_t room = 0;

private:
    Archive::DatabaseId m_db = 0;
};

std::uint32_t fixtureCount()
{
    return Archive::getArrayObjectCount(ArrayBenchFixtureArray);
}

// A 20 by 20 array, 30 apart, centred in the room's free lower half.
std::unique_ptr<CreateFixtureArrayCommand> makeCommand(const Project& project, SelectionManager& selection)
{
    CreateFixtureArrayCommand::Parameters parameters;
    parameters.modelKey = ArrayBenchKey;
    parameters.spaceId = project.room;
    parameters.offset = QPointF(5000, 7000);
    parameters.fixtureCount = 400;
    std::vector<CreateFixtureArrayCommand::Position> positions;
    for (int i = 0; i < 400; ++i)
        positions.push_back({30.0 * (i % 20 - 9.5), 30.0 * (i / 20 - 9.5), 0});
    return std::make_unique<CreateFixtureArrayCommand>(CommandServices(selection), parameters, std::move(positions));
}

void BM_FixtureArrayCommitFirstRedo(benchmark::State& state)
{
    Project project;
    SelectionManager selection({{ArrayBenchFixtureArray, 2000}});
    const std::uint32_t before = fixtureCount();
    if (before != 1000 || UsageTracker::getSpaceFixtureBits(project.room).count() != 1000) {
        state.SkipWithError("the room does not hold 1,000 fixtures");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto command = makeCommand(project, selection);
        if (!command->isValid()) {
            state.SkipWithError("the command was refused");
            break;
        }
        state.ResumeTiming();
        command->redo();
        state.PauseTiming();
        if (fixtureCount() != before + 400)
            state.SkipWithError("the fixtures were not created");
        command->undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FixtureArrayCommitFirstRedo)->Unit(benchmark::kMillisecond)->Iterations(5);

// range(0) 0: the timed run is the undo, 1: the redo.
void BM_FixtureArrayCommitLaterRun(benchmark::State& state)
{
    Project project;
    SelectionManager selection({{ArrayBenchFixtureArray, 2000}});
    const std::uint32_t before = fixtureCount();
    auto command = makeCommand(project, selection);
    if (!command->isValid()) {
        state.SkipWithError("the command was refused");
        return;
    }
    command->redo();
    const bool timeRedo = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (timeRedo)
            command->undo();
        state.ResumeTiming();
        if (timeRedo)
            command->redo();
        else
            command->undo();
        state.PauseTiming();
        if (fixtureCount() != (timeRedo ? before + 400 : before))
            state.SkipWithError("the run did not toggle");
        if (!timeRedo)
            command->redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FixtureArrayCommitLaterRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // The command posts its creation event to the application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
