#pragma once

// "2D Rainbow" elements: the colour wheel of "Rainbow" across a pixel matrix,
// the phases spread along the element's contour.

#include "programming/contour_evaluator.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstdint>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct Rainbow2DParameters;

class Rainbow2DPreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        std::int32_t period = 1;
        bool backwards = false;
        std::uint32_t hue = 0;
        std::uint32_t saturation = 0;
        std::uint32_t value = 0;
        std::uint32_t fifth = 0;
        ContourEvaluator contour;
    };

    static bool prepare(State& state, const TimelineFragment& fragment, std::uint32_t width, std::uint32_t height);
    static void emitElement(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QImage previewImage(const Rainbow2DParameters& parameters, int width, int height);
    static QPixmap preview(const Rainbow2DParameters& parameters, int width, int height);
    // "Start Colour (r,g,b), Period 10s, <contour>[, Backwards]".
    static QString describe(const Rainbow2DParameters& parameters);
};
