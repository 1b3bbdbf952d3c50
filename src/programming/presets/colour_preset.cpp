/*
 * Turns a single colour, steady or with an intensity effect, into look elements for each fixture.
 * The effect number chooses in prepare how colour and intensity are split, and emitElement uses
 * the same number to decide whether the intensity gets a waveform. The colour layers and the fifth
 * layer stay steady in both cases, so only the intensity moves.
 */
#include "programming/presets/colour_preset.h"

#include "model/programming/colour_parameters.h"
#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/timeline_fragment.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"
#include "programming/presets/preset_utils.h"

#include <QColor>

#include <algorithm>

namespace {

constexpr std::uint16_t HighestEffect = 5;

} // namespace

std::uint8_t ColourPreset::waveformOf(std::uint16_t effect)
{
    // Indexed directly by the effect number, so a new effect needs both a higher HighestEffect and
    // an entry here.
    static constexpr std::uint8_t codes[HighestEffect + 1] = {0, 4, 5, 1, 2, 3};
    return effect <= HighestEffect ? codes[effect] : 0;
}

bool ColourPreset::prepare(State& state, const TimelineFragment& fragment)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const ColourParameters* parameters = element.parametersAs<ColourParameters>();
    // The sole reason to refuse the element: a transparent colour is not filtered out here.
    if (!parameters)
        return false;
    // An effect number no editor offers compiles as a steady colour.
    state.effect = parameters->mode <= HighestEffect ? parameters->mode : 0;
    state.crossfadePath = ElementFields::crossfadePath(element);
    state.period = PresetUtils::periodTicks(parameters->timingFlag ? 1 : 0, parameters->timing, fragment.getDuration());
    state.waveform = waveformOf(state.effect);
    state.offsetStyle = parameters->value1;
    state.keepOffsets = parameters->option != 0;
    const RGBData& colour = parameters->colour;
    // A steady colour takes its intensity from the colour itself, through colourToLayers.
    if (state.effect == 0) {
        const PresetUtils::ColourLayers layers = PresetUtils::colourToLayers(colour);
        for (int i = 0; i < 3; ++i)
            state.colour[i] = layers.colour[i];
        state.high = layers.intensity;
        state.low = 0;
    } else {
        // With an effect the intensity comes from the two levels instead, so the colour layers
        // hold just the complement of each channel: a red of 200 gives 55 before byteLevel.
        state.colour[0] = PresetUtils::byteLevel(255u - colour.red);
        state.colour[1] = PresetUtils::byteLevel(255u - colour.green);
        state.colour[2] = PresetUtils::byteLevel(255u - colour.blue);
        // Levels above 255 are cut to 255 before they are converted, so 300 counts as full.
        state.high = PresetUtils::byteLevel(std::min<std::uint32_t>(parameters->level, 255));
        state.low = PresetUtils::byteLevel(std::min<std::uint32_t>(parameters->level2, 255));
    }
    state.fifth = PresetUtils::byteLevel(colour.temperature);
    return true;
}

void ColourPreset::emitElement(const State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                               const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                               std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    Lkel element;
    element.setElementId(static_cast<std::uint16_t>(elementId));
    element.setLayer(static_cast<std::uint16_t>(target));
    element.setCrossfadePath(state.crossfadePath);
    element.setType(LKEL_VALUE);
    element.setFadeTime(fade);
    element.setDelayTime(release);
    // Fixtures that do not mix colour get no colour layers, yet still go on to the fifth layer
    // call and the intensity.
    if (PresetUtils::mixesColour(model)) {
        // Layers count from 1 while the colour array counts from 0. The same element is used again
        // for each layer with a new parameter and value.
        for (int layer = 1; layer <= 3; ++layer) {
            element.setParameterId(static_cast<std::uint8_t>(layer));
            element.setValue(model.getParameterDmxValue(layer, state.colour[layer - 1]));
            builder.addLkel(element, duration);
        }
    }
    PresetUtils::addFifthLayer(element, model, state.fifth, builder, duration);
    // The intensity has to come last: the effect fields set below stay on the element, and a
    // colour layer sent after it would carry the waveform too.
    element.setParameterId(PresetUtils::IntensityLayer);
    element.setValue(model.getParameterDmxValue(0, state.high));
    if (state.effect != 0) {
        const PresetUtils::OffsetSpread spread =
            PresetUtils::applyOffsetStyle(state.offsetStyle, std::uint32_t(state.period), index, count);
        std::uint32_t offset = spread.offset;
        // Mirrors the offset within the period unless the option keeps it: 1000 of 4000 becomes
        // 3000.
        if (!state.keepOffsets)
            offset = std::uint32_t(state.period) - offset;
        element.setFxTable(state.waveform);
        element.setFxTiming(state.period, static_cast<std::int32_t>(offset), static_cast<std::int32_t>(spread.size));
        element.setFxShots(static_cast<std::uint8_t>(spread.cycleCount));
        element.setFxAmplitude(model.getParameterLevel(0, state.low));
    }
    builder.addLkel(element, duration);
}

QPixmap ColourPreset::preview(const ColourParameters& parameters, int width, int height)
{
    // Negative sizes become 0, which gives an empty pixmap.
    QPixmap pixmap(std::max(width, 0), std::max(height, 0));
    const QColor c = PresetUtils::drawnColour(parameters.colour);
    pixmap.fill(c.isValid() ? c : QColor(Qt::transparent));
    return pixmap;
}
