/*
 * Turns a 2D rainbow element into look elements for a pixel matrix, and draws and describes it for
 * the user interface. prepare() must succeed first: it converts the parameters into a State, which
 * emitElement() then reads for each pixel. The contour position of a pixel becomes a phase offset
 * into one shared period, so the hue travels along the contour. previewImage() needs no State and
 * works out each pixel's hue directly.
 */
#include "programming/presets/rainbow_2d_preset.h"

#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/rainbow_2d_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "pellin_core/colour_conversion.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"
#include "programming/presets/preset_utils.h"
#include "programming/presets/rainbow_preset.h"
#include "text_utils/contour_description.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

bool Rainbow2DPreset::prepare(State& state, const TimelineFragment& fragment, std::uint32_t width,
                              std::uint32_t height)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const Rainbow2DParameters* parameters = element.parametersAs<Rainbow2DParameters>();
    // An element of another kind carries no such parameters; the state is then left untouched and
    // must not be used for emitting.
    if (!parameters)
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    // periodTicks() never returns less than 1, which keeps the modulo by the period in
    // emitElement() from dividing by zero.
    state.period = PresetUtils::periodTicks(parameters->timingFlag ? 1 : 0, parameters->timing, fragment.getDuration());
    state.backwards = parameters->direction == 1;
    int h = 0;
    int s = 0;
    int v = 0;
    rgbToHsv(parameters->colour.red, parameters->colour.green, parameters->colour.blue, h, s, v);
    state.hue = static_cast<std::uint32_t>(h);
    state.saturation = static_cast<std::uint32_t>(s);
    state.value = static_cast<std::uint32_t>(v);
    state.fifth = PresetUtils::byteLevel(parameters->colour.temperature);
    state.contour.prepare(parameters->contour, width, height);
    return true;
}

void Rainbow2DPreset::emitElement(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t elementId,
                                  const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                                  std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    // One element object serves all layers in turn. The intensity goes out before any effect field
    // is set, so it holds steady while the colours move.
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    element.setType(LKEL_VALUE);
    element.setParameterId(PresetUtils::IntensityLayer);
    element.setValue(model.getParameterDmxValue(0, state.value));
    builder.addLkel(element, duration);
    PresetUtils::addFifthLayer(element, model, state.fifth, builder, duration);
    if (!PresetUtils::mixesColour(model))
        return;
    const std::uint32_t period = static_cast<std::uint32_t>(state.period);
    // The position along the contour as ticks, 0 to period - 1: position 0.25 of a 1000-tick
    // period gives 250.
    const std::uint32_t b = PresetUtils::wrappedPhase(period, period * state.contour.position(x, y), 0);
    // The start hue as a share of the period, where 65536 is a full turn. The product needs 64
    // bits before the shift; hue 21845 in a period of 1000 gives 333.
    const std::uint32_t start = static_cast<std::uint32_t>((std::uint64_t(period) * state.hue) >> 16);
    // b is below the period, so period - b cannot underflow, and the modulo folds the sum back
    // into one period. With b = 250 and start = 333, forwards gives (750 + 333) % 1000 = 83 and
    // backwards gives 583.
    const std::uint32_t offset = ((state.backwards ? b : period - b) + start) % period;
    element.setFxTiming(state.period, static_cast<std::int32_t>(offset), state.period);
    const std::uint8_t depth = model.getParameterLevel(1, state.saturation / 2);
    element.setFlag(Lkel::FxMirror, PresetUtils::colourRangeInverted(model));
    // Red, green and blue share timing, offset and depth; only their waveform (codes 7, 8 and 9)
    // and resting value differ. Layer and value are set afresh on each pass because the element
    // last served another layer.
    for (int layer = 1; layer <= 3; ++layer) {
        element.setParameterId(static_cast<std::uint8_t>(layer));
        element.setValue(model.getParameterDmxValue(layer, 0));
        element.setFxTable(static_cast<std::uint8_t>(RainbowPreset::HueWaveformBase + layer));
        element.setFxAmplitude(depth);
        builder.addLkel(element, duration);
    }
}

QImage Rainbow2DPreset::previewImage(const Rainbow2DParameters& parameters, int width, int height)
{
    // Negative sizes count as 0. The image is then null, the loops below do not run and the null
    // image is returned.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int h0 = 0;
    int s = 0;
    int v = 0;
    rgbToHsv(parameters.colour.red, parameters.colour.green, parameters.colour.blue, h0, s, v);
    ContourEvaluator contour;
    contour.prepare(parameters.contour, static_cast<std::uint32_t>(image.width()),
                    static_cast<std::uint32_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double q = contour.position(std::uint32_t(x), std::uint32_t(y));
            // A whole contour length is 255 steps of 256 hue units each: q = 0.25 gives 191 steps,
            // or 48896 of 65536. The self-comparison is false only for NaN, which becomes 0, and
            // the clamp keeps huge or infinite values within what the integer cast can hold.
            const double turn = std::trunc((1 - q) * 255);
            const auto steps = static_cast<std::int64_t>(turn == turn ? std::clamp(turn, -1.0e9, 1.0e9) : 0.0);
            std::int64_t hue = ((steps << 8) + h0) % 65536;
            // The remainder keeps the sign of the dividend, so positions beyond 1 can give a
            // negative hue; one added turn brings it into 0 to 65535.
            if (hue < 0)
                hue += 65536;
            if (parameters.direction == 1)
                hue = 0x10000 - hue;
            int r = 0;
            int g = 0;
            int b = 0;
            hsvToRgb(static_cast<int>(hue), s, v, r, g, b);
            // A component above 255 does not fit a pixel, so that pixel stays transparent.
            const bool valid = r < 256 && g < 256 && b < 256;
            image.setPixel(x, y, valid ? qRgb(r, g, b) : 0u);
        }
    }
    return image;
}

QPixmap Rainbow2DPreset::preview(const Rainbow2DParameters& parameters, int width, int height)
{
    return QPixmap::fromImage(previewImage(parameters, width, height));
}

QString Rainbow2DPreset::describe(const Rainbow2DParameters& parameters)
{
    const QString timing = parameters.timingFlag
        ? QCoreApplication::translate("QObject", "Period %1s").arg(parameters.timing / 1000)
        : QCoreApplication::translate("QObject", "Count %1").arg(parameters.timing);
    // The last arg() call fills both remaining places in one pass, so a percent sign and digit
    // inside the timing text cannot be mistaken for a placeholder.
    QString text = QCoreApplication::translate("QObject", "Start Colour (%1,%2,%3), %4, %5")
                       .arg(parameters.colour.red)
                       .arg(parameters.colour.green)
                       .arg(parameters.colour.blue)
                       .arg(timing, TextUtils::contourDescription(parameters.contour));
    if (parameters.direction == 1)
        text += QCoreApplication::translate("QObject", ", Backwards");
    return text;
}
