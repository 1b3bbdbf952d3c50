#pragma once

// "Gradient" elements: a colour gradient spread statically over the
// fixtures, the first taking its start and the last its end.

#include "model/programming/colour_gradient.h"

#include <cstdint>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;

class StaticGradientPreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        ColourGradient gradient;
    };

    // The 16-bit gradient position of the fixture at `index` of `count`.
    static std::uint16_t place(std::uint32_t index, std::uint32_t count);
    // The steady look elements of a fixture showing the gradient at `position`:
    // the colour at full brightness on layers 1 to 3, its brightness on layer 0.
    static void emitAt(const ColourGradient& gradient, std::uint16_t position, std::uint8_t crossfadePath,
                       std::uint32_t elementId, const FixtureModelElement& model, std::uint32_t target,
                       std::int32_t duration, std::int32_t fade, std::int32_t release, LookBuilder& builder);

    static bool prepare(State& state, const TimelineFragment& fragment);
    static void emitElement(const State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
};
