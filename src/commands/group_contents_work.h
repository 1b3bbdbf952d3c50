#pragma once

// What follows every run of the group contents commands: every timeline
// that plays the group, or a group holding it at any depth, is rebuilt, and
// a space group's fixture sampler is sampled again.

#include "model/programming/timeline_build_keys.h"

#include <cstdint>

class FixOrGroupKey;

namespace GroupContentsWork {

void collect(std::uint32_t groupId, TimelineBuilder::Operations& operations);
// The use of a member group by the group, as the usage tracker records it;
// other kinds of key record nothing.
void addGroupUse(std::uint32_t groupId, const FixOrGroupKey& member);
void removeGroupUse(std::uint32_t groupId, const FixOrGroupKey& member);

} // namespace GroupContentsWork
