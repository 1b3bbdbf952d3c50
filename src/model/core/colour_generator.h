#pragma once

// Random colours that go together, for the effect presets' "Randomise" and
// for random gradients: a pair for two-colour effects and a list varied
// around one base colour. Both are pure functions of a seed, so one seed
// always gives the same colours; every colour is complete (intensity 255,
// temperature 128, mask 31).

#include "model/core/rgb_data.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace PresetTemplates {

// The parameters of the colour list. Hue, saturation and value are 16-bit
// fractions (65536 = a full turn, full saturation, full value).
struct ColourGenerator
{
    std::int32_t seed = 0;
    // Without red, green and blue all set in its mask, a random base is drawn.
    RGBData base;
    // 1: hues stray up to half the colour circle either way from the base.
    double hueSpread = 0;
    // How far saturation and value stray, and how strongly they are pulled
    // toward the middle.
    double saturationSpread = 0;
    double valueSpread = 0;
    std::int32_t count = 0;

    // Random base, hues over the whole circle, saturation and value kept.
    static ColourGenerator spreadHues(int count, int seed);
    // Random base, hues up to a quarter turn away, saturation pulled a
    // quarter of the way to the middle and varied by up to an eighth.
    static ColourGenerator pastelSpread(int count, int seed);
    // `count` colours; empty for a count of 0 or below.
    static std::vector<RGBData> generate(const ColourGenerator& parameters);
};

// Two colours for a two-colour effect, one of three kinds: a hue on white, a
// hue on black, or two hues 0.3 to 0.7 of the colour circle apart.
std::pair<RGBData, RGBData> randomColourPair(std::uint32_t seed);

// A complete colour: intensity 255, temperature 128, all components set.
// Values above 255 (and negative ones) become 255.
RGBData fullColour(int red, int green, int blue);

} // namespace PresetTemplates
