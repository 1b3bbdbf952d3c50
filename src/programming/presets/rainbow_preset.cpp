/*
 * Turns a rainbow element into look elements for a row of fixtures. prepare() reads the parameters
 * once into a State, and emitElement() then uses that State for each fixture, shifting its phase
 * by its index among count. Direction and hue order are settled in prepare(), so emitElement()
 * only combines the results. preview() is independent of both and paints a hue gradient.
 */
#include "programming/presets/rainbow_preset.h"

#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/rainbow_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "pellin_core/colour_conversion.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"
#include "programming/presets/preset_utils.h"

#include <QPainter>

#include <algorithm>

bool RainbowPreset::prepare(State& state, const TimelineFragment& fragment)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const RainbowParameters* parameters = element.parametersAs<RainbowParameters>();
    if (!parameters)
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    state.period = PresetUtils::periodTicks(parameters->timingFlag ? 1 : 0, parameters->timing, fragment.getDuration());
    state.offsetStyle = parameters->value1;
    state.spreadScale = parameters->fraction;
    int h = 0;
    int s = 0;
    int v = 0;
    rgbToHsv(parameters->colour.red, parameters->colour.green, parameters->colour.blue, h, s, v);
    state.hue = static_cast<std::uint32_t>(h);
    state.saturation = static_cast<std::uint32_t>(s);
    state.value = static_cast<std::uint32_t>(v);
    // Reversed hue order reflects the start hue on the wheel: 21845 becomes 43691. Hue 0 becomes a
    // full 65536, which the modulo in emitElement() turns back into offset 0.
    if (parameters->mode == 1)
        state.hue = 0x10000u - state.hue;
    state.fifth = PresetUtils::byteLevel(parameters->colour.temperature);
    state.mirror = parameters->option == 1;
    // True when exactly one of the two reversals is on. Mode 1 with option 0, or mode 0 with
    // option 1, plays the waveform in reverse; with both set they cancel out.
    state.reverse = (parameters->mode != 0) != state.mirror;
    return true;
}

void RainbowPreset::emitElement(const State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                                const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                                std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    element.setType(LKEL_VALUE);
    element.setParameterId(PresetUtils::IntensityLayer);
    element.setValue(model.getParameterDmxValue(0, state.value));
    builder.addLkel(element, duration);
    PresetUtils::addFifthLayer(element, model, state.fifth, builder, duration);
    // A fixture without colour mixing gets just the steady intensity and, if it takes it, the
    // fifth layer.
    if (!PresetUtils::mixesColour(model))
        return;
    const std::uint32_t period = static_cast<std::uint32_t>(state.period);
    const PresetUtils::OffsetSpread spread =
        PresetUtils::applyOffsetStyle(state.offsetStyle, period, index, count, state.spreadScale);
    std::uint32_t offset = spread.offset;
    if (!state.mirror)
        offset = period - offset;
    // Adds the start hue as a share of the period, in 64 bits so that the product cannot overflow.
    // With a period of 1000, hue 21845 and a spread offset of 250, the unmirrored result is (333 +
    // 750) % 1000 = 83, the mirrored one 583.
    offset = static_cast<std::uint32_t>(((std::uint64_t(state.hue) * period) >> 16) + offset) % period;
    element.setFxTiming(state.period, static_cast<std::int32_t>(offset), static_cast<std::int32_t>(spread.size));
    element.setFxShots(static_cast<std::uint8_t>(spread.cycleCount));
    const bool inverted = PresetUtils::colourRangeInverted(model);
    if (inverted || state.reverse) {
        element.setFlag(Lkel::FxReverse, state.reverse);
        element.setFlag(Lkel::FxMirror, inverted);
    }
    // The three layers keep one common offset, so together they show a single hue. The depth is
    // asked for per layer, since the model may answer differently for each.
    for (int layer = 1; layer <= 3; ++layer) {
        element.setParameterId(static_cast<std::uint8_t>(layer));
        element.setValue(model.getParameterDmxValue(layer, 0));
        element.setFxTable(static_cast<std::uint8_t>(HueWaveformBase + layer));
        element.setFxAmplitude(model.getParameterLevel(layer, state.saturation / 2));
        builder.addLkel(element, duration);
    }
}

QPixmap RainbowPreset::preview(const RainbowParameters& parameters, int width, int height)
{
    QPixmap pixmap(std::max(width, 0), std::max(height, 0));
    pixmap.fill(Qt::transparent);
    // A zero width or height gives a null pixmap, on which a QPainter cannot begin.
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PresetUtils::hueWheelGradient(parameters.colour, parameters.mode == 1));
    painter.drawRect(QRect(0, 0, width, height));
    return pixmap;
}
