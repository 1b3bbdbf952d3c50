/*
 * Converts colours between red-green-blue and hue-saturation-value at several scales, with two
 * templates holding the hue logic common to them. Going forward, the largest channel becomes the
 * value, the channels are divided by it, and their complements (one minus the quotient) give the
 * saturation as their maximum and the hue through chooseSector. Going back, pureHue builds the
 * fully saturated colour of the hue, which is then mixed towards white by the saturation and
 * darkened by the value. Black and grey leave early with hue 0, because the later steps divide by
 * the value and by the largest complement.
 */
#include "pellin_core/colour_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using u64 = std::uint64_t;

// The sector (0-5) and the fraction within it from the complements of the
// three channels: one table for every scale.
template <class T, class Q>
void chooseSector(T cR, T cG, T cB, T unit, Q q, T& fraction, int& sector)
{
    // The largest channel has complement 0 and the smallest has the largest complement, so q gives
    // one whole unit for the smallest. Ties matter: pure red (0, unit, unit) lands in sector 5
    // with a full fraction, so its hue comes out as the whole unit, not 0.
    if (cR < cG) {
        if (cR >= cB) {
            fraction = unit - q(cR);
            sector = 4;
        } else if (cG >= cB) {
            fraction = q(cB);
            sector = 5;
        } else {
            fraction = unit - q(cG);
            sector = 0;
        }
    } else if (cG >= cB) {
        fraction = q(cG);
        sector = 3;
    } else if (cR >= cB) {
        fraction = unit - q(cB);
        sector = 2;
    } else {
        fraction = q(cR);
        sector = 1;
    }
}

// The pure colour of a hue sector, with `full` for a whole channel.
template <class T>
void pureHue(int sector, T f, T full, T& r, T& g, T& b)
{
    // In even sectors the middle channel rises with f, in odd ones it falls; chooseSector inverts
    // q in the even sectors to match.
    switch (sector) {
    case 0: r = full; g = f; b = 0; break;
    case 1: r = full - f; g = full; b = 0; break;
    case 2: r = 0; g = full; b = f; break;
    case 3: r = 0; g = full - f; b = full; break;
    case 4: r = f; g = 0; b = full; break;
    default: r = full; g = 0; b = full - f; break;
    }
}

int clampInt(int x, int high)
{
    return std::clamp(x, 0, high);
}

// The shared steps of the integer forward conversions: channels already in
// the unit of the result (`unit` for the largest possible), value V given.
void forward(u64 r, u64 g, u64 b, u64 unit, u64 value, u64 roundHalf, u64 hueBias, int& h, u64& sOut)
{
    // Each channel scaled to the largest, then its complement.
    auto complement = [&](u64 x) -> u64 {
        const u64 scaled = (x * unit + (roundHalf ? value / 2 : 0)) / value;
        // The test keeps the unsigned subtraction from wrapping if rounding carries the quotient
        // past the unit.
        return scaled >= unit ? 0 : unit - scaled;
    };
    const u64 cR = complement(r);
    const u64 cG = complement(g);
    const u64 cB = complement(b);
    const u64 s = std::max({cR, cG, cB});
    sOut = s;
    if (s == 0) {
        h = 0;
        return;
    }
    auto q = [&](u64 c) { return (c * unit + (roundHalf ? s / 2 : 0)) / s; };
    u64 fraction = 0;
    int sector = 0;
    chooseSector<u64>(cR, cG, cB, unit, q, fraction, sector);
    h = static_cast<int>((u64(sector) * unit + fraction + hueBias) / 6);
}

} // namespace

void rgbToHsv(int r, int g, int b, int& h, int& s, int& v)
{
    r = clampInt(r, 255);
    g = clampInt(g, 255);
    b = clampInt(b, 255);
    const u64 m = u64(std::max({r, g, b}));
    if (m == 0) {
        h = s = v = 0;
        return;
    }
    // Multiplying by 2^32/255 rounded up and shifting divides by 255, so 255 gives exactly 65536.
    const u64 value = ((m * 65536 + 127) * 16843010ull) >> 32;
    v = static_cast<int>(value);

    // The complements on the 8-bit scale, then the saturation in 16 bits.
    auto complement = [&](u64 x) -> u64 {
        const u64 scaled = (x * 65536 + value / 2) / value;
        return scaled >= 255 ? 0 : 255 - scaled;
    };
    const u64 cR = complement(u64(r));
    const u64 cG = complement(u64(g));
    const u64 cB = complement(u64(b));
    const u64 s8 = std::max({cR, cG, cB});
    // The same division by 255, with 2^39/255 rounded up as the multiplier.
    s = static_cast<int>(((s8 * 65536 + 127) * 2155905153ull) >> 39);
    if (s8 == 0) {
        h = 0;
        return;
    }
    auto q = [&](u64 c) { return (c * 65536 + s8 / 2) / s8; };
    u64 fraction = 0;
    int sector = 0;
    chooseSector<u64>(cR, cG, cB, 65536, q, fraction, sector);
    // Adding 3, half of the divisor, rounds to nearest. For (255, 128, 0) the complements are 0,
    // 127 and 255, q(127) is 32639, the fraction is 32897 and the hue is 32900 / 6 = 5483.
    h = static_cast<int>((u64(sector) * 65536 + fraction + 3) / 6);
}

