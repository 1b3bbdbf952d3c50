/*
 * Turns strobe parameters into look elements that flash with a square wave. prepare converts the
 * colour and times once into the state, and emitElement then reuses those values for each fixture.
 * The option chooses between flashing the whole colour and pulsing only the intensity over a
 * steady colour. preview draws a still picture of either mode straight from the parameters.
 */
#include "programming/presets/strobe_preset.h"

#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/strobe_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "pellin_core/gui/checkerboard_brush.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"
#include "programming/presets/preset_utils.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr std::uint8_t SquareWaveform = 1;

} // namespace

bool StrobePreset::prepare(State& state, const TimelineFragment& fragment)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const StrobeParameters* parameters = element.parametersAs<StrobeParameters>();
    // On false the state keeps its old contents, so the caller must not emit from it.
    if (!parameters)
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    const PresetUtils::ColourLayers layers = PresetUtils::colourToLayers(parameters->colour);
    std::copy(std::begin(layers.colour), std::end(layers.colour), std::begin(state.colour));
    state.intensity = layers.intensity;
    state.fifth = PresetUtils::byteLevel(parameters->colour.temperature);
    state.colourFlash = parameters->option != 0;
    // A stored period below a hundredth flashes every hundredth; negative times count as 0.
    state.period = std::max(parameters->timing / 10, 1);
    // The divisors differ: timing 1000 with value1 100 gives a period of 100 and a size of 20.
    state.size = std::max(parameters->value1 / 5, 0);
    return true;
}

void StrobePreset::emitElement(const State& state, std::uint32_t, std::uint32_t, std::uint32_t elementId,
                               const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                               std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    if (state.colourFlash) {
        // A single-colour effect: every layer handed over below flashes.
        element.setType(LKEL_TRANSPARENCY);
        element.setFxTable(SquareWaveform);
        element.setFxTiming(state.period, 0, state.size);
        element.setFxAmplitude(1);
    }
    // Fixtures that do not mix colour skip these layers but still get the intensity element below.
    if (PresetUtils::mixesColour(model)) {
        for (int layer = 1; layer <= 3; ++layer) {
            element.setParameterId(static_cast<std::uint8_t>(layer));
            element.setValue(model.getParameterDmxValue(layer, state.colour[layer - 1]));
            builder.addLkel(element, duration);
        }
    }
    PresetUtils::addFifthLayer(element, model, state.fifth, builder, duration);
    // Intensity comes last because the element is reused. In intensity mode the wave is set only
    // after the colour layers have been handed over, which keeps them steady; moving this up would
    // make them flash too.
    element.setParameterId(PresetUtils::IntensityLayer);
    if (state.colourFlash) {
        element.setValue(model.getParameterDmxValue(0, state.intensity));
    } else {
        // The intensity pulses up from 0 by the colour's brightness (its raw high byte).
        element.setValue(model.getParameterDmxValue(0, 0));
        element.setFxTable(SquareWaveform);
        // The cap comes before the shift: 65535 gives 255 and 32768 gives 128, while an uncapped
        // 65536 would give 256 and wrap to 0 in the byte.
        element.setFxAmplitude(static_cast<std::uint8_t>(std::min<std::uint32_t>(state.intensity, 0xFFFF) >> 8));
        element.setFxTiming(state.period, 0, state.size);
    }
    builder.addLkel(element, duration);
}

QPixmap StrobePreset::preview(const StrobeParameters& parameters, int width, int height)
{
    QPixmap pixmap(std::max(width, 0), std::max(height, 0));
    pixmap.fill(Qt::transparent);
    // A zero or negative width or height gives a null pixmap, which a QPainter cannot draw on.
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    // The checkerboard stands for the transparent gaps of a whole-colour flash; in intensity mode
    // the gaps are dark.
    if (parameters.option != 0)
        painter.fillRect(QRect(0, 0, width, height), CheckerboardBrush(4));
    else
        painter.fillRect(QRect(0, 0, width, height), Qt::black);
    painter.setBrush(PresetUtils::fillColour(parameters.colour));
    // The width is split into six slots and every second one is filled: at width 60 the bars start
    // at 10, 30 and 50, each 10 wide.
    const double bar = width / 6.0;
    for (int i : {1, 3, 5})
        painter.drawRect(QRectF(i * bar, 0, bar, height));
    return pixmap;
}
