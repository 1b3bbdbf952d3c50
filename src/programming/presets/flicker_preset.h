#pragma once

// "Flicker" elements: the engine generates a flicker from a flicker look
// element on the intensity layer, with a seeded random phase per fixture,
// and picks colours from a sequence of twenty samples of the element's
// gradient through flicker-colour look elements on the colour layers.

#include "programming/presets/preset_utils.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>

class ColourGradient;
class FixtureModelElement;
class LookBuilder;
class TimelineFragment;

class FlickerPreset
{
public:
    static constexpr int SampleCount = 20;

    struct State
    {
        std::uint8_t crossfadePath = 0;
        std::int32_t period = 0;
        std::uint32_t phase = 0;
        bool samePhase = false;
        std::uint8_t flickerBytes[4] = {0, 0, 0, 0};
        std::uint32_t maxIntensity = 1;
        int sequenceId = 0;
        int stepCount = SampleCount;
        PresetUtils::MinStd engine{1};
    };

    // The gradient positions of the samples: evenly over the gradient, or its upper half.
    static std::uint16_t samplePosition(int sample, bool upperHalf);

    static bool prepare(State& state, const TimelineFragment& fragment, LookBuilder& builder);
    // Advances the state's generator unless every fixture shares one phase.
    static void emitElement(State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    // The grey flicker pattern mapped through the gradient; unpainted when
    // the pattern cannot be loaded.
    static QImage previewImage(int width, int height, const ColourGradient& gradient);
    static QPixmap preview(int width, int height, const ColourGradient& gradient);
};
