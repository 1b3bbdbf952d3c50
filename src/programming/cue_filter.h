#pragma once

// A controller's share of a compiled cue: full controllers get the look
// elements and releases of the fixture elements they output plus everything
// not tied to one element; two types get only the fade time and references.

#include "pellin_core/id_set.h"

#include <cstdint>

class Look;
class PatchCache;

// The element id of the reference look element that recalls a scene's DALI
// part: it belongs to the whole scene, so every controller keeps it.
constexpr std::uint16_t WholeSceneElement = 0xFFFF;

// Dispatches by controller type; types without a filtered cue list leave the destination untouched.
void filterCueForController(PatchCache& patch, std::uint32_t controllerId, std::uint32_t controllerType,
                            const Look& source, Look& destination);
// Takes the controller's fixture elements from the patch cache (read-locked meanwhile).
void filterLookForController(PatchCache& patch, std::uint32_t controllerId, const Look& source, Look& destination);
// The filter itself, over a given set of the fixture elements the controller outputs.
void filterLookForElements(const Pellin::Bitvector& outputs, const Look& source, Look& destination);
// Whether a controller type receives filtered cues and frame arrays.
bool isFullController(std::uint32_t controllerType);
