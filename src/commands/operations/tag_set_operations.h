#pragma once

// Ready-made tag sets: a set of one kind with its tags, their names, numbers
// and times, the opening-times set's weekday periods, and for the
// clock-driven kinds the scheduled events that switch the tags. The set
// takes the next free tag-set number and the first of the ten offered
// colours that the fewest sets use, and is registered with the usage
// tracker and the interaction property library. Runs inside the caller's
// edit transaction on the current project; an archive error (a full array)
// passes to the caller, which rolls the whole set back.

#include "commands/operations/rotary_dial_names.h"

#include <array>
#include <cstdint>
#include <optional>

namespace VeskoOperations {

// The colours offered to new sets, in the order they are offered (ARGB).
inline constexpr std::array<std::uint32_t, 10> TagSetColours{0xFFEE1C25, 0xFFF58225, 0xFFFEF102, 0xFF70BE44,
                                                             0xFF03A45E, 0xFF00ACAC, 0xFF0465B2, 0xFF21409A,
                                                             0xFF592F93, 0xFFA3218E};

// Whether the kind has a ready-made form: occupancy, day and night, 24-hour
// rhythm, type of day, opening times, emergency, seasons, rotary dial, custom.
bool isReadyMadeTagSetKind(std::uint8_t type);

// The colour for a new set: of the ten, the first that the fewest sets of
// the project (pending edits included) use; other colours count for none.
std::uint32_t nextTagSetColour();

// Creates the set with its tags and events; its id. A kind without a
// ready-made form creates nothing, numbers nothing and answers nothing.
std::optional<std::uint32_t> createTagSet(std::uint8_t type, const RotaryDialNames& rotaryDial);

} // namespace VeskoOperations
