/*
 * Computes the timing, phase and level values that presets put into look elements, and paints the
 * matching previews. For a two-colour effect, both colours are split into five layer levels,
 * compared into a level, depth and direction per layer, and then written one after another through
 * a single reused element into the LookBuilder. Previews take the same RGBData but blend it per
 * pixel along a contour. The random functions draw from an engine the caller owns, so results
 * depend on the order of calls.
 */
#include "programming/presets/preset_utils.h"

#include "model/programming/colour_gradient.h"
#include "model/programming/fixture_model.h"
#include "model/core/rgb_data_colour.h"
#include "model/programming/param_range.h"
#include "model/programming/lkel.h"
#include "pellin_core/colour_conversion.h"
#include "pellin_core/gui/checkerboard_brush.h"
#include "programming/contour_evaluator.h"
#include "programming/look_builder.h"

#include <QImage>
#include <QObject>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <cmath>

namespace PresetUtils {

// Yields a period in ticks of 10 ms. Mode 1 reads periodOrCount as milliseconds; other modes read
// it as the number of cycles in the duration, so 5000 ms with a count of 4 gives 500 / 4 = 125
// ticks.
std::int32_t periodTicks(std::uint32_t timingMode, std::uint32_t periodOrCount, std::int32_t durationMs)
{
    std::int64_t ticks;
    if (timingMode == 1) {
        ticks = periodOrCount / 10;
    } else {
        // A count of 0 cannot be stored by the editors; read it as one cycle.
        const std::int64_t count = std::max<std::uint32_t>(periodOrCount, 1);
        ticks = (std::max<std::int32_t>(durationMs, 0) / 10) / count;
    }
    // The result is at least 1, even for a zero or negative duration, so it can serve as a
    // divisor.
    if (ticks < 2)
        return 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(ticks, 0x7FFFFFFF));
}

// Shifts one of count elements along the period according to its index. With period 100, count 4
// and index 1, both step and share are 25; the styles differ in which of them they use and whether
// the cycle count is set. A count of 0 and unlisted styles return the initial spread.
OffsetSpread applyOffsetStyle(std::uint32_t offsetStyle, std::uint32_t period, std::uint32_t index, std::uint32_t count,
                              std::uint32_t scale)
{
    OffsetSpread spread{0, period, 0};
    if (count == 0)
        return spread;
    // The product is formed in 64 bits because index times period can exceed 32 bits.
    std::uint32_t step = static_cast<std::uint32_t>(std::uint64_t(index) * period / count);
    std::uint32_t share = period / count;
    // A scale other than Full changes how many positions share the period. In the example above, a
    // scale of 0x8000 makes 4 positions count as 2, so step and share both become 50.
    if (scale != Full) {
        // The stretched position count is a real number; a zero scale spreads nothing.
        const double positions = double(std::uint32_t(count * scale)) / 65536.0;
        if (!(positions > 0))
            return spread;
        // Limited before the cast, since a tiny position count can push the quotient beyond 32
        // bits.
        step = static_cast<std::uint32_t>(std::min(double(std::uint32_t(index * period)) / positions, 4294967295.0));
        share = static_cast<std::uint32_t>(std::min(double(period) / positions, 4294967295.0));
    }
    switch (offsetStyle) {
    case 1: // Spread
        spread.offset = step;
        break;
    case 2: // Chaser
        spread.offset = step;
        spread.size = share;
        break;
    case 3: // Once
        spread.cycleCount = 1;
        break;
    case 4: // Chaser-Once
        spread.offset = step;
        spread.size = share;
        spread.cycleCount = 1;
        break;
    default:
        break;
    }
    return spread;
}

// The phase counts back from the end of the period: 90 degrees of 100 ticks gives 100 - 25 = 75.
// Zero degrees gives the full period, which wrappedPhase reduces to 0.
std::int32_t phaseTicks(std::int32_t period, std::uint32_t degrees)
{
    // Signed 32-bit arithmetic that wraps rather than overflows.
    const std::int64_t share = -(std::int64_t(degrees) * period) / 360;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::int64_t(period) + share));
}

