#pragma once

// "2D Chase" elements: the colour steps of "Chase" across a pixel matrix,
// each pixel's phase following the element's contour.

#include "programming/contour_evaluator.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct Chase2DParameters;

class ColourSequence2DPreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        std::int32_t period = 1;
        std::int32_t holdShare = 4095;
        std::int32_t phaseTicks = 0;
        bool keepOffsets = false;
        bool backwards = false;
        int sequenceId = 0;
        ContourEvaluator contour;
    };

    // False (nothing to play) for an empty colour list.
    static bool prepare(State& state, const TimelineFragment& fragment, std::uint32_t width, std::uint32_t height,
                        LookBuilder& builder);
    static void emitElement(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QImage previewImage(const Chase2DParameters& parameters, int width, int height);
    static QPixmap preview(const Chase2DParameters& parameters, int width, int height);
};
