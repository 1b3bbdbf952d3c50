/*
 * Walks the ten-colour table from the caller's cursor and returns the first entry unlike the
 * parent space's colour.
 */
#include "commands/operations/space_colours.h"

#include "archive/typed_access.h"
#include "commands/operations/tag_set_operations.h"
#include "model/core/space.h"

namespace VeskoOperations {

std::uint32_t nextSpaceColour(int& cursor, std::uint32_t parentSpaceId)
{
    // Zero means nothing to avoid: every table entry has a non-zero alpha byte, so the first one
    // looked at is taken.
    std::uint32_t avoided = 0;
    if (parentSpaceId != 0xFFFFFFFFu) {
        if (const auto parent = Archive::findCommittedObject<Space>(static_cast<Archive::ObjectId>(parentSpaceId)))
            avoided = parent->getColour();
    }
    constexpr int count = static_cast<int>(TagSetColours.size());
    // A cursor from outside the cycle starts it again.
    if (cursor < 0 || cursor >= count)
        cursor = 0;
    std::uint32_t colour = 0;
    for (int tried = 0; tried < count; ++tried) {
        colour = TagSetColours[static_cast<std::size_t>(cursor)];
        // Moves on before the comparison, so a skipped colour is used up too.
        cursor = (cursor + 1) % count;
        if (colour != avoided)
            break;
    }
    return colour;
}

} // namespace VeskoOperations
