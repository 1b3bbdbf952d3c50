// The space commands on a large space: deleting a room that holds 1,000
// fixtures with 2,000 instances, 50 scenes and 20 space groups (the first
// redo through the model operations, then the later undo and redo that
// apply the captured record), and drawing a space whose outline encloses
// 2,000 instances of 1,000 fixtures (the first redo: adoption of every
// instance, the samplers' refresh, the Off scene). The target is under
// 300 ms per run.

#include "bench_main.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/create_space_command.h"
#include "commands/delete_spaces_command.h"
#include "commands/operations/scene_operations.h"
#include "commands/space_command_host.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/fixture_sampler.h"
#include "model/register_project_model_types.h"
#include "operations/fixture_creation.h"
#include "operations/logged_operation_messages.h"
#include "operations/space_operations.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "project_file/default_objects.h"

#include <QCoreApplication>
#include <QPolygonF>
#include <QRectF>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Builds a project in its own database and times space commands on it: a deletion's first redo,
// its later undo or redo, and the creation of a space around existing instances. Project supplies
// the data and BenchHost stands in for the application the commands talk to. Each benchmark
// declares the project before the host and the commands, so the database is cleaned up after them.
// Every iteration checks the result and reverses it with the timer paused, which gives the next
// one the same starting state.
constexpr int FixtureCount = 1000;
constexpr int SceneCount = 50;
constexpr int GroupCount = 20;

// What the commands reach of the application, without one: a plain
// selection, the log for messages and an empty patch cache.
class BenchHost : public SpaceCommandHost
{
public:
    TarnelOperations::OperationMessages& messages() override { return m_messages; }
    const PatchCache& patchCache() const override { return m_patches; }
    // Handed out by reference, so a value a command writes here is still there for the next
    // command on the same host.
    int& spaceColourCursor() override { return m_cursor; }
    std::int32_t defaultFadeTimeMs() const override { return 2000; }
    std::uint32_t activeSpace() const override { return m_active; }
    void setActiveSpace(std::uint32_t spaceId) override { m_active = spaceId; }
    void select(std::uint32_t arrayId, const Pellin::Bitvector& ids, int flags) override
    {
        m_selection.selectIds(arrayId, ids, flags);
    }
    void lockSelection() override { m_selection.lock(); }
    void unlockSelection() override { m_selection.unlock(); }
    void endEditOfSpaces(const Pellin::Bitvector&) override {}

    // Public because the benchmarks also pass it to CommandServices: the commands and the host's
    // select and lock calls then work on one and the same selection.
    SelectionManager m_selection{{}};

private:
    TarnelOperations::LoggedOperationMessages m_messages;
    PatchCache m_patches;
    int m_cursor = 0;
    std::uint32_t m_active = 0;
};

// A project whose project space holds a room of 1000 x 1000 with 1,000
// fixtures of one model drawn twice each; with `filled`, the room also holds
// 50 static scenes and 20 space groups of 50 fixtures each.
class Project
{
public:
    explicit Project(bool filled)
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        // The archive calls below name no database, so the new one has to be made current before
        // the first edit context opens.
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        if (!Archive::findObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 4000, 4000)), 0xFFFFFFFFu);
        // Without `filled` no room is made and `room` stays 0, the project space, where the
        // fixtures are then placed.
        room = filled ? TarnelOperations::createSpace(QPointF(100, 100), QPolygonF(QRectF(0, 0, 1000, 1000)), 0) : 0;
        const std::uint32_t model = addModel();
        // The fixtures need the model in the usage records.
        UsageTracker::activateProject();
        TimelineBuilder::Operations operations;
        TarnelOperations::FixtureInstanceSettings placement;
        placement.spaceId = room;
        const auto created =
            TarnelOperations::createFixtures(positions(filled), settings(model), placement, {}, operations);
        for (const TarnelOperations::CreatedFixture& entry : created.fixtures) {
            fixtures.push_back(entry.fixtureId);
            const QPointF first = Archive::findCommittedObject<FixtureInstance>(entry.instanceId)->getLocation().position;
            // The second instance sits 5 units right of and below the first, which makes 2,000
            // instances. The last grid point (946, 922) becomes (951, 927), still inside the room
            // of 1000 x 1000.
            TarnelOperations::createFixtureInstance(entry.fixtureId, first + QPointF(5, 5), placement);
        }
        if (filled)
            fill();
        UsageTracker::activateProject();
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

    // The project holds what the benchmark expects.
    bool complete() const
    {
        // Both counts must match exactly, so a project with too few or too many objects is refused
        // before anything is timed.
        return Archive::getArrayObjectCount(2) == std::uint32_t(FixtureCount)
            && Archive::getArrayObjectCount(4) == std::uint32_t(2 * FixtureCount);
    }

    std::uint32_t room = 0;
    std::vector<std::uint32_t> fixtures;

