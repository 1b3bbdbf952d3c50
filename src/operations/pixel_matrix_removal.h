#pragma once

// Pixel matrices go and come back as whole objects with the objects that own
// them (a space takes its matrix with it). Inside the caller's edit
// transaction.

#include "archive/object_base.h"
#include "pellin_core/id_set.h"

#include <vector>

namespace TarnelOperations {

// In ascending id; absent ids are skipped.
std::vector<Archive::PointerBase> deletePixelMatrices(const Pellin::Bitvector& matrices);
// Under their own ids; the vector is emptied.
void restorePixelMatrices(std::vector<Archive::PointerBase>& removed);

} // namespace TarnelOperations
