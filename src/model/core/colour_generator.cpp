/*
 * Produces colour lists and colour pairs that follow from a seed. generate() takes a base colour,
 * or draws one, turns it into hue, saturation and value, and scatters each component by its own
 * spread. Components run on a scale where 65536 is a full unit, and results return to RGB through
 * fromHsv(). randomColourPair() uses a separate engine, so its seeds are unrelated to those of the
 * lists.
 */
#include "model/core/colour_generator.h"

#include "pellin_core/colour_conversion.h"

#include <algorithm>
#include <random>

namespace PresetTemplates {

namespace {

// The hue, saturation and value as a colour, each channel at most 255.
RGBData fromHsv(std::int64_t hue, std::int64_t saturation, std::int64_t value)
{
    int r = 0;
    int g = 0;
    int b = 0;
    hsvToRgb(static_cast<int>(hue), static_cast<int>(saturation), static_cast<int>(value), r, g, b);
    return fullColour(r, g, b);
}

// Reals in [0, 1) from the minimal-standard engine: (x - 1) / 2147483646.
class ListEngine
{
public:
    explicit ListEngine(std::int32_t seed)
    {
        // The engine's state must lie in 1 to 2147483646, as a state of 0 would repeat for ever.
        // Seeds 0 and 2147483647 therefore both become 1, and so does -1 after the unsigned cast.
        const auto s = static_cast<std::uint32_t>(seed) % 2147483647u;
        m_engine.seed(s == 0 ? 1u : s);
    }
    double real() { return (static_cast<double>(m_engine()) - 1.0) / 2147483646.0; }

private:
    std::minstd_rand m_engine;
};

// (1 - spread) x (x - 32768) pulls toward the middle, then the draw strays
// up to half the spread either way; never above a full unit.
std::int64_t spreadComponent(double spread, std::int64_t component, double u)
{
    // With a spread of 0.25, a component of 65536 moves to 57344, and a draw of 0.75 adds 4096 to
    // give 61440. A spread of 0 returns the component unchanged.
    const std::int64_t middle = static_cast<std::int64_t>((1.0 - spread) * static_cast<double>(component - 32768)) + 32768;
    const std::int64_t drawn = static_cast<std::int64_t>(spread * (u - 0.5) * 65536.0 + static_cast<double>(middle));
    return std::min<std::int64_t>(drawn, 65536);
}

} // namespace

RGBData fullColour(int red, int green, int blue)
{
    auto limit = [](int v) { return static_cast<std::uint8_t>(static_cast<unsigned>(v) > 255u ? 255u : unsigned(v)); };
    RGBData colour;
    colour.red = limit(red);
    colour.green = limit(green);
    colour.blue = limit(blue);
    colour.alpha = 255;
    colour.temperature = 128;
    colour.mask = RGBData::MaskAll;
    return colour;
}

ColourGenerator ColourGenerator::spreadHues(int count, int seed)
{
    ColourGenerator parameters;
    parameters.seed = seed;
    parameters.count = count;
    // A spread of 1 lets the hue stray half the circle either way, so the whole circle is covered.
    parameters.hueSpread = 1.0;
    return parameters;
}

ColourGenerator ColourGenerator::pastelSpread(int count, int seed)
{
    ColourGenerator parameters;
    parameters.seed = seed;
    parameters.count = count;
    // Hues stay within a quarter of the circle either side of the base hue.
    parameters.hueSpread = 0.5;
    parameters.saturationSpread = 0.25;
    return parameters;
}

std::vector<RGBData> ColourGenerator::generate(const ColourGenerator& parameters)
{
    std::vector<RGBData> colours;
    if (parameters.count <= 0)
        return colours;
    ListEngine engine(parameters.seed);
    constexpr std::uint8_t Rgb = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue;
    RGBData base = parameters.base;
    // A base lacking any of the three channels is replaced by a drawn one with at least half
    // saturation and full value. This uses up two draws, so the same seed gives other offsets than
    // with a complete base.
    if ((base.mask & Rgb) != Rgb) {
        const double hue = engine.real();
        const double saturation = engine.real();
        base = fromHsv(static_cast<std::int64_t>(hue * 65536.0),
                       static_cast<std::int64_t>(saturation * 32768.0 + 32768.0), 65536);
    }
    int h = 0;
    int s = 0;
    int v = 0;
    rgbToHsv(base.red, base.green, base.blue, h, s, v);
    colours.reserve(static_cast<std::size_t>(parameters.count));
    for (std::int32_t i = 0; i < parameters.count; ++i) {
        // Three draws are taken per colour even where a spread is 0, so changing one spread does
        // not shift the others' draws, and a larger count only extends the list.
        const double uh = engine.real();
        const double us = engine.real();
        const double uv = engine.real();
        // Taken as unsigned: a hue below 0 wraps to the top of the range.
        auto hue = static_cast<std::uint32_t>(
            static_cast<std::int64_t>(parameters.hueSpread * (uh - 0.5) * 65536.0 + static_cast<double>(h)));
        // Brings the hue back into 0 to 65536: 65600 becomes 63, and -100, seen as 4294967196,
        // becomes 65438.
        if (hue > 65536u)
            hue %= 65537u;
        const std::int64_t saturation = spreadComponent(parameters.saturationSpread, s, us);
        const std::int64_t value = spreadComponent(parameters.valueSpread, v, uv);
        colours.push_back(fromHsv(hue, saturation, value));
    }
    return colours;
}

std::pair<RGBData, RGBData> randomColourPair(std::uint32_t seed)
{
    std::mt19937 engine(seed);
    // Three equally likely kinds: 2 pairs a hue with white, 1 pairs black with a hue, and 0 gives
    // two hues.
    const int kind = std::uniform_int_distribution<int>(0, 2)(engine);
    auto real = [&engine] { return std::generate_canonical<double, 64>(engine); };
    auto hueColour = [](double u) { return fromHsv(static_cast<std::int64_t>(u * 65536.0), 65536, 65536); };
    if (kind == 2)
        return {hueColour(real()), fullColour(255, 255, 255)};
    if (kind == 1)
        return {fullColour(0, 0, 0), hueColour(real())};
    const double u1 = real();
    const RGBData first = hueColour(u1);
    // The second hue lies 0.3 to 0.7 of the circle further on, so the two never come close: 0.8
    // with a draw of 0.5 gives 1.3, which wraps to 0.3.
    double f = u1 + 0.3 + (0.7 - 0.3) * real();
    while (f < 0)
        f += 1;
    while (f > 1)
        f -= 1;
    return {first, hueColour(f)};
}

} // namespace PresetTemplates
