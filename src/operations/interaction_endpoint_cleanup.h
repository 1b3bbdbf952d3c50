#pragma once

// Interaction bindings whose endpoint the project no longer offers: after an
// operation removed a provider from the interaction property library (a
// deleted tag set, DALI interface or space, a changed controller input), the
// binding keys the library no longer holds are cleared, so the runtime
// ignores those bindings instead of reaching for a missing object. Inside the
// caller's edit transaction; bindings whose keys stay offered are not touched.

class InteractionPropertyLibrary;

namespace TarnelOperations {

// Sets each missing source or sink key to the key of no endpoint (null kind,
// no provider, index 0).
void resetMissingInteractionEndpoints(const InteractionPropertyLibrary& library);

} // namespace TarnelOperations