// Finds the position inside the period at a given tick: period 100, 130.7 ticks and phase 75 give
// 205 % 100 = 5.
std::uint32_t wrappedPhase(std::uint32_t period, double ticks, std::int32_t phaseTicks)
{
    if (period == 0)
        return 0;
    const double whole = std::trunc(ticks);
    // The self-comparison fails only for NaN, which counts as 0. The clamp keeps the cast within
    // the 64-bit range, where it is defined.
    const auto step = static_cast<std::int64_t>(whole == whole ? std::clamp(whole, -4.0e18, 4.0e18) : 0.0);
    return (static_cast<std::uint32_t>(step) + static_cast<std::uint32_t>(phaseTicks)) % period;
}

// Gives a pulse its share of the period, width / (unit * speed + width). With period 100, width 1,
// unit 1 and speed 3 that is 25 ticks, or 50 when square.
std::int32_t burstPulseSize(std::int32_t period, std::uint32_t width, double unit, double speed, bool square)
{
    std::uint32_t spanned = static_cast<std::uint32_t>(period) * width;
    if (square)
        spanned <<= 1;
    const double size = std::trunc(double(spanned) / (unit * speed + width));
    // NaN from a zero divided by zero fails this comparison too and gives 1, so a pulse is never
    // empty.
    return size >= 1 ? static_cast<std::int32_t>(std::min(size, 2147483647.0)) : 1;
}

// Bit n of accepted permits shape n. When it returns false, waveform and reverse keep the caller's
// values. Shapes 5 and 6 share code 15 and differ only in reverse.
bool shapeWaveform(std::uint32_t shape, std::uint32_t accepted, std::uint8_t& waveform, bool& reverse)
{
    static constexpr std::uint8_t codes[7] = {0, 14, 14, 1, 13, 15, 15};
    // The range test must come first: it keeps the shift below 32 bits and the table index in
    // bounds. Shape 0 is refused even when its bit is set.
    if (shape > 6 || (accepted & (1u << shape)) == 0 || shape == 0)
        return false;
    waveform = codes[shape];
    reverse = shape == 6;
    return true;
}

ColourLayers colourToLayers(const RGBData& colour)
{
    ColourLayers layers;
    int h = 0;
    int s = 0;
    int v = 0;
    rgbToHsv(colour.red, colour.green, colour.blue, h, s, v);
    int r = 0;
    int g = 0;
    int b = 0;
    // The colour's own value v is not passed on, so brightness reaches only the intensity layer:
    // (128, 0, 0) gives the colour layers of full red and an intensity taken from 128.
    hsvToRgb(h, s, 0x10000, r, g, b);
    const int bright[3] = {r, g, b};
    // The colour layers are subtractive: a channel of 255 gives 0 and a channel of 0 gives
    // 0xFF0000 / 255 = 0x10000.
    for (int i = 0; i < 3; ++i)
        layers.colour[i] = (0xFF0000u - (std::uint32_t(std::clamp(bright[i], 0, 255)) << 16)) / 255u;
    layers.intensity = byteLevel(std::max({colour.red, colour.green, colour.blue}));
    return layers;
}

namespace {

// Index 0 is intensity, 1 to 3 the colour layers and 4 the temperature. TwoColourLevels::layers
// uses the same order, and addLayers relies on it.
struct FiveLevels
{
    std::uint32_t values[5] = {0, 0, 0, 0, 0};
};

FiveLevels levelsOf(const RGBData& colour)
{
    const ColourLayers split = colourToLayers(colour);
    FiveLevels levels;
    levels.values[0] = split.intensity;
    for (int i = 0; i < 3; ++i)
        levels.values[i + 1] = split.colour[i];
    levels.values[4] = byteLevel(colour.temperature);
    return levels;
}

} // namespace

