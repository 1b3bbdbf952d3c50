/*
 * Turns a list of colours into one registered look sequence and lets each fixture refer to it with
 * its own offset. prepare() runs once and fills the State, including the sequence's id;
 * emitElement() needs that State and is meant only for when prepare() returned true. Intensity
 * travels apart from colour, as a fixed value for each fixture. preview() uses neither and paints
 * the colours directly.
 */
#include "programming/presets/random_preset.h"

#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/look_sequence.h"
#include "model/programming/random_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "pellin_core/colour_conversion.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"
#include "programming/presets/colour_sequence_preset.h"
#include "programming/presets/preset_utils.h"

#include <QPainter>

#include <algorithm>

bool RandomPreset::prepare(State& state, const TimelineFragment& fragment, LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const RandomParameters* parameters = element.parametersAs<RandomParameters>();
    if (!parameters)
        return false;
    // The smaller value is taken before narrowing: a count of 8 over 5 colours gives 5.
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(parameters->count, parameters->colours.size()));
    // Past this check the list holds at least one colour, which front() below relies on.
    if (n == 0)
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    state.period = PresetUtils::periodTicks(parameters->timingFlag ? 1 : 0, parameters->timing, fragment.getDuration());
    const ColourSequencePreset::Steps steps = ColourSequencePreset::stepTiming(state.period, n, parameters->stepTime);
    state.holdShare = steps.holdShare;
    state.offsetStyle = parameters->value1 == 1 ? 1 : 0;
    state.mirror = parameters->option == 1;
    // The first colour's brightness serves the whole cycle; that of later colours does not reach
    // the intensity.
    const RGBData& first = parameters->colours.front();
    int h = 0;
    int s = 0;
    int v = 0;
    rgbToHsv(first.red, first.green, first.blue, h, s, v);
    state.brightness = static_cast<std::uint32_t>(v);

    // Full-brightness colours only: the intensity stands steady on layer 0.
    LookSequence sequence;
    // Each step appends once to all four layers, so they stay equally long and in step. colours[k]
    // is not range checked: steps.count must stay within the list.
    for (std::uint32_t k = 0; k < steps.count; ++k) {
        const RGBData& colour = parameters->colours[k];
        const PresetUtils::ColourLayers layers = PresetUtils::colourToLayers(colour);
        for (std::uint32_t layer = 1; layer <= 3; ++layer)
            sequence.append(layer, layers.colour[layer - 1]);
        sequence.append(PresetUtils::FifthLayer, PresetUtils::byteLevel(colour.temperature));
    }
    sequence.closeLoops();
    state.sequenceId = builder.addSequence(sequence);
    return true;
}

void RandomPreset::emitElement(const State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                               const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                               std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    // The steady intensity is added first, because the same element is then turned into a sequence
    // reference and its type and value are overwritten.
    element.setType(LKEL_VALUE);
    element.setParameterId(PresetUtils::IntensityLayer);
    element.setValue(model.getParameterDmxValue(0, state.brightness));
    builder.addLkel(element, duration);

    element.setType(LKEL_SEQUENCE_REF);
    element.setValue(static_cast<std::uint16_t>(state.sequenceId));
    const std::uint32_t period = static_cast<std::uint32_t>(state.period);
    std::uint32_t offset = PresetUtils::applyOffsetStyle(state.offsetStyle, period, index, count).offset;
    // With a period of 1000, an offset of 250 becomes 750, and 0 becomes the full 1000. The
    // subtraction is unsigned, so the offset must not exceed the period.
    if (!state.mirror)
        offset = period - offset;
    element.setFxTiming(state.period, static_cast<std::int32_t>(offset), state.holdShare);
    PresetUtils::addReferenceColourLayers(element, model, builder, duration);
}

QPixmap RandomPreset::preview(const RandomParameters& parameters, int width, int height)
{
    QPixmap pixmap(std::max(width, 0), std::max(height, 0));
    pixmap.fill(Qt::transparent);
    // A width or height of zero or less gives a null pixmap, on which a QPainter cannot begin.
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    PresetUtils::paintStepBars(parameters.colours, 0, painter, width, height);
    return pixmap;
}
