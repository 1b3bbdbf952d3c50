#pragma once

// The colour-generation settings a random gradient is made from: the effect
// presets' colour generator makes `colourCount` colours from the same seed;
// `positionSpread` (0..1) is how far the stops stray from even spacing.

#include "model/core/gradient.h"
#include "model/core/rgb_data.h"

#include <cstdint>
#include <vector>

struct GradientGenerationSettings
{
    std::uint32_t seed = 0;
    std::uint32_t colourCount = 0;
    double positionSpread = 0;
};

// Spreads the colours the colour generator made from `settings` (one per
// colour of the settings, in order) over 0..1 with random jitter of their own:
// the same settings always give the same stops. With spread 0 the positions
// are exactly evenly spaced; with spread 1 each position is a random draw.
Gradient::Stops generateGradientStops(const GradientGenerationSettings& settings, const std::vector<RGBData>& colours);
// The random gradient of the settings: its colours are the colour list
// generator's hues spread over the circle from the same seed and count.
Gradient::Stops generateGradientStops(const GradientGenerationSettings& settings);
