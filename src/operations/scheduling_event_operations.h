#pragma once

// Removing a scheduled event (array 52) with what the usage tracker records
// of it: the tags or the scene it drives. Inside the caller's edit
// transaction; an event that is not there changes nothing.

#include <cstdint>

namespace TarnelOperations {

void deleteSchedulingEvent(std::uint32_t eventId);

} // namespace TarnelOperations
