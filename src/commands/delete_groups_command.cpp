/*
 * Deletes the space groups of a given set together with their pixel matrices and fixture samplers.
 * The constructor reads the groups from the archive and sorts out the space groups and their
 * matrix ids; the edit relies on those two sets and does not test the kind of a group again.
 * Groups are removed first, then matrices and samplers, then the references on the touch stations.
 */
#include "commands/delete_groups_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "model/core/group.h"
#include "model/stations/station.h"
#include "operations/fixture_sampler_operations.h"
#include "operations/group_membership.h"
#include "operations/pixel_matrix_removal.h"
#include "operations/station_operations.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>

namespace {

// "All Groups", which lists every group of the user.
constexpr std::uint32_t DeletedGroupsHome = 0;
constexpr std::size_t MatrixBits = 1830;
constexpr std::size_t StationBits = 100;

} // namespace

DeleteGroupsCommand::DeleteGroupsCommand(const Pellin::Bitvector& groups, const CommandServices& services,
                                         QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("DeleteGroupsCommand", "Delete groups"), services, parent)
    , m_groups(groups)
    , m_spaceGroups(groups.size())
    , m_matrixIds(MatrixBits)
{
    for (auto id = groups.find_first(); id != Pellin::Bitvector::npos; id = groups.find_next(id)) {
        const auto group = Archive::findObject<Group>(static_cast<Archive::ObjectId>(id));
        if (!group || !group->isSpaceGroup())
            continue;
        // The set was made as large as the given one, so each id found there has a bit here.
        m_spaceGroups.set(id);
        const std::int32_t matrix = group->getPixelMatrixId();
        // A negative id or one beyond the set is skipped, and the group is then deleted without a
        // matrix or sampler: 1829 passes, -1 and 1830 do not.
        if (matrix >= 0 && static_cast<std::size_t>(matrix) < m_matrixIds.size())
            m_matrixIds.set(static_cast<std::size_t>(matrix));
    }
}

void DeleteGroupsCommand::edit(TimelineBuilder::Operations& operations)
{
    // One record per space group in ascending id: out of "All Groups" and of
    // every group that lists it.
    std::vector<TarnelOperations::GroupRemoval> records;
    for (auto id = m_spaceGroups.find_first(); id != Pellin::Bitvector::npos; id = m_spaceGroups.find_next(id)) {
        TarnelOperations::GroupRemoval& record = records.emplace_back();
        record.groupId = static_cast<std::int32_t>(id);
        // The key is the listing group. Group 12 listed in groups 3 and 7 gets the keys 0, 3 and
        // 7, each with -1; a parent met twice overwrites its own entry.
        record.parentPositions[DeletedGroupsHome] = -1;
        for (const std::uint32_t parent :
             UsageTracker::getUsers(Group::_getArrayId(), static_cast<std::uint32_t>(id), Group::_getArrayId()))
            record.parentPositions[parent] = -1;
    }
    // Takes what the removal reports about timelines and is dropped at the end of the edit, since
    // undo works from the archive states.
    TarnelOperations::RemovedTimelineElements scratch;
    TarnelOperations::removeGroups(records, scratch, operations);

    TarnelOperations::deletePixelMatrices(m_matrixIds);
    // A sampler has the id of its matrix, so one set serves both calls, and the callback drops the
    // remembered default of each.
    TarnelOperations::deleteFixtureSamplers(m_matrixIds, [](std::uint32_t id) { FixtureSamplers::forgetDefault(id); });

    // Only the groups deleted here leave the stations' pages: a station keeps
    // its references to the groups of the set that stay.
    Pellin::Bitvector stations(StationBits);
    auto station = Archive::ObjectIterator<Station>::begin(0, true);
    while (station.next()) {
        const auto id = static_cast<std::size_t>(station->getObjectId());
        if (id < stations.size())
            stations.set(id);
    }
    TarnelOperations::removeGroupsFromTouchStations(m_spaceGroups, stations);
}

void DeleteGroupsCommand::beforeEdit()
{
    // The whole given set is deselected, including groups of other kinds that stay in the project.
    // An undo leaves the selection as it is.
    if (!runningUndo())
        services().selection().selectObjects(Group::_getArrayId(), m_groups, SelectionManager::Deselect);
}
