// The model operations inside a full-size project (2,000 fixtures, 500
// timelines of 100 elements): the row keys of a fixture in three nested
// groups and the rebuild work of those keys, and deleting then restoring 100
// groups (each in a parent and played by timeline rows) in committed edits;
// and in a project with 200 groups, creating 2,000 fixtures at positions and
// deleting then restoring all of them; moving a 30-vertex space inside a
// 100-vertex parent; patching 512 fixtures into 80 universes and back.

#include "appengine/usage_tracker/usage_tracker.h"
#include "bench_group_timelines.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/timeline.h"
#include "model/register_project_model_types.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "operations/fixture_creation.h"
#include "operations/fixture_remover.h"
#include "operations/group_membership.h"
#include "operations/patch_operations.h"
#include "operations/row_keys.h"
#include "operations/space_geometry.h"
#include "operations/space_operations.h"
#include "operations/universe_operations.h"
#include "project_file/default_objects.h"

#include <benchmark/benchmark.h>

#include <QPolygonF>

#include <cmath>

#include <set>
#include <vector>

namespace {

// Each benchmark builds an in-memory project in its constructor, makes it the current database,
// and then times calls of the operations layer on it; the archive calls name no database, so they
// all work on that current one. Project has fixed ids and many timelines and serves the three
// group benchmarks, while FixtureProject has default objects and a model from which create() makes
// real fixtures, and serves the rest. Operations that change the model run inside an EditContext,
// and where a change is undone the undo is a second committed edit, so that each round starts from
// the same state. Records made by a removal have to outlive its edit, because the restore reads
// them.
constexpr Archive::ObjectId FixtureCount = 2000;
// Together with ElementsPerTimeline this gives 500 * 100 = 50,000 timeline rows, numbered through
// by the row picker in Project.
constexpr Archive::ObjectId Timelines = 500;
constexpr std::uint32_t ElementsPerTimeline = 100;
// Groups 3 to 5 nest (fixture 0 in 3, 3 in 4, 4 in 5); groups 10 to 109 are
// the ones deleted and restored, each inside group 6.
constexpr Archive::ObjectId Nested = 3;
constexpr Archive::ObjectId FirstDeleted = 10;
constexpr Archive::ObjectId DeletedCount = 100;
// Groups are added under fixed ids, so this one must stay clear of Nested to Nested + 2 (3 to 5)
// and of the deleted range 10 to 109.
constexpr Archive::ObjectId Parent = 6;

// The type chooses the array, so the same id can be used for a fixture, a group and a timeline.
// The id is a copy here: this helper suits callers that choose ids themselves, not those that need
// an assigned id back.
template <class T>
void addObject(Archive::ObjectId id, std::shared_ptr<T> object)
{
    Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
}

// Group keys hold 16 bits, so ids must stay below 65536; 65546 would wrap round to group 10.
FixOrGroupKey groupKey(Archive::ObjectId id)
{
    return FixOrGroupKey::makeGroup(static_cast<std::uint16_t>(id));
}

// Owns the current database for as long as it lives. Objects and edits that use the archive must
// be finished before it is destroyed, so the benchmarks declare it first.
class Project
{
public:
    Project()
    {
        // The model types are registered and the database made current before the edit opens,
        // since the edit and the additions below reach the database only through that global
        // state.
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        for (Archive::ObjectId id = 0; id < FixtureCount; ++id)
            addObject(id, std::make_shared<Fixture>());
        // Members are keys, not pointers, so a group is described without looking up the objects
        // it lists.
        auto group = [](std::vector<FixOrGroupKey> members, std::uint32_t number) {
            auto made = std::make_shared<Group>();
            for (const FixOrGroupKey& key : members)
                made->insertKey(key);
            made->setUserNumber(number);
            return made;
        };
        addObject(0, group({}, 0));
        addObject(Nested, group({FixOrGroupKey::makeFixture(0)}, 3));
        addObject(Nested + 1, group({groupKey(Nested)}, 4));
        addObject(Nested + 2, group({groupKey(Nested + 1)}, 5));
        std::vector<FixOrGroupKey> deleted;
        for (Archive::ObjectId id = FirstDeleted; id < FirstDeleted + DeletedCount; ++id) {
            addObject(id, group({FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(id))}, id));
            deleted.push_back(groupKey(id));
        }
        addObject(Parent, group(deleted, 6));
        for (Archive::ObjectId id = 0; id < Timelines; ++id) {
            // Every tenth element plays a group (nested or deleted), the rest fixtures.
            const auto row = [id](std::uint32_t n) {
                // Numbers the rows through all timelines, so that neighbouring timelines play
                // different objects. Of 100 rows, 5 play a nested group, 5 a group of the deleted
                // range and 90 a fixture. In timeline 1, n = 20 gives pick 120 and group 3 + 6 % 3
                // = 3; n = 10 gives pick 110 and group 10 + 11 = 21; n = 1 gives fixture 101. A
                // pick that is a multiple of 2000 is also a multiple of 10, so fixture 0 has no
                // row of its own and is reached through its groups.
                const std::uint32_t pick = id * ElementsPerTimeline + n;
                if (n % 10 == 0)
                    return groupKey(n % 20 == 0 ? Nested + (pick / 20) % 3 : FirstDeleted + (pick / 10) % DeletedCount);
                return FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(pick % FixtureCount));
            };
            addObject(id, BenchSupport::timelineOfRows(ElementsPerTimeline, row));
        }
        UsageTracker::activateProject();
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

private:
    Archive::DatabaseId m_db = 0;
};

