#pragma once

// The display order of a set of spaces along the space tree: a pre-order
// walk from the top-level space 0 (always numbered 0), children in ascending
// (user number, id) order. Only spaces reachable from space 0 through
// members of the set are numbered; ids that name no space are skipped.

#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>

namespace LxEngine {

// Space id to its position in the walk. Reads the current database's spaces.
std::map<std::uint32_t, std::uint32_t> getSpaceSortOrder(const Pellin::Bitvector& spaces);

} // namespace LxEngine
