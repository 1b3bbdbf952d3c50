/*
 * Turns a two-colour wave over a pixel matrix into look elements. The values shared by the whole
 * matrix are worked out once in prepare; emitElement then reads them for each pixel and adds only
 * the phase taken from the contour. A false result from prepare comes before the levels and the
 * contour are set, so no pixel may be emitted from that state.
 */
#include "programming/presets/colour_on_colour_2d_preset.h"

#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/timeline_fragment.h"
#include "model/programming/wave_2d_parameters.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"
#include "programming/presets/colour_on_colour_preset.h"

bool ColourOnColour2DPreset::prepare(State& state, const TimelineFragment& fragment, std::uint32_t width,
                                     std::uint32_t height)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const Wave2DParameters* parameters = element.parametersAs<Wave2DParameters>();
    // One visible colour is enough to go on; only two fully transparent ones end the element here.
    if (!parameters || (parameters->colourA.alpha == 0 && parameters->colourB.alpha == 0))
        return false;
    if (!PresetUtils::shapeWaveform(parameters->style, PresetUtils::AllShapes, state.waveform, state.reverse))
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    state.period = PresetUtils::periodTicks(parameters->timingFlag ? 1 : 0, parameters->timing, fragment.getDuration());
    // Both wave presets share this size calculation: a density of 25 on a period of 4000 gives
    // 1000.
    state.size = ColourOnColourPreset::pulseSize(state.period, parameters->density);
    state.phaseTicks = PresetUtils::phaseTicks(state.period, parameters->value1);
    state.backwards = parameters->direction == 1;
    state.invertPulse = parameters->option != 0;
    state.levels = PresetUtils::makeTwoColourLevels(parameters->colourA, parameters->colourB);
    // Unlike "2D Burst", a radial wave is measured by the matrix height, not its diagonal.
    state.contour.prepare(parameters->contour, width, height);
    return true;
}

void ColourOnColour2DPreset::emitElement(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t elementId,
                                         const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                                         std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    element.setType(state.levels.layers[0].depth == PresetUtils::NoDepth ? LKEL_TRANSPARENCY : LKEL_VALUE);
    const std::uint32_t period = static_cast<std::uint32_t>(state.period);
    const std::uint32_t m = PresetUtils::wrappedPhase(period, state.contour.position(x, y) * period, state.phaseTicks);
    // With a period of 4000 and an m of 1000, the offset is 1000 backwards and 3000 otherwise. An
    // m of 0 gives the full period, not 0, when running forwards.
    const std::uint32_t offset = state.backwards ? m : period - m;
    element.setFxTable(state.waveform);
    element.setFxTiming(state.period, static_cast<std::int32_t>(offset), state.size);
    element.setFlag(Lkel::FxReverse, state.reverse);
    element.setFlag(Lkel::FxAtEnd, state.invertPulse);
    // The element goes over with its waveform, timing and flags already set, since nothing is
    // changed on it afterwards.
    PresetUtils::addLayers(element, state.levels, model, builder, duration);
}

QPixmap ColourOnColour2DPreset::preview(const Wave2DParameters& parameters, int width, int height)
{
    return PresetUtils::twoColourPixmap(parameters.colourB, parameters.colourA, &parameters.contour, parameters.style,
                                        width, height);
}
