/*
 * Turns an array's capacity into the set size that setBit and testBit check ids against.
 */
#include "appengine/usage_tracker/record_lookup.h"

#include "archive/access.h"

namespace UsageTracker::Lookup {

IdBits arrayBits(std::uint32_t array)
{
    return IdBits(Archive::getArrayCapacity(static_cast<Archive::ArrayId>(array)));
}

} // namespace UsageTracker::Lookup
