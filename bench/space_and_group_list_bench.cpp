// The space browser's list after a commit that renames every group: 30
// spaces (the project space and 29 rooms, each room with its own group)
// and 1,867 groups in all; the groups list follows the change set and the
// space-group filter and the browser's three-role sort take it up.
// Target: under 20 ms.

#include "bench_main.h"
#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "bench_project_database.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "models/space_and_group_model.h"
#include "models/space_child_sort_model.h"
#include "models/space_model.h"
#include "models/vesko_item_models_groups.h"
#include "operations/space_operations.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"

#include <QApplication>
#include <QPolygonF>
#include <QRectF>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Measures how the groups list, and the joined and sorted models above it, take up one change set
// that covers nearly all groups. The setup builds spaces and groups, stacks the models, and
// performs one real commit whose change set a transponder captures. Each iteration then puts the
// old entries back untimed and replays that captured change, so the cost of the commit itself
// stays out of the result.
constexpr std::uint32_t Rooms = 29;
constexpr std::uint32_t GroupCount = 1867;

void BM_SpaceAndGroupListAfterRenamingEveryGroup(benchmark::State& state)
{
    BenchProjectDatabase database;
    std::vector<std::uint32_t> rooms;
    {
        Archive::EditContext edit(database.id());
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 6000, 5000)), 0xFFFFFFFFu);
        // Rooms stand in rows of six, 1000 apart and 900 wide, so they do not overlap: room 7 lies
        // at (1000, 1000).
        for (std::uint32_t r = 0; r < Rooms; ++r)
            rooms.push_back(TarnelOperations::createSpace(QPointF((r % 6) * 1000, (r / 6) * 1000),
                                                          QPolygonF(QRectF(0, 0, 900, 900)), 0));
        // Groups already in the database count towards the total, so the loop below adds only what
        // is lacking to reach 1,867.
        std::uint32_t made = 0;
        for (auto it = Archive::getIterator(Group::_getArrayId(), database.id()); it.next();)
            ++made;
        for (std::uint32_t number = 1; made < GroupCount; ++number, ++made) {
            auto group = std::make_shared<Group>();
            // Numbers 1 to 29 become the groups of rooms[0] to rooms[28]; later groups get no
            // space here.
            if (number <= Rooms)
                group->setSpaceGroup(std::int32_t(rooms[number - 1]));
            group->setUserNumber(number);
            group->setUserName(QStringLiteral("Group %1").arg(number));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(group));
        }
        UsageTracker::activateProject();
        edit.commit();
    }
    SpaceMetaData spaces;
    spaces.rebuild();
    ItemUnderMouse hover;
    UndoFramework undo;
    SpaceModel spaceList(spaces, hover, undo);
    VeskoItemModels::Groups groups(spaces, hover, undo);
    spaceList.reload();
    groups.reload();
    SpaceAndGroupModel joined(spaceList, groups);
    SpaceChildSortModel sorted;
    sorted.setFirstSortRole(SpaceAndGroupModel::SpaceOrderRole);
    sorted.setSecondSortRole(SpaceAndGroupModel::GroupFlagRole);
    sorted.setThirdSortRole(SpaceAndGroupModel::UserNumberRole);
    // Dynamic sorting makes the proxy react to source changes by itself, so the sorting they cause
    // falls within the timed call. It takes effect only once sort() has chosen a column.
    sorted.setDynamicSortFilter(true);
    sorted.setSourceModel(&joined);
    sorted.sort(0);
    // Copied before the renaming, so that every iteration can return to the old names.
    std::vector<ArchiveObjectModel::Entry> before;
    for (int row = 0; row < groups.rowCount(); ++row)
        before.push_back(groups.entryAt(row));

    std::optional<Archive::ArrayChange<Group>> changes;
    // The relay has to be in place before the commit below, or the change would be missed. Its
    // callback writes to `changes` by reference, which is declared earlier and so outlives it.
    Archive::ArrayTransponder relay(Group::_getArrayId(), database.id());
    relay.callback = [&changes](const Archive::ArrayChangeSignal& signal) { changes.emplace(signal); };
    {
        Archive::EditContext edit(database.id());
        for (auto it = Archive::ObjectIterator<Group>::beginEdit(database.id()); it.next();)
            it.current()->setUserName(QStringLiteral("Renamed %1").arg(it.getObjectId()));
        edit.commit();
    }
    // Up to eight groups may be missing from the change, so 1,859 modified ones are enough. With
    // fewer, or no signal at all, the timing would mean nothing.
    if (!changes || changes->modified.size() < GroupCount - 8) {
        state.SkipWithError("the commit did not rename every group");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        groups.resetEntries(before);
        state.ResumeTiming();
        groups.onGroupArrayChanged(*changes);
        benchmark::DoNotOptimize(sorted.rowCount());
    }
    state.counters["groups"] = double(groups.rowCount());
    state.counters["rows"] = double(sorted.rowCount());
}
BENCHMARK(BM_SpaceAndGroupListAfterRenamingEveryGroup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