// An alpha of 0 means that side has no colour. With neither side present, the result stays as
// constructed.
TwoColourLevels makeTwoColourLevels(const RGBData& top, const RGBData& base)
{
    TwoColourLevels result;
    const bool hasTop = top.alpha != 0;
    const bool hasBase = base.alpha != 0;
    if (hasTop && hasBase) {
        FiveLevels t = levelsOf(top);
        FiveLevels b = levelsOf(base);
        // A black colour takes the other's hue, so only the intensity moves.
        if (t.values[0] == 0) {
            for (int i = 1; i < 5; ++i)
                t.values[i] = b.values[i];
        } else if (b.values[0] == 0) {
            for (int i = 1; i < 5; ++i)
                b.values[i] = t.values[i];
        }
        // The base is the resting level and the depth is the unsigned distance to the top, with
        // below holding the sign. Base 0x4000 and top 0xC000 give level 0x4000, depth 0x8000,
        // below false; swapped, they give level 0xC000, the same depth, below true.
        for (int i = 0; i < 5; ++i) {
            TwoColourChannel& channel = result.layers[i];
            channel.level = b.values[i];
            channel.depth = t.values[i] > b.values[i] ? t.values[i] - b.values[i] : b.values[i] - t.values[i];
            channel.below = t.values[i] < b.values[i];
        }
    } else if (hasTop || hasBase) {
        const FiveLevels only = levelsOf(hasTop ? top : base);
        // With one colour there is no distance to store, so NoDepth marks the case and below tells
        // which side exists: true for the base alone.
        for (int i = 0; i < 5; ++i)
            result.layers[i] = TwoColourChannel{only.values[i], NoDepth, !hasTop};
    }
    return result;
}

bool mixesColour(const FixtureModelElement& element)
{
    return (element.flags & (FixtureModelElement::CmyMixing | FixtureModelElement::DimmableColour)) != 0;
}

bool takesFifthLayer(const FixtureModelElement& element)
{
    return (element.flags & FixtureModelElement::WarmCoolMixing) != 0 || element.findParameter(FifthFunction);
}

// Only parameter 1 is examined, and addLayers applies the answer to all three colour layers. An
// element without a default range counts as not inverted.
bool colourRangeInverted(const FixtureModelElement& element)
{
    const ParamRange* range = element.getDefaultRange(1);
    return range && range->isInverted();
}

Lkel newElement(std::uint32_t elementId, std::uint32_t target, std::uint8_t crossfadePath, std::int32_t fade,
                std::int32_t release)
{
    Lkel element;
    element.setElementId(static_cast<std::uint16_t>(elementId));
    element.setLayer(static_cast<std::uint16_t>(target));
    element.setCrossfadePath(crossfadePath);
    element.setFadeTime(fade);
    element.setDelayTime(release);
    return element;
}

// The same element is rewritten for every layer, so what the caller set beforehand, such as fade
// or target, carries into each one. Afterwards it still holds the last layer's values.
void addLayers(Lkel& element, const TwoColourLevels& levels, const FixtureModelElement& model, LookBuilder& builder,
               std::int32_t durationMs)
{
    emitLayer(element, IntensityLayer, levels.layers[0], model, false);
    builder.addLkel(element, durationMs);
    if (mixesColour(model)) {
        const bool inverted = colourRangeInverted(model);
        for (int layer = 1; layer <= 3; ++layer) {
            emitLayer(element, layer, levels.layers[layer], model, inverted);
            builder.addLkel(element, durationMs);
        }
    }
    if (takesFifthLayer(model)) {
        emitLayer(element, FifthLayer, levels.layers[4], model, false);
        builder.addLkel(element, durationMs);
    }
}

