/*
 * Derives some of an element's channels from others, in 16.16 fixed point where 0x10000 is one.
 * fraction() brings a parameter's output into that scale and toDmx() clamps a result and maps it
 * back to a channel value. Inputs may come from a parameter's source, but results are written to
 * the element's own parameter. A mix returns without writing when a channel it depends on is
 * missing. whiteMix also rewrites cyan, magenta and yellow, so its order relative to the other
 * colour mixes matters.
 */
#include "playback/colour_mix.h"

#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "pellin_core/colour_conversion.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"

#include <algorithm>

namespace ColourMix {

namespace {

// 64 bits wide because one times one is already 2^32, too large for 32-bit arithmetic.
constexpr std::int64_t MixFull = 0x10000;

enum Function : std::uint32_t {
    Intensity = 0,
    ColourTemperature = 4,
    Amber = 5,
    White = 6,
    WarmWhite = 23,
    CoolWhite = 24,
    Hue = 25,
    Saturation = 26,
    Brightness = 27,
};

// The first range of the parameter; a definition without ranges spans its width.
ParamRange firstRange(const PlayParam& param)
{
    const Parameter* definition = param.getDefinition();
    if (definition && !definition->ranges.empty())
        return definition->ranges.front();
    return ParamRange(0, param.getFull(), QString());
}

// Multiplies by a 16.16 factor and rounds to nearest: 3 times 0x8000 (a half) gives 2, not 1.
std::int64_t round16(std::int64_t a, std::int64_t b)
{
    return (a * b + 0x8000) >> 16;
}

bool isVirtualIntensity(const PlayParam* intensity)
{
    return intensity && intensity->getDefinition() && intensity->getDefinition()->isVirtual;
}

} // namespace

// Only the output comes from the source; the range that scales it is the parameter's own.
std::uint32_t fraction(const PlayParam& param)
{
    const PlayParam* source = param.getSource() ? param.getSource() : &param;
    return firstRange(param).toFraction(source->getOutput());
}

// Clamping precedes the cast, as a negative value would otherwise wrap to a huge unsigned one.
std::uint16_t toDmx(const PlayParam& param, std::int64_t value)
{
    return firstRange(param).toDmx(static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, MixFull)));
}

// On false the three results are left unset, so callers must return before reading them.
bool colour(const PlayFixElement& element, std::uint32_t& red, std::uint32_t& green, std::uint32_t& blue)
{
    const PlayParam* cyan = element.getCyan();
    const PlayParam* magenta = element.getMagenta();
    const PlayParam* yellow = element.getYellow();
    if (!cyan || !magenta || !yellow)
        return false;
    red = static_cast<std::uint32_t>(MixFull - fraction(*cyan));
    green = static_cast<std::uint32_t>(MixFull - fraction(*magenta));
    blue = static_cast<std::uint32_t>(MixFull - fraction(*yellow));
    return true;
}

void whiteFollowsIntensity(PlayFixElement& element)
{
    PlayParam* intensity = element.getParam(Intensity);
    PlayParam* white = element.getParam(White);
    if (!intensity || !white || white->isSetByRecordedDmx())
        return;
    // Goes through a fraction because the two channels may have different ranges.
    const std::uint32_t position = firstRange(*intensity).toFraction(intensity->getOutput());
    white->setOutput(toDmx(*white, position));
}

void whiteMix(PlayFixElement& element)
{
    PlayParam* white = element.getParam(White);
    std::uint32_t r, g, b;
    if (!white || white->isSetByRecordedDmx() || !colour(element, r, g, b))
        return;
    // White takes the part common to all three. Red 0xC000, green 0x8000 and blue 0x4000 give
    // white 0x4000; unless the mix is linear, the colour left is 0x8000, 0x4000 and 0.
    const std::int64_t w = std::min({r, g, b});
    if (w == 0) {
        white->setOutput(0);
        return;
    }
    white->setOutput(toDmx(*white, w));
    if (element.getFlags() & PlayFixElement::LinearMix)
        return;
    // The white part leaves the colour: each subtractive component grows by it.
    for (PlayParam* component : {element.getCyan(), element.getMagenta(), element.getYellow()})
        component->setOutput(toDmx(*component, std::int64_t(fraction(*component)) + w));
}

void amberMix(PlayFixElement& element)
{
    PlayParam* amber = element.getParam(Amber);
    const PlayParam* cyan = element.getCyan();
    const PlayParam* magenta = element.getMagenta();
    if (!amber || !cyan || !magenta || amber->isSetByRecordedDmx())
        return;
    const PlayParam* cyanSource = cyan->getSource() ? cyan->getSource() : cyan;
    const PlayParam* magentaSource = magenta->getSource() ? magenta->getSource() : magenta;
    // Compares raw outputs, not fractions: cyan 200 and magenta 120 give amber 120, capped at
    // amber's own width.
    const std::uint16_t level = std::min(cyanSource->getOutput(), magentaSource->getOutput());
    amber->setOutput(std::min<std::uint16_t>(level, amber->getFull()));
}

