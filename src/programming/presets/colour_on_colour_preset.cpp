/*
 * Turns a two-colour wave along a row of fixtures into look elements. The timing, waveform and
 * colour levels are worked out once in prepare, and emitElement derives each fixture's offset
 * within the period from its index and the fixture count. Emitting needs a state for which prepare
 * returned true.
 */
#include "programming/presets/colour_on_colour_preset.h"

#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/timeline_fragment.h"
#include "model/programming/wave_parameters.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint8_t RampWaveform = 15;

} // namespace

std::int32_t ColourOnColourPreset::pulseSize(std::int32_t period, std::uint32_t percent)
{
    // The product is formed in 64 bits because a long period times the percentage can exceed 32
    // bits. The division drops the fraction: 50 percent of 333 gives 166.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::int64_t(period) * percent / 100));
}

bool ColourOnColourPreset::prepare(State& state, const TimelineFragment& fragment)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const WaveParameters* parameters = element.parametersAs<WaveParameters>();
    if (!parameters || (parameters->colourA.alpha == 0 && parameters->colourB.alpha == 0))
        return false;
    if (!PresetUtils::shapeWaveform(parameters->value4, PresetUtils::AllShapes, state.waveform, state.reverse))
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    state.period = PresetUtils::periodTicks(parameters->timingFlag ? 1 : 0, parameters->timing, fragment.getDuration());
    state.size = pulseSize(state.period, parameters->density);
    state.phaseTicks = PresetUtils::phaseTicks(state.period, parameters->value5);
    state.backwards = parameters->direction == 1;
    state.invertPulse = parameters->option != 0;
    state.levels = PresetUtils::makeTwoColourLevels(parameters->colourA, parameters->colourB);
    state.inPhase = parameters->value3 == 0;
    // No waves (repeat 0) would divide the positions by zero: one wave runs over them all.
    state.waveCount = parameters->value1 != 0 ? 1.0 : std::max<double>(parameters->value2, 1.0);
    return true;
}

void ColourOnColourPreset::emitElement(const State& state, std::uint32_t index, std::uint32_t count,
                                       std::uint32_t elementId, const FixtureModelElement& model, std::uint32_t target,
                                       std::int32_t duration, std::int32_t fade, std::int32_t release,
                                       LookBuilder& builder)
{
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    element.setType(state.levels.layers[0].depth == PresetUtils::NoDepth ? LKEL_TRANSPARENCY : LKEL_VALUE);
    const std::uint32_t period = static_cast<std::uint32_t>(state.period);
    std::uint32_t place = 0;
    if (!state.inPhase && count > 0) {
        // The length of one wave in fixtures, which need not be whole. Twelve fixtures with three
        // waves give 4, so index 5 lies a quarter into the second wave and gets place 1000 of a
        // period of 4000.
        const double wave = count / state.waveCount;
        place = static_cast<std::uint32_t>(std::round(period * std::fmod(double(index), wave) / wave));
    }
    // Waveforms other than the ramp move back by half the pulse size. The period is added first so
    // that a place of 0 does not wrap below zero: with period 4000 and size 2000 it becomes 3000.
    if (state.waveform != RampWaveform)
        place = place + period - static_cast<std::uint32_t>(state.size / 2);
    // Brings the sum back below the period, which must not be zero here.
    std::uint32_t offset = (place + static_cast<std::uint32_t>(state.phaseTicks)) % period;
    // Mirrors the offset for a forward wave. Fixtures in phase skip this, so the direction has no
    // effect on them.
    if (!state.inPhase && !state.backwards)
        offset = period - offset;
    element.setFxTable(state.waveform);
    element.setFlag(Lkel::FxReverse, state.reverse);
    element.setFxTiming(state.period, static_cast<std::int32_t>(offset), state.size);
    element.setFlag(Lkel::FxAtEnd, state.invertPulse);
    PresetUtils::addLayers(element, state.levels, model, builder, duration);
}

QPixmap ColourOnColourPreset::preview(const WaveParameters& parameters, int width, int height)
{
    // Only the two colours come from the parameters; the shape, density and wave count do not show
    // in the picture.
    return PresetUtils::twoColourPixmap(parameters.colourB, parameters.colourA, nullptr, 1, width, height);
}
