#pragma once

// The colour cycle of new spaces and space groups: ten colours taken in turn
// from a position the application keeps, skipping the colour of the space a
// new one lies in, so that a space never looks like its parent and a group
// never like its space.

#include <cstdint>

namespace VeskoOperations {

// The next colour of the cycle that differs from the colour of the space
// `parentSpaceId` (0 for -1 or a missing space), as the calling thread sees
// it; the position advances by one for every colour looked at. When all ten
// equal it, the tenth is taken.
std::uint32_t nextSpaceColour(int& cursor, std::uint32_t parentSpaceId);

} // namespace VeskoOperations
