#pragma once

// Interaction bindings whose endpoint went with a removed provider: after an
// operation removed a provider from the interaction property library (a
// deleted tag set, DALI interface or space), the binding keys that name that
// provider and that the library no longer holds are cleared, so the runtime
// ignores those bindings instead of reaching for a missing object. Only the
// removed provider's keys are looked at: a library that the activation left
// unfilled must not cost every other binding its endpoints. Inside the
// caller's edit transaction; bindings that keep their keys are not touched.

#include "pellin_core/id_set.h"

#include <cstdint>

class InteractionPropertyLibrary;

namespace TarnelOperations {

// Sets each such source or sink key to the key of no endpoint (null kind, no
// provider, index 0).
void resetMissingInteractionEndpoints(const InteractionPropertyLibrary& library, std::uint32_t providerArray,
                                      std::uint32_t providerId);

// The transforms that name deleted tags (advance lists, equality, fraction
// levels, lookup lists, off/on pairs) get a copy without them; a binding whose
// transform names none of them is not touched. An empty set changes nothing.
void removeTagsFromInteractions(const Pellin::Bitvector& deletedTags);

} // namespace TarnelOperations
