#pragma once

// Range operations on id sets: set a run of bits, or ask whether any bit of
// a run is set, a whole block at a time. Ranges are clipped to the set, so a
// run that reaches past its end touches (or tests) only the bits it has.

#include "pellin_core/id_set.h"

#include <cstdint>

namespace BitsetOps {

// Sets bits first .. first + count - 1 that lie inside the set and returns
// first + count. Nothing for count 0 or when first + count overflows (the
// return value is then first).
std::uint64_t setRange(Pellin::Bitvector& set, std::uint64_t first, std::uint64_t count);

// True when a bit among first .. first + count - 1 inside the set is set;
// false for count 0 and for a run wholly outside the set.
bool findFirstInRange(const Pellin::Bitvector& set, std::uint64_t first, std::uint64_t count);

} // namespace BitsetOps
