#include "programming/presets/burst_preset.h"

#include "model/programming/burst_parameters.h"
#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/timeline_fragment.h"
#include "programming/element_fields.h"
#include "programming/element_targets.h"
#include "programming/look_builder.h"

#include <algorithm>
#include <cmath>

namespace {

// "Sine", "Cosine", "Square", "Triangle" and "Ramp Down".
constexpr std::uint32_t BurstShapes = 0x5E;

} // namespace

// Runs a pulse along a row of fixtures by giving them one shared waveform and a time offset that
// grows with their index. prepare works out once, in a State, what the fixtures have in common;
// emitElement then needs that State, the fixture's index and the fixture count to build one
// element. It may be called only after prepare has returned true, since a false return can leave
// the State half filled.
bool BurstPreset::prepare(State& state, const TimelineFragment& fragment, const ElementTargets& targets)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const BurstParameters* parameters = element.parametersAs<BurstParameters>();
    if (!parameters || (parameters->colourA.alpha == 0 && parameters->colourB.alpha == 0))
        return false;
    if (!PresetUtils::shapeWaveform(parameters->style, BurstShapes, state.waveform, state.reverse))
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    state.pulseWidth = parameters->density;
    state.widthUnit = 100;
    if (parameters->option == 1) {
        // With option 1 the pulse width counts positions instead of hundredths. A value2 of 2 or
        // more sets how many positions make up the unit; 0 and 1 take the number of positions in
        // the targets.
        state.widthUnit = parameters->value2 >= 2 ? parameters->value2 : targets.positionCount();
        // No positions would leave no unit to measure by.
        state.widthUnit = std::max<std::uint32_t>(state.widthUnit, 1);
    }
    // Percent to factor, never below 1: 150 gives 1.5 and 40 gives 1.0.
    state.speed = std::max(1.0, parameters->value4 / 100.0);
    state.period = PresetUtils::periodTicks(parameters->timingFlag ? 1 : 0, parameters->timing, fragment.getDuration());
    state.size = PresetUtils::burstPulseSize(state.period, state.pulseWidth, state.widthUnit, state.speed,
                                             parameters->style == PresetUtils::SquareShape);
    state.phaseTicks = PresetUtils::phaseTicks(state.period, parameters->value3);
    state.backwards = parameters->direction != 0;
    state.levels = PresetUtils::makeTwoColourLevels(parameters->colourA, parameters->colourB);
    return true;
}

void BurstPreset::emitElement(const State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                              const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                              std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    // A count of 0 would make the spacing below 0, a divisor, and would wrap count - 1 round to a
    // huge number.
    if (count == 0)
        return;
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    element.setType(state.levels.layers[0].depth == PresetUtils::NoDepth ? LKEL_TRANSPARENCY : LKEL_VALUE);
    // Counts from the far end when running backwards: index 0 of 10 becomes 9. An index past the
    // end is held at the last one, so the unsigned subtraction can't wrap.
    const std::uint32_t position = state.backwards ? count - 1 - std::min(index, count - 1) : index;
    const std::uint32_t period = static_cast<std::uint32_t>(state.period);
    // The spacing is the number of fixture steps in one period, the pulse's own width included.
    // Ten fixtures at speed 1, with unit 100 and pulse width 50, give 15. With a period of 3000,
    // the fixture at position 3 then lags by 3 * 3000 / 15 = 600 before the phase is applied.
    const double spacing = ((state.speed * state.widthUnit + state.pulseWidth) * count) / state.widthUnit;
    const std::uint32_t offset =
        period - PresetUtils::wrappedPhase(period, double(std::uint32_t(position * period)) / spacing, state.phaseTicks);
    element.setFxTable(state.waveform);
    element.setFlag(Lkel::FxReverse, state.reverse);
    element.setFxTiming(state.period, static_cast<std::int32_t>(offset), state.size);
    PresetUtils::addLayers(element, state.levels, model, builder, duration);
}

QPixmap BurstPreset::preview(const BurstParameters& parameters, int width, int height)
{
    // The null contour marks the one-dimensional case; the two-dimensional burst passes its own
    // here.
    return PresetUtils::twoColourPixmap(parameters.colourB, parameters.colourA, nullptr, parameters.style, width, height);
}
