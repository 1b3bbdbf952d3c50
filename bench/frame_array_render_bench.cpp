// Rendering the frame-array effects over a 170 x 100 RGB matrix (17,000
// pixels, 51,000 bytes a frame) on one worker, the way the build task does:
// one 10-second cycle (300 frames) of the gradient mesh, Perlin noise at
// several depths and both noise types, ripple, media (a 10-second clip at 30
// frames a second), fireflies, the starfield's 300-frame loop and a particle
// system. Each reports how many times faster than real time a render runs
// (x_real_time; a render is timed up to its finished file, render_ms), whether every render wrote the same bytes
// (byte_identical), and whether the reference render of the tests still
// writes its reference bytes (reference_bytes). Then a timeline of eight
// such matrices, rendered by the build queue on 1 worker against 2 and 8.
//
// Target: every render 100 times real time or more on one worker (floor
// 50x), also on a processor with AVX2 and without AVX-512. The noise rows
// run on the widest vectors the processor offers; KIVORRA_NOISE_VECTORS=avx2
// (or sse2) makes a wider one compute as a narrower one does, and each
// render reports the path it ran on (noise_vectors: 0 the baseline, 1 AVX2,
// 2 AVX-512).

#include "programming/frame_array_reference.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/parameter.h"
#include "pellin_media/test_media.h"
#include "playback/noise_vectors.h"
#include "programming/build_queue.h"
#include "programming/frame_array_render.h"
#include "programming/particle_simulation.h"
#include "programming/presets/fireflies_preset.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/media_preset.h"
#include "programming/presets/ripple_preset.h"
#include "programming/presets/starfield_preset.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace FrameArrayReference;

constexpr std::uint32_t BenchCycleMs = 10000;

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

FrameArrayTarget matrix(std::uint32_t frameArrayId = 1, int height = Height)
{
    FrameArrayTarget target;
    target.frameArrayId = frameArrayId;
    target.size = QSize(Width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < Width; ++x)
            target.pixels.push_back(MatrixPixel{x, y, {std::uint32_t(y * Width + x)}});
    return target;
}

// The clips the media renders play: the tests' still picture and a clip of
// the matrix's size at 30 frames a second, long enough for a whole cycle.
struct Clips
{
    QString picture;
    QString video;
};

const Clips& clips()
{
    static QTemporaryDir folder;
    static const Clips made = [] {
        Clips c;
        c.picture = folder.filePath("picture.png");
        c.video = folder.filePath("clip.mp4");
        picture().save(c.picture);
        TestMedia::VideoSpec spec;
        spec.width = Width;
        spec.height = Height;
        spec.framesPerSecond = 30;
        spec.frameCount = 330;
        spec.keyFrameInterval = 30;
        TestMedia::writeVideo(c.video, spec);
        return c;
    }();
    return made;
}

// The reference clip of the tests: 40 frames at 10 a second, of the encoder's default size.
const QString& referenceVideo()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath("reference.mp4");
        TestMedia::VideoSpec spec;
        spec.framesPerSecond = 10;
        spec.frameCount = 40;
        TestMedia::writeVideo(file, spec);
        return file;
    }();
    return path;
}

