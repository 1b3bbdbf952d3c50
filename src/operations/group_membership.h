#pragma once

// Group membership removal, group deletion in batches and the rebuild work of
// changed groups and their ancestors. Removed member keys come back at their
// former positions, deleted groups under their former ids. Group walks keep a
// visited set, so a membership cycle in a loaded project always ends.

#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/group_undo_data.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

class Group;

namespace TarnelOperations {

// Group id to the removed members in the order of removal, each with the
// position it had at the moment it was removed.
using GroupMemberUndo = std::map<std::uint32_t, std::vector<std::pair<FixOrGroupKey, std::int32_t>>>;

// A set sized to the group array: the groups of the mask and every group that
// holds one of them, directly or through other groups.
Pellin::Bitvector expandGroupMaskToAncestors(const Pellin::Bitvector& groups);
// The rebuild work of every group key of the mask.
void queueGroupRebuilds(const Pellin::Bitvector& groups, TimelineBuilder::Operations& operations);

void removeFromAllGroups(const FixOrGroupKey& key, GroupMemberUndo& undo, TimelineBuilder::Operations& operations);
// An empty predicate accepts every group.
void removeFromGroups(const std::vector<FixOrGroupKey>& keys, GroupMemberUndo& undo,
                      TimelineBuilder::Operations& operations,
                      const std::function<bool(const Group&)>& accept = {});
// Puts the keys back, the last removed first; the map keeps its content.
void restoreGroupMembers(const GroupMemberUndo& undo, TimelineBuilder::Operations& operations);

// One fresh record per id, in ascending id, with the parents to detach from.
void prepareGroupRemovals(const std::set<std::uint32_t>& groupIds, std::vector<GroupRemoval>& records);
void removeGroups(std::vector<GroupRemoval>& records, RemovedTimelineElements& timelines,
                  TimelineBuilder::Operations& operations);
// timelines may be null: the rows stay as they are.
void restoreGroups(std::vector<GroupRemoval>& records, const RemovedTimelineElements* timelines,
                   TimelineBuilder::Operations& operations);

// The same swap as swapTriggerActionGroupRefs, under its other name.
void swapTriggerActionGroups(std::map<std::uint32_t, std::int32_t>& actions);

} // namespace TarnelOperations
