// The shaping tables the play engine samples on every output cycle for every
// fading or moving parameter: crossfade paths, effect tables and dimmer curves.

#include "model/programming/crossfade_path.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fx_table.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// One output cycle's worth of fractions spread over the whole range.
constexpr int SampleCount = 4096;
constexpr std::int32_t Stride = 65536 / SampleCount;

void BM_CrossfadePathInterpolate(benchmark::State& state)
{
    const CrossfadePath path = CrossfadePath::makeBuiltIn(7);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int32_t f = 0; f < 65536; f += Stride)
            sum += path.interpolate(1000, 60000, f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SampleCount);
}
BENCHMARK(BM_CrossfadePathInterpolate);

void BM_FxTableSample(benchmark::State& state)
{
    const FxTable table = FxTable::makeBuiltIn(4);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int32_t p = 0; p < 65536; p += Stride)
            sum += table.sample(40000, p);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SampleCount);
}
BENCHMARK(BM_FxTableSample);

void BM_DimmerCurveApply16(benchmark::State& state)
{
    const DimmerCurve curve = DimmerCurve::makeBuiltIn(7);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int32_t level = 0; level < 65536; level += Stride)
            sum += curve.apply16(level);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SampleCount);
}
BENCHMARK(BM_DimmerCurveApply16);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the built-in names are translated
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
