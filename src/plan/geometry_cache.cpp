/*
 * Lends pointers into the map, valid until that entry is erased.
 */
#include "plan/geometry_cache.h"

const QTransform* GeometryCache::find(std::uint32_t objectId) const
{
    const auto found = m_transforms.find(objectId);
    return found == m_transforms.end() ? nullptr : &found->second;
}