// Only the parameter id changes between layers, so the caller must have set the value or reference
// they share. No intensity layer is added here.
void addReferenceColourLayers(Lkel& element, const FixtureModelElement& model, LookBuilder& builder,
                              std::int32_t durationMs)
{
    if (mixesColour(model)) {
        for (int layer = 1; layer <= 3; ++layer) {
            element.setParameterId(static_cast<std::uint8_t>(layer));
            builder.addLkel(element, durationMs);
        }
    }
    if (takesFifthLayer(model)) {
        element.setParameterId(FifthLayer);
        builder.addLkel(element, durationMs);
    }
}

void addFifthLayer(Lkel& element, const FixtureModelElement& model, std::uint32_t fraction, LookBuilder& builder,
                   std::int32_t durationMs)
{
    // Leaving before any setter runs keeps the caller's element untouched for fixtures without
    // this layer.
    if (!takesFifthLayer(model))
        return;
    element.setParameterId(FifthLayer);
    element.setValue(model.getParameterDmxValue(FifthFunction, fraction));
    builder.addLkel(element, durationMs);
}

void emitLayer(Lkel& element, int layer, const TwoColourChannel& channel, const FixtureModelElement& model,
               bool rangeInverted)
{
    element.setParameterId(static_cast<std::uint8_t>(layer));
    element.setValue(model.getParameterDmxValue(layer, channel.level));
    // NoDepth is a marker, not a level, so it must not go through getParameterLevel. The mirror
    // flag then carries which colour is present, and range inversion does not apply to that.
    if (channel.depth == NoDepth) {
        element.setFxAmplitude(1);
        element.setFlag(Lkel::FxMirror, channel.below);
    } else {
        element.setFxAmplitude(model.getParameterLevel(layer, channel.depth));
        // On an inverted range a higher level means a lower output, which turns the direction
        // round. The inequality acts as an exclusive or: below and inverted together cancel out.
        element.setFlag(Lkel::FxMirror, channel.below != rangeInverted);
    }
}

// Both bounds are included, and high must not be less than low. Candidates that would favour some
// results are redrawn, so the number of engine steps per call varies.
std::uint32_t uniformInt(MinStd& engine, std::uint32_t low, std::uint32_t high)
{
    constexpr std::uint32_t Range = 2147483646u; // values 1 to 2147483646
    const std::uint32_t w = high - low;
    if (w == 0)
        return low;
    // The span equals the engine's own, so each output maps to exactly one result.
    if (w == Range - 1)
        return low + engine.next() - 1;
    if (w < Range - 1) {
        // Outputs are cut into w + 1 equal buckets and the remainder is rejected. For w = 9 the
        // scale is 214748364, and the last six outputs give q = 10 and are drawn again.
        const std::uint32_t scale = Range / (w + 1);
        for (;;) {
            const std::uint32_t q = (engine.next() - 1) / scale;
            if (q <= w)
                return low + q;
        }
    }
    // The span is wider than one output, so two draws form a number in base Range, with h as the
    // high digit and r - 1 as the low one. For the full 32-bit span upper is 2, so the recursive
    // call takes the bucket path and ends there.
    const std::uint32_t upper = w / Range;
    for (;;) {
        // The low digit is drawn before the high one; swapping the two changes the sequence a seed
        // produces.
        const std::uint32_t r = engine.next();
        const std::uint32_t h = uniformInt(engine, 0, upper);
        const std::uint64_t v = std::uint64_t(h) * Range + (r - 1);
        if (v <= 0xFFFFFFFFull && v <= w)
            return low + static_cast<std::uint32_t>(v);
    }
}

// Yields a value from a up to but excluding b. An empty, reversed or NaN interval returns a
// without advancing the engine.
double uniformReal(MinStd& engine, double a, double b)
{
    if (!(b > a))
        return a;
    // When b - a would overflow, the draw is made at half size and doubled.
    if ((b - a) / 2 > std::numeric_limits<double>::max() / 2)
        return 2.0 * uniformReal(engine, a / 2, b / 2);
    for (;;) {
        const double value = (engine.next() - 1) / 2147483646.0 * (b - a) + a;
        // Rounding can lift the largest draws to b itself, so those are repeated.
        if (value < b)
            return value;
    }
}

