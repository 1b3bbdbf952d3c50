#pragma once

// The universe selection around the commands that make universes appear or
// disappear. Some universe is always selected while the project has its
// default one (DMX output 0 of the main controller): the patch view shows
// the one selected universe, and an empty selection would leave it blank.

#include "pellin_core/id_set.h"

#include <cstddef>
#include <cstdint>

class SelectionManager;

namespace Commands {

// The id capacities of the universe and KiNET power-supply arrays, the
// sizes of the id sets the output commands keep.
inline constexpr std::size_t UniverseIdCapacity = 80;
inline constexpr std::size_t SupplyIdCapacity = 80;

// DMX output 0 of the main controller in the current project; NoId when the
// project has none (or no project is open).
std::uint32_t defaultUniverse();

// Selects or deselects the universes with the selection flags; when that
// leaves no universe selected, the default universe is selected instead.
// One announcement for both.
void selectUniverses(SelectionManager& selection, const Pellin::Bitvector& universes, int flags);

} // namespace Commands
