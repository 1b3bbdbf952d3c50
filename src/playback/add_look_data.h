#pragma once

// What a playback hands each play element it makes from a look: when the
// look starts, its fade and delay, how the intensity changes with it, the
// fixture element it lands on and how it joins the parameter's stack.

#include "archive/object_base.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class FrameArray;
class Look;
class PlayFixElement;
struct FlickerResultHolder;
struct VideoTimer;

// How a look element's intensity moves against the colour: colour channels
// that change together with the intensity cross over along paths 2 or 3.
enum class IntensityChange : std::uint8_t {
    None = 0,
    Rising = 1,
    Falling = 2,
};

// The working state of one look being added; the play elements read their
// timing from it.
struct AddLookData
{
    const Look* look = nullptr;
    std::int32_t key = 0;                   // the caller's key: cue index, 0 for a scene, -1 live
    std::int32_t fadeOverride = 0x7fffffff; // 0x7fffffff: each element's own fade
    bool samePlaybackMode = false;          // replace this playback's element instead of stacking
    std::int32_t subIndex = -1;
    std::int32_t time = 0;         // start of the look, hundredths of a second
    VideoTimer* timer = nullptr;   // the look's clock, made on first need
    std::int32_t effectOrigin = 0; // the effect clock at the start
    bool firstOnFixel = true;
    std::int32_t currentFixel = -1;
    std::int32_t fadeTime = 0;
    std::int32_t delay = 0;
    IntensityChange intensityChange = IntensityChange::None;
    std::int32_t pixelIndex = -1;
    PlayFixElement* fixElement = nullptr;
    Archive::ConstObjectPtr<FrameArray> frameArray;
    std::uint32_t elementId = 0; // 0: computed per element
    std::size_t paramCursor = 0; // into the fixture element's parameters (function order)
    FlickerResultHolder* flickerHolder = nullptr;
    bool hueTableFunctionSet = false;
    // The static scenes whose elements are being added (references within
    // references), so that a scene referring back to itself stops there.
    std::vector<std::uint16_t> openScenes;
};
