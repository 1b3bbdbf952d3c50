#pragma once

// Small lookups the tracker's operations share: a map's value or a fallback,
// a copy of an inner set or an empty one, and the capacity-sized id sets of
// object arrays.

#include "appengine/usage_tracker/usage_record.h"

#include <cstdint>
#include <map>

namespace UsageTracker::Lookup {

using UsageRecords::IdBits;
using UsageRecords::NoId;

// What a search for a (type, serial) or (type, number) pair answers when no
// record holds it.
constexpr std::uint64_t NoPair = ~std::uint64_t(0);

// The value under the key, else the fallback (-1 for ids).
template <class Map, class Key, class Value = typename Map::mapped_type>
Value valueOr(const Map& map, const Key& key, Value fallback = Value(NoId))
{
    const auto it = map.find(key);
    return it == map.end() ? fallback : Value(it->second);
}

// A copy of the value under the key, or a default-made value.
template <class Map, class Key>
typename Map::mapped_type copyOr(const Map& map, const Key& key)
{
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type() : it->second;
}

// Calls the visitor with every set bit's id, in ascending order.
template <class Visit>
void forEachBit(const IdBits& bits, Visit&& visit)
{
    for (std::size_t bit = bits.find_first(); bit != IdBits::npos; bit = bits.find_next(bit))
        visit(static_cast<std::uint32_t>(bit));
}

// An all-clear set with one bit per object the array can hold.
IdBits arrayBits(std::uint32_t array);

// Sets or clears a bit that lies inside the set; a bit beyond it (an id past
// the array's capacity, from a crafted file) is left alone.
inline void setBit(IdBits& set, std::uint32_t id, bool on)
{
    if (id < set.size())
        set.set(id, on);
}

inline bool testBit(const IdBits& set, std::uint32_t id)
{
    return id < set.size() && set.test(id);
}

} // namespace UsageTracker::Lookup
