#pragma once

// What one timeline element contributes to the cue compiled where it starts
// (its look elements, scene references, frame-array looks and handed-on
// references) and where it ends (its releases), chosen by the element type.

#include "model/core/fix_or_group_key.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <functional>

class Look;
class LookBuilder;
class TimelineFragment;

// Adds what a starting element contributes.
void renderTimelineElement(const TimelineFragment& fragment, LookBuilder& builder);
// Adds what an ending element releases.
void releaseTimelineElement(const TimelineFragment& fragment, LookBuilder& builder);

using PixelMatrixOperation =
    std::function<void(const TimelineFragment&, LookBuilder&, std::uint32_t target, std::uint32_t pixelMatrixId)>;
// Calls the operation once per pixel-matrix row (matrix, space, space group);
// hands output rows on as references.
void renderPixelMatrixTargets(const TimelineFragment& fragment, LookBuilder& builder,
                              const PixelMatrixOperation& operation);
// The pixel-media look element of one pixel matrix of a frame-array element.
void addFrameArrayLook(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                       std::uint32_t pixelMatrixId);
// A scene look's fixture elements restricted to the row (a space or a group).
Pellin::Bitvector sceneTargetMask(const Look& look, const FixOrGroupKey& row);
