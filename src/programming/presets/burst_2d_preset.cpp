#include "programming/presets/burst_2d_preset.h"

#include "model/programming/burst_2d_parameters.h"
#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/timeline_fragment.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"

#include <algorithm>
#include <cmath>

namespace {

// "Sine", "Square", "Triangle" and "Ramp Down".
constexpr std::uint32_t Burst2DShapes = 0x5A;

} // namespace

// Sends a pulse over a pixel matrix by giving each pixel the same waveform, period and pulse size
// and its own time offset. prepare turns the element's parameters into a State once, and
// emitElement reads that State for one pixel at a time, so it must follow a prepare that returned
// true. The offset comes from the pixel's place on the contour. When prepare returns false the
// State may be partly filled and is not fit for use.
bool Burst2DPreset::prepare(State& state, const TimelineFragment& fragment, std::uint32_t width, std::uint32_t height)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const Burst2DParameters* parameters = element.parametersAs<Burst2DParameters>();
    if (!parameters || (parameters->colourA.alpha == 0 && parameters->colourB.alpha == 0))
        return false;
    if (!PresetUtils::shapeWaveform(parameters->style, Burst2DShapes, state.waveform, state.reverse))
        return false;
    state.contour.prepare(parameters->contour, width, height,
                          parameters->contour.type == ContourParameters::Radial);
    state.crossfadePath = ElementFields::crossfadePath(element);
    state.pulseWidth = parameters->value2;
    state.widthUnit = 100.0;
    // A contour of no extent (an empty matrix) would leave no unit to measure by.
    if (parameters->option == 1 && state.contour.extent > 0)
        state.widthUnit = state.contour.extent;
    // value3 is a percentage: 250 gives 2.5, while anything up to 100 gives 1.0. The floor also
    // keeps the spread in emitElement at 1 or more, so dividing by it is always possible.
    state.speed = std::max(1.0, parameters->value3 / 100.0);
    state.period = PresetUtils::periodTicks(parameters->timingFlag ? 1 : 0, parameters->timing, fragment.getDuration());
    // The size depends on the period, pulse width, unit and speed, so these four must be set
    // before this call.
    state.size = PresetUtils::burstPulseSize(state.period, state.pulseWidth, state.widthUnit, state.speed,
                                             parameters->style == PresetUtils::SquareShape);
    state.phaseTicks = PresetUtils::phaseTicks(state.period, parameters->value1);
    state.backwards = parameters->mode != 0;
    state.levels = PresetUtils::makeTwoColourLevels(parameters->colourA, parameters->colourB);
    return true;
}

void Burst2DPreset::emitElement(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t elementId,
                                const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                                std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    // A first layer without depth makes this a transparency element; otherwise it carries values.
    element.setType(state.levels.layers[0].depth == PresetUtils::NoDepth ? LKEL_TRANSPARENCY : LKEL_VALUE);
    double q = state.contour.position(x, y);
    // Mirrors the position along the contour, so a pixel at 0.25 is timed as if it stood at 0.75.
    if (state.backwards)
        q = 1 - q;
    const std::uint32_t period = static_cast<std::uint32_t>(state.period);
    // The spread is the distance covered in one period, in contour lengths: the speed plus the
    // pulse's own width. Speed 1, unit 100 and pulse width 50 give 1.5. With a period of 3000, a
    // pixel at q = 0.5 then passes a lag of 3000 * (0.5 / 1.5) = 1000 to wrappedPhase.
    const double spread = (state.speed * state.widthUnit + state.pulseWidth) / state.widthUnit;
    const std::uint32_t offset = period - PresetUtils::wrappedPhase(period, period * (q / spread), state.phaseTicks);
    element.setFxTable(state.waveform);
    element.setFlag(Lkel::FxReverse, state.reverse);
    element.setFxTiming(state.period, static_cast<std::int32_t>(offset), state.size);
    PresetUtils::addLayers(element, state.levels, model, builder, duration);
}

QPixmap Burst2DPreset::preview(const Burst2DParameters& parameters, int width, int height)
{
    // Passes the same radial test as prepare, so that the picture and the output treat the contour
    // alike.
    return PresetUtils::twoColourPixmap(parameters.colourB, parameters.colourA, &parameters.contour, parameters.style,
                                        width, height, parameters.contour.type == ContourParameters::Radial);
}
