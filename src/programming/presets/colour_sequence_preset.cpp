/*
 * Turns the parameters of a Chase element into one shared look sequence plus a timed reference to
 * it for each fixture. prepare must succeed first: it works out the period and hold share,
 * registers the sequence with the builder and fills State. emitElement then reads that State for
 * one fixture at a time and adds only an offset of its own. The preview is independent of both and
 * draws from the colours and mode alone.
 */
#include "programming/presets/colour_sequence_preset.h"

#include "model/programming/chase_parameters.h"
#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/look_sequence.h"
#include "model/programming/timeline_fragment.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"
#include "programming/presets/preset_utils.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr std::uint32_t Bounce = 2;

} // namespace

// The cap at 0x7FFFFFFF keeps 2 * n - 2 within 32 bits. A single bouncing colour must stay at n,
// because the formula would give it 0 steps.
std::uint32_t ColourSequencePreset::sequenceLength(std::size_t colours, std::uint32_t direction)
{
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(colours, 0x7FFFFFFF));
    return direction == Bounce && n >= 2 ? 2 * n - 2 : n;
}

// Works in ticks of 10 ms. With a period of 800, 4 steps and a 500 ms fade, a step is 200 ticks
// and the fade 50, so the hold share is 150 * 4095 / 200 = 3071. A fade longer than the step makes
// the share negative.
ColourSequencePreset::Steps ColourSequencePreset::stepTiming(std::int32_t period, std::uint32_t length,
                                                             std::int32_t fadeMs)
{
    Steps steps;
    if (length == 0)
        return steps;
    std::int64_t stepTicks = 1;
    std::int64_t fadeTicks = 0;
    steps.count = length;
    // Also catches a zero or negative period, since length is at least 1 here; stepTicks then
    // keeps its 1 and the division below never meets a zero.
    if (std::int64_t(length) > period) {
        // More steps than hundredths: one step, hard cuts.
        steps.count = 1;
    } else {
        stepTicks = std::uint32_t(period) / length;
        fadeTicks = fadeMs / 10;
    }
    const std::int64_t share = (stepTicks - fadeTicks) * 4095 / stepTicks;
    steps.holdShare = static_cast<std::int32_t>(std::clamp<std::int64_t>(share, INT32_MIN, INT32_MAX));
    return steps;
}

LookSequence ColourSequencePreset::buildSequence(const std::vector<RGBData>& colours, std::uint32_t direction,
                                                 std::uint32_t count)
{
    LookSequence sequence;
    const auto n = static_cast<std::uint32_t>(colours.size());
    for (std::uint32_t k = 0; k < count; ++k) {
        // Past the last colour the index walks back: with 4 colours, k = 4 gives 2 and k = 5 gives
        // 1, so the order is 0 1 2 3 2 1.
        const std::uint32_t step = k < n ? k : 2 * n - 2 - k;
        // Needs at least one colour whenever count is above 0; on an empty list size() - 1 would
        // wrap.
        const RGBData& colour = colours[std::min<std::size_t>(step, colours.size() - 1)];
        const PresetUtils::ColourLayers layers = PresetUtils::colourToLayers(colour);
        sequence.append(0, layers.intensity);
        for (std::uint32_t layer = 1; layer <= 3; ++layer)
            sequence.append(layer, layers.colour[layer - 1]);
        sequence.append(PresetUtils::FifthLayer, PresetUtils::byteLevel(colour.temperature));
    }
    sequence.closeLoops();
    return sequence;
}

// Also returns false when the element holds no ChaseParameters. In both cases state is left
// untouched and no sequence is added.
bool ColourSequencePreset::prepare(State& state, const TimelineFragment& fragment, LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const ChaseParameters* parameters = element.parametersAs<ChaseParameters>();
    if (!parameters || parameters->colours.empty())
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    state.period = PresetUtils::periodTicks(parameters->timingFlag ? 1 : 0, parameters->timing, fragment.getDuration());
    const Steps steps =
        stepTiming(state.period, sequenceLength(parameters->colours.size(), parameters->mode), parameters->stepTime);
    state.holdShare = steps.holdShare;
    state.offsetStyle = parameters->value1;
    state.keepOffsets = parameters->option != 0;
    // Mode 1 builds the same sequence as mode 0; the reversal is a flag that emitElement sets on
    // each look element.
    state.backwards = parameters->mode == 1;
    // steps.count, not the full sequence length, goes in here, so a period too short for all steps
    // leaves a single colour. The id has to fit the 16-bit value that emitElement stores.
    state.sequenceId = builder.addSequence(buildSequence(parameters->colours, parameters->mode, steps.count));
    return true;
}

void ColourSequencePreset::emitElement(const State& state, std::uint32_t index, std::uint32_t count,
                                       std::uint32_t elementId, const FixtureModelElement& model, std::uint32_t target,
                                       std::int32_t duration, std::int32_t fade, std::int32_t release,
                                       LookBuilder& builder)
{
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    element.setType(LKEL_SEQUENCE_REF);
    element.setFlag(Lkel::FxReverse, state.backwards);
    const std::uint32_t period = static_cast<std::uint32_t>(state.period);
    std::uint32_t offset = PresetUtils::applyOffsetStyle(state.offsetStyle, period, index, count).offset;
    // Mirrors the offset within the period: with 800 ticks, 200 becomes 600, and 0 becomes 800, a
    // whole period.
    if (!state.keepOffsets)
        offset = period - offset;
    element.setFxTiming(state.period, static_cast<std::int32_t>(offset), state.holdShare);
    element.setValue(static_cast<std::uint16_t>(state.sequenceId));
    element.setParameterId(PresetUtils::IntensityLayer);
    builder.addLkel(element, duration);
    // The intensity element is already with the builder; the same element then serves as the model
    // for the colour layers.
    PresetUtils::addReferenceColourLayers(element, model, builder, duration);
}

QPixmap ColourSequencePreset::preview(const ChaseParameters& parameters, int width, int height)
{
    QPixmap pixmap(std::max(width, 0), std::max(height, 0));
    pixmap.fill(Qt::transparent);
    // A zero width or height gives a null pixmap, which QPainter cannot paint on.
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    PresetUtils::paintStepBars(parameters.colours, parameters.mode, painter, width, height);
    return pixmap;
}