// Renders the case into a fresh file on a registry of its own; the file's
// bytes. `seconds`, when given, gets the time of the render alone (up to
// the finished file), without reading the file back.
QByteArray renderCase(const Parameters& parameters, std::int32_t durationMs, const QString& folder,
                      const FrameArrayTarget& base, const QString& video, double* seconds = nullptr)
{
    static const FixtureModelElement element = rgbElement();
    FrameArrayRegistry registry;
    FrameArrayTarget target = base;
    target.uuid = QUuid::createUuid();
    const std::atomic<bool> go{false};
    int result = -1;
    const auto begin = std::chrono::steady_clock::now();
    {
        FrameArrayWriter writer([](std::uint32_t) { return &element; }, registry);
        std::visit(
            [&](const auto& p) {
                using P = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<P, GradientMeshParameters>) {
                    const GradientMeshPreset::Renderer renderer(p, target.size);
                    result = renderFrameArray(target, durationMs, folder, go, renderer, writer);
                } else if constexpr (std::is_same_v<P, PerlinNoiseParameters>) {
                    const GradientNoisePreset::Renderer renderer(p, target.size);
                    result = renderFrameArray(target, durationMs, folder, go, renderer, writer);
                } else if constexpr (std::is_same_v<P, RippleParameters>) {
                    const RipplePreset::Renderer renderer(p, target.size, durationMs, p.colour);
                    result = renderFrameArray(target, durationMs, folder, go, renderer, writer);
                } else if constexpr (std::is_same_v<P, MediaParameters>) {
                    const QString& path = p.end - p.start > 1000 ? video : clips().picture;
                    result = MediaPreset::renderClip(path, p, target, folder, go, writer);
                } else if constexpr (std::is_same_v<P, FirefliesParameters>) {
                    result = FirefliesPreset::renderTarget(p, durationMs, target, folder, go, writer);
                } else if constexpr (std::is_same_v<P, StarfieldParameters>) {
                    result = StarfieldPreset::renderTarget(p, target, folder, go, writer);
                } else if constexpr (std::is_same_v<P, ParticleSettings>) {
                    result = writer.open(target.frameArrayId, folder, target.uuid, target.pixels,
                                         particleFrameCount(p.i1));
                    if (result == 1 && renderParticleFrames(p, target.size, target.pixels, writer, go) == 1)
                        writer.finish();
                    else
                        result = -1;
                }
            },
            parameters);
    }
    if (seconds)
        *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const QString path = folder + target.uuid.toString(QUuid::WithBraces) + ".fa";
    QFile file(path);
    QByteArray bytes = result == 1 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.remove();
    return bytes;
}

// The reference render of the tests' case of that name writes its reference bytes.
bool referenceHolds(const char* name, const QString& folder)
{
    for (const Case& reference : cases()) {
        if (QLatin1String(reference.name) != QLatin1String(name))
            continue;
        // The tests play clips on a matrix of fewer rows.
        const bool media = std::holds_alternative<MediaParameters>(reference.parameters);
        const QByteArray bytes =
            renderCase(reference.parameters, 10000, folder, matrix(1, media ? MediaHeight : Height), referenceVideo());
        return !bytes.isEmpty() && checksum(bytes) == reference.crc;
    }
    return false;
}

void run(benchmark::State& state, const Parameters& parameters, const char* reference, double seconds = 10.0)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const FrameArrayTarget target = matrix();
    // The clips are made once, before any render is timed: writing the
    // video is no part of rendering it.
    const QString& video = clips().video;
    QByteArray first;
    bool identical = true;
    // The renders' own time: reading each file back to compare is not part of it.
    double rendering = 0.0;
    for (auto _ : state) {
        double seconds = 0.0;
        const QByteArray bytes =
            renderCase(parameters, std::int32_t(BenchCycleMs), folder, target, video, &seconds);
        rendering += seconds;
        if (bytes.size() <= 12) {
            state.SkipWithError("render failed");
            return;
        }
        if (first.isEmpty())
            first = bytes;
        else
            identical = identical && bytes == first;
    }
    const double perRender = rendering / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["render_ms"] = perRender * 1000.0;
    state.counters["x_real_time"] = seconds / perRender;
    state.counters["byte_identical"] = identical ? 1 : 0;
    state.counters["noise_vectors"] = double(static_cast<int>(noiseVectorsChosen()));
    state.counters["reference_bytes"] = referenceHolds(reference, folder) ? 1 : 0;
    if (!identical)
        state.SkipWithError("a second render differs from the first");
}

