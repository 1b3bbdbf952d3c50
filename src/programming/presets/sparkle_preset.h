#pragma once

// "Sparkle" elements: each fixture flashes a sparkle colour over a base
// colour at a randomised rate and phase, drawn from a generator seeded by
// the element's fixtures and the fragment, so a rebuild sparkles the same.

#include "programming/presets/preset_utils.h"

#include <QPixmap>

#include <cstdint>

class ElementTargets;
class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct SparkleParameters;

class SparklePreset
{
public:
    // The least density: lower stored values act as 1024 / 65536.
    static constexpr std::uint32_t MinimumDensity = 1024;

    struct State
    {
        std::uint8_t crossfadePath = 0;
        std::int32_t sparkleTicks = 0;
        std::uint32_t density = MinimumDensity;
        TwoColourLevels levels;
        PresetUtils::MinStd engine{1};
    };

    // The generator's seed from the first fixture element, the position count and the fragment's seed.
    static std::uint32_t seedOf(std::uint32_t firstElement, std::uint32_t positions, std::uint32_t fragmentSeed);

    // False when both colours are transparent.
    static bool prepare(State& state, const TimelineFragment& fragment, const ElementTargets& targets);
    // Advances the state's generator.
    static void emitElement(State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QPixmap preview(const SparkleParameters& parameters, int width, int height);
};
