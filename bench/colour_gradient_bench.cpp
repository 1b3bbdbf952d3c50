// Colour lookups along a gradient, as the output cycle makes them for every
// pixel of a colour effect: plain and normalised, in gradients of a few and of
// many stops.

#include "model/programming/colour_gradient.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

ColourGradient gradientOf(int stops)
{
    ColourGradient gradient;
    for (int i = 0; i < stops; ++i) {
        const auto position = static_cast<std::uint16_t>(i * 65535 / (stops - 1));
        const auto c = static_cast<std::uint8_t>(i * 37);
        gradient.insertStop(position, RGBData{c, static_cast<std::uint8_t>(255 - c), static_cast<std::uint8_t>(c / 2),
                                              255, 128, RGBData::MaskAll});
    }
    return gradient;
}

void BM_GetColourAt(benchmark::State& state)
{
    const ColourGradient gradient = gradientOf(static_cast<int>(state.range(0)));
    const bool normalise = state.range(1) != 0;
    std::uint32_t position = 0;
    std::uint32_t level = 0;
    for (auto _ : state) {
        position = (position + 7919) & 0xFFFF;
        RGBData colour = gradient.getColourAt(static_cast<std::uint16_t>(position), normalise, &level);
        benchmark::DoNotOptimize(colour);
        benchmark::DoNotOptimize(level);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_GetColourAt)->ArgsProduct({{2, 8, 64}, {0, 1}});

BENCHMARK_MAIN();
