/*
 * Counts a space and its ancestors by walking the iterator until it meets its end.
 */
#include "io/space_depth.h"

#include "model/core/space_ancestor_iterator.h"

namespace LxEngine {

std::uint32_t getSpaceDepth(std::uint32_t spaceId)
{
    std::uint32_t depth = 0;
    for (SpaceAncestorIterator it(spaceId); it != SpaceAncestorIterator::end(); ++it)
        ++depth;
    return depth;
}

} // namespace LxEngine