void GradientMeshRender(benchmark::State& state)
{
    if (state.range(0) == 0)
        run(state, pulsingMesh(BenchCycleMs), "mesh_pulsing");
    else
        run(state, fixedMesh(BenchCycleMs), "mesh_fixed");
}

void PerlinNoiseRender(benchmark::State& state)
{
    const auto depth = static_cast<std::uint16_t>(state.range(0));
    const auto type = static_cast<std::uint8_t>(state.range(1));
    const char* reference = type == 1 ? "noise_simplex_3" : depth == 2 ? "noise_depth_2" : "noise_depth_4";
    run(state, noise(BenchCycleMs, depth, type), reference);
}

void RippleRender(benchmark::State& state)
{
    switch (state.range(0)) {
    case 0: {
        // Without anti-aliasing: one sample a pixel.
        RippleParameters ripple = ringRipple(BenchCycleMs);
        ripple.value6 = 0;
        run(state, ripple, "ripple_ring");
        break;
    }
    case 1:
        run(state, ringRipple(BenchCycleMs), "ripple_ring");
        break;
    default:
        run(state, discRipple(BenchCycleMs), "ripple_disc");
        break;
    }
}

void MediaRender(benchmark::State& state)
{
    MediaParameters media = mediaVideo();
    media.start = 0;
    media.end = std::int32_t(BenchCycleMs);
    run(state, media, "media_video");
}

void FirefliesRender(benchmark::State& state)
{
    run(state, fireflies(BenchCycleMs), "fireflies");
}

void StarfieldRender(benchmark::State& state)
{
    run(state, starfield(), "starfield");
}

void ParticleRender(benchmark::State& state)
{
    run(state, particles(BenchCycleMs), "particles");
}

// Eight 170 x 100 matrices of one timeline, each its own frame array, queued
// as the timeline's edits queue them and rendered by the build queue's
// workers: the same eight renders on one worker and on several, their wall
// times, the speed-up and each worker's share of the renders.
constexpr int TimelineMatrices = 8;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The processors this process may run on (taskset narrows them): no
// speed-up goes beyond them.
int processorsAllowed()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
}

struct TimelineRun
{
    // Wall time of the whole timeline, -1 when a render failed.
    double seconds = -1.0;
    // Processor time over that wall time: the cores the run got.
    double cores = 0.0;
    // The matrices each worker thread rendered, in the order the workers
    // took their first one.
    std::vector<int> rendered;
};

