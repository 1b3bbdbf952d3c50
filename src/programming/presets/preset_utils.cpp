#include "programming/presets/preset_utils.h"

#include "model/programming/fixture_model.h"
#include "model/programming/fixture_parameter.h"
#include "model/programming/lkel.h"
#include "pellin_core/colour_conversion.h"

#include <algorithm>

namespace PresetUtils {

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
    if (ticks < 2)
        return 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(ticks, 0x7FFFFFFF));
}

OffsetSpread applyOffsetStyle(std::uint32_t offsetStyle, std::uint32_t period, std::uint32_t index, std::uint32_t count)
{
    OffsetSpread spread{0, period, 0};
    if (count == 0)
        return spread;
    const std::uint32_t step = static_cast<std::uint32_t>(std::uint64_t(index) * period / count);
    switch (offsetStyle) {
    case 1: // Spread
        spread.offset = step;
        break;
    case 2: // Chaser
        spread.offset = step;
        spread.size = period / count;
        break;
    case 3: // Once
        spread.cycleCount = 1;
        break;
    case 4: // Chaser-Once
        spread.offset = step;
        spread.size = period / count;
        spread.cycleCount = 1;
        break;
    default:
        break;
    }
    return spread;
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
    hsvToRgb(h, s, 0x10000, r, g, b);
    const int bright[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        layers.colour[i] = (0xFF0000u - (std::uint32_t(std::clamp(bright[i], 0, 255)) << 16)) / 255u;
    layers.intensity = byteLevel(std::max({colour.red, colour.green, colour.blue}));
    return layers;
}

namespace {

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
        for (int i = 0; i < 5; ++i) {
            TwoColourChannel& channel = result.layers[i];
            channel.level = b.values[i];
            channel.depth = t.values[i] > b.values[i] ? t.values[i] - b.values[i] : b.values[i] - t.values[i];
            channel.below = t.values[i] < b.values[i];
        }
    } else if (hasTop || hasBase) {
        const FiveLevels only = levelsOf(hasTop ? top : base);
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

bool colourRangeInverted(const FixtureModelElement& element)
{
    const ParamRange* range = element.getDefaultRange(1);
    return range && range->isInverted();
}

void emitLayer(Lkel& element, int layer, const TwoColourChannel& channel, const FixtureModelElement& model,
               bool rangeInverted)
{
    element.setParameterId(static_cast<std::uint8_t>(layer));
    element.setValue(model.getParameterDmxValue(layer, channel.level));
    if (channel.depth == NoDepth) {
        element.setFxAmplitude(1);
        element.setFlag(Lkel::FxMirror, channel.below);
    } else {
        element.setFxAmplitude(model.getParameterLevel(layer, channel.depth));
        element.setFlag(Lkel::FxMirror, channel.below != rangeInverted);
    }
}

std::uint32_t uniformInt(MinStd& engine, std::uint32_t low, std::uint32_t high)
{
    constexpr std::uint32_t Range = 2147483646u; // values 1 to 2147483646
    const std::uint32_t w = high - low;
    if (w == 0)
        return low;
    if (w == Range - 1)
        return low + engine.next() - 1;
    if (w < Range - 1) {
        const std::uint32_t scale = Range / (w + 1);
        for (;;) {
            const std::uint32_t q = (engine.next() - 1) / scale;
            if (q <= w)
                return low + q;
        }
    }
    const std::uint32_t upper = w / Range;
    for (;;) {
        const std::uint32_t r = engine.next();
        const std::uint32_t h = uniformInt(engine, 0, upper);
        const std::uint64_t v = std::uint64_t(h) * Range + (r - 1);
        if (v <= 0xFFFFFFFFull && v <= w)
            return low + static_cast<std::uint32_t>(v);
    }
}

} // namespace PresetUtils
