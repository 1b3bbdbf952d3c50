#pragma once

// "Colour" and "White" elements: every fixture shows one colour, steadily or
// with an intensity effect between a high and a low level whose phase is
// spread over the fixtures by the offset style.

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct ColourParameters;

class ColourPreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        std::int32_t period = 1;
        std::uint8_t waveform = 0;
        std::uint16_t effect = 0;
        bool keepOffsets = false;
        std::uint32_t offsetStyle = 0;
        std::uint32_t colour[3] = {0, 0, 0};
        std::uint32_t fifth = 0;
        // The steady intensity, or the high level of an effect.
        std::uint32_t high = 0;
        std::uint32_t low = 0;
    };

    // The waveform code of an effect number; 0 (steady) and unknown effects give none.
    static std::uint8_t waveformOf(std::uint16_t effect);

    static bool prepare(State& state, const TimelineFragment& fragment);
    static void emitElement(const State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QPixmap preview(const ColourParameters& parameters, int width, int height);
};
