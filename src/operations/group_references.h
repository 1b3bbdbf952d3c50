#pragma once

// What refers to a group beside its members: the group references of trigger
// actions, and the timeline rebuild work a changed group brings with it, for
// the group operations and the membership batches alike.

#include "model/programming/timeline_build_keys.h"

#include <cstdint>
#include <map>

class TriggerAction;

namespace TarnelOperations {

// Exchanges each listed action's group reference with the map's value;
// applying it twice restores the start. Actions without one are left alone.
void swapTriggerActionGroupRefs(std::map<std::uint32_t, std::int32_t>& actions);
// The action's group reference (types 13 to 17 aimed at a group), or null.
std::uint32_t* triggerActionGroupRef(TriggerAction& action);
const std::uint32_t* triggerActionGroupRef(const TriggerAction& action);

// The rebuild work of the group's key and of group 1's key.
void addGroupOperations(std::uint32_t groupId, TimelineBuilder::Operations& operations);
// The rebuild work of the group and of every group that holds it, each once.
void addGroupAndParentsOperations(std::uint32_t groupId, TimelineBuilder::Operations& operations);

} // namespace TarnelOperations
