/*
 * Turns the settings into gradient stops. The one-argument overload generates the colours and
 * passes them to the other, which places each at a jittered position using a generator local to
 * the call, so equal input repeats the same stops.
 */
#include "model/core/gradient_generation_settings.h"

#include "model/core/colour_generator.h"
#include "model/core/gradient.h"
#include "pellin_core/diagnostics.h"

#include <algorithm>

Gradient::Stops generateGradientStops(const GradientGenerationSettings& settings, const std::vector<RGBData>& colours)
{
    Gradient::Stops stops;
    const std::uint32_t n = settings.colourCount;
    if (n == 0)
        return stops;
    PELLIN_ASSERT(colours.size() >= n);

    // The minimal standard generator (multiplier 48271), seeded from the
    // seed; a seed that reduces to 0 starts from 1.
    std::uint64_t x = settings.seed % 2147483647u;
    if (x == 0)
        x = 1;
    const auto draw = [&x] {
        x = x * 48271u % 2147483647u;
        // x stays within 1 to 2147483646, so a draw runs from 0 to 1, both included.
        return double(x - 1) / 2147483646.0;
    };

    // A single colour would otherwise divide by zero.
    const double step = n == 1 ? 1.0 : 1.0 / double(n - 1);
    const double spread = settings.positionSpread;
    for (std::uint32_t i = 0; i < n; ++i) {
        // The even grid shrinks towards 0.5 to make room for the jitter: with five colours and
        // spread 0.5 the first base is 0.25, and its position falls between 0 and 0.5.
        const double base = (1.0 - spread) * (double(i) * step - 0.5) + 0.5;
        const double u = draw();
        const double position = std::clamp(base + spread * (u - 0.5), 0.0, 1.0);
        stops.emplace(position, colours[i]);
    }
    return stops;
}

Gradient::Stops generateGradientStops(const GradientGenerationSettings& settings)
{
    const auto count = static_cast<int>(std::min<std::uint32_t>(settings.colourCount, 65536));
    const std::vector<RGBData> colours = PresetTemplates::ColourGenerator::generate(
        PresetTemplates::ColourGenerator::spreadHues(count, static_cast<int>(settings.seed)));
    GradientGenerationSettings bounded = settings;
    // The count follows the colours actually made, which the assertion in the other overload
    // relies on.
    bounded.colourCount = static_cast<std::uint32_t>(colours.size());
    return generateGradientStops(bounded, colours);
}