QString describeStops(const ColourGradient& gradient)
{
    QString text;
    // Positions run to 65535, which shows as 100%. Each entry ends in a comma and space, the last
    // one included, and a gradient without stops gives an empty text.
    for (const auto& [position, stop] : gradient.stops())
        text += QObject::tr("(%1,%2,%3) at %4%, ")
                    .arg(stop.colour.red)
                    .arg(stop.colour.green)
                    .arg(stop.colour.blue)
                    .arg(position * 100 / 65535);
    return text;
}

// Mixes channel by channel only when both colours have every mask bit set. Otherwise the complete
// colour fades by alpha alone, and if neither is complete, b is returned for any t between the
// ends.
RGBData blendColours(const RGBData& a, const RGBData& b, double t)
{
    if (a == b || t <= 0)
        return a;
    if (t >= 1)
        return b;
    const bool aFull = (a.mask & RGBData::MaskAll) == RGBData::MaskAll;
    const bool bFull = (b.mask & RGBData::MaskAll) == RGBData::MaskAll;
    if (!aFull) {
        if (!bFull)
            return b;
        RGBData out = b;
        // The alpha is replaced, not scaled: t = 0.25 gives 63 whatever b's own alpha was.
        out.alpha = static_cast<std::uint8_t>(std::min(255.0, std::trunc(t * 255)));
        return out;
    }
    if (!bFull) {
        RGBData out = a;
        out.alpha = static_cast<std::uint8_t>(std::min(255.0, std::trunc((1 - t) * 255)));
        return out;
    }
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        // Working in doubles lets the difference go negative: from 200 to 100 at 0.25 gives 175.
        return static_cast<std::uint8_t>(std::clamp(std::trunc(x + (double(y) - x) * t), 0.0, 255.0));
    };
    RGBData out;
    out.red = mix(a.red, b.red);
    out.green = mix(a.green, b.green);
    out.blue = mix(a.blue, b.blue);
    out.alpha = mix(a.alpha, b.alpha);
    out.temperature = mix(a.temperature, b.temperature);
    out.mask = RGBData::MaskAll;
    return out;
}

QColor drawnColour(const RGBData& colour) { return rgbDataColour(colour); }

QColor fillColour(const RGBData& colour)
{
    const QColor c = drawnColour(colour);
    return c.isValid() ? c : QColor(Qt::transparent);
}

void paintTwoColourPreview(const RGBData& base, const RGBData& top, const ContourParameters& contour,
                           std::uint32_t shape, QPainter& painter, int width, int height, bool fitCorners)
{
    if (width <= 0 || height <= 0)
        return;
    RGBData from = base;
    RGBData to = top;
    // The checkerboard goes down first so it shows through the translucent pixels drawn over it.
    // If both sides are transparent, both end at alpha 0 and the board alone remains.
    if (base.alpha == 0 || top.alpha == 0) {
        painter.fillRect(0, 0, width, height, CheckerboardBrush(4));
        // The transparent side becomes the other colour at alpha 0, so the blend fades out.
        if (from.alpha == 0) {
            from = top;
            from.alpha = 0;
            from.mask |= RGBData::MaskAlpha;
        } else {
            to = base;
            to.alpha = 0;
            to.mask |= RGBData::MaskAlpha;
        }
    }
    ContourEvaluator evaluator;
    // The evaluator must be prepared for this exact size before any position is read.
    evaluator.prepare(contour, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), fitCorners);
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double p = evaluator.position(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            switch (shape) {
            case 1: // Sine
            case 4: // Triangle
                // Folds the ramp at its middle: 0.25 and 0.75 both become 0.5, and 0.5 becomes 1,
                // so the top colour sits in the centre.
                p = p <= 0.5 ? 2 * p : 1 - 2 * (p - 0.5);
                break;
            case 3: // Square
                p = p <= 0.5 ? 0.0 : 1.0;
                break;
            case 5: // Ramp Up
                p = 1 - p;
                break;
            default: // Cosine, Ramp Down and the rest
                break;
            }
            const QColor c = drawnColour(blendColours(from, to, p));
            image.setPixel(x, y, c.isValid() ? c.rgba() : 0u);
        }
    }
    painter.drawImage(0, 0, image);
}

