#pragma once

// Fixture samplers map fixtures onto an image; each has the id of the space
// it belongs to and goes and comes back with it. All run inside the caller's
// edit transaction.

#include "archive/object_base.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace TarnelOperations {

void createFixtureSampler(std::uint32_t id);
// In ascending id; dropCached (may be empty) is told each removed id so the
// sampling data kept for it is built again on demand.
std::vector<Archive::PointerBase> deleteFixtureSamplers(const Pellin::Bitvector& samplers,
                                                        const std::function<void(std::uint32_t)>& dropCached = {});
// Under their own ids; the vector is emptied.
void restoreFixtureSamplers(std::vector<Archive::PointerBase>& removed);

} // namespace TarnelOperations
