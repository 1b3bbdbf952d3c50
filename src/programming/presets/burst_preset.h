#pragma once

// "Burst" elements: a pulse of a top colour over a base colour travels along
// the fixtures; every fixture runs the same waveform, period and pulse size
// and only its phase offset differs.

#include "programming/presets/preset_utils.h"

#include <QPixmap>

#include <cstdint>

class ElementTargets;
class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct BurstParameters;

class BurstPreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        std::uint32_t pulseWidth = 0;
        std::uint32_t widthUnit = 100;
        double speed = 1.0;
        std::int32_t period = 1;
        std::int32_t size = 0;
        std::int32_t phaseTicks = 0;
        std::uint8_t waveform = 0;
        bool reverse = false;
        bool backwards = false;
        TwoColourLevels levels;
    };

    // False when both colours are transparent or the shape is not one a burst plays.
    static bool prepare(State& state, const TimelineFragment& fragment, const ElementTargets& targets);
    static void emitElement(const State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QPixmap preview(const BurstParameters& parameters, int width, int height);
};
