/*
 * Finds and exchanges the group references that trigger actions carry, and queues the timeline
 * rebuild work a changed group causes. The swap changes an action and its usage record together,
 * and the same map turns a deletion into its own undo. The rebuild functions turn group ids into
 * row keys, either for the group and group 1 or for the group and its ancestors, which they find
 * through the usage tracker.
 */
#include "operations/group_references.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/project_arrays.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_action_data.h"
#include "operations/project_ids.h"
#include "operations/row_keys.h"

#include <set>
#include <vector>

namespace TarnelOperations {

namespace {

// The target kind of an action aimed at a group.
constexpr std::uint8_t GroupTargetKind = 3;

} // namespace

// Returns a pointer into the action's own data, so a write through it retargets the action. The
// intensity test is a range: a type numbered between the two constants is read as an intensity
// record.
std::uint32_t* triggerActionGroupRef(TriggerAction& action)
{
    TriggerActionData& data = action.editData();
    const std::int32_t type = data.getType();
    if (type >= ACTION_SET_INTENSITY && type <= ACTION_DECREASE_INTENSITY) {
        if (auto* record = data.as<TriggerActions::IntensityAction>(); record && record->targetKind == GroupTargetKind)
            return &record->targetId;
    } else if (type == ACTION_SET_FIXTURE_RGB || type == ACTION_CLEAR_FIXTURE_RGB) {
        if (auto* record = data.as<TriggerActions::FixtureRgbAction>(); record && record->targetKind == GroupTargetKind)
            return &record->targetId;
    }
    return nullptr;
}

const std::uint32_t* triggerActionGroupRef(const TriggerAction& action)
{
    return triggerActionGroupRef(const_cast<TriggerAction&>(action));
}

// With {7: -1} and action 7 aimed at group 12, the first call leaves 12 in the map and the second
// puts 12 back into the action.
void swapTriggerActionGroupRefs(std::map<std::uint32_t, std::int32_t>& actions)
{
    for (auto& [actionId, value] : actions) {
        const auto committed = Archive::findCommittedObject<TriggerAction>(actionId);
        if (!committed || !triggerActionGroupRef(*committed))
            continue;
        // Only an action that has a reference is opened for editing. The pointer is then looked up
        // again, because it must lie in the object taken for editing.
        const auto action = Archive::editObject<TriggerAction>(actionId);
        std::uint32_t* reference = triggerActionGroupRef(*action);
        // Must run before the overwrite, while the reference still names the group whose usage is
        // dropped.
        UsageTracker::removeUsage(ProjectArrays::Group, *reference, TriggerAction::_getArrayId(), actionId);
        const std::uint32_t previous = *reference;
        *reference = static_cast<std::uint32_t>(value);
        value = static_cast<std::int32_t>(previous);
        UsageTracker::addUsage(ProjectArrays::Group, *reference, TriggerAction::_getArrayId(), actionId);
    }
}

void addGroupOperations(std::uint32_t groupId, TimelineBuilder::Operations& operations)
{
    addRowKeyOperations(objectRowKey(FixOrGroupKey::Group, groupId), operations, false);
    addRowKeyOperations(objectRowKey(FixOrGroupKey::Group, AllFixtures), operations, false);
}

void addGroupAndParentsOperations(std::uint32_t groupId, TimelineBuilder::Operations& operations)
{
    // Stops repeats and cycles: if 5 lies in 8 and 9, and both lie in 10, then 10 is reached twice
    // but queued once.
    std::set<std::uint32_t> visited;
    std::vector<std::uint32_t> pending{groupId};
    while (!pending.empty()) {
        const std::uint32_t group = pending.back();
        pending.pop_back();
        if (!visited.insert(group).second)
            continue;
        addRowKeyOperations(objectRowKey(FixOrGroupKey::Group, group), operations, false);
        const UsageTracker::IdSet parents = UsageTracker::getUsers(ProjectArrays::Group, group, ProjectArrays::Group);
        for (auto it = parents.rbegin(); it != parents.rend(); ++it)
            pending.push_back(*it);
    }
}

} // namespace TarnelOperations
