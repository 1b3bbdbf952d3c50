/*
 * Splits the work into a state filled once per timeline element and a call per pixel that reads
 * it.
 */
#pragma once

// "2D Wave" elements: the waveform of "Wave" runs across a pixel matrix,
// each pixel's phase following the element's contour.

#include "programming/contour_evaluator.h"
#include "programming/presets/preset_utils.h"

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct Wave2DParameters;

class ColourOnColour2DPreset
{
public:
    // Valid for emitting only after prepare has returned true. The contour is prepared for one
    // width and height, so the x and y given to emitElement must belong to that same matrix, and
    // another matrix size needs a new prepare.
    struct State
    {
        std::uint8_t crossfadePath = 0;
        std::int32_t period = 1;
        std::int32_t size = 0;
        std::int32_t phaseTicks = 0;
        std::uint8_t waveform = 0;
        bool reverse = false;
        bool backwards = false;
        bool invertPulse = false;
        TwoColourLevels levels;
        ContourEvaluator contour;
    };

    static bool prepare(State& state, const TimelineFragment& fragment, std::uint32_t width, std::uint32_t height);
    static void emitElement(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QPixmap preview(const Wave2DParameters& parameters, int width, int height);
};
