/*
 * Turns a change to one group's members into the timeline and sampler work that has to follow, and
 * keeps the usage tracker's group-in-group records in step.
 */
#include "commands/group_contents_work.h"

#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "commands/fixture_samplers.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "operations/group_membership.h"
#include "pellin_core/id_set.h"

namespace GroupContentsWork {

namespace {

constexpr std::uint32_t GroupArray = Group::_getArrayId();

} // namespace

void collect(std::uint32_t groupId, TimelineBuilder::Operations& operations)
{
    Pellin::Bitvector groups = UsageTracker::Lookup::arrayBits(GroupArray);
    Pellin::safeBitvectorSet(groups, groupId, false);
    // If group 3 sits in group 5 and 5 in 8, a timeline that plays only 8 still has to be rebuilt
    // when 3 changes.
    TarnelOperations::queueGroupRebuilds(TarnelOperations::expandGroupMaskToAncestors(groups), operations);
    FixtureSamplers::refreshGroup(groupId, operations);
}

void addGroupUse(std::uint32_t groupId, const FixOrGroupKey& member)
{
    // The used group comes first, the user second: member 4 of group 7 is recorded as (GroupArray,
    // 4, GroupArray, 7).
    if (member.getKind() == FixOrGroupKey::Group)
        UsageTracker::addUsage(GroupArray, member.getObjectId(), GroupArray, groupId);
}

void removeGroupUse(std::uint32_t groupId, const FixOrGroupKey& member)
{
    if (member.getKind() == FixOrGroupKey::Group)
        UsageTracker::removeUsage(GroupArray, member.getObjectId(), GroupArray, groupId);
}

} // namespace GroupContentsWork
