/*
 * Turns a colour gradient into steady look elements, one fixture at a time. prepare copies the
 * gradient and crossfade path into the state, then emitElement maps the fixture's index to a
 * gradient position and emitAt writes the layers. emitAt depends on no state, so it can also show
 * a gradient at a position chosen by the caller.
 */
#include "programming/presets/static_gradient_preset.h"

#include "model/programming/fixture_model.h"
#include "model/programming/gradient_parameters.h"
#include "model/programming/lkel.h"
#include "model/programming/timeline_fragment.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"
#include "programming/presets/preset_utils.h"

#include <cmath>

std::uint16_t StaticGradientPreset::place(std::uint32_t index, std::uint32_t count)
{
    // Avoids dividing by zero for a single fixture, and the unsigned wrap of count - 1 when count
    // is 0.
    if (count <= 1)
        return 0;
    // Three fixtures land on 0, 32767 and 65535. The index must be below count, or the result
    // would not fit 16 bits.
    return static_cast<std::uint16_t>(std::trunc(double(index) / double(count - 1) * 65535.0));
}

void StaticGradientPreset::emitAt(const ColourGradient& gradient, std::uint16_t position, std::uint8_t crossfadePath,
                                  std::uint32_t elementId, const FixtureModelElement& model, std::uint32_t target,
                                  std::int32_t duration, std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    std::uint32_t intensity = 0;
    const RGBData colour = gradient.getColourAt(position, true, &intensity);
    // One element is reused for all layers: only its parameter and value change between the
    // addLkel calls.
    Lkel element = PresetUtils::newElement(elementId, target, crossfadePath, fade, release);
    element.setType(LKEL_VALUE);
    element.setParameterId(PresetUtils::IntensityLayer);
    element.setValue(model.getParameterDmxValue(0, intensity));
    builder.addLkel(element, duration);
    if (PresetUtils::mixesColour(model)) {
        const std::uint8_t components[3] = {colour.red, colour.green, colour.blue};
        for (int layer = 1; layer <= 3; ++layer) {
            element.setParameterId(static_cast<std::uint8_t>(layer));
            // The colour layers take the inverted component, so red 255 passes 0 and red 200
            // passes 55 to byteLevel.
            element.setValue(
                model.getParameterDmxValue(layer, PresetUtils::byteLevel(255u - components[layer - 1])));
            builder.addLkel(element, duration);
        }
    }
    PresetUtils::addFifthLayer(element, model, PresetUtils::byteLevel(colour.temperature), builder, duration);
}

bool StaticGradientPreset::prepare(State& state, const TimelineFragment& fragment)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const GradientParameters* parameters = element.parametersAs<GradientParameters>();
    // Without gradient parameters the state is left untouched and must not be used for emitting.
    if (!parameters)
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    state.gradient = parameters->gradient;
    return true;
}

void StaticGradientPreset::emitElement(const State& state, std::uint32_t index, std::uint32_t count,
                                       std::uint32_t elementId, const FixtureModelElement& model, std::uint32_t target,
                                       std::int32_t duration, std::int32_t fade, std::int32_t release,
                                       LookBuilder& builder)
{
    emitAt(state.gradient, place(index, count), state.crossfadePath, elementId, model, target, duration, fade, release,
           builder);
}
