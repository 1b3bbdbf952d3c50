/*
 * Turns one crossfade element into Lkels, one for each layer a fixture takes. prepare reads the
 * parameters once into a State, and emitElement then uses that State unchanged for fixture after
 * fixture, so prepare must have returned true first. Fixtures without colour mixing or a fifth
 * layer get the intensity Lkel alone.
 */
#include "programming/presets/crossfade_preset.h"

#include "model/programming/crossfade_parameters.h"
#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/timeline_fragment.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"

#include <algorithm>

namespace {

constexpr std::uint8_t RampWaveform = 15;

} // namespace

bool CrossfadePreset::prepare(State& state, const TimelineFragment& fragment)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const CrossfadeParameters* parameters = element.parametersAs<CrossfadeParameters>();
    // Missing parameters end here too, with state untouched. One colour with an alpha above 0 is
    // enough to go on.
    if (!parameters || (parameters->colourA.alpha == 0 && parameters->colourB.alpha == 0))
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    // The end colour over the start colour: the ramp runs from the start's level by the depth.
    state.levels = PresetUtils::makeTwoColourLevels(parameters->colourB, parameters->colourA);
    return true;
}

void CrossfadePreset::emitElement(const State& state, std::uint32_t elementId, const FixtureModelElement& model,
                                  std::uint32_t target, std::int32_t duration, std::int32_t fade, std::int32_t release,
                                  LookBuilder& builder)
{
    Lkel element;
    element.setElementId(static_cast<std::uint16_t>(elementId));
    element.setLayer(static_cast<std::uint16_t>(target));
    element.setCrossfadePath(state.crossfadePath);
    element.setType(LKEL_VALUE);
    element.setFadeTime(fade);
    element.setDelayTime(release);
    element.setFxTable(RampWaveform);
    // A duration of 2500 gives 250 ticks, and a negative one gives 0.
    const std::int32_t ticks = std::max(duration, 0) / 10;
    element.setFxTiming(ticks, 0, ticks);
    element.setFxShots(1);

    PresetUtils::emitLayer(element, PresetUtils::IntensityLayer, state.levels.layers[0], model, false);
    builder.addLkel(element, duration);
    if (PresetUtils::mixesColour(model)) {
        // Set only after the intensity Lkel has been added, so that one goes out without the flag.
        // The same element is then rewritten for each layer.
        element.setFlag(Lkel::SnapRelease, true);
        const bool inverted = PresetUtils::colourRangeInverted(model);
        for (int layer = 1; layer <= 3; ++layer) {
            PresetUtils::emitLayer(element, layer, state.levels.layers[layer], model, inverted);
            builder.addLkel(element, duration);
        }
    }
    if (PresetUtils::takesFifthLayer(model)) {
        // Set again because a fixture that doesn't mix colour skips the block above.
        element.setFlag(Lkel::SnapRelease, true);
        PresetUtils::emitLayer(element, PresetUtils::FifthLayer, state.levels.layers[4], model, false);
        builder.addLkel(element, duration);
    }
}
