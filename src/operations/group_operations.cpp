/*
 * Creates ordinary and default groups, and deletes or restores single groups through the batch
 * code of group membership. Default groups are ordinary creations under "All Fixtures" that are
 * then bound to a fixture model and registered with the usage tracker, where
 * findOrCreateDefaultGroup looks them up. Deletion and restoration move the caller's record
 * through a one-element batch.
 */
#include "operations/group_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/project_arrays.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_action_data.h"
#include "model/programming/fixture_model.h"
#include "operations/group_membership.h"
#include "operations/project_ids.h"
#include "operations/row_keys.h"

#include <QCoreApplication>

#include <set>
#include <utility>
#include <vector>

namespace TarnelOperations {

std::uint32_t createGroup(const GroupInfo& info)
{
    auto group = std::make_shared<Group>();
    std::uint32_t number = 0;
    // Groups created under "All Fixtures" keep number 0, which means no number, and claim none in
    // the usage tracker. Others claim the requested number, or have one allocated when the request
    // is 0.
    if (info.parentId != static_cast<std::int32_t>(AllFixtures)) {
        if (info.userNumber != 0) {
            number = static_cast<std::uint32_t>(info.userNumber);
            UsageTracker::claimUserNumber(ProjectArrays::Group, number, true);
        } else {
            number = UsageTracker::allocateUserNumber(ProjectArrays::Group);
        }
    }
    group->setUserNumber(number);
    group->setUserName(info.name);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::Group, id, Archive::PointerBase(group));
    // The id is needed for the member key, so the parent is edited after addObject. Without such a
    // parent the group still exists and its id is returned.
    if (const auto parent = Archive::editObject<Group>(static_cast<Archive::ObjectId>(info.parentId))) {
        parent->insertKey(objectRowKey(FixOrGroupKey::Group, id), -1);
        // A user group records its nested groups, as the activation does.
        if (parent->isUserGroup())
            UsageTracker::addUsage(ProjectArrays::Group, id, ProjectArrays::Group,
                                   static_cast<std::uint32_t>(info.parentId));
    }
    return id;
}

Archive::ObjectPtr<Group> createDefaultGroup(const FixtureModelKey& modelKey)
{
    const std::uint32_t id = createGroup(GroupInfo{static_cast<std::int32_t>(AllFixtures), 0, QString()});
    auto group = Archive::editObject<Group>(id);
    group->setDefaultGroup(modelKey);
    // Without this entry the next findOrCreateDefaultGroup for the same model would create a
    // second group.
    UsageTracker::setDefaultGroupOfFixtureModel(modelKey.getWord(), id);
    QString modelName;
    // If the model is not found the name stays empty, and the group is called "All " with nothing
    // after it.
    if (const auto model = Archive::findCommittedObject<FixtureModel>(
            UsageTracker::getFixtureModelId(modelKey.getWord())))
        modelName = model->getSpec().displayName();
    group->setUserName(QCoreApplication::translate("QObject", "All %1").arg(modelName));
    return group;
}

Archive::ObjectPtr<Group> findOrCreateDefaultGroup(const FixtureModelKey& modelKey)
{
    const std::uint32_t id = UsageTracker::getDefaultGroupOfFixtureModel(modelKey.getWord());
    // All bits set means that the model has no default group yet.
    if (id == 0xFFFFFFFFu)
        return createDefaultGroup(modelKey);
    return Archive::editObject<Group>(id);
}

GroupUndoData& deleteGroup(GroupUndoData& record, std::uint32_t groupId, std::uint32_t parentId,
                           TimelineBuilder::Operations& operations)
{
    // One deletion path for single groups and batches: the group leaves its
    // parent and every other group that lists it, and its timeline rows go
    // too, so nothing in the project names it afterwards.
    std::vector<GroupRemoval> records(1);
    records[0].groupId = static_cast<std::int32_t>(groupId);
    // The built-in parent is not worked out here, so the caller has to name it. The map holds a
    // parent once even if the usage tracker reports it too; a second removal from it would
    // overwrite the recorded position.
    records[0].parentPositions[parentId] = -1;
    for (const std::uint32_t parent : UsageTracker::getUsers(ProjectArrays::Group, groupId, ProjectArrays::Group))
        records[0].parentPositions[parent] = -1;
    // The record's own timeline store is passed in, so the removed rows travel with the record and
    // restoreGroup finds them there.
    removeGroups(records, records[0].timelines, operations);
    record = std::move(records[0]);
    return record;
}

void restoreGroup(GroupUndoData& record, TimelineBuilder::Operations& operations)
{
    std::vector<GroupRemoval> records(1);
    records[0] = std::move(record);
    restoreGroups(records, &records[0].timelines, operations);
    // The record comes back without the group object but with its parent positions and timeline
    // data.
    record = std::move(records[0]);
}

} // namespace TarnelOperations