void BM_CalculateUsedRowKeysInNestedGroups(benchmark::State& state)
{
    Project project;
    for (auto _ : state) {
        // A new set each round, so that the keys are inserted into an empty one and not found
        // already there.
        TarnelOperations::RowKeySet keys;
        TarnelOperations::calculateUsedRowKeys(0, -1, keys);
        benchmark::DoNotOptimize(keys);
    }
}
BENCHMARK(BM_CalculateUsedRowKeysInNestedGroups)->Unit(benchmark::kMicrosecond);

void BM_AddRowKeyOperationsOfNestedGroups(benchmark::State& state)
{
    Project project;
    TarnelOperations::RowKeySet keys;
    // Worked out once outside the loop, so that only turning the keys into operations is timed,
    // not finding them.
    TarnelOperations::calculateUsedRowKeys(0, -1, keys);
    for (auto _ : state) {
        // This edit is opened for the calls but not committed, so the cost of a commit stays out
        // of the figure.
        Archive::EditContext edit;
        TimelineBuilder::Operations operations;
        for (const FixOrGroupKey& key : keys)
            TarnelOperations::addRowKeyOperations(key, operations, true);
        benchmark::DoNotOptimize(operations);
    }
}
BENCHMARK(BM_AddRowKeyOperationsOfNestedGroups)->Unit(benchmark::kMicrosecond);

void BM_DeleteAndRestoreHundredGroups(benchmark::State& state)
{
    Project project;
    std::set<std::uint32_t> ids;
    for (Archive::ObjectId id = FirstDeleted; id < FirstDeleted + DeletedCount; ++id)
        ids.insert(id);
    for (auto _ : state) {
        // Declared outside both edits: preparing fills the records, removing adds the timeline
        // elements taken out, and restoring needs both after the first commit.
        std::vector<TarnelOperations::GroupRemoval> records;
        TarnelOperations::RemovedTimelineElements timelines;
        TimelineBuilder::Operations operations;
        {
            Archive::EditContext edit;
            TarnelOperations::prepareGroupRemovals(ids, records);
            TarnelOperations::removeGroups(records, timelines, operations);
            edit.commit();
        }
        {
            // Puts the groups back, without which the next round would look for ids 10 to 109 in
            // vain.
            Archive::EditContext edit;
            TarnelOperations::restoreGroups(records, &timelines, operations);
            edit.commit();
        }
    }
}
BENCHMARK(BM_DeleteAndRestoreHundredGroups)->Unit(benchmark::kMillisecond);

// A project with its default objects, a one-element model (the element array
// holds one element per fixture of a full project) and 200 user groups, each
// listing ten keys of the fixtures the benchmark creates.
class FixtureProject
{
public:
    static constexpr std::uint32_t Groups = 200;
    static const FixtureModelKey ModelKey;

