#pragma once

// How deep a space lies in the tree of spaces: the number of spaces from it up
// to the top, itself included (a top-level space is 1, its child 2). New
// spaces go only under a space whose depth is below the limit.

#include <cstdint>

namespace LxEngine {

// 0 for the id -1 and for a space that does not exist. Bounded by the space
// array's size, so a stored cycle of parents ends.
std::uint32_t getSpaceDepth(std::uint32_t spaceId);

} // namespace LxEngine
