/*
 * Spreads a gradient over a pixel matrix by turning each pixel's contour position into a gradient
 * position. prepare fills the state once for a matrix size, and emitElement then handles one pixel
 * at a time and leaves the output to StaticGradientPreset. The preview takes the same route
 * through place, so it picks the same gradient positions for an equal size.
 */
#include "programming/presets/gradient_2d_preset.h"

#include "model/programming/fixture_model.h"
#include "model/programming/gradient_2d_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "programming/element_fields.h"
#include "programming/presets/preset_utils.h"
#include "programming/presets/static_gradient_preset.h"

#include <algorithm>
#include <cmath>

std::uint16_t Gradient2DPreset::place(double contourPosition)
{
    // Repeated or noisy contours may leave 0..1; NaN counts as the start.
    const double q = contourPosition == contourPosition ? std::clamp(contourPosition, 0.0, 1.0) : 0.0;
    // The clamp has to come first, since converting an out-of-range double to an integer is
    // undefined. The fraction is dropped: 0.5 gives 32767 and 1.0 gives 65535.
    return static_cast<std::uint16_t>(std::trunc(q * 65535.0));
}

bool Gradient2DPreset::prepare(State& state, const TimelineFragment& fragment, std::uint32_t width,
                               std::uint32_t height)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const Gradient2DParameters* parameters = element.parametersAs<Gradient2DParameters>();
    // The element holds parameters of another type; the state is left untouched and must not be
    // used for emitElement.
    if (!parameters)
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    state.gradient = parameters->gradient;
    // The contour is prepared for this width and height, so a matrix of another size needs a new
    // prepare.
    state.contour.prepare(parameters->contour, width, height);
    return true;
}

void Gradient2DPreset::emitElement(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t elementId,
                                   const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                                   std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    // Relies on a successful prepare; the state supplies the gradient, contour and crossfade path.
    StaticGradientPreset::emitAt(state.gradient, place(state.contour.position(x, y)), state.crossfadePath, elementId,
                                 model, target, duration, fade, release, builder);
}

QImage Gradient2DPreset::previewImage(const Gradient2DParameters& parameters, int width, int height)
{
    // Negative sizes become 0. The image is then null and the loops below do not run.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    ContourEvaluator contour;
    contour.prepare(parameters.contour, static_cast<std::uint32_t>(image.width()),
                    static_cast<std::uint32_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const RGBData colour =
                parameters.gradient.getColourAt(place(contour.position(std::uint32_t(x), std::uint32_t(y))));
            const QColor c = PresetUtils::drawnColour(colour);
            // An invalid colour leaves the pixel fully transparent.
            image.setPixel(x, y, c.isValid() ? c.rgba() : 0u);
        }
    }
    return image;
}

QPixmap Gradient2DPreset::preview(const Gradient2DParameters& parameters, int width, int height)
{
    // QPixmap belongs to the GUI thread; previewImage gives the same picture as a QImage for use
    // elsewhere.
    return QPixmap::fromImage(previewImage(parameters, width, height));
}
