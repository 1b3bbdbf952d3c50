/*
 * Splits the work into a State filled once by prepare and read by emitElement for each pixel,
 * while preview draws from the parameters alone and needs no State.
 */
#pragma once

// "2D Burst" elements: the pulse of "Burst" sent across a pixel matrix along
// the element's contour; a radial contour reaches the matrix corners.

#include "programming/contour_evaluator.h"
#include "programming/presets/preset_utils.h"

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct Burst2DParameters;

class Burst2DPreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        std::uint32_t pulseWidth = 0;
        // What pulseWidth is measured against: 100, or the contour's extent if the element asks
        // for it. emitElement divides by it, so it must stay above 0.
        double widthUnit = 100.0;
        double speed = 1.0;
        std::int32_t period = 1;
        std::int32_t size = 0;
        std::int32_t phaseTicks = 0;
        std::uint8_t waveform = 0;
        bool reverse = false;
        bool backwards = false;
        TwoColourLevels levels;
        ContourEvaluator contour;
    };

    // Returns false, with state possibly half written, if there is nothing to play.
    static bool prepare(State& state, const TimelineFragment& fragment, std::uint32_t width, std::uint32_t height);
    static void emitElement(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QPixmap preview(const Burst2DParameters& parameters, int width, int height);
};
