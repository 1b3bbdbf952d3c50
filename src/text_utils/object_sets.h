#pragma once

// Object sets: bit sets of object ids derived from other sets of the current
// database.

#include "pellin_core/id_set.h"

namespace ObjectSets {

// Clears the element set and sets the element ids (array 3) that every
// fixture of the fixture set lists; ids beyond the element set are left out.
void elementsOfFixtures(const Pellin::Bitvector& fixtures, Pellin::Bitvector& elements);

} // namespace ObjectSets
