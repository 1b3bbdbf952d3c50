// Rendering one 10-second cycle of the frame-array effects over a 170 x 100
// RGB matrix (17,000 pixels, 51,000 bytes a frame, 300 frames) on one
// worker, the way the build task does: gradient mesh, Perlin noise and
// ripple. Reports how many times faster than real time a render runs, and
// checks that a second render of the same element is byte-identical.

#include "model/programming/fixture_model_element.h"
#include "model/programming/gradient_mesh_parameters.h"
#include "model/programming/parameter.h"
#include "model/programming/perlin_noise_parameters.h"
#include "model/programming/ripple_parameters.h"
#include "programming/frame_array_render.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/ripple_preset.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int Width = 170;
constexpr int Height = 100;
constexpr int CycleMs = 10000;

FixtureModelElement rgbElement()
{
    FixtureModelElement element;
    element.flags = FixtureModelElement::CmyMixing;
    for (std::uint32_t function = 0; function <= 3; ++function) {
        Parameter parameter;
        parameter.type = Parameter::Ltp8Bit;
        parameter.patchOffset = static_cast<std::uint16_t>(function);
        parameter.ranges = {{0, 255, "", 0}};
        element.parameters[function] = parameter;
    }
    return element;
}

FrameArrayTarget matrix()
{
    FrameArrayTarget target;
    target.frameArrayId = 1;
    target.size = QSize(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            target.pixels.push_back(MatrixPixel{x, y, {std::uint32_t(y * Width + x)}});
    return target;
}

ColourGradient gradient()
{
    ColourGradient g;
    g.insertStop(0, {255, 0, 0, 255, 128, 31});
    g.insertStop(20000, {0, 0, 255, 255, 128, 31});
    g.insertStop(45000, {0, 255, 80, 255, 128, 31});
    g.insertStop(65535, {250, 250, 40, 255, 128, 31});
    return g;
}

// Renders the cycle into a fresh file; its bytes.
QByteArray renderOnce(const FrameArrayRenderer& renderer, const FrameArrayTarget& base, const QString& folder)
{
    static const FixtureModelElement element = rgbElement();
    FrameArrayRegistry registry;
    FrameArrayTarget target = base;
    target.uuid = QUuid::createUuid();
    const std::atomic<bool> go{false};
    {
        FrameArrayWriter writer([](std::uint32_t) { return &element; }, registry);
        if (renderFrameArray(target, CycleMs, folder, go, renderer, writer) != 1)
            return {};
    }
    const QString path = folder + target.uuid.toString(QUuid::WithBraces) + ".fa";
    QFile file(path);
    QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.remove();
    return bytes;
}

void run(benchmark::State& state, const FrameArrayRenderer& renderer)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const FrameArrayTarget target = matrix();
    QByteArray first;
    bool identical = true;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const QByteArray bytes = renderOnce(renderer, target, folder);
        if (bytes.size() != 12 + 300 * Width * Height * 3) {
            state.SkipWithError("render failed");
            return;
        }
        if (first.isEmpty())
            first = bytes;
        else
            identical = identical && bytes == first;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    const double perRender = elapsed.count() / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["x_real_time"] = CycleMs / 1000.0 / perRender;
    state.counters["byte_identical"] = identical ? 1 : 0;
    if (!identical)
        state.SkipWithError("a second render differs from the first");
}

void GradientMeshRender(benchmark::State& state)
{
    GradientMeshParameters mesh;
    mesh.colours = {{255, 0, 0, 255, 128, 31}, {0, 0, 255, 255, 128, 31}, {0, 255, 80, 255, 128, 31},
                    {250, 250, 40, 255, 128, 31}};
    mesh.timingFlag = true;
    mesh.timing = CycleMs;
    mesh.value1 = 6;
    mesh.value2 = 4;
    mesh.value3 = 4;
    mesh.value4 = 30000;
    mesh.value5 = 40000;
    mesh.option2 = 1;
    mesh.value6 = 2;
    mesh.value7 = 11;
    const GradientMeshPreset::Renderer renderer(mesh, QSize(Width, Height));
    run(state, renderer);
}

void PerlinNoiseRender(benchmark::State& state)
{
    PerlinNoiseParameters noise;
    noise.gradient = gradient();
    noise.timingFlag = true;
    noise.timing = CycleMs;
    noise.scale1 = 3.0f;
    noise.scale2 = 2.0f;
    noise.scale3 = 2.0f;
    noise.value2 = static_cast<std::uint16_t>(state.range(0));
    noise.value4 = 5;
    const GradientNoisePreset::Renderer renderer(noise, QSize(Width, Height));
    run(state, renderer);
}

void RippleRender(benchmark::State& state)
{
    RippleParameters ripple;
    ripple.timingFlag = true;
    ripple.timing = CycleMs;
    ripple.colour = {0, 0, 30, 255, 128, 31};
    ripple.gradient = gradient();
    ripple.value1 = 4000;
    ripple.value2 = 40.0f;
    ripple.value3 = 12;
    ripple.value4 = static_cast<std::uint16_t>(state.range(0));
    ripple.value5 = 3;
    ripple.value6 = 0;
    ripple.value7 = 1;
    ripple.value8 = 1;
    const RipplePreset::Renderer renderer(ripple, QSize(Width, Height), CycleMs, ripple.colour);
    run(state, renderer);
}

} // namespace

BENCHMARK(GradientMeshRender)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PerlinNoiseRender)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RippleRender)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
