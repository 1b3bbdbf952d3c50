// The patch commands' costs: a create-and-patch of many fixtures through the
// command driver (its first redo, which creates, numbers, groups and patches
// them and captures the undo data, then its later undo and redo, which apply
// the record), and the patch capacity check on a controller with 2,000
// patched fixtures, which the patch view runs on every paint.
//
// The project's element array holds 2,000 elements, so a request of 1,000
// fixtures is measured with a two-element model and the four-element model
// with 500 fixtures; both fill the element array.

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/patch_usage_calculator.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/create_and_patch_fixtures_command.h"
#include "commands/operations/patch_command_operations.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/register_project_model_types.h"
#include "operations/fixture_creation.h"
#include "operations/operation_messages.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "project_file/default_objects.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t PatchBenchFixtureArray = 2;

class SilentMessages : public TarnelOperations::OperationMessages
{
public:
    void show(const Message&) override { ++shown; }
    int shown = 0;
};

FixtureModelKey modelKey(std::uint16_t elements)
{
    return FixtureModelKey(88, std::uint16_t(elements), 0);
}

// A project with its default objects, controller 0 of the given patch
// capacity, twelve DMX universes on it, and models of one, two
// and four elements of 3 channels each at one patch point; the usage records
// in force and a patch cache of its own.
class Project
{
public:
    explicit Project(std::uint32_t capacity)
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        auto controller = std::make_shared<Controller>();
        controller->setModelType(7);
        controller->setPatchCapacity(capacity);
        Archive::ObjectId controllerId = 0;
        Archive::addObject(Controller::_getArrayId(), controllerId, Archive::PointerBase(controller));
        for (std::uint16_t port = 0; port < 12; ++port) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Universe::_getArrayId(), id,
                               Archive::PointerBase(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, port))));
            universes.push_back(std::uint32_t(id));
        }
        for (const std::uint16_t elements : {1, 2, 4})
            addModel(elements);
        UsageTracker::activateProject();
        edit.commit();
        cache.rebuild();
    }
    ~Project()
    {
        cache.clear();
        Archive::cleanupDatabase(m_db);
    }

    PatchCache cache;
    std::vector<std::uint32_t> universes;

private:
    static void addModel(std::uint16_t elements)
    {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = modelKey(elements);
        model->getSpec().name = QStringLiteral("Batten %1").arg(elements);
        for (std::uint16_t i = 0; i < elements; ++i) {
            FixtureModelElement element;
            element.elementIndex = i;
            PatchPointData block;
            block.patchPoint = 0;
            block.channelCount = 3;
            element.patchPoints.push_back(block);
            model->addElement(element);
        }
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(model));
    }

    Archive::DatabaseId m_db = 0;
};

std::uint32_t fixtureCount()
{
    return Archive::getArrayObjectCount(PatchBenchFixtureArray);
}

// range(0): the fixtures, range(1): the model's elements.
void BM_CreateAndPatchFirstRedo(benchmark::State& state)
{
    Project project(0);
    SelectionManager selection({{PatchBenchFixtureArray, 2000}});
    SilentMessages messages;
    const auto count = std::uint64_t(state.range(0));
    for (auto _ : state) {
        CreateAndPatchFixturesCommand command(modelKey(std::uint16_t(state.range(1))), count, project.universes[0], 1,
                                              {}, CommandServices(selection), project.cache, messages, {});
        if (!command.isValid()) {
            state.SkipWithError("the command was refused");
            break;
        }
        command.redo();
        state.PauseTiming();
        if (fixtureCount() != count)
            state.SkipWithError("the fixtures were not created");
        command.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAndPatchFirstRedo)->Args({1000, 2})->Args({500, 4})->Unit(benchmark::kMillisecond)->Iterations(5);

// range(2) 0: the timed run is the undo, 1: the redo.
void BM_CreateAndPatchLaterRun(benchmark::State& state)
{
    Project project(0);
    SelectionManager selection({{PatchBenchFixtureArray, 2000}});
    SilentMessages messages;
    const auto count = std::uint64_t(state.range(0));
    CreateAndPatchFixturesCommand command(modelKey(std::uint16_t(state.range(1))), count, project.universes[0], 1, {},
                                          CommandServices(selection), project.cache, messages, {});
    if (!command.isValid()) {
        state.SkipWithError("the command was refused");
        return;
    }
    command.redo();
    const bool timeRedo = state.range(2) == 1;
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
        if (fixtureCount() != (timeRedo ? count : 0u))
            state.SkipWithError("the run did not toggle");
        if (!timeRedo)
            command.redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAndPatchLaterRun)
    ->Args({1000, 2, 0})
    ->Args({1000, 2, 1})
    ->Args({500, 4, 0})
    ->Args({500, 4, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// 2,000 one-element fixtures patched over the controller's universes, the
// cache rebuilt from them; the check asks for one more fixture's channels
// while replacing one fixture's entries, as a paint over a patched fixture does.
void BM_CheckPatchCapacity(benchmark::State& state)
{
    Project project(100000);
    PatchRecordContainer replaced;
    {
        Archive::EditContext edit;
        TarnelOperations::FixtureSettings settings;
        settings.modelKey = modelKey(1);
        settings.modelId = UsageTracker::getFixtureModelId(modelKey(1).getWord());
        for (std::uint32_t i = 0; i < 2000; ++i) {
            const std::uint32_t fixture = TarnelOperations::createFixture(settings);
            const std::uint32_t universe = project.universes[i / 170];
            const auto element = Archive::findCommittedObject<Fixture>(fixture)->getElementIds().at(0);
            PatchRecord record;
            record.objectId = element;
            record.value = 0;
            record.startChannel = std::uint16_t(i % 170 * 3);
            record.channelCount = 3;
            Archive::editObject<Universe>(universe)->addPatchRecord(record);
        }
        edit.commit();
    }
    project.cache.rebuild();
    if (project.cache.entries().size() != 2000) {
        state.SkipWithError("the cache does not hold the patch");
        return;
    }
    for (const PatchRecordContainer::Entry& entry : project.cache.entries()) {
        replaced.append(entry);
        break;
    }
    const FixtureModel& model = *Archive::findObject<FixtureModel>(UsageTracker::getFixtureModelId(modelKey(1).getWord()));
    SilentMessages messages;
    for (auto _ : state) {
        const bool fits = VeskoOperations::checkPatchCapacity(
            messages, 0, replaced, [&](PatchUsageCalculator& calculator) { calculator.addFixtureModelCopies(model, 1); },
            project.cache);
        benchmark::DoNotOptimize(fits);
    }
    if (messages.shown != 0)
        state.SkipWithError("the check refused");
}
BENCHMARK(BM_CheckPatchCapacity)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The commands post their creation events to the application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
