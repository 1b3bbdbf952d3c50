#pragma once

// "Wave" elements: a periodic waveform of a top colour over a background
// colour runs along the fixtures, one or more waves over all positions.

#include "programming/presets/preset_utils.h"

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct WaveParameters;

class ColourOnColourPreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        bool inPhase = false;
        double waveCount = 1.0;
        std::int32_t period = 1;
        std::int32_t size = 0;
        std::int32_t phaseTicks = 0;
        std::uint8_t waveform = 0;
        bool reverse = false;
        bool backwards = false;
        bool invertPulse = false;
        TwoColourLevels levels;
    };

    // The pulse size in hundredths: a percentage of the period.
    static std::int32_t pulseSize(std::int32_t period, std::uint32_t percent);

    // False when both colours are transparent or the shape is none.
    static bool prepare(State& state, const TimelineFragment& fragment);
    static void emitElement(const State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QPixmap preview(const WaveParameters& parameters, int width, int height);
};