QPixmap twoColourPixmap(const RGBData& base, const RGBData& top, const ContourParameters* contour,
                        std::uint32_t shape, int width, int height, bool fitCorners)
{
    if (width <= 0 || height <= 0)
        return QPixmap();
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is cleared before anything translucent is painted
    // onto it.
    image.fill(Qt::transparent);
    ContourParameters line;
    line.type = ContourParameters::Linear;
    line.angle = 90;
    line.repeatCount = 0x10000;
    line.repeatStyle = ContourParameters::RepeatSawtooth;
    {
        // The inner block destroys the painter, which finishes its work on the image before the
        // pixmap is made from it.
        QPainter painter(&image);
        paintTwoColourPreview(base, top, contour ? *contour : line, shape, painter, width, height, fitCorners);
    }
    return QPixmap::fromImage(image);
}

void paintStepBars(const std::vector<RGBData>& steps, std::uint32_t direction, QPainter& painter, int width, int height)
{
    // No more steps are used than the width has pixels; a negative width counts as 0 and paints
    // nothing.
    const int n = static_cast<int>(std::min<std::size_t>(steps.size(), static_cast<std::size_t>(std::max(width, 0))));
    if (n == 0)
        return;
    // Direction 2 runs forwards and back without repeating either end: 4 steps make 6 bars, 0 1 2
    // 3 2 1. A single step is excluded because the formula would give 0 bars and a division by
    // zero.
    const int bars = (direction == 2 && n > 1) ? 2 * n - 2 : n;
    const double barWidth = double(width) / bars;
    for (int i = 0; i < bars; ++i) {
        int step = i;
        if (direction == 1)
            step = n - 1 - i;
        else if (direction == 2 && i >= n)
            step = 2 * n - 2 - i;
        const QColor c = drawnColour(steps[static_cast<std::size_t>(step)]);
        painter.fillRect(QRectF(i * barWidth, 0, barWidth, height), c.isValid() ? c : QColor(Qt::transparent));
    }
}

QLinearGradient hueWheelGradient(const RGBData& colour, bool backwards)
{
    QLinearGradient gradient(0, 0, 1, 0);
    // Coordinates from 0 to 1 are relative to the painted shape, so the gradient fits any size.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    float h = 0;
    float s = 0;
    float v = 0;
    rgbToHsvF(colour.red / 255.0f, colour.green / 255.0f, colour.blue / 255.0f, h, s, v);
    // Seven stops a sixth of a turn apart cover the whole wheel, so the last returns to the
    // starting hue.
    for (int i = 0; i <= 6; ++i) {
        float hue = h + (backwards ? -1.0f : 1.0f) * float(i) / 6.0f;
        // Subtracting the floor wraps the hue into one turn in both directions: 1.25 becomes 0.25
        // and -0.25 becomes 0.75.
        hue -= std::floor(hue);
        float r = 0;
        float g = 0;
        float b = 0;
        hsvToRgbF(hue, s, v, r, g, b);
        // The first stop uses the original bytes, avoiding rounding from the trip through HSV.
        gradient.setColorAt(i / 6.0,
                            i == 0 ? QColor(colour.red, colour.green, colour.blue) : QColor::fromRgbF(r, g, b));
    }
    return gradient;
}

} // namespace PresetUtils
