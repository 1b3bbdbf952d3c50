/*
 * Answers name lookups from a map, storing even empty names that computeName returns.
 */
#include "io/caching_name_lookup.h"

QString CachingNameLookup::lookup(std::uint32_t id)
{
    const auto found = m_cache.find(id);
    if (found != m_cache.end())
        return found->second;
    return m_cache.emplace(id, computeName(id)).first->second;
}
