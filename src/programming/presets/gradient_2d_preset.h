#pragma once

// "2D Gradient" elements: a colour gradient spread statically over a pixel
// matrix along the element's contour.

#include "model/programming/colour_gradient.h"
#include "programming/contour_evaluator.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct Gradient2DParameters;

class Gradient2DPreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        ColourGradient gradient;
        ContourEvaluator contour;
    };

    // The gradient position of a contour position (clamped to 0..1).
    static std::uint16_t place(double contourPosition);

    static bool prepare(State& state, const TimelineFragment& fragment, std::uint32_t width, std::uint32_t height);
    static void emitElement(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QImage previewImage(const Gradient2DParameters& parameters, int width, int height);
    static QPixmap preview(const Gradient2DParameters& parameters, int width, int height);
};