private:
    // Needs `fixtures` to be complete, since the groups below take their members from it by index.
    void fill()
    {
        // The scenes run along y = 990 from x = 10 to x = 500, below the last fixture row at y =
        // 922.
        for (int i = 0; i < SceneCount; ++i)
            VeskoOperations::createStaticKindScene(SpaceLocation{room, QPointF(10 + i * 10, 990)}, 100);
        for (int g = 0; g < GroupCount; ++g) {
            Archive::ObjectId matrix = Archive::INVALID_OBJECT;
            Archive::addObject(PixelMatrix::_getArrayId(), matrix, Archive::PointerBase(std::make_shared<PixelMatrix>()));
            // The sampler is added under the id its matrix received, so the two share one id
            // across their arrays.
            Archive::ObjectId sampler = matrix;
            Archive::addObject(FixtureSampler::_getArrayId(), sampler,
                               Archive::PointerBase(std::make_shared<FixtureSampler>()));
            auto group = std::make_shared<Group>();
            group->setSpaceGroup(std::int32_t(room));
            group->setPixelMatrixId(std::int32_t(matrix));
            // Each group takes 1000 / 20 = 50 fixtures in a row; group 3 gets indexes 150 to 199.
            // The literal 50 in the index has to agree with that quotient, so changing either
            // constant means changing it too.
            for (int f = 0; f < FixtureCount / GroupCount; ++f)
                group->insertKey(FixOrGroupKey::makeFixture(std::uint16_t(fixtures[std::size_t(g * 50 + f)])));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(group));
        }
    }
    static std::uint32_t addModel()
    {
        auto model = std::make_shared<FixtureModel>();
        // settings() repeats this key for the fixtures, so the two must be kept the same.
        model->getSpec().key = FixtureModelKey(77, 7, 0);
        model->getSpec().name = QStringLiteral("Single");
        FixtureModelElement element;
        element.elementIndex = 0;
        model->addElement(element);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(model));
        return std::uint32_t(id);
    }
    // A grid of 40 x 25 inside the room, or inside (100, 100)-(1100, 1100)
    // of the project space.
    static std::vector<QPoint> positions(bool inRoom)
    {
        // The unfilled project shifts the grid by 100, so its points run from (110, 110) to (1046,
        // 1022), all within the outline BM_CreateSpaceAroundInstances draws.
        const int offset = inRoom ? 0 : 100;
        std::vector<QPoint> result;
        // The remainder picks the column and the quotient the row: i = 41 is column 1, row 1,
        // which gives (34, 48) in the room.
        for (int i = 0; i < FixtureCount; ++i)
            result.emplace_back(offset + 10 + i % 40 * 24, offset + 10 + i / 40 * 38);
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

// The set covers ids 0 to 29, and the room's id has to lie in that range.
Pellin::Bitvector roomSet(std::uint32_t room)
{
    Pellin::Bitvector spaces(30);
    spaces.set(room);
    return spaces;
}

void BM_DeleteSpaceFirstRedo(benchmark::State& state)
{
    Project project(true);
    BenchHost host;
    if (!project.complete()) {
        state.SkipWithError("the project was not built");
        return;
    }
    for (auto _ : state) {
        // A new command for each iteration, because only a command that has not run yet takes the
        // first-redo path. Its construction and destruction fall in the timed part.
        DeleteSpacesCommand command(roomSet(project.room), CommandServices(host.m_selection), host);
        command.redo();
        state.PauseTiming();
        // All fixtures stand in the room, so deleting it must leave none in the project.
        if (Archive::findObject<Space>(project.room) || Archive::getArrayObjectCount(2) != 0)
            state.SkipWithError("the room was not deleted with its fixtures");
        // Brings the room and its contents back for the next iteration.
        command.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteSpaceFirstRedo)->Unit(benchmark::kMillisecond)->Iterations(5);

// 0: the timed run is the undo, 1: the redo.
void BM_DeleteSpaceLaterRun(benchmark::State& state)
{
    Project project(true);
    BenchHost host;
    if (!project.complete()) {
        state.SkipWithError("the project was not built");
        return;
    }
    DeleteSpacesCommand command(roomSet(project.room), CommandServices(host.m_selection), host);
    // The untimed first redo gets the slower first run out of the way. From here on, each
    // iteration begins and ends with the room deleted.
    command.redo();
    const bool timeRedo = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        // To time a redo, the room must first exist again; to time an undo, the deleted state is
        // already right.
        if (timeRedo)
            command.undo();
        state.ResumeTiming();
        if (timeRedo)
            command.redo();
        else
            command.undo();
        state.PauseTiming();
        // After a timed redo the room must be gone, after a timed undo it must be there. Equal
        // values therefore mean failure: finding the room (true) with timeRedo true says the redo
        // deleted nothing.
        if (bool(Archive::findObject<Space>(project.room)) == timeRedo)
            state.SkipWithError("the run did not toggle");
        // A timed undo leaves the room in place, so it is deleted again to restore the loop's
        // starting state.
        if (!timeRedo)
            command.redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteSpaceLaterRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CreateSpaceAroundInstances(benchmark::State& state)
{
    Project project(false);
    BenchHost host;
    if (!project.complete()) {
        state.SkipWithError("the project was not built");
        return;
    }
    for (auto _ : state) {
        // As a push: the validity check (the adopted spaces), then the first redo.
        CreateSpaceCommand command(0, QPointF(50, 50), QPolygonF(QRectF(0, 0, 1100, 1100)),
                                   CommandServices(host.m_selection), host);
        if (!command.isValid()) {
            state.SkipWithError("the space was refused");
            break;
        }
        command.redo();
        state.PauseTiming();
        // Two instances per fixture, so 2,000 bits are expected in the new space.
        if (UsageTracker::getSpaceFixtureBits(command.spaceId()).count() != 2 * FixtureCount)
            state.SkipWithError("the instances were not adopted");
        // Removes the space again, so that the next command finds the instances back in the
        // project space.
        command.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateSpaceAroundInstances)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
