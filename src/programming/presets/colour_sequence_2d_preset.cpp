/*
 * Runs a list of colours across a pixel matrix by means of one shared sequence. It is added to the
 * builder once in prepare, and each pixel refers to it by id with an offset of its own taken from
 * the contour. The preview uses no sequence: it picks a colour for each pixel directly from the
 * contour position and the phase.
 */
#include "programming/presets/colour_sequence_2d_preset.h"

#include "model/programming/chase_2d_parameters.h"
#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/look_sequence.h"
#include "model/programming/timeline_fragment.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"
#include "programming/presets/colour_sequence_preset.h"
#include "programming/presets/preset_utils.h"

#include <algorithm>
#include <cmath>

bool ColourSequence2DPreset::prepare(State& state, const TimelineFragment& fragment, std::uint32_t width,
                                     std::uint32_t height, LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const Chase2DParameters* parameters = element.parametersAs<Chase2DParameters>();
    if (!parameters || parameters->colours.empty())
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    state.period = PresetUtils::periodTicks(parameters->timingFlag ? 1 : 0, parameters->timing, fragment.getDuration());
    // The length depends on the mode as well as on the number of colours. The resulting step count
    // also goes into buildSequence below, so that the timing and the sequence agree.
    const ColourSequencePreset::Steps steps = ColourSequencePreset::stepTiming(
        state.period, ColourSequencePreset::sequenceLength(parameters->colours.size(), parameters->mode),
        parameters->stepTime);
    state.holdShare = steps.holdShare;
    state.phaseTicks = PresetUtils::phaseTicks(state.period, parameters->value1);
    state.keepOffsets = parameters->option != 0;
    state.backwards = parameters->mode == 1;
    // Comes after the checks above, so a refused element leaves no sequence in the builder.
    state.sequenceId =
        builder.addSequence(ColourSequencePreset::buildSequence(parameters->colours, parameters->mode, steps.count));
    state.contour.prepare(parameters->contour, width, height);
    return true;
}

void ColourSequence2DPreset::emitElement(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t elementId,
                                         const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                                         std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    element.setType(LKEL_SEQUENCE_REF);
    element.setFlag(Lkel::FxReverse, state.backwards);
    const std::uint32_t period = static_cast<std::uint32_t>(state.period);
    const std::uint32_t m = PresetUtils::wrappedPhase(period, period * state.contour.position(x, y), state.phaseTicks);
    // For a period of 4000 and an m of 1000, the offset is 1000 when offsets are kept and 3000
    // otherwise.
    const std::uint32_t offset = state.keepOffsets ? m : period - m;
    element.setFxTiming(state.period, static_cast<std::int32_t>(offset), state.holdShare);
    // For a sequence reference the value holds the sequence's id, not a level.
    element.setValue(static_cast<std::uint16_t>(state.sequenceId));
    element.setParameterId(PresetUtils::IntensityLayer);
    builder.addLkel(element, duration);
    PresetUtils::addReferenceColourLayers(element, model, builder, duration);
}

QImage ColourSequence2DPreset::previewImage(const Chase2DParameters& parameters, int width, int height)
{
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const auto n = static_cast<std::uint32_t>(parameters.colours.size());
    // Leaves the image transparent and protects the n - 1 below from wrapping around.
    if (n == 0)
        return image;
    ContourEvaluator contour;
    // Takes the size from the image, not from the arguments, since a negative argument would turn
    // into a huge unsigned number.
    contour.prepare(parameters.contour, static_cast<std::uint32_t>(image.width()),
                    static_cast<std::uint32_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double f = 2 - contour.position(std::uint32_t(x), std::uint32_t(y)) + parameters.value1 / 360.0;
            // Keeps only the fraction, so the phase wraps around: position 0.25 with a value1 of 0
            // gives 1.75 and thus 0.75.
            const double g = f - std::floor(f);
            std::uint32_t limit = n;
            double share = g;
            // Goes through the list and back within one round. With four colours, g = 0.25 gives 2
            // on the way up, while g = 0.75 gives floor(3 x 0.5) = 1 on the way back, which uses
            // one step fewer so that the last colour is not held twice.
            if (parameters.mode == 2) {
                limit = g >= 0.5 ? n - 1 : n;
                share = g >= 0.5 ? 2 * (1 - g) : 2 * g;
            } else if (parameters.mode == 1) {
                limit = n - 1;
                share = 1 - g;
            }
            const double step = std::floor(limit * share);
            // The upper limit catches a product that rounding has lifted to n.
            const std::size_t index = step > 0 ? std::min<std::size_t>(std::size_t(step), n - 1) : 0;
            const QColor c = PresetUtils::drawnColour(parameters.colours[index]);
            image.setPixel(x, y, c.isValid() ? c.rgba() : 0u);
        }
    }
    return image;
}

QPixmap ColourSequence2DPreset::preview(const Chase2DParameters& parameters, int width, int height)
{
    // Drawn as an image first, because a pixmap offers no access to single pixels.
    return QPixmap::fromImage(previewImage(parameters, width, height));
}
