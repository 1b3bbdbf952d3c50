#pragma once

// "Rainbow" elements: every fixture runs round the colour wheel from the hue
// of a start colour, the phases spread by an offset style. A steady
// intensity at the start colour's brightness, and three colour elements whose
// waveforms give the red, green and blue of a travelling hue, its depth the
// start colour's saturation.

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct RainbowParameters;

class RainbowPreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        std::int32_t period = 1;
        std::uint32_t offsetStyle = 0;
        std::uint32_t spreadScale = 0x10000;
        std::uint32_t hue = 0;
        std::uint32_t saturation = 0;
        std::uint32_t value = 0;
        std::uint32_t fifth = 0;
        bool mirror = false;
        bool reverse = false;
    };

    // The first waveform code of the three colour layers (layer L plays 6 + L).
    static constexpr std::uint8_t HueWaveformBase = 6;

    static bool prepare(State& state, const TimelineFragment& fragment);
    static void emitElement(const State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QPixmap preview(const RainbowParameters& parameters, int width, int height);
};
