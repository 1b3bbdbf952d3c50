#pragma once

// Removing a scene object (array 48) with what the project keeps of it: the
// scheduled events that recall it, its usage records and its user number.
// What the scene plays (its static scene or timeline) is the caller's: a
// layout taken away with its spaces and the scene commands decide that apart.
// Inside the caller's edit transaction.

#include "archive/object_base.h"

#include <cstdint>

namespace TarnelOperations {

// The removed scene as it was; null (and nothing changed) when there is none.
Archive::PointerBase removeScene(std::uint32_t sceneId);

} // namespace TarnelOperations
