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

// Sums what the table gives for each sample of the range, once per iteration.
template <class Sample>
void sampleRange(benchmark::State& state, Sample sample)
{
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int32_t x = 0; x < 65536; x += Stride)
            sum += sample(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SampleCount);
}

void BM_CrossfadePathInterpolate(benchmark::State& state)
{
    const CrossfadePath path = CrossfadePath::makeBuiltIn(7);
    sampleRange(state, [&](std::int32_t f) { return path.interpolate(1000, 60000, f); });
}
BENCHMARK(BM_CrossfadePathInterpolate);

void BM_FxTableSample(benchmark::State& state)
{
    const FxTable table = FxTable::makeBuiltIn(4);
    sampleRange(state, [&](std::int32_t p) { return table.sample(40000, p); });
}
BENCHMARK(BM_FxTableSample);

void BM_DimmerCurveApply16(benchmark::State& state)
{
    const DimmerCurve curve = DimmerCurve::makeBuiltIn(7);
    sampleRange(state, [&](std::int32_t level) { return curve.apply16(level); });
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
