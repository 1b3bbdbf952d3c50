#pragma once

// Fixture models leave the project when nothing uses them any more and come
// back under their former ids on undo, each with its model file's resource
// reference.

#include "archive/object_base.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <vector>

namespace TarnelOperations {

// The kept models, in removal order.
using FixtureModelUndo = std::vector<Archive::PointerBase>;

// The resource type bit of model files.
inline constexpr std::uint32_t FixtureModelResourceType = 128;

void removeFixtureModelIfOrphan(std::uint32_t modelId, FixtureModelUndo& undo);
// Models of the mask that something still uses are cleared from it.
void removeOrphanFixtureModels(Pellin::Bitvector& models, FixtureModelUndo& undo);
void removeFixtureModels(const Pellin::Bitvector& models, FixtureModelUndo& undo);
// The model leaves the usage records and its file's reference is dropped,
// but the object stays for a new model to take its place under the same id
// (an id freed in an edit can be taken again only after the edit). False
// when there is no such model.
bool releaseFixtureModel(std::uint32_t modelId);
// Back in list order; the list is emptied.
void restoreFixtureModels(FixtureModelUndo& undo);

} // namespace TarnelOperations