void hsvToRgb(int h, int s, int v, int& r, int& g, int& b)
{
    // The mask turns a hue of 65536 into 0, which keeps the sector within 0-5.
    const std::int64_t t = std::int64_t(std::uint32_t(h) & 0xFFFFu) * 6;
    const int sector = static_cast<int>(t / 65536);
    // The bias rounds up unless the remainder is 3 or less, which offsets hue rounding: hue 5483
    // leaves 32898 and gives f = 128, the green it came from.
    const std::int64_t f = ((t % 65536) * 255 + 64770) / 65536;
    std::int64_t pr = 0, pg = 0, pb = 0;
    pureHue<std::int64_t>(sector, f, 255, pr, pg, pb);
    auto channel = [&](std::int64_t x) {
        // s and v must lie in 0-65536 for the result to stay within 0-255.
        return static_cast<int>(((255 - ((255 - x) * s + 32768) / 65536) * v + 32768) / 65536);
    };
    r = channel(pr);
    g = channel(pg);
    b = channel(pb);
}

void rgbToHsvFine(int r, int g, int b, int& h, int& s, int& v)
{
    constexpr u64 Unit = 1048576;
    // Adding 127 rounds to nearest, and 255 still maps to exactly Unit.
    auto scale = [](int x) { return (u64(clampInt(x, 255)) * Unit + 127) / 255; };
    const u64 sr = scale(r);
    const u64 sg = scale(g);
    const u64 sb = scale(b);
    const u64 value = std::max({sr, sg, sb});
    if (value == 0) {
        h = s = v = 0;
        return;
    }
    v = static_cast<int>(value);
    u64 saturation = 0;
    forward(sr, sg, sb, Unit, value, 1, 3, h, saturation);
    s = static_cast<int>(saturation);
}

void rgb16ToHsv16(int r, int g, int b, int& h, int& s, int& v)
{
    constexpr u64 Unit = 65536;
    const u64 cr = u64(clampInt(r, 65536));
    const u64 cg = u64(clampInt(g, 65536));
    const u64 cb = u64(clampInt(b, 65536));
    const u64 value = std::max({cr, cg, cb});
    if (value == 0) {
        h = s = v = 0;
        return;
    }
    v = static_cast<int>(value);
    u64 saturation = 0;
    // No rounding in any step: (65536, 32768, 0) gives hue 32768 / 6 = 5461, which hsv16ToRgb16
    // turns back into a green of 32766.
    forward(cr, cg, cb, Unit, value, 0, 0, h, saturation);
    s = static_cast<int>(saturation);
}

void hsv16ToRgb16(int h, int s, int v, int& r, int& g, int& b)
{
    constexpr std::int64_t Unit = 65536;
    const std::int64_t t = std::int64_t(std::uint32_t(h) & 0xFFFFu) * 6;
    const int sector = static_cast<int>(t / Unit);
    const std::int64_t f = t % Unit;
    std::int64_t pr = 0, pg = 0, pb = 0;
    pureHue<std::int64_t>(sector, f, Unit, pr, pg, pb);
    auto channel = [&](std::int64_t x) { return static_cast<int>((Unit - (Unit - x) * s / Unit) * v / Unit); };
    r = channel(pr);
    g = channel(pg);
    b = channel(pb);
}

void rgbToHsvF(float r, float g, float b, float& h, float& s, float& v)
{
    r = std::clamp(r, 0.0f, 1.0f);
    g = std::clamp(g, 0.0f, 1.0f);
    b = std::clamp(b, 0.0f, 1.0f);
    v = std::max({r, g, b});
    // Written as a negation so that a NaN in v also ends here.
    if (!(v > 0.0f)) {
        h = s = v = 0.0f;
        return;
    }
    const float cR = 1.0f - r / v;
    const float cG = 1.0f - g / v;
    const float cB = 1.0f - b / v;
    s = std::max({cR, cG, cB});
    if (!(s > 0.0f)) {
        h = 0.0f;
        return;
    }
    auto q = [&](float c) { return c / s; };
    float fraction = 0.0f;
    int sector = 0;
    chooseSector<float>(cR, cG, cB, 1.0f, q, fraction, sector);
    h = (static_cast<float>(sector) + fraction) / 6.0f;
}

void hsvToRgbF(float h, float s, float v, float& r, float& g, float& b)
{
    // Subtracting the floor wraps negative hues too: -0.25 becomes 0.75.
    h -= std::floor(h);
    const float t = h * 6.0f;
    // A tiny negative hue can round to exactly 1.0 after wrapping, making t 6. Held at sector 5, f
    // is then 1 and the result is still pure red.
    const int sector = std::min(static_cast<int>(t), 5);
    const float f = t - static_cast<float>(sector);
    float pr = 0.0f, pg = 0.0f, pb = 0.0f;
    pureHue<float>(sector, f, 1.0f, pr, pg, pb);
    auto channel = [&](float x) { return (1.0f - (1.0f - x) * s) * v; };
    r = channel(pr);
    g = channel(pg);
    b = channel(pb);
}

void hsToRgbF(float h, float s, float& r, float& g, float& b)
{
    hsvToRgbF(h, s, 1.0f, r, g, b);
}
