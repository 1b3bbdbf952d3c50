/*
 * Walks the fixed colour cycle from the caller's cursor and passes over the colour of the
 * containing space.
 */
#include "operations/space_colour_cycle.h"

#include "archive/typed_access.h"
#include "model/core/space.h"

namespace TarnelOperations {

std::uint32_t nextSpaceColour(int& cursor, std::uint32_t spaceId)
{
    constexpr int Count = static_cast<int>(SpaceColourCycle.size());
    std::uint32_t avoided = 0;
    if (spaceId != 0xFFFFFFFFu) {
        if (const auto space = Archive::findObject<Space>(static_cast<Archive::ObjectId>(spaceId)))
            avoided = space->getColour();
    }
    // The remainder keeps its sign in C++, so adding Count turns a cursor of -3 into 7 rather than
    // a negative index.
    cursor = ((cursor % Count) + Count) % Count;
    std::uint32_t colour = 0;
    for (int tried = 0; tried < Count; ++tried) {
        colour = SpaceColourCycle[static_cast<std::size_t>(cursor)];
        cursor = (cursor + 1) % Count;
        if (colour != avoided)
            break;
    }
    return colour;
}

} // namespace TarnelOperations
