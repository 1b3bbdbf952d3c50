#pragma once

// The fixed object ids and markers the model operations share,
// with the id-set helpers of the usage tracker they use: one definition each,
// so that the operations' sources can be compiled together.

#include "appengine/usage_tracker/record_lookup.h"
#include "archive/archive_error.h"

#include <cstdint>

namespace TarnelOperations {

// The project's single custom-properties object.
constexpr std::uint32_t CustomPropertiesId = 10;
// The group id of "All Fixtures", the parent of the default groups.
constexpr std::uint32_t AllFixtures = 1;

// All bits set: no object, no space.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;
constexpr std::uint32_t NoObject = 0xFFFFFFFFu;
constexpr std::uint32_t NoSpace = 0xFFFFFFFFu;

constexpr std::uint32_t TagCapacity = 800;

// An all-clear set sized to an array's capacity, and the walk over its set ids.
using UsageTracker::Lookup::arrayBits;
using UsageTracker::Lookup::forEachBit;

} // namespace TarnelOperations