void hsvMix(PlayFixElement& element)
{
    PlayParam* hue = element.getParam(Hue);
    PlayParam* saturation = element.getParam(Saturation);
    PlayParam* brightness = element.getParam(Brightness);
    std::uint32_t r, g, b;
    if (!hue || !saturation || !brightness || hue->isSetByRecordedDmx() || !colour(element, r, g, b))
        return;
    int h = 0, s = 0, v = 0;
    rgb16ToHsv16(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), h, s, v);
    std::int64_t value = v;
    // A virtual intensity is multiplied into the brightness: value 0x8000 at half intensity gives
    // 0x4000.
    if (isVirtualIntensity(element.getParam(Intensity)))
        value = round16(value, element.getVirtualIntensity());
    // A full turn is the same hue as zero; unwrapped, it would land at the top of the channel's
    // range.
    if (h >= MixFull)
        h = 0;
    hue->setOutput(toDmx(*hue, h));
    saturation->setOutput(toDmx(*saturation, s));
    brightness->setOutput(toDmx(*brightness, value));
}

// Crossfades emitter a, which fades out as t rises, into emitter b, which fades in, with e as an
// optional middle one. The flags and the emitters present decide who plays which part; then the
// weights fa and fb are multiplied by level.
void colourTemperatureMix(PlayFixElement& element)
{
    PlayParam* temperature = element.getParam(ColourTemperature);
    if (!temperature)
        return;
    const std::int64_t t = fraction(*temperature);
    const bool whiteMixing = (element.getFlags() & PlayFixElement::WhiteMix) != 0;
    const bool linear = (element.getFlags() & PlayFixElement::LinearMix) != 0;
    PlayParam* warm = element.getParam(WarmWhite);
    PlayParam* cool = element.getParam(CoolWhite);
    PlayParam* white = element.getParam(White);
    PlayParam* a = nullptr;
    PlayParam* b = nullptr;
    PlayParam* e = nullptr;
    std::int64_t level = MixFull;
    if (!whiteMixing) {
        const PlayParam* intensity = element.getParam(Intensity);
        if (isVirtualIntensity(intensity)) {
            // A 16-bit intensity reaches full at 65535, not 255.
            const PlayParam* source = intensity->getSource() ? intensity->getSource() : intensity;
            level = std::int64_t(source->getOutput()) * MixFull / intensity->getFull();
        }
        a = warm;
        b = cool;
    } else {
        if (!white)
            return;
        const PlayParam* source = white->getSource() ? white->getSource() : white;
        // At least 1, so that the division below can't be by zero.
        const std::int64_t high = std::max<std::int64_t>(firstRange(*white).high, 1);
        // Read before the writes below, where white may itself be one of the emitters set.
        level = std::int64_t(source->getOutput()) * MixFull / high;
        // With only one tinted emitter, white stands at the opposite end of the crossfade.
        if (warm && cool) {
            a = warm;
            b = cool;
            e = white;
        } else if (warm) {
            a = warm;
            b = white;
        } else if (cool) {
            a = white;
            b = cool;
        }
    }
    // White mixing with neither a warm nor a cool emitter also ends here, as a and b are still
    // null.
    if (!a || !b || a->isSetByRecordedDmx())
        return;
    const std::int64_t half = MixFull / 2;
    std::int64_t fa, fb;
    // At t = 0x4000, a quarter of the way, the linear branch gives fa 0xC000 and fb 0x4000, the
    // second 0x8000 and 0, the last 0x10000 and 0x8000. The second leaves the middle of the range
    // to e alone; the last holds both ends at full there.
    if (!e && linear) {
        fa = MixFull - t;
        fb = t;
    } else if (e && !(element.getFlags() & PlayFixElement::ThreeEmitterFull)) {
        fa = t < half ? MixFull - 2 * t : 0;
        fb = t <= half ? 0 : 2 * t - MixFull;
    } else {
        fa = t <= half ? MixFull : 2 * MixFull - 2 * t;
        fb = t < half ? 2 * t : MixFull;
    }
    std::int32_t outA = toDmx(*a, round16(fa, level));
    std::int32_t outB = toDmx(*b, round16(fb, level));
    if (whiteMixing) {
        outA = a->throughCurve(element, outA);
        outB = b->throughCurve(element, outB);
    }
    // The clamp comes after the curves, so their results are bounded before narrowing to 16 bits.
    a->setOutput(static_cast<std::uint16_t>(std::clamp<std::int32_t>(outA, 0, a->getFull())));
    b->setOutput(static_cast<std::uint16_t>(std::clamp<std::int32_t>(outB, 0, b->getFull())));
    if (e) {
        // The middle emitter peaks at t = 0.5; scaled to its own width.
        const std::int64_t share = linear ? MixFull : (t <= half ? 2 * t : 2 * MixFull - 2 * t);
        e->setOutput(static_cast<std::uint16_t>(round16(e->getFull(), std::clamp<std::int64_t>(share, 0, MixFull))));
    }
}

} // namespace ColourMix
