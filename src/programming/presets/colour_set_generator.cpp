/*
 * Draws hues from a seeded engine and converts them to complete colours through one HSV helper at
 * full brightness.
 */
#include "programming/presets/colour_set_generator.h"

#include "pellin_core/colour_conversion.h"
#include "programming/presets/preset_utils.h"

#include <cmath>

namespace {

RGBData fromHsv(double hue, double saturation)
{
    int r = 0;
    int g = 0;
    int b = 0;
    // Wraps any hue into one turn, so 1.2 becomes 0.2 and a start hue nudged to -0.1 becomes 0.9.
    const double wrapped = hue - std::floor(hue);
    // The mask turns 65536 back into 0, for a tiny negative hue whose wrapped value rounds up to
    // 1.0.
    hsvToRgb(static_cast<int>(wrapped * 65536.0) & 0xFFFF, static_cast<int>(saturation * 65536.0), 0x10000, r, g, b);
    return RGBData{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255,
                   0x80, RGBData::MaskAll};
}

} // namespace

namespace ColourSetGenerator {

std::vector<RGBData> hueColours(std::uint32_t count, std::uint32_t seed, double startHue)
{
    PresetUtils::MinStd engine(seed);
    std::vector<RGBData> colours;
    colours.reserve(count);
    const double spacing = count > 0 ? 1.0 / count : 0.0;
    for (std::uint32_t i = 0; i < count; ++i) {
        // With 4 colours the spacing is 0.25 and the nudge at most 0.0625 either way, so
        // neighbours stay at least 0.125 apart.
        const double nudge = (PresetUtils::uniformReal(engine, 0.0, 1.0) - 0.5) * 0.5 * spacing;
        colours.push_back(fromHsv(startHue + i * spacing + nudge, 1.0));
    }
    return colours;
}

std::vector<RGBData> plainColours(std::uint32_t count, std::uint32_t seed)
{
    PresetUtils::MinStd engine(seed);
    std::vector<RGBData> colours;
    colours.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Hue is drawn before saturation; swapping the two draws would change the set a seed
        // gives.
        const double hue = PresetUtils::uniformReal(engine, 0.0, 1.0);
        const double saturation = PresetUtils::uniformReal(engine, 0.5, 1.0);
        colours.push_back(fromHsv(hue, saturation));
    }
    return colours;
}

} // namespace ColourSetGenerator
