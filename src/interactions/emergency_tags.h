#pragma once

// The normal and the emergency tag of an emergency tag set: its first and
// second tag when the committed set is of the emergency kind and holds
// exactly two tags; both 0xFFFFFFFF otherwise.

#include <cstdint>
#include <utility>

std::pair<std::uint32_t, std::uint32_t> findEmergencyTags(std::uint32_t tagSetId);
