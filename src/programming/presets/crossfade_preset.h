#pragma once

// "Crossfade" elements: every fixture fades once from the start colour to the
// end colour over the element's duration and holds the end colour.

#include "programming/presets/preset_utils.h"

#include <cstdint>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;

class CrossfadePreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        TwoColourLevels levels;
    };

    // False when both colours are transparent.
    static bool prepare(State& state, const TimelineFragment& fragment);
    static void emitElement(const State& state, std::uint32_t elementId, const FixtureModelElement& model,
                            std::uint32_t target, std::int32_t duration, std::int32_t fade, std::int32_t release,
                            LookBuilder& builder);
};
