/*
 * Takes member keys out of groups and whole groups out of the project, and puts both back on undo.
 * Member removal notes each key's position in an undo map that restoreGroupMembers replays
 * backwards. Group deletion goes through records: prepareGroupRemovals lists the parents,
 * removeGroups fills in positions, objects and trigger action references, and restoreGroups reads
 * them in reverse. The usage tracker is updated alongside, since later parent lookups depend on
 * it. Each path ends by queueing rebuild work for the groups it changed.
 */
#include "operations/group_membership.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/project_arrays.h"
#include "operations/group_references.h"
#include "operations/project_ids.h"
#include "operations/row_keys.h"
#include "operations/timeline_element_operations.h"

namespace TarnelOperations {

namespace {

constexpr std::uint32_t AllGroups = 0;

Pellin::Bitvector groupBits()
{
    return Pellin::Bitvector(Archive::getArrayCapacity(ProjectArrays::Group));
}

void setBit(Pellin::Bitvector& bits, std::uint32_t id)
{
    Pellin::safeBitvectorSet(bits, id, false);
}

// Ordinary groups detach from "All Groups", default groups from "All Fixtures".
std::uint32_t builtInParentOf(std::uint32_t groupId)
{
    // The order of the tests matters: a space group gets AllGroups before the system and default
    // tests are reached. An id without a committed group also falls to AllGroups, unless it is a
    // system id.
    const auto group = Archive::findCommittedObject<Group>(groupId);
    if (group && group->isSpaceGroup())
        return AllGroups;
    if (Group::isSystemGroup(groupId))
        return AllFixtures;
    return group && group->isDefaultGroup() ? AllFixtures : AllGroups;
}

// A default group with a model key is registered under its model, other groups under their user
// number, where 0 means there is nothing to release. It needs the group's data, so removeGroups
// calls it before the object leaves the project.
void forgetGroupNumber(const Group& group)
{
    if (const auto key = group.getFixtureModelKey(); key && group.isDefaultGroup())
        UsageTracker::removeDefaultGroupOfFixtureModel(key->getWord());
    else if (group.getUserNumber() != 0)
        UsageTracker::releaseUserNumber(ProjectArrays::Group, group.getUserNumber());
}

// Has to mirror forgetGroupNumber case by case; otherwise an undone deletion would leave the
// number or the model's default group unregistered.
void recordGroupNumber(const Group& group)
{
    if (const auto key = group.getFixtureModelKey(); key && group.isDefaultGroup())
        UsageTracker::setDefaultGroupOfFixtureModel(key->getWord(), static_cast<std::uint32_t>(group.getObjectId()));
    else if (group.getUserNumber() != 0)
        UsageTracker::claimUserNumber(ProjectArrays::Group, group.getUserNumber(), false);
}

// Only user groups record their nested groups (as the activation does).
void setNestedGroupUses(const Group& group, bool add)
{
    if (!group.isUserGroup())
        return;
    const auto id = static_cast<std::uint32_t>(group.getObjectId());
    // Only direct members are recorded, with the nested group as the used object and this group as
    // its user. Walks towards the ancestors follow these entries one level at a time.
    for (const FixOrGroupKey& member : group.getMembers()) {
        if (member.getKind() != FixOrGroupKey::Group)
            continue;
        if (add)
            UsageTracker::addUsage(ProjectArrays::Group, member.getObjectId(), ProjectArrays::Group, id);
        else
            UsageTracker::removeUsage(ProjectArrays::Group, member.getObjectId(), ProjectArrays::Group, id);
    }
}

// The mask is not expanded here, unlike for queueGroupRebuilds, because the call for each group
// covers its parents too.
void addChangedGroupsWork(const Pellin::Bitvector& changed, TimelineBuilder::Operations& operations)
{
    for (auto bit = changed.find_first(); bit != Pellin::Bitvector::npos; bit = changed.find_next(bit))
        addGroupAndParentsOperations(static_cast<std::uint32_t>(bit), operations);
}

} // namespace

// Walks upwards from each group of the mask with an explicit stack, asking the usage tracker for
// the groups that use it.
Pellin::Bitvector expandGroupMaskToAncestors(const Pellin::Bitvector& groups)
{
    Pellin::Bitvector result = groupBits();
    std::vector<std::uint32_t> pending;
    for (auto bit = groups.find_first(); bit != Pellin::Bitvector::npos; bit = groups.find_next(bit)) {
        pending.push_back(static_cast<std::uint32_t>(bit));
        while (!pending.empty()) {
            const std::uint32_t group = pending.back();
            pending.pop_back();
            // The result doubles as the visited set, which is what ends a cycle. If 4 is in 7, 7
            // in 9 and 9 in 7, a mask of 4 gives 4, 7 and 9, and the second visit to 7 stops here.
            // Ids beyond the group array are dropped.
            if (group >= result.size() || result.test(group))
                continue;
            result.set(group);
            for (const std::uint32_t parent : UsageTracker::getUsers(ProjectArrays::Group, group, ProjectArrays::Group))
                pending.push_back(parent);
        }
    }
    return result;
}

// Queues work for exactly the groups given; a caller that also needs their ancestors rebuilt
// expands the mask first.
void queueGroupRebuilds(const Pellin::Bitvector& groups, TimelineBuilder::Operations& operations)
{
    for (auto bit = groups.find_first(); bit != Pellin::Bitvector::npos; bit = groups.find_next(bit))
        addRowKeyOperations(objectRowKey(FixOrGroupKey::Group, static_cast<std::uint32_t>(bit)), operations, false);
}

void removeFromAllGroups(const FixOrGroupKey& key, GroupMemberUndo& undo, TimelineBuilder::Operations& operations)
{
    removeFromGroups({key}, undo, operations);
}

void removeFromGroups(const std::vector<FixOrGroupKey>& keys, GroupMemberUndo& undo,
                      TimelineBuilder::Operations& operations, const std::function<bool(const Group&)>& accept)
{
    Pellin::Bitvector changed = groupBits();
    auto groups = Archive::ObjectIterator<Group>::begin(0, true);
    while (groups.next()) {
        if (accept && !accept(*groups.get()))
            continue;
        const auto groupId = static_cast<std::uint32_t>(groups.getObjectId());
        Archive::ObjectPtr<Group> edit;
        for (const FixOrGroupKey& key : keys) {
            // Once a key has been removed, the next lookup must look at the edited group, as its
            // member list has already changed.
            const Group& current = edit ? *edit : *groups.get();
            if (current.indexOf(key) < 0)
                continue;
            // The group is opened for editing only when a key is found in it, so groups without
            // any of the keys stay untouched.
            if (!edit)
                edit = Archive::editObject<Group>(groupId);
            // The position counts in the list as already shortened: removing A and then B from A,
            // B, C records 0 for both.
            const int position = edit->removeKey(key);
            undo[groupId].emplace_back(key, position);
            setBit(changed, groupId);
        }
    }
    queueGroupRebuilds(expandGroupMaskToAncestors(changed), operations);
}

void restoreGroupMembers(const GroupMemberUndo& undo, TimelineBuilder::Operations& operations)
{
    if (undo.empty())
        return;
    Pellin::Bitvector changed = groupBits();
    for (const auto& [groupId, removed] : undo) {
        if (removed.empty())
            continue;
        // A group that no longer exists is passed over, and its removed members stay in the map.
        const auto group = Archive::editObject<Group>(groupId);
        if (!group)
            continue;
        // Going backwards makes each position valid again: for A and B both recorded at 0, B goes
        // in before C first, then A before B.
        for (auto it = removed.rbegin(); it != removed.rend(); ++it)
            group->insertKey(it->first, it->second);
        setBit(changed, groupId);
    }
    queueGroupRebuilds(expandGroupMaskToAncestors(changed), operations);
}

// Has to run before removeGroups, which deletes the usage entries that the parents are read from.
// Whatever the records held before is discarded.
void prepareGroupRemovals(const std::set<std::uint32_t>& groupIds, std::vector<GroupRemoval>& records)
{
    records.clear();
    records.resize(groupIds.size());
    auto record = records.begin();
    for (const std::uint32_t groupId : groupIds) {
        record->groupId = static_cast<std::int32_t>(groupId);
        // The built-in parent is entered by rule because nested groups are recorded only for user
        // groups. The -1 stands until removeGroups finds the real position.
        record->parentPositions[builtInParentOf(groupId)] = -1;
        for (const std::uint32_t parent : UsageTracker::getUsers(ProjectArrays::Group, groupId, ProjectArrays::Group))
            record->parentPositions[parent] = -1;
        ++record;
    }
}

// Works in two passes. All groups are detached from their parents while every group of the batch
// is still in the project, so a parent that is itself being deleted can still be edited and its
// position recorded. Only then are the groups taken out.
void removeGroups(std::vector<GroupRemoval>& records, RemovedTimelineElements& timelines,
                  TimelineBuilder::Operations& operations)
{
    Pellin::Bitvector changed = groupBits();
    for (GroupRemoval& record : records) {
        const auto groupId = static_cast<std::uint32_t>(record.groupId);
        const FixOrGroupKey key = objectRowKey(FixOrGroupKey::Group, groupId);
        for (auto& [parentId, position] : record.parentPositions) {
            const auto parent = Archive::editObject<Group>(parentId);
            if (!parent)
                continue;
            position = parent->removeKey(key);
            if (parent->isUserGroup())
                UsageTracker::removeUsage(ProjectArrays::Group, groupId, ProjectArrays::Group, parentId);
            // "All Groups" is detached from like any other parent but gets no rebuild work.
            if (parentId != AllGroups)
                setBit(changed, parentId);
        }
    }
    for (GroupRemoval& record : records) {
        const auto groupId = static_cast<std::uint32_t>(record.groupId);
        removeRowKeyFromTimelines(objectRowKey(FixOrGroupKey::Group, groupId), timelines, operations);
        const UsageTracker::IdSet actions = UsageTracker::getUsers(ProjectArrays::Group, groupId, 18);
        if (!actions.empty()) {
            for (const std::uint32_t action : actions)
                record.triggerActions[action] = -1;
            // The same call serves both directions: restoreGroups passes this map in again to give
            // the actions their groups back.
            swapTriggerActionGroupRefs(record.triggerActions);
        }
        record.group = Archive::getFromContext(ProjectArrays::Group, groupId);
        const Archive::ConstObjectPtr<Group> group(record.group);
        // For a group that does not exist the pointer is emptied, so restoreGroups adds no object
        // for this record.
        if (!group) {
            record.group = Archive::PointerBase();
            continue;
        }
        forgetGroupNumber(*group);
        setNestedGroupUses(*group, false);
        Archive::removeObject(ProjectArrays::Group, record.group);
    }
    addChangedGroupsWork(changed, operations);
}

// The order is objects first, then timeline rows, then memberships. A parent may belong to the
// same batch, so every group must be back before any member list is edited.
void restoreGroups(std::vector<GroupRemoval>& records, const RemovedTimelineElements* timelines,
                   TimelineBuilder::Operations& operations)
{
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        const Archive::ConstObjectPtr<Group> group(record->group);
        if (group) {
            Archive::restoreObject(ProjectArrays::Group, record->group, Archive::NO_ID);
            recordGroupNumber(*group);
            setNestedGroupUses(*group, true);
        }
        // The project holds the object again, so the record lets go of it; the parent positions
        // are still needed below.
        record->group = Archive::PointerBase();
        if (!record->triggerActions.empty())
            swapTriggerActionGroupRefs(record->triggerActions);
    }
    if (timelines)
        restoreRowKeyInTimelines(*timelines, operations);
    Pellin::Bitvector changed = groupBits();
    // Reverse order matters for groups that shared a parent. If 10 and 11 led its list, both were
    // recorded at 0, so 11 has to return first and 10 before it.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        const auto groupId = static_cast<std::uint32_t>(record->groupId);
        const FixOrGroupKey key = objectRowKey(FixOrGroupKey::Group, groupId);
        for (const auto& [parentId, position] : record->parentPositions) {
            // A parent that did not list the group gets nothing: undo puts
            // back what the deletion took, and adds nothing.
            if (position < 0)
                continue;
            const auto parent = Archive::editObject<Group>(parentId);
            if (!parent)
                continue;
            parent->insertKey(key, position);
            if (parent->isUserGroup())
                UsageTracker::addUsage(ProjectArrays::Group, groupId, ProjectArrays::Group, parentId);
            if (parentId != AllGroups)
                setBit(changed, parentId);
        }
    }
    addChangedGroupsWork(changed, operations);
}

void swapTriggerActionGroups(std::map<std::uint32_t, std::int32_t>& actions)
{
    swapTriggerActionGroupRefs(actions);
}

} // namespace TarnelOperations
