#pragma once

// Random colour sets for presets that make an element with random colours:
// drawn with the minimal-standard generator from a seed, so the same seed
// always gives the same set. Every colour is complete (mask 0x1F, alpha 255,
// fifth component 0x80).

#include "model/core/rgb_data.h"

#include <cstdint>
#include <vector>

namespace ColourSetGenerator {

// `count` saturated colours evenly around the hue circle from `startHue`
// (0 to 1), each hue nudged by at most a quarter of the spacing.
std::vector<RGBData> hueColours(std::uint32_t count, std::uint32_t seed, double startHue);
// `count` colours of random hue and a saturation from half to full.
std::vector<RGBData> plainColours(std::uint32_t count, std::uint32_t seed);

} // namespace ColourSetGenerator
