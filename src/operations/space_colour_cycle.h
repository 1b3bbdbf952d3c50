#pragma once

// The colours new spaces and space groups take: a fixed cycle of ten, walked
// by a cursor the application keeps for the open project, so that spaces
// drawn one after another get neighbouring colours of the cycle. A colour
// equal to the colour of the space the new object lies in is passed over, so
// that a new space stands out from its parent and a space group from its
// space.

#include <array>
#include <cstdint>

namespace TarnelOperations {

inline constexpr std::array<std::uint32_t, 10> SpaceColourCycle{
    0xFFEE1C25u, 0xFFF58225u, 0xFFFEF102u, 0xFF70BE44u, 0xFF03A45Eu,
    0xFF00ACACu, 0xFF0465B2u, 0xFF21409Au, 0xFF592F93u, 0xFFA3218Eu};

// The next colour of the cycle that differs from the colour of the space
// (-1 or a missing space compares with 0); the cursor advances by one for
// each colour taken, modulo 10. When every colour of the cycle equals the
// space's (it cannot, but a cursor run through the whole cycle stops), the
// last one taken is returned. A cursor outside 0 to 9 is brought into range.
std::uint32_t nextSpaceColour(int& cursor, std::uint32_t spaceId);

} // namespace TarnelOperations
