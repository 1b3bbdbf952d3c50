// The model operations inside a full-size project (2,000 fixtures, 500
// timelines of 100 elements): the row keys of a fixture in three nested
// groups and the rebuild work of those keys, and deleting then restoring 100
// groups (each in a parent and played by timeline rows) in committed edits.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "model/core/group.h"
#include "model/programming/fixture.h"
#include "model/programming/timeline.h"
#include "model/register_project_model_types.h"
#include "operations/group_membership.h"
#include "operations/row_keys.h"

#include <benchmark/benchmark.h>

#include <set>
#include <vector>

namespace {

constexpr Archive::ObjectId FixtureCount = 2000;
constexpr Archive::ObjectId Timelines = 500;
constexpr std::uint32_t ElementsPerTimeline = 100;
// Groups 3 to 5 nest (fixture 0 in 3, 3 in 4, 4 in 5); groups 10 to 109 are
// the ones deleted and restored, each inside group 6.
constexpr Archive::ObjectId Nested = 3;
constexpr Archive::ObjectId FirstDeleted = 10;
constexpr Archive::ObjectId DeletedCount = 100;
constexpr Archive::ObjectId Parent = 6;

template <class T>
void addObject(Archive::ObjectId id, std::shared_ptr<T> object)
{
    Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
}

FixOrGroupKey groupKey(Archive::ObjectId id)
{
    return FixOrGroupKey::makeGroup(static_cast<std::uint16_t>(id));
}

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
        for (Archive::ObjectId id = 0; id < FixtureCount; ++id)
            addObject(id, std::make_shared<Fixture>());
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
            auto timeline = std::make_shared<Timeline>();
            timeline->setLength(Timeline::MaxLength);
            timeline->appendRow();
            TimelineOperations ops;
            for (std::uint32_t n = 0; n < ElementsPerTimeline; ++n) {
                TimelineEl element;
                element.setType(TimelineElScene);
                // Every tenth element plays a group (nested or deleted), the rest fixtures.
                const std::uint32_t pick = id * ElementsPerTimeline + n;
                if (n % 10 == 0)
                    element.linkedRows.insert(groupKey(n % 20 == 0 ? Nested + (pick / 20) % 3
                                                                   : FirstDeleted + (pick / 10) % DeletedCount));
                else
                    element.linkedRows.insert(FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(pick % FixtureCount)));
                const std::int32_t start = static_cast<std::int32_t>(n) * 2000;
                timeline->addElement(element, start, start + 1000, 0, 0, Timeline::NoId, -1, ops);
            }
            addObject(id, timeline);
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
    TarnelOperations::calculateUsedRowKeys(0, -1, keys);
    for (auto _ : state) {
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
            Archive::EditContext edit;
            TarnelOperations::restoreGroups(records, &timelines, operations);
            edit.commit();
        }
    }
}
BENCHMARK(BM_DeleteAndRestoreHundredGroups)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
