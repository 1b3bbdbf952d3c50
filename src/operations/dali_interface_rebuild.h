#pragma once

// The timeline rebuild work that a change of DALI interfaces requires: what
// the elements playing DALI scenes output goes through the interfaces, so
// their time points are rendered again. Inside the caller's edit transaction.

#include "model/programming/timeline_build_keys.h"
#include "pellin_core/id_set.h"

namespace TarnelOperations {

// Nothing for an empty set.
void addDaliInterfaceOperations(const Pellin::Bitvector& interfaces, TimelineBuilder::Operations& operations);

} // namespace TarnelOperations
