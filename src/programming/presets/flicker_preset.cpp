/*
 * Turns a flicker element into Lkels and draws its thumbnail. prepare samples the gradient, finds
 * the brightest level, adds one colour sequence to the builder and keeps its id in the State. For
 * each fixture, emitElement then emits an intensity Lkel based on that level and has colour Lkels
 * added that refer to the sequence. The State also holds the random engine and the next phase, so
 * emitElement changes it, and the order of fixtures decides which phase each one gets. The preview
 * needs no State, just a gradient and a grey image.
 */
#include "programming/presets/flicker_preset.h"

#include "model/programming/colour_gradient.h"
#include "model/programming/fixture_model.h"
#include "model/programming/flicker_parameters.h"
#include "model/programming/lkel.h"
#include "model/programming/look_sequence.h"
#include "model/programming/timeline_fragment.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The grey map of the thumbnails, read once for the process.
const QImage& flickerPattern()
{
    static const QImage pattern(QStringLiteral(":/images/flicker_preset_template.png"));
    return pattern;
}

// The upper end of 65536 needs a 17th bit, but emitElement uses only the low 16, so it would act
// like 0.
std::uint32_t drawPhase(PresetUtils::MinStd& engine) { return PresetUtils::uniformInt(engine, 0, 65536); }

} // namespace

std::uint16_t FlickerPreset::samplePosition(int sample, bool upperHalf)
{
    // The first sample gives 0 and the last 65535; with upperHalf they give 32767 and 65535.
    double s = sample / double(SampleCount - 1);
    if (upperHalf)
        s = 0.5 + s / 2;
    return static_cast<std::uint16_t>(std::trunc(s * 65535));
}

bool FlickerPreset::prepare(State& state, const TimelineFragment& fragment, LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const FlickerParameters* parameters = element.parametersAs<FlickerParameters>();
    if (!parameters)
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    // Seeding from the stored value makes the phases repeatable for the same fixtures in the same
    // order.
    state.engine = PresetUtils::MinStd(parameters->value1);
    state.phase = drawPhase(state.engine);
    // A negative stored rate would give a negative period: the flicker stands still.
    state.period = std::max(parameters->interval >> 1, 0);
    state.samePhase = parameters->option == 1;
    state.flickerBytes[0] = static_cast<std::uint8_t>(parameters->interval);
    state.flickerBytes[1] = static_cast<std::uint8_t>(parameters->value3);
    state.flickerBytes[2] = static_cast<std::uint8_t>(parameters->value4);
    state.flickerBytes[3] = static_cast<std::uint8_t>(parameters->value5);

    const bool upperHalf = parameters->legacyFlag == 1;
    std::uint32_t brightest = 0;
    for (int i = 0; i < SampleCount; ++i) {
        std::uint32_t level = 0;
        parameters->gradient.getColourAt(samplePosition(i, upperHalf), true, &level);
        brightest = std::max(brightest, level);
    }
    // At least 1, because the samples are divided by it below.
    state.maxIntensity = std::max<std::uint32_t>(brightest, 1);

    // The samples brightened so that the brightest reaches full; layer 0 carries the brightness.
    LookSequence sequence;
    for (int i = 0; i < SampleCount; ++i) {
        const RGBData colour = parameters->gradient.getColourAt(samplePosition(i, upperHalf));
        const std::uint8_t components[3] = {colour.red, colour.green, colour.blue};
        for (std::uint32_t layer = 1; layer <= 3; ++layer) {
            // Levels are stored inverted: with maxIntensity at 32768, a component of 100 doubles
            // to 200 and goes in as 55.
            const std::uint32_t scaled = (std::uint32_t(components[layer - 1]) * 65536u / state.maxIntensity) % 256u;
            sequence.append(layer, PresetUtils::byteLevel(255u - scaled));
        }
        // The temperature is neither scaled nor inverted.
        sequence.append(PresetUtils::FifthLayer, PresetUtils::byteLevel(colour.temperature));
    }
    sequence.closeLoops();
    state.sequenceId = builder.addSequence(sequence);
    return true;
}

void FlickerPreset::emitElement(State& state, std::uint32_t, std::uint32_t, std::uint32_t elementId,
                                const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                                std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    element.setFxTiming(state.period, 0, 0);
    for (int i = 0; i < 4; ++i)
        element.setWordCByte(i, state.flickerBytes[i]);
    element.setType(LKEL_FLICKER);
    // The phase spreads over the style nibble and flag bits 5-12 and 16-19.
    const std::uint32_t g = state.phase;
    element.setFxStyle(static_cast<std::uint8_t>(g & 0xF));
    // The bits are cleared first so that old ones can't mix with the new. A phase of 0xABCD puts
    // 0xD in the style, 0xBC in bits 5-12 and 0xA in bits 16-19.
    element.setWordB((element.getWordB() & ~((0xFFu << 5) | (0xFu << 16))) | (((g >> 4) & 0xFF) << 5)
                     | (((g >> 12) & 0xF) << 16));
    // Drawn for the next fixture only after this one has taken its phase; the colour Lkels below
    // are built from the same element.
    if (!state.samePhase)
        state.phase = drawPhase(state.engine);
    element.setParameterId(PresetUtils::IntensityLayer);
    element.setValue(model.getParameterDmxValue(0, state.maxIntensity));
    builder.addLkel(element, duration);

    element.setType(LKEL_FLICKER_COLOUR);
    // For the colour Lkels the value is the id of the sequence, not a level.
    element.setValue(static_cast<std::uint16_t>(state.sequenceId));
    element.setFxTiming(state.period, 0, 0);
    PresetUtils::addReferenceColourLayers(element, model, builder, duration);
}

QImage FlickerPreset::previewImage(int width, int height, const ColourGradient& gradient)
{
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QImage& pattern = flickerPattern();
    if (pattern.isNull() || image.isNull())
        return image;
    {
        // The inner scope ends the painter before the pixels are accessed directly.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, image.width(), image.height()), pattern);
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The map is grey, so red alone gives the brightness; 257 stretches 0-255 to exactly
            // 0-65535.
            const auto position = static_cast<std::uint16_t>(qRed(line[x]) * 257);
            const QColor c = PresetUtils::drawnColour(gradient.getColourAt(position));
            line[x] = c.isValid() ? c.rgba() : 0u;
        }
    }
    return image;
}

QPixmap FlickerPreset::preview(int width, int height, const ColourGradient& gradient)
{
    return QPixmap::fromImage(previewImage(width, height, gradient));
}