    // Leaves the project without fixtures; create() adds them, so that a benchmark can time their
    // creation apart from this setup.
    FixtureProject()
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = ModelKey;
        model->getSpec().name = QStringLiteral("Quad");
        for (std::uint16_t i = 0; i < 1; ++i) {
            FixtureModelElement element;
            element.elementIndex = i;
            model->addElement(element);
        }
        // Starting from INVALID_OBJECT leaves the choice of id to the archive, which hands it back
        // through the variable; create() needs it later to name the model.
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
        m_modelId = static_cast<std::uint32_t>(modelId);
        for (std::uint32_t g = 0; g < Groups; ++g) {
            auto group = std::make_shared<Group>();
            // Group 7 lists fixtures 70 to 79 and group 199 ends at 1999, so with these counts
            // each fixture key is in exactly one group. The keys go in before any fixture exists.
            for (std::uint32_t k = 0; k < 10; ++k)
                group->insertKey(FixOrGroupKey::makeFixture(static_cast<std::uint16_t>((g * 10 + k) % FixtureCount)));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(group));
        }
        UsageTracker::activateProject();
        edit.commit();
    }
    ~FixtureProject() { Archive::cleanupDatabase(m_db); }

    // Const for this object, yet it adds to the current database on each call. The edit is
    // committed before returning, so callers can look up the returned ids in edits of their own.
    TarnelOperations::CreatedFixtures create() const
    {
        std::vector<QPoint> positions;
        // A grid of 50 columns and 40 rows, 100 apart: i = 51 lands on (100, 100), the last one on
        // (4900, 3900).
        for (int i = 0; i < static_cast<int>(FixtureCount); ++i)
            positions.emplace_back(i % 50 * 100, i / 50 * 100);
        TarnelOperations::FixtureSettings settings;
        settings.modelKey = ModelKey;
        settings.modelId = m_modelId;
        settings.userNumber = 1;
        TimelineBuilder::Operations operations;
        Archive::EditContext edit;
        auto created = TarnelOperations::createFixtures(positions, settings, TarnelOperations::FixtureInstanceSettings(),
                                                        {}, operations);
        edit.commit();
        return created;
    }

private:
    Archive::DatabaseId m_db = 0;
    std::uint32_t m_modelId = 0;
};

const FixtureModelKey FixtureProject::ModelKey(77, 7, 0);

