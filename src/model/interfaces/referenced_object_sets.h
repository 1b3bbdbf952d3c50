#pragma once

// The objects a set of pages refers to (see getReferencedObjects).

#include <cstdint>
#include <set>

struct ReferencedObjectSets
{
    std::set<std::uint32_t> first;  // the pages' second linked objects
    std::set<std::uint32_t> second; // the pages' first linked objects
    std::set<std::uint32_t> third;  // the linked objects of the pages' buttons
};
