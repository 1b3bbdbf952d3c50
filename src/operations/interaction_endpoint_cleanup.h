#pragma once

// Interaction bindings that name things which are gone. After an operation
// removed a provider from the interaction property library (a deleted tag
// set, DALI interface or space, a controller input that changed kind), the
// binding keys that name that provider and that the library no longer holds
// are cleared, so the runtime ignores those bindings instead of reaching for
// a missing object. Only the removed provider's keys are looked at: a library
// that the activation left unfilled must not cost every other binding its
// endpoints. Deleted scenes and tags leave the transform definitions that
// name them. All of it runs inside the caller's edit transaction, so it is
// undone with the caller's edit; bindings with nothing to change are not
// touched.

#include "model/interfaces/interaction_property_key.h"
#include "pellin_core/id_set.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class InteractionPropertyLibrary;

namespace TarnelOperations {

// The keys a binding had before its endpoints were reset.
struct ResetInteractionEndpoints
{
    std::uint32_t bindingId = 0;
    InteractionPropertyKey source;
    InteractionPropertyKey sink;
};

// Sets each such source or sink key to the key of no endpoint (null kind, no
// provider, index 0); the binding keeps its other key and its transform.
// With `reset`, the former keys of every binding changed are appended there.
void resetMissingInteractionEndpoints(const InteractionPropertyLibrary& library, std::uint32_t providerArray,
                                      std::uint32_t providerId,
                                      std::vector<ResetInteractionEndpoints>* reset = nullptr);
// For an operation's own way back: each binding still without the endpoint
// it lost gets its former key again; keys chosen since are kept.
void restoreInteractionEndpoints(const std::vector<ResetInteractionEndpoints>& reset);

// The transforms that name deleted scenes (advance lists, equality, lookups,
// numbers, off/on pairs) are replaced by a copy without them; a binding whose
// transform names none of them is not touched. An empty set changes nothing.
// Definitions are shared, so the one the binding held stays as it was and an
// undo puts that very object back.
void removeScenesFromInteractions(const Pellin::Bitvector& deletedScenes);
// The same for deleted tags (advance lists, equality, fraction levels,
// lookups, off/on pairs).
void removeTagsFromInteractions(const Pellin::Bitvector& deletedTags);
// How many bindings of the committed project a deletion would change: those
// whose transform names one of the scenes or tags, and those with an endpoint
// that one of the providers (objects of providerArray) provides. Nothing is
// changed.
struct DeletedInteractionUses
{
    Pellin::Bitvector scenes;
    Pellin::Bitvector tags;
    std::uint32_t providerArray = InteractionPropertyKey::NoProvider;
    Pellin::Bitvector providers;
};
std::size_t interactionsChangedBy(const DeletedInteractionUses& deleted);

} // namespace TarnelOperations