void BM_CreateTwoThousandFixturesAtPositions(benchmark::State& state)
{
    for (auto _ : state) {
        // Each round needs a project without fixtures, and building it is not to be timed. The
        // inner block makes the project's destruction fall before the timer resumes.
        state.PauseTiming();
        {
            FixtureProject project;
            state.ResumeTiming();
            const auto created = project.create();
            state.PauseTiming();
            state.counters["fixtures"] = static_cast<double>(created.fixtures.size());
        }
        // The timer has to run again here, as the next round begins by pausing it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateTwoThousandFixturesAtPositions)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RemoveAndRestoreTwoThousandFixtures(benchmark::State& state)
{
    FixtureProject project;
    const TarnelOperations::CreatedFixtures created = project.create();
    const Pellin::Bitvector fixtures = TarnelOperations::fixtureMask(created);
    // Instance ids serve as bit positions, so the mask is sized by the capacity of array 4 and not
    // by the number of fixtures. Both masks are built once: later rounds rely on the restore
    // bringing back the same ids.
    Pellin::Bitvector instances(Archive::getArrayCapacity(4));
    for (const TarnelOperations::CreatedFixture& entry : created.fixtures)
        instances.set(static_cast<std::size_t>(entry.instanceId));
    for (auto _ : state) {
        // One remover does both halves, as it carries what was removed from the first edit to the
        // second.
        TarnelOperations::FixtureRemover remover;
        TimelineBuilder::Operations operations;
        {
            Archive::EditContext edit;
            remover.remove(fixtures, instances, {}, operations);
            edit.commit();
        }
        {
            Archive::EditContext edit;
            remover.restore(operations);
            edit.commit();
        }
    }
}
BENCHMARK(BM_RemoveAndRestoreTwoThousandFixtures)->Unit(benchmark::kMillisecond)->Iterations(3);

// A closed regular polygon of n vertices around (cx, cy).
QPolygonF regularPolygon(int n, double radius, double cx, double cy)
{
    QPolygonF polygon;
    // Runs one step past n to repeat the first vertex: n = 4 gives five points. Taking i % n makes
    // the last angle exactly 0, so the ends match without rounding error. n must be above 0.
    for (int i = 0; i <= n; ++i) {
        const double angle = 2 * M_PI * (i % n) / n;
        polygon << QPointF(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    return polygon;
}

void BM_ConstrainSpaceMoveInAHundredVertexParent(benchmark::State& state)
{
    FixtureProject project;
    std::uint32_t child = 0;
    {
        Archive::EditContext edit;
        const std::uint32_t parent =
            TarnelOperations::createSpace(QPointF(0, 0), regularPolygon(100, 10000, 10000, 10000), 0xFFFFFFFFu);
        // Sits at the centre of the parent, whose radius is 10000; with its own radius of 500 it
        // has roughly 9500 to move in any direction.
        child = TarnelOperations::createSpace(QPointF(10000, 10000), regularPolygon(30, 500, 0, 0), parent);
        edit.commit();
    }
    const auto space = Archive::findObject<Space>(static_cast<Archive::ObjectId>(child));
    const TarnelOperations::DisplacementTransform identity = [](const QPointF& d) { return d; };
    // The allowed move is computed but not applied, so each round starts from the centre.
    for (auto _ : state) {
        // Far beyond the parent: the move stops at its outline.
        const QPointF allowed = TarnelOperations::constrainSpaceMove(*space, QPointF(20000, 3000), identity);
        benchmark::DoNotOptimize(allowed);
    }
}
BENCHMARK(BM_ConstrainSpaceMoveInAHundredVertexParent)->Unit(benchmark::kMicrosecond);

void BM_PatchAndUnpatchFiveHundredTwelveFixturesInEightyUniverses(benchmark::State& state)
{
    FixtureProject project;
    const TarnelOperations::CreatedFixtures created = project.create();
    std::vector<std::uint32_t> universes;
    {
        Archive::EditContext edit;
        // The universes are spread over eight values of the first argument, ten to each, while u
        // itself keeps them distinct.
        for (std::uint32_t u = 0; u < 80; ++u)
            universes.push_back(TarnelOperations::createUniverse(u % 8, {OutputProtocol::Sacn, u}));
        edit.commit();
    }
    std::vector<TarnelOperations::FixturePatch> patches;
    for (std::uint32_t i = 0; i < 512; ++i) {
        const std::uint32_t fixtureId = created.fixtures[i].fixtureId;
        const auto fixture = Archive::findObject<Fixture>(static_cast<Archive::ObjectId>(fixtureId));
        // Taking the front needs a fixture with at least one element, which the model's single
        // element provides.
        const std::uint32_t element = fixture->getElementIds().front();
        // Fixtures go round the universes, and each full turn moves the offset on by 3, so those
        // sharing a universe get different offsets. Fixture 170 goes to universes[10] at 170 / 80
        // * 3 = 6; the last, 511, to universes[31] at 18.
        patches.push_back({{fixtureId, element, universes[i % 80], 256, static_cast<std::uint16_t>(i / 80 * 3), 3}});
    }
    for (auto _ : state) {
        TimelineBuilder::Operations operations;
        // One slot per patch, matched by index; it must have its full size beforehand, since
        // removePatch is given a pointer into it.
        std::vector<TarnelOperations::SavedPatchLevels> levels(patches.size());
        {
            Archive::EditContext edit;
            for (const TarnelOperations::FixturePatch& patch : patches)
                TarnelOperations::applyPatch(patch, nullptr, operations);
            edit.commit();
        }
        {
            // Unpatches in a second commit, so that the next round again patches fixtures that are
            // free.
            Archive::EditContext edit;
            for (std::size_t i = 0; i < patches.size(); ++i)
                TarnelOperations::removePatch(patches[i], &levels[i], operations);
            edit.commit();
        }
    }
}
BENCHMARK(BM_PatchAndUnpatchFiveHundredTwelveFixturesInEightyUniverses)->Unit(benchmark::kMillisecond);

} // namespace

// The library's own main, which creates no QApplication, so whatever is benchmarked here has to
// work without one.
BENCHMARK_MAIN();
