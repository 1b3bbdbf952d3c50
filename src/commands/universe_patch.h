#pragma once

// The fixture patch on a set of universes (or of a set of fixtures), read from the application's patch
// cache the caller is handed: what the commands that delete universes take off
// before the universes go, so that every timeline row the patch fed is
// rendered again.

#include "operations/patch_operations.h"
#include "pellin_core/id_set.h"

class PatchCache;

namespace Commands {

// Every fixture entry patched to the universes, in ascending universe id and
// start channel; entries of video controllers' records are left out.
TarnelOperations::FixturePatch patchOfUniverses(const PatchCache& cache, const Pellin::Bitvector& universes);
// Every entry of the fixtures (one bit per fixture id) on universes outside
// `skipped`, in ascending universe id and start channel.
TarnelOperations::FixturePatch patchOfFixtures(const PatchCache& cache, const Pellin::Bitvector& fixtures,
                                               const Pellin::Bitvector& skipped);

} // namespace Commands