TimelineRun renderTimeline(int workers, const QString& folder)
{
    const PerlinNoiseParameters parameters = noise(BenchCycleMs, 2);
    std::mutex mutex;
    std::vector<std::pair<std::thread::id, int>> byThread;
    int done = 0;
    const double cpuBefore = processCpuSeconds();
    const auto begin = std::chrono::steady_clock::now();
    {
        BuildQueue queue(
            workers,
            [&](std::uint32_t key, BuildRecord&, const std::atomic<bool>&) -> std::optional<BuildRecord> {
                const FrameArrayTarget target = matrix(buildQueueObject(key));
                const bool rendered =
                    renderCase(parameters, std::int32_t(BenchCycleMs), folder, target, QString()).size() > 12;
                const std::lock_guard<std::mutex> lock(mutex);
                auto found = std::find_if(byThread.begin(), byThread.end(),
                                          [](const auto& entry) { return entry.first == std::this_thread::get_id(); });
                if (found == byThread.end())
                    found = byThread.insert(byThread.end(), {std::this_thread::get_id(), 0});
                found->second += rendered ? 1 : 0;
                done += rendered ? 1 : 0;
                return std::nullopt;
            },
            [](bool) {});
        TimelineOperations operations;
        for (std::uint32_t frameArray = 1; frameArray <= TimelineMatrices; ++frameArray)
            operations.insert((3u << 28) | (frameArray << 16) | frameArray);
        queue.queueTimelineOperations(1, operations);
        queue.waitUntilEmpty([] { return false; }, {});
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    TimelineRun run;
    run.cores = (processCpuSeconds() - cpuBefore) / elapsed.count();
    for (const auto& entry : byThread)
        run.rendered.push_back(entry.second);
    run.rendered.resize(std::size_t(std::max(workers, 1)), 0);
    if (done == TimelineMatrices)
        run.seconds = elapsed.count();
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One worker and `workers` take turns, three runs each after an untimed
// warm-up run (the first render of a process pays for what later ones
// find ready): the median of each is the figure, so neither side has the
// cold start nor a moment when the machine was busier.
void TimelineOfEightMatricesOnTheBuildQueue(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const int workers = static_cast<int>(state.range(0));
    constexpr int Runs = 3;
    std::vector<double> one;
    std::vector<double> many;
    std::vector<double> cores;
    std::vector<int> rendered(std::size_t(workers), 0);
    for (auto _ : state) {
        if (renderTimeline(1, folder).seconds < 0) {
            state.SkipWithError("a render failed");
            return;
        }
        for (int i = 0; i < Runs; ++i) {
            const TimelineRun single = renderTimeline(1, folder);
            const TimelineRun parallel = renderTimeline(workers, folder);
            if (single.seconds < 0 || parallel.seconds < 0) {
                state.SkipWithError("a render failed");
                return;
            }
            one.push_back(single.seconds);
            many.push_back(parallel.seconds);
            cores.push_back(parallel.cores);
            for (std::size_t w = 0; w < rendered.size(); ++w)
                rendered[w] += parallel.rendered[w];
        }
        // The benchmark's time is that of the timeline on the workers.
        state.SetIterationTime(median(many));
    }
    const double oneSeconds = median(one);
    const double manySeconds = median(many);
    const double speedUp = oneSeconds / manySeconds;
    state.counters["workers"] = workers;
    state.counters["processors"] = processorsAllowed();
    state.counters["one_worker_ms"] = oneSeconds * 1000.0;
    state.counters["workers_ms"] = manySeconds * 1000.0;
    state.counters["speed_up"] = speedUp;
    // Below the workers on a busy machine or one of fewer processors: the
    // speed-up is bounded by it.
    state.counters["cores_used"] = median(cores);
    state.counters["x_real_time"] = TimelineMatrices * 10.0 / manySeconds;
    // Each worker's share of the renders over the runs (1/workers each when
    // the queue spreads them evenly), busiest first.
    std::sort(rendered.begin(), rendered.end(), std::greater<>());
    for (std::size_t w = 0; w < rendered.size(); ++w)
        state.counters["share_worker_" + std::to_string(w + 1)] = double(rendered[w]) / (Runs * TimelineMatrices);
    if (speedUp > double(std::min({workers, TimelineMatrices, processorsAllowed()})) * 1.1)
        state.SkipWithError("a speed-up beyond the workers or processors: the runs did not do the same work");
}

// Renders per benchmark: 3, or KIVORRA_BENCH_RENDERS (1 for a run under
// callgrind, whose instruction counts compare better than times on a busy
// machine).
int renders()
{
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("KIVORRA_BENCH_RENDERS", &ok);
    return ok && wanted > 0 ? wanted : 3;
}

} // namespace

BENCHMARK(GradientMeshRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(renders());
BENCHMARK(PerlinNoiseRender)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({4, 0})
    ->Args({8, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(renders());
BENCHMARK(RippleRender)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(renders());
BENCHMARK(MediaRender)->Unit(benchmark::kMillisecond)->Iterations(renders());
BENCHMARK(FirefliesRender)->Unit(benchmark::kMillisecond)->Iterations(renders());
BENCHMARK(StarfieldRender)->Unit(benchmark::kMillisecond)->Iterations(renders());
BENCHMARK(ParticleRender)->Unit(benchmark::kMillisecond)->Iterations(renders());
BENCHMARK(TimelineOfEightMatricesOnTheBuildQueue)
    ->Arg(2)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

BENCHMARK_MAIN();
