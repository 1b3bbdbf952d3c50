// The frame-array writer and render loop, the noise functions and the
// gradient-mesh, Perlin-noise and ripple renderers, on a real project
// database and real frame-array files in a temporary folder.

#include "appengine/usage_tracker/patch_cache.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/programming/frame_array.h"
#include "model/programming/gradient_mesh_parameters.h"
#include "model/programming/perlin_noise_parameters.h"
#include "model/programming/ripple_parameters.h"
#include "playback/mapped_file.h"
#include "playback/noise_functions.h"
#include "programming/frame_array_element_render.h"
#include "programming/frame_array_render.h"
#include "programming/frame_array_renderer.h"
#include "programming/presets/blend_quotients.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/preset_utils.h"
#include "programming/presets/ripple_preset.h"
#include "programming/timeline_builder.h"
#include "frame_array_project.h"
#include "improved_noise_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <vector>

namespace FrameArrayRenderTestFile {

using namespace ProgrammingTest;

// A renderer of fixed frames whose colour names the pixel and frame.
class StripeRenderer : public FrameArrayRenderer
{
public:
    explicit StripeRenderer(int frames)
        : m_frames(frames)
    {
    }
    int frameCount(int) const override { return m_frames; }
    RGBData colourAt(int x, int y, double phase) const override
    {
        return RGBData{static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10),
                       static_cast<std::uint8_t>(phase * 100), 255, 0x80, RGBData::MaskAll};
    }

private:
    int m_frames;
};


TEST_F(FrameArrayProject, ColumnsFollowTheColourMixingElementsOfEachPixel)
{
    FrameArrayWriter grid(FrameArrayRegistry::process());
    ASSERT_EQ(grid.open(5, frames, QUuid::createUuid(), pixelsOf(3), 2), 1);
    EXPECT_EQ(grid.columnCount(), 6u);
    EXPECT_EQ(grid.frameWidth(), 18u);
    grid.abandon();

    // One pixel with two colour-mixing elements (the second's red inverted)
    // and one without colour mixing, which gets no column.
    FrameArrayRegistry registry;
    const QUuid uuid = QUuid::createUuid();
    {
        FrameArrayWriter writer(FrameArrayWriter::archiveLookup(), registry);
        ASSERT_EQ(writer.open(9, frames, uuid, {MatrixPixel{0, 0, {mixed[0], mixed[2], mixed[1]}}}, 1), 1);
        EXPECT_EQ(writer.columnCount(), 2u);
        const auto columns = writer.columns();
        EXPECT_EQ(columns, (FrameArrayRegistry::Columns{{0, {mixed[0]}}, {1, {mixed[1]}}}));
        // The renderer's red (255, 0, 0) reaches the writer inverted.
        writer.writePixel(0, 0, 0, 255, 255);
        writer.finish();
    }
    const QByteArray bytes = readAll(frames + uuid.toString(QUuid::WithBraces) + ".fa");
    // A writer that is never finished (an error ended its rendering) leaves no file.
    const QUuid unfinished = QUuid::createUuid();
    {
        FrameArrayWriter writer(FrameArrayWriter::archiveLookup(), registry);
        ASSERT_EQ(writer.open(10, frames, unfinished, {MatrixPixel{0, 0, {mixed[0]}}}, 1), 1);
        writer.writePixel(0, 0, 1, 2, 3);
    }
    EXPECT_TRUE(QDir(frames).entryList({unfinished.toString(QUuid::WithBraces) + "*"}, QDir::Files).isEmpty());
    ASSERT_EQ(bytes.size(), 12 + 6);
    EXPECT_EQ(bytes.mid(12), QByteArray::fromHex("00ffff" "ffffff"));
}

TEST_F(FrameArrayProject, ZeroFramesMakeAnEmptyFileAndCancelLeavesNoFile)
{
    FrameArrayTarget target;
    target.frameArrayId = 5;
    target.uuid = QUuid::createUuid();
    target.size = QSize(3, 2);
    target.pixels = pixelsOf(3);
    const std::atomic<bool> go{false};
    {
        FrameArrayWriter writer(FrameArrayRegistry::process());
        EXPECT_EQ(renderFrameArray(target, 1000, frames, go, StripeRenderer(0), writer), 1);
    }
    const QString name = frames + target.uuid.toString(QUuid::WithBraces) + ".fa";
    const QByteArray empty = readAll(name);
    ASSERT_EQ(empty.size(), 12);
    EXPECT_EQ(bigEndian(empty, 4), 18u);
    EXPECT_EQ(bigEndian(empty, 8), 0u);

    // Cancelled: no file under the real name nor a temporary one, and the
    // next render of the same name writes it whole.
    target.uuid = QUuid::createUuid();
    const QString cancelledName = frames + target.uuid.toString(QUuid::WithBraces) + ".fa";
    const std::atomic<bool> stop{true};
    {
        FrameArrayWriter writer(FrameArrayRegistry::process());
        EXPECT_EQ(renderFrameArray(target, 1000, frames, stop, StripeRenderer(4), writer), -1);
    }
    EXPECT_FALSE(QFile::exists(cancelledName));
    EXPECT_FALSE(QFile::exists(cancelledName + ".part"));
    {
        FrameArrayWriter writer(FrameArrayRegistry::process());
        EXPECT_EQ(renderFrameArray(target, 1000, frames, go, StripeRenderer(4), writer), 1);
    }
    const QByteArray whole = readAll(cancelledName);
    ASSERT_EQ(whole.size(), 12 + 4 * 18);
    // Pixel (1, 1) in frame 2: (10, 10, 50) inverted, through 0-255 ranges.
    EXPECT_EQ(whole.mid(12 + 2 * 18 + 4 * 3, 3), QByteArray::fromHex("f5f5cd"));
}

TEST_F(FrameArrayProject, AnElementRendersOnceAndASecondRenderIsByteIdentical)
{
    GradientMeshParameters mesh;
    mesh.colours = {{255, 0, 0, 255, 128, 31}, {0, 0, 255, 255, 128, 31}, {0, 255, 0, 255, 128, 31}};
    mesh.timingFlag = true;
    mesh.timing = 1000;
    mesh.value1 = 2;
    mesh.value2 = 2;
    mesh.value3 = 3;
    mesh.value4 = 30000;
    mesh.value5 = 40000;
    mesh.option2 = 1;
    mesh.value6 = 2;
    mesh.value7 = 77;
    const TimelineFragment& fragment = addElement(TimelineElGradientMesh, mesh, 10000);
    const std::atomic<bool> go{false};
    ASSERT_EQ(renderFrameArrayElement(fragment, frames, FrameArrayRegistry::process(), go), 1);
    const QByteArray first = readAll(fullFile());
    ASSERT_EQ(first.size(), 12 + 30 * 18);
    EXPECT_EQ(renderFrameArrayElement(fragment, frames, FrameArrayRegistry::process(), go), 0);

    // The same element rendered afresh elsewhere gives the same bytes.
    FrameArrayTarget target;
    ASSERT_TRUE(resolveFrameArrayTarget(fragment, target));
    FrameArrayRegistry registry;
    const QString other = folder.path() + "/other/";
    QDir().mkpath(other);
    {
        FrameArrayWriter writer(FrameArrayWriter::archiveLookup(), registry);
        const GradientMeshPreset::Renderer renderer(mesh, target.size);
        EXPECT_EQ(renderFrameArray(target, 10000, other, go, renderer, writer), 1);
    }
    EXPECT_EQ(readAll(other + target.uuid.toString(QUuid::WithBraces) + ".fa"), first);

    // An element without a single pixel-matrix row renders nothing.
    edit([&] {
        auto edited = Archive::editObject<Timeline>(1);
        edited->findFragment(1)->addRow(FixOrGroupKey::makeFixture(1));
    });
    const auto changed = Archive::findObject<Timeline>(1);
    EXPECT_EQ(renderFrameArrayElement(*changed->findFragment(1), frames, FrameArrayRegistry::process(), go), -1);
}

TEST(NoiseFunctions, LatticeZerosPeriodAndOrigin)
{
    for (int x : {-300, -1, 0, 1, 7, 255, 256, 1000})
        for (int y : {-2, 0, 3})
            for (int z : {0, 5, -256})
                EXPECT_EQ(improvedNoise3(float(x), float(y), float(z)), 0.0f) << x << " " << y << " " << z;
    EXPECT_EQ(simplexNoise3(0, 0, 0), 0.0f);
    bool varies = false;
    for (float p : {0.25f, 1.75f, 12.125f, 100.5f}) {
        const float a = improvedNoise3(p, p * 0.5f, p * 0.25f);
        varies = varies || a != 0.0f;
        EXPECT_NEAR(improvedNoise3(p + 256, p * 0.5f, p * 0.25f), a, 1e-5f);
        EXPECT_NEAR(improvedNoise3(p, p * 0.5f + 256, p * 0.25f), a, 1e-5f);
        EXPECT_NEAR(improvedNoise3(p, p * 0.5f, p * 0.25f + 256), a, 1e-5f);
        // Simplex cells are skewed: the lattice repeats when all three
        // coordinates move by 256 together (and so every 768 along one axis).
        const float s = simplexNoise3(p, p * 0.5f, p * 0.25f);
        EXPECT_NEAR(simplexNoise3(p + 256, p * 0.5f + 256, p * 0.25f + 256), s, 1e-4f);
        EXPECT_NEAR(simplexNoise3(p + 768, p * 0.5f, p * 0.25f), s, 1e-4f);
        EXPECT_NEAR(simplexNoise3(p, p * 0.5f, p * 0.25f + 768), s, 1e-4f);
        EXPECT_LE(std::fabs(s), 1.1f);
        EXPECT_LE(std::fabs(a), 1.1f);
    }
    EXPECT_TRUE(varies);
    // The frame-wise forms give exactly the same values.
    PresetUtils::MinStd engine(17);
    int same = 0;
    for (int i = 0; i < 5000; ++i) {
        const float x = float(PresetUtils::uniformReal(engine, -600.0, 600.0));
        const float y = float(PresetUtils::uniformReal(engine, -600.0, 600.0));
        const float z1 = float(PresetUtils::uniformReal(engine, -10.0, 10.0));
        const float z2 = z1 - 2.5f;
        const NoisePair pair = improvedNoise3Pair(x, y, prepareImprovedNoiseZ(z1), prepareImprovedNoiseZ(z2));
        same += pair.first == improvedNoise3(x, y, z1) && pair.second == improvedNoise3(x, y, z2);
    }
    EXPECT_EQ(same, 5000);
}

// Hashes kept for a z cell and used for every z of it, as a render keeps
// them frame after frame, give improved noise's values exactly: runs of any
// length, negative and far coordinates, z cells left and come back to.
TEST(NoiseFunctions, KeptCornerHashesGiveTheSameNoiseAtEveryZOfTheirCell)
{
    PresetUtils::MinStd engine(29);
    for (const int count : {1, 15, 16, 37}) {
        std::vector<float> coordinates;
        std::vector<ImprovedNoiseZ> xs;
        std::vector<float> fractions;
        std::vector<float> fades;
        for (int k = 0; k < count; ++k) {
            coordinates.push_back(float(PresetUtils::uniformReal(engine, -700.0, 70000.0)));
            xs.push_back(prepareImprovedNoiseAxis(coordinates.back()));
            fractions.push_back(xs.back().fraction);
            fades.push_back(xs.back().faded);
        }
        const float y = float(PresetUtils::uniformReal(engine, -300.0, 300.0));
        const ImprovedNoiseZ row = prepareImprovedNoiseAxis(y);
        std::vector<std::uint8_t> hashes(improvedNoiseRowHashBytes(count));
        std::vector<float> out(static_cast<std::size_t>(count));
        int same = 0;
        int asked = 0;
        for (const float cellStart : {-4.0f, 4.0f, 255.0f, -4.0f}) {
            improvedNoise3RowHashes(xs.data(), count, row, prepareImprovedNoiseZ(cellStart).cell, hashes.data());
            for (const float within : {0.0f, 0.125f, 0.5f, 0.99f}) {
                const float z = cellStart + within;
                improvedNoise3RowAt(hashes.data(), fractions.data(), fades.data(), count, row,
                                    prepareImprovedNoiseZ(z), out.data());
                for (int k = 0; k < count; ++k, ++asked)
                    same += out[std::size_t(k)] == improvedNoise3(coordinates[std::size_t(k)], y, z);
            }
        }
        EXPECT_EQ(same, asked) << count;
    }
}

// Simplex noise a run at a time equals it point by point: every corner
// order, cell edges, negative and far coordinates (past the fast path's
// limit) and points that are not numbers; with the AVX-512 kernel where the
// processor has it and without it.
// Every vector path of the noise rows; a path wider than this processor
// offers computes on the widest it has, so each runs wherever the tests do.
constexpr NoiseVectors EveryNoisePath[] = {NoiseVectors::Baseline, NoiseVectors::Avx2, NoiseVectors::Avx512};

// The setting names a path no wider than the processor's; anything else
// leaves the processor's choice.
TEST(NoiseFunctions, TheEnvironmentLowersTheVectorPathButNeverRaisesIt)
{
    struct Case
    {
        NoiseVectors processor;
        const char* setting;
        NoiseVectors chosen;
    };
    const Case cases[] = {
        {NoiseVectors::Avx512, nullptr, NoiseVectors::Avx512},
        {NoiseVectors::Avx512, "", NoiseVectors::Avx512},
        {NoiseVectors::Avx512, "avx2", NoiseVectors::Avx2},
        {NoiseVectors::Avx512, "sse2", NoiseVectors::Baseline},
        {NoiseVectors::Avx512, "avx512", NoiseVectors::Avx512},
        {NoiseVectors::Avx2, "avx512", NoiseVectors::Avx2},
        {NoiseVectors::Avx2, "sse2", NoiseVectors::Baseline},
        {NoiseVectors::Baseline, "avx2", NoiseVectors::Baseline},
        {NoiseVectors::Avx2, "AVX2 please", NoiseVectors::Avx2},
        {NoiseVectors::Avx512, "avx", NoiseVectors::Avx512},
    };
    for (const Case& c : cases)
        EXPECT_EQ(noiseVectorsFor(c.processor, c.setting), c.chosen)
            << noiseVectorsName(c.processor) << " with " << (c.setting ? c.setting : "(unset)");
}

// Whole matrix rows of every octave a render asks for, on every path, equal
// simplexNoise3 point by point to the bit: the rows the renderer computes
// frame after frame.
TEST(NoiseFunctions, EveryVectorPathGivesSimplexNoiseOfEveryOctave)
{
    int differing = 0;
    int asked = 0;
    for (const NoiseVectors vectors : EveryNoisePath) {
        for (int octave = 0; octave < 8; ++octave) {
            const float frequency = float(1 << octave);
            for (const int width : {7, 170, 333}) {
                std::vector<float> xs;
                for (int x = 0; x < width; ++x)
                    xs.push_back((3.0f * float(x) / float(width) + 117.0f) * frequency);
                std::vector<float> first(xs.size());
                std::vector<float> second(xs.size());
                for (int row = 0; row < 100; row += 9) {
                    const float y = (2.0f * float(row) / 100.0f + 301.0f) * frequency;
                    const float z = 0.37f * float(row % 5) + 0.013f * float(octave);
                    simplexNoise3PairRowOn(vectors, xs.data(), width, y, z, z - 2.0f, first.data(), second.data());
                    for (int k = 0; k < width; ++k, asked += 2) {
                        const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
                        const std::size_t at = std::size_t(k);
                        differing += bits(first[at]) != bits(simplexNoise3(xs[at], y, z));
                        differing += bits(second[at]) != bits(simplexNoise3(xs[at], y, z - 2.0f));
                    }
                }
            }
        }
    }
    EXPECT_GT(asked, 0);
    EXPECT_EQ(differing, 0);
}

// Improved noise on every vector path, as the Perlin renderer asks for it:
// the terms of a z cell and the loop blend into sums, and pairs of z values,
// each to the bit of improvedNoise3 and the blend step by step; runs that
// leave a part vector, negative and far coordinates, a rate whose division
// is a multiplication and one whose is not.
TEST(NoiseFunctions, EveryVectorPathGivesImprovedNoiseAndItsLoopBlend)
{
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    int differing = 0;
    int asked = 0;
    for (const NoiseVectors vectors : EveryNoisePath) {
        PresetUtils::MinStd engine(67);
        for (const int count : {1, 15, 17, 170}) {
            const ImprovedNoiseRun run = randomImprovedNoiseRun(engine, count);
            const std::vector<float>& coordinates = run.coordinates;
            const std::vector<ImprovedNoiseZ>& xs = run.xs;
            const std::vector<float>& fades = run.fades;
            const std::size_t padded = fades.size();
            const float y = float(PresetUtils::uniformReal(engine, -300.0, 300.0));
            const ImprovedNoiseZ row = prepareImprovedNoiseAxis(y);
            std::vector<float> nowTerms(improvedNoiseRowTermCount(count));
            std::vector<float> beforeTerms(nowTerms.size());
            std::vector<float> first(std::size_t(count) + 1);
            std::vector<float> second(first.size());
            for (const float rate : {2.0f, 3.5f}) {
                for (const float within : {0.0f, 0.3f, 0.99f}) {
                    const float zNow = 1.0f + within * rate;
                    const float zBefore = zNow - rate;
                    const ImprovedNoiseZ now = prepareImprovedNoiseZ(zNow);
                    const ImprovedNoiseZ before = prepareImprovedNoiseZ(zBefore);
                    improvedNoise3RowTermsOn(vectors, xs.data(), count, row, now.cell, nowTerms.data());
                    improvedNoise3RowTermsOn(vectors, xs.data(), count, row, before.cell, beforeTerms.data());
                    const LoopBlend loop{zNow, rate, 0.25f};
                    std::vector<float> sums(padded, 0.5f);
                    improvedNoise3LoopRowAddTermsOn(vectors, nowTerms.data(), beforeTerms.data(), fades.data(), count,
                                                    row, now, before, loop, sums.data());
                    improvedNoise3PairRowOn(vectors, xs.data(), count, row, now, before, first.data(), second.data());
                    for (int k = 0; k < count; ++k, asked += 3) {
                        const std::size_t at = std::size_t(k);
                        const float a = improvedNoise3(coordinates[at], y, zNow);
                        const float b = improvedNoise3(coordinates[at], y, zBefore);
                        const float blended = ((rate - zNow) * a + zNow * b) / rate;
                        differing += bits(sums[at]) != bits(0.5f + blended * 0.25f);
                        differing += bits(first[at]) != bits(a);
                        differing += bits(second[at]) != bits(b);
                    }
                }
            }
        }
    }
    EXPECT_GT(asked, 0);
    EXPECT_EQ(differing, 0);
}

TEST(NoiseFunctions, SimplexRowsEqualSimplexNoiseAtEveryPoint)
{
    PresetUtils::MinStd engine(41);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int same = 0;
    int asked = 0;
    for (int run = 0; run < 400; ++run) {
        const int count = 1 + run % 37;
        std::vector<float> xs;
        for (int k = 0; k < count; ++k)
            xs.push_back(float(PresetUtils::uniformReal(engine, -300.0, 300.0)));
        if (run % 7 == 0)
            xs[0] = float(run - 200);
        if (run % 11 == 0)
            xs[std::size_t(count - 1)] = run % 2 ? 9.0e6f : nan;
        const float y = run % 13 == 0 ? 5.0e6f : float(PresetUtils::uniformReal(engine, -300.0, 300.0));
        const float z = float(PresetUtils::uniformReal(engine, -20.0, 20.0));
        std::vector<float> out(static_cast<std::size_t>(count));
        std::vector<float> portable(out.size());
        simplexNoise3Row(xs.data(), count, y, z, out.data());
        simplexNoise3RowPortable(xs.data(), count, y, z, portable.data());
        std::vector<std::vector<float>> onPaths;
        for (const NoiseVectors vectors : EveryNoisePath) {
            onPaths.emplace_back(out.size());
            simplexNoise3RowOn(vectors, xs.data(), count, y, z, onPaths.back().data());
        }
        for (int k = 0; k < count; ++k, asked += 2 + int(onPaths.size())) {
            const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
            const float expected = simplexNoise3(xs[std::size_t(k)], y, z);
            same += bits(out[std::size_t(k)]) == bits(expected);
            same += bits(portable[std::size_t(k)]) == bits(expected);
            for (const std::vector<float>& path : onPaths)
                same += bits(path[std::size_t(k)]) == bits(expected);
        }
    }
    EXPECT_EQ(same, asked);
}

// Short rows over few cells, whose corner hashes a row looks up once per
// cell: y and z stepped over 256 cells of each lattice axis with the
// fraction moving through a cell, so that every permutation entry, every
// corner order and every cell of a row's span is met, rows starting on
// either side of a cell edge; on every path to the bit of simplexNoise3.
TEST(NoiseFunctions, SimplexRowsOverFewCellsEqualSimplexNoiseOnEveryPath)
{
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    int differing = 0;
    int asked = 0;
    for (const NoiseVectors vectors : EveryNoisePath) {
        for (int step = 0; step < 256; ++step) {
            const float y = -128.0f + float(step) + 0.37f * float(step % 7) / 7.0f;
            const float z = 131.0f - float(step) * 1.03f;
            const int count = 8 + step % 29;
            const float first = float(step % 11) * 0.5f - 2.75f;
            const float span = step % 3 == 0 ? 0.9f : 3.2f;
            std::vector<float> xs;
            for (int k = 0; k < count; ++k)
                xs.push_back(first + span * float(k) / float(count));
            std::vector<float> out(xs.size());
            std::vector<float> before(xs.size());
            std::vector<float> after(xs.size());
            simplexNoise3RowOn(vectors, xs.data(), count, y, z, out.data());
            simplexNoise3PairRowOn(vectors, xs.data(), count, y, z - 0.5f, z + 0.5f, before.data(), after.data());
            for (int k = 0; k < count; ++k, asked += 3) {
                const std::size_t at = std::size_t(k);
                differing += bits(out[at]) != bits(simplexNoise3(xs[at], y, z));
                differing += bits(before[at]) != bits(simplexNoise3(xs[at], y, z - 0.5f));
                differing += bits(after[at]) != bits(simplexNoise3(xs[at], y, z + 0.5f));
            }
        }
    }
    EXPECT_GT(asked, 0);
    EXPECT_EQ(differing, 0);
}

// The same over rows chosen to be awkward for a run's fast paths: counts
// leaving a partial vector, whole and skewed cell edges, signed zeros,
// negative coordinates, coordinates up against the fast path's limit
// (4194304) on both sides, rows over few and over many cells, short and long
// rows, rows crossing zero or descending, y or z not a
// number; each row once as it is and once with a point that is not a
// number, an infinite one and one beyond the limit among its points; a row
// alone and as the first of a pair of z values two apart. Nothing past the
// run is written.
TEST(NoiseFunctions, SimplexRowsEqualSimplexNoiseInAwkwardRows)
{
    struct Row
    {
        const char* name;
        float first;
        float step;
        int count;
        float y;
        float z;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Row rows[] = {
        {"one point", 0.5f, 0.0f, 1, 0.25f, 0.75f},
        {"a partial vector", -37.25f, 0.173f, 15, -2.5f, -1.75f},
        {"one vector", 3.0f, 0.31f, 16, 1.0f, 2.0f},
        {"one past a vector", 3.0f, 0.31f, 17, 1.0f, -2.0f},
        {"two vectors less one", -3.0f, 0.29f, 31, -0.5f, 0.5f},
        {"two vectors and one", -3.0f, 0.29f, 33, 7.5f, -0.5f},
        {"a matrix row", 300.0f, 3.0f / 170.0f, 170, 211.0f, 1.99f},
        {"a matrix row, second octave", 600.0f, 6.0f / 170.0f, 170, 422.0f, -0.01f},
        {"whole cells", -8.0f, 1.0f, 23, 3.0f, -2.0f},
        {"skewed cell edges", 0.0f, 0.75f, 40, 0.0f, 0.0f},
        {"signed zeros", -0.0f, 0.0f, 5, -0.0f, -0.0f},
        {"negative throughout", -511.9f, 0.07f, 47, -300.3f, -19.99f},
        {"just inside the limit", 4194298.0f, 0.25f, 21, 4194303.5f, -4194303.5f},
        {"across the limit", 4194300.0f, 0.5f, 19, 2.0f, 3.0f},
        {"across the negative limit", -4194306.0f, 0.5f, 19, -2.0f, 3.0f},
        {"at the limit", 4194304.0f, 0.0f, 3, 0.0f, 0.0f},
        {"y at the limit", 1.0f, 0.5f, 18, 4194304.0f, 0.0f},
        {"many cells", -900.0f, 97.3f, 37, 12.0f, 5.0f},
        {"cells two apart", 0.1f, 6.0f / 49.0f, 50, 0.0f, 0.0f},
        {"cells three apart", 0.1f, 9.0f / 49.0f, 50, 0.0f, 0.0f},
        {"cells six apart", 0.1f, 18.0f / 49.0f, 50, 0.0f, 0.0f},
        {"cells seven apart", 0.1f, 21.0f / 49.0f, 50, 0.0f, 0.0f},
        {"cells eight apart", 0.1f, 24.0f / 49.0f, 50, 0.0f, 0.0f},
        {"a short row across zero", -1.3f, 0.11f, 24, -0.4f, 0.2f},
        {"a long row over few cells", -2.0f, 0.01f, 400, 1.5f, -1.5f},
        {"a long row over many x cells", -30.0f, 0.3f, 200, -7.25f, 0.5f},
        {"descending", 5.0f, -0.05f, 90, 2.0f, -3.0f},
        {"y not a number", 0.0f, 1.0f, 9, nan, 1.0f},
        {"z infinite", 0.0f, 1.0f, 9, 1.0f, -inf},
    };
    for (const Row& row : rows) {
        for (const bool spoiled : {false, true}) {
            std::vector<float> xs;
            for (int k = 0; k < row.count; ++k)
                xs.push_back(row.first + row.step * float(k));
            if (spoiled) {
                xs[std::size_t(row.count / 2)] = nan;
                xs.back() = inf;
                xs.front() = -9.0e6f;
            }
            const float untouched = 7.0f;
            const float before = row.z - 2.0f;
            std::vector<float> out(std::size_t(row.count) + 1, untouched);
            std::vector<float> first(out.size(), untouched);
            std::vector<float> second(out.size(), untouched);
            std::vector<float> portable(out.size(), untouched);
            simplexNoise3Row(xs.data(), row.count, row.y, row.z, out.data());
            simplexNoise3RowPortable(xs.data(), row.count, row.y, row.z, portable.data());
            simplexNoise3PairRow(xs.data(), row.count, row.y, row.z, before, first.data(), second.data());
            int differing = 0;
            for (const NoiseVectors vectors : EveryNoisePath) {
                std::vector<float> alone(out.size(), untouched);
                std::vector<float> pairFirst(out.size(), untouched);
                std::vector<float> pairSecond(out.size(), untouched);
                simplexNoise3RowOn(vectors, xs.data(), row.count, row.y, row.z, alone.data());
                simplexNoise3PairRowOn(vectors, xs.data(), row.count, row.y, row.z, before, pairFirst.data(),
                                       pairSecond.data());
                for (int k = 0; k < row.count; ++k) {
                    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
                    const std::size_t at = std::size_t(k);
                    const float expected = simplexNoise3(xs[at], row.y, row.z);
                    differing += bits(alone[at]) != bits(expected);
                    differing += bits(pairFirst[at]) != bits(expected);
                    differing += bits(pairSecond[at]) != bits(simplexNoise3(xs[at], row.y, before));
                }
                EXPECT_EQ(alone.back(), untouched) << row.name << " on " << noiseVectorsName(vectors);
                EXPECT_EQ(pairFirst.back(), untouched) << row.name << " on " << noiseVectorsName(vectors);
                EXPECT_EQ(pairSecond.back(), untouched) << row.name << " on " << noiseVectorsName(vectors);
            }
            for (int k = 0; k < row.count; ++k) {
                const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
                const std::size_t at = std::size_t(k);
                const float expected = simplexNoise3(xs[at], row.y, row.z);
                differing += bits(out[at]) != bits(expected);
                differing += bits(first[at]) != bits(expected);
                differing += bits(portable[at]) != bits(expected);
                differing += bits(second[at]) != bits(simplexNoise3(xs[at], row.y, before));
            }
            EXPECT_EQ(differing, 0) << row.name << (spoiled ? ", spoiled" : "");
            EXPECT_EQ(out.back(), untouched) << row.name;
            EXPECT_EQ(portable.back(), untouched) << row.name;
            EXPECT_EQ(first.back(), untouched) << row.name;
            EXPECT_EQ(second.back(), untouched) << row.name;
        }
    }
}

// A render asks whole rows frame after frame, keeping corner hashes while z
// stays in its cell; every pixel must still equal the one asked alone, also
// after z moved on to other cells and back (the loop's wrap).
TEST(PerlinNoise, WholeRowsFrameAfterFrameEqualSinglePixels)
{
    PerlinNoiseParameters noise;
    noise.gradient.insertStop(0, {0, 0, 0, 255, 128, 31});
    noise.gradient.insertStop(30000, {200, 10, 90, 255, 128, 31});
    noise.gradient.insertStop(65535, {255, 255, 255, 255, 128, 31});
    noise.scale1 = 7.0f;
    noise.scale2 = 3.0f;
    noise.scale3 = 3.0f;
    noise.value1 = 45;
    noise.value2 = 4;
    noise.value4 = 5;
    const QSize size(37, 9);
    for (const std::uint32_t type : {0u, 1u}) {
        noise.value3 = type;
        const GradientNoisePreset::Renderer rows(noise, size);
        const GradientNoisePreset::Renderer pixels(noise, size);
        std::vector<RGBData> row(std::size_t(size.width()));
        int differing = 0;
        for (const double phase : {0.0, 0.01, 0.3, 0.34, 0.7, 0.99, 0.0, 0.31}) {
            for (int y = 0; y < size.height(); ++y) {
                rows.colourRow(y, 0, size.width(), phase, row.data());
                for (int x = 0; x < size.width(); ++x)
                    differing += !(row[std::size_t(x)] == pixels.colourAt(x, y, phase));
            }
        }
        EXPECT_EQ(differing, 0) << type;
    }
}

// Ripples over ripples: rows composited with the newest opaque ripple first
// equal pixels asked alone, for opaque discs, fading rings and their mix,
// with few ripples (each pixel's own candidates) and with more than 64 alive.
TEST(Ripple, WholeRowsEqualSinglePixelsWhereRipplesOverlap)
{
    RippleParameters ripple;
    ripple.timingFlag = true;
    ripple.timing = 4000;
    ripple.colour = {5, 10, 20, 255, 128, 31};
    ripple.gradient.insertStop(0, {250, 0, 0, 255, 128, 31});
    ripple.gradient.insertStop(40000, {0, 250, 0, 120, 128, 31});
    ripple.gradient.insertStop(65535, {0, 0, 250, 255, 128, 31});
    ripple.value1 = 3000;
    ripple.value2 = 12.0f;
    ripple.value3 = 6;
    ripple.value5 = 4;
    const QSize size(40, 30);
    int differing = 0;
    for (const auto& [count, type, infinite, fade, antiAliased] :
         {std::tuple{9, 2, 1, 0, 0}, {9, 1, 0, 1, 1}, {9, 1, 1, 0, 0}, {9, 0, 0, 0, 1}, {9, 2, 0, 1, 0},
          {100, 1, 0, 1, 1}, {100, 2, 0, 0, 0}}) {
        ripple.value4 = static_cast<std::uint16_t>(count);
        ripple.value8 = static_cast<std::uint16_t>(type);
        ripple.value9 = static_cast<std::uint16_t>(infinite);
        ripple.value7 = static_cast<std::uint16_t>(fade);
        ripple.value6 = static_cast<std::uint16_t>(antiAliased);
        const RipplePreset::Renderer rows(ripple, size, 10000, ripple.colour);
        const RipplePreset::Renderer pixels(ripple, size, 10000, ripple.colour);
        std::vector<RGBData> row(std::size_t(size.width()));
        for (const double phase : {0.05, 0.3, 0.62, 0.9}) {
            for (int y = 0; y < size.height(); ++y) {
                rows.colourRow(y, 0, size.width(), phase, row.data());
                for (int x = 0; x < size.width(); ++x)
                    differing += !(row[std::size_t(x)] == pixels.colourAt(x, y, phase));
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

// The ripple rows composite without dividing: every value compositing
// divides by 255 or by 255 x 255 gives the quotient itself.
TEST(Ripple, BlendQuotientsAreTheQuotientsOfEveryValue)
{
    std::uint32_t wrong = 0;
    for (std::uint32_t x = 0; x <= BlendQuotients::MaxOver255; ++x)
        wrong += BlendQuotients::over255(x) != x / 255;
    for (std::uint32_t y = 0; y <= BlendQuotients::MaxOver65025; ++y)
        wrong += BlendQuotients::over65025(y) != y / 65025;
    EXPECT_EQ(wrong, 0u);
}

// A row of a ripple render is composited many points at once, ripple by
// ripple, over whole blocks of points; each pixel must still be the one
// asked alone: runs of any width (a partial last block) from any column,
// rows and columns outside the matrix, many ripples, extreme sizes and
// speeds, every type with and without anti-aliasing, fading and end, and
// colours lacking components.
struct RippleRowCase
{
    const char* name;
    QSize size{40, 12};
    int x0 = 0;
    int count = 40;
    std::uint16_t ripples = 9;
    float speed = 12.0f;
    std::uint16_t width = 6;
    std::uint16_t type = 1;
    std::uint16_t infinite = 0;
    std::uint16_t fade = 1;
    std::uint16_t antiAliased = 1;
    std::int32_t lifetime = 3000;
    RGBData background{5, 10, 20, 255, 128, 31};
    // The colour of the gradient's lower part (up to its first stop), which
    // may be translucent or lack components (colours between stops are whole).
    RGBData low{250, 0, 0, 255, 128, 31};
};

TEST(Ripple, RowsEqualSinglePixelsInAwkwardCases)
{
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    const RippleRowCase cases[] = {
        {.name = "odd width", .size = {17, 9}, .count = 17},
        {.name = "one block and one", .size = {17, 9}, .count = 17, .antiAliased = 0},
        {.name = "run from column 5", .x0 = 5, .count = 33},
        {.name = "run past the matrix", .x0 = 35, .count = 20, .type = 2, .antiAliased = 0},
        {.name = "one pixel", .x0 = 7, .count = 1},
        {.name = "many discs", .ripples = 200, .type = 2, .infinite = 1, .fade = 0, .antiAliased = 0},
        {.name = "many rings", .ripples = 150, .speed = 30.0f},
        {.name = "bands", .type = 1, .infinite = 1, .fade = 0},
        {.name = "fading bands", .type = 1, .infinite = 1, .antiAliased = 0},
        {.name = "by age over half alpha", .type = 0, .background = {20, 40, 60, 128, 128, 31}},
        {.name = "solid rings", .type = 0, .fade = 0, .antiAliased = 0},
        {.name = "random rings", .width = 2, .type = 2, .fade = 0},
        {.name = "unknown type", .type = 3},
        {.name = "huge speed", .speed = 1e30f, .type = 2},
        {.name = "huge speed rings", .speed = 3e19f},
        {.name = "endless speed", .speed = Infinity, .type = 2, .infinite = 1},
        {.name = "endless speed bands", .speed = Infinity, .infinite = 1},
        {.name = "no speed", .speed = std::numeric_limits<float>::quiet_NaN()},
        {.name = "backwards", .speed = -5.0f, .type = 2},
        {.name = "tiny speed", .speed = 1e-6f, .type = 2, .infinite = 1},
        {.name = "widest ring", .width = 65535},
        {.name = "widest solid ring", .width = 65535, .type = 0},
        {.name = "no lifetime", .lifetime = 0},
        {.name = "longer than the cycle", .ripples = 3, .type = 0, .infinite = 1, .lifetime = 9000},
        {.name = "incomplete background", .background = {5, 10, 20, 255, 128, 0x17}},
        {.name = "translucent background", .type = 2, .background = {5, 10, 20, 0, 128, 31}},
        {.name = "translucent stop", .fade = 0, .low = {0, 250, 0, 120, 128, 31}},
        {.name = "translucent bands", .infinite = 1, .fade = 0, .antiAliased = 0, .low = {0, 250, 0, 90, 128, 31}},
        {.name = "stop without alpha", .fade = 0, .low = {0, 250, 0, 255, 128, 0x17}},
        {.name = "stop without alpha, faded", .low = {0, 250, 0, 255, 128, 0x17}},
        {.name = "stop without red", .infinite = 1, .low = {0, 250, 0, 255, 128, 0x1E}},
        // One ripple of radius 10 at phase 0.25: pixels at exactly the
        // inner edge's distance, 6, are not drawn.
        {.name = "points on the edge", .ripples = 1, .speed = 10.0f, .width = 4, .type = 2, .antiAliased = 0},
        {.name = "points on the gradient's edge", .ripples = 1, .speed = 10.0f, .width = 4, .antiAliased = 0},
        {.name = "widest run", .size = {1100, 3}, .x0 = 3, .count = 1024, .ripples = 30, .speed = 300.0f},
        {.name = "run longer than that", .size = {1600, 2}, .count = 1500, .ripples = 20, .speed = 400.0f},
    };
    const double phases[] = {0.0, 0.05, 0.25, 0.3, 0.62, 0.9, 0.999};
    for (const RippleRowCase& c : cases) {
        RippleParameters ripple;
        ripple.timingFlag = true;
        ripple.timing = 4000;
        ripple.colour = c.background;
        // A stop keeps an incomplete colour only when it is set on it.
        ripple.gradient.setStopColour(ripple.gradient.insertStop(30000, {250, 0, 0, 255, 128, 31}), c.low);
        ripple.gradient.insertStop(50000, {0, 250, 0, 255, 128, 31});
        ripple.gradient.insertStop(65535, {0, 0, 250, 255, 128, 31});
        ripple.value1 = c.lifetime;
        ripple.value2 = c.speed;
        ripple.value3 = c.width;
        ripple.value4 = c.ripples;
        ripple.value5 = 4;
        ripple.value6 = c.antiAliased;
        ripple.value7 = c.fade;
        ripple.value8 = c.type;
        ripple.value9 = c.infinite;
        const RipplePreset::Renderer rows(ripple, c.size, 10000, ripple.colour);
        const RipplePreset::Renderer pixels(ripple, c.size, 10000, ripple.colour);
        std::vector<RGBData> row(std::size_t(c.count));
        int differing = 0;
        for (const double phase : phases) {
            for (int y = -1; y <= c.size.height(); ++y) {
                rows.colourRow(y, c.x0, c.count, phase, row.data());
                for (int k = 0; k < c.count; ++k)
                    differing += !(row[std::size_t(k)] == pixels.colourAt(c.x0 + k, y, phase));
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(GradientMesh, NodesBlendBilinearlyAndTheSeedFixesTheMesh)
{
    GradientMeshParameters mesh;
    mesh.colours = {{255, 0, 0, 255, 128, 31}, {0, 0, 255, 255, 128, 31}, {0, 255, 0, 255, 128, 31},
                    {250, 250, 250, 255, 128, 31}};
    mesh.value1 = 1;
    mesh.value2 = 1;
    mesh.value3 = 2;
    mesh.value4 = 20000;
    mesh.value5 = 50000;
    mesh.value7 = 3;
    {
        const GradientMeshPreset::Renderer single(mesh, QSize(10, 8));
        for (double phase : {0.0, 0.3, 0.9})
            for (int x : {0, 5, 9})
                EXPECT_EQ(single.colourAt(x, x % 8, phase), single.nodeColourAt(0, 0, phase));
    }
    mesh.value1 = 2;
    mesh.value2 = 2;
    mesh.value5 = 0;
    const GradientMeshPreset::Renderer plain(mesh, QSize(10, 10));
    for (double phase : {0.0, 0.45}) {
        const RGBData n[4] = {plain.nodeColourAt(0, 0, phase), plain.nodeColourAt(1, 0, phase),
                              plain.nodeColourAt(0, 1, phase), plain.nodeColourAt(1, 1, phase)};
        const double fx = 0.3;
        const double fy = 0.7;
        const double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
        double red = 0;
        for (int k = 0; k < 4; ++k)
            red += n[k].red * w[k];
        EXPECT_NEAR(plain.colourAt(3, 7, phase).red, red, 1.0);
    }
    const GradientMeshPreset::Renderer again(mesh, QSize(10, 10));
    mesh.value7 = 4;
    const GradientMeshPreset::Renderer reseeded(mesh, QSize(10, 10));
    bool differs = false;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            EXPECT_EQ(again.colourAt(x, y, 0.2), plain.colourAt(x, y, 0.2));
            differs = differs || reseeded.colourAt(x, y, 0.2) != plain.colourAt(x, y, 0.2);
        }
    EXPECT_TRUE(differs);

    // Timing: 30 frames a second of the cycle.
    mesh.timingFlag = true;
    mesh.timing = 60000;
    EXPECT_EQ(GradientMeshPreset::Renderer(mesh, QSize(1, 1)).frameCount(10000), 1800);
    mesh.timing = 39;
    EXPECT_EQ(GradientMeshPreset::Renderer(mesh, QSize(1, 1)).frameCount(10000), 0);
    mesh.timingFlag = false;
    mesh.timing = 2;
    EXPECT_EQ(GradientMeshPreset::Renderer(mesh, QSize(1, 1)).frameCount(10000), 150);
    mesh.timing = 0;
    EXPECT_EQ(GradientMeshPreset::Renderer(mesh, QSize(1, 1)).frameCount(10000), 300);

    // Project-file sizes are cut, never allocated as asked.
    mesh.value1 = 65535;
    mesh.value2 = 0;
    mesh.value3 = 65535;
    const GradientMeshPreset::Renderer huge(mesh, QSize(0, 0));
    EXPECT_EQ(huge.columns(), GradientMeshPreset::MaxNodesPerSide);
    EXPECT_EQ(huge.rows(), 1u);
    EXPECT_EQ(huge.colourAt(0, 0, 0.5).mask, RGBData::MaskAll);

    mesh.value1 = 3;
    const QImage preview = GradientMeshPreset::previewImage(mesh, 9, 5);
    ASSERT_EQ(preview.size(), QSize(9, 5));
    const GradientMeshPreset::Renderer drawn(mesh, QSize(9, 5));
    const RGBData corner = drawn.colourAt(4, 2, 0.0);
    EXPECT_EQ(preview.pixel(4, 2), qRgb(corner.red, corner.green, corner.blue));

    // The random element draws from a generator of its own: the process-wide
    // one keeps its sequence.
    std::srand(5);
    const int expected = std::rand();
    std::srand(5);
    TimelineEl random;
    GradientMeshPreset::makeRandomElement(random);
    EXPECT_EQ(std::rand(), expected);
    const auto* made = random.parametersAs<GradientMeshParameters>();
    ASSERT_NE(made, nullptr);
    EXPECT_GE(made->colours.size(), 2u);
    EXPECT_GE(made->value1, 1);
    EXPECT_NE(made->value7, 0);
}

TEST(PerlinNoise, DepthLoopScaleAndSeed)
{
    PerlinNoiseParameters noise;
    noise.gradient.insertStop(0, {0, 0, 0, 255, 128, 31});
    noise.gradient.insertStop(65535, {255, 255, 255, 255, 128, 31});
    noise.scale1 = 3.0f;
    noise.scale2 = 2.0f;
    noise.scale3 = 1.0f;
    noise.value2 = 0;
    const RGBData middle = noise.gradient.getColourAt(32767);
    {
        const GradientNoisePreset::Renderer flat(noise, QSize(20, 10));
        for (double phase : {0.0, 0.5})
            EXPECT_EQ(flat.colourAt(7, 3, phase), middle);
    }
    noise.value2 = 3;
    {
        const GradientNoisePreset::Renderer looped(noise, QSize(20, 10));
        for (int x = 0; x < 20; x += 3) {
            const RGBData start = looped.colourAt(x, 4, 0.0);
            const RGBData end = looped.colourAt(x, 4, 1.0 - 1e-7);
            EXPECT_NEAR(start.red, end.red, 1) << x;
        }
    }
    // "X Scale" 2 on 100 pixels: pixels 0 and 50 sit on lattice points (noise
    // 0, the middle colour); pixel 25 between them does not.
    noise.value2 = 1;
    noise.scale1 = 2.0f;
    noise.scale2 = -1.0f;
    const GradientNoisePreset::Renderer scaled(noise, QSize(100, 10));
    EXPECT_EQ(scaled.colourAt(0, 0, 0.0), middle);
    EXPECT_EQ(scaled.colourAt(50, 0, 0.0), middle);
    EXPECT_NE(scaled.colourAt(25, 0, 0.0), middle);

    noise.value4 = 0;
    const GradientNoisePreset::Renderer zero(noise, QSize(8, 8));
    noise.value4 = 1;
    const GradientNoisePreset::Renderer one(noise, QSize(8, 8));
    noise.value4 = 2;
    const GradientNoisePreset::Renderer two(noise, QSize(8, 8));
    EXPECT_EQ(zero.offsetX(), one.offsetX());
    EXPECT_EQ(zero.offsetY(), one.offsetY());
    EXPECT_NE(std::pair(zero.offsetX(), zero.offsetY()), std::pair(two.offsetX(), two.offsetY()));

    // A rate of 0 would divide by zero.
    noise.scale3 = 0.0f;
    noise.value2 = 2;
    const GradientNoisePreset::Renderer still(noise, QSize(8, 8));
    EXPECT_EQ(still.rate(), 1.0f);
    EXPECT_EQ(still.colourAt(3, 3, 0.5).mask, RGBData::MaskAll);

    noise.value1 = 90;
    noise.scale1 = 2.0f;
    noise.scale2 = 1.5f;
    noise.value2 = 3;
    noise.scale3 = 4.0f;
    noise.value4 = 7;
    EXPECT_TRUE(GradientNoisePreset::describe(noise).endsWith(
        "Phase Shift 90, X Scale 2, Y Scale 1.5, Depth 3, Rate 4, Seed 7"));
    EXPECT_FALSE(GradientNoisePreset::previewPixmap(noise, 16, 8).isNull());
}

TEST(Ripple, AgeLifeRingAndSeeds)
{
    RippleParameters ripple;
    ripple.timingFlag = true;
    ripple.timing = 1000;
    ripple.colour = {0, 0, 0, 255, 128, 31};
    ripple.gradient.insertStop(0, {0, 0, 0, 255, 128, 31});
    ripple.gradient.insertStop(65535, {255, 255, 255, 255, 128, 31});
    ripple.value1 = 800;
    ripple.value2 = 20.0f;
    ripple.value3 = 4;
    ripple.value4 = 4;
    ripple.value5 = 9;
    ripple.value8 = 0;
    ripple.value9 = 1;
    const RipplePreset::Ripple late{0.5f, 0, 0, 0};
    {
        // Age 0.75 of a cycle: drawn only when the life fraction reaches it.
        const RipplePreset::Renderer living(ripple, QSize(50, 50), 10000, ripple.colour);
        EXPECT_FLOAT_EQ(living.lifeFraction(), 0.8f);
        const RGBData drawn = living.rippleColour(late, 1.0f, 0.0f, 0.25f);
        EXPECT_EQ(drawn, ripple.gradient.getColourAt(static_cast<std::uint16_t>(0.75f / 0.8f * 65535.0f)));
        ripple.value1 = 700;
        const RipplePreset::Renderer shortLived(ripple, QSize(50, 50), 10000, ripple.colour);
        EXPECT_EQ(shortLived.rippleColour(late, 1.0f, 0.0f, 0.25f).mask, 0x18);
        ripple.value1 = 5000;
        EXPECT_EQ(RipplePreset::Renderer(ripple, QSize(50, 50), 10000, ripple.colour).lifeFraction(), 1.0f);
    }
    // A ring 4 wide: at distance f - w/2 the gradient's middle.
    ripple.value9 = 0;
    ripple.value8 = 1;
    const RipplePreset::Renderer ring(ripple, QSize(50, 50), 10000, ripple.colour);
    const RipplePreset::Ripple first{0.0f, 0, 0, 0};
    EXPECT_EQ(ring.rippleColour(first, 8.0f, 0.0f, 0.5f), ripple.gradient.getColourAt(32767));
    EXPECT_EQ(ring.rippleColour(first, 5.0f, 0.0f, 0.5f).mask, 0x18);

    // Half its life with a linear fade: byte 3 is 128.
    ripple.value7 = 1;
    ripple.value1 = 1000;
    const RipplePreset::Renderer fading(ripple, QSize(50, 50), 10000, ripple.colour);
    EXPECT_EQ(fading.rippleColour(first, 8.0f, 0.0f, 0.5f).alpha, 128);

    // Another position seed moves every ripple; another gradient changes the
    // random colours of type 2 only.
    ripple.value8 = 2;
    ripple.value4 = 6;
    const RipplePreset::Renderer seeded(ripple, QSize(100, 100), 10000, ripple.colour);
    ripple.value5 = 10;
    const RipplePreset::Renderer moved(ripple, QSize(100, 100), 10000, ripple.colour);
    ripple.gradient.insertStop(30000, {10, 200, 30, 255, 128, 31});
    const RipplePreset::Renderer recoloured(ripple, QSize(100, 100), 10000, ripple.colour);
    for (std::size_t i = 0; i < seeded.ripples().size(); ++i) {
        const auto& a = seeded.ripples()[i];
        const auto& b = moved.ripples()[i];
        const auto& c = recoloured.ripples()[i];
        EXPECT_NE(std::pair(a.x, a.y), std::pair(b.x, b.y)) << i;
        EXPECT_EQ(a.randomPosition, b.randomPosition);
        EXPECT_EQ(std::pair(b.x, b.y), std::pair(c.x, c.y));
        EXPECT_NE(b.randomPosition, c.randomPosition);
    }

    // Zero ripples, width and cycle are clamped, never divided by.
    ripple.value3 = 0;
    ripple.value4 = 0;
    ripple.timing = 0;
    const RipplePreset::Renderer clamped(ripple, QSize(0, 0), 0, ripple.colour);
    EXPECT_EQ(clamped.ripples().size(), 1u);
    EXPECT_EQ(clamped.cycleMs(), 1);
    EXPECT_EQ(clamped.colourAt(0, 0, 0.3).mask, ripple.colour.mask);
    EXPECT_FALSE(RipplePreset::previewPixmap(ripple, 12, 12).isNull());
}

TEST(FrameArrayRenderers, ParametersFromAProjectFileNeverBreakARender)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float value : {nan, inf, -inf, 1e30f, -1e30f, 0.0f}) {
        PerlinNoiseParameters noise;
        noise.gradient.insertStop(0, {0, 0, 0, 255, 128, 31});
        noise.scale1 = value;
        noise.scale2 = value;
        noise.scale3 = value;
        noise.value2 = 65535;
        noise.value3 = 7;
        const GradientNoisePreset::Renderer perlin(noise, QSize(4, 4));
        EXPECT_EQ(perlin.colourAt(3, 2, 0.7).mask, RGBData::MaskAll) << value;
        EXPECT_GE(perlin.frameCount(10000), 0);
        EXPECT_LE(improvedNoise3(value, 1.5f, 2.5f), 1.1f);
        EXPECT_LE(simplexNoise3(value, 1.5f, 2.5f), 1.1f);

        RippleParameters ripple;
        ripple.colour = {0, 0, 0, 255, 128, 31};
        ripple.gradient.insertStop(0, {9, 9, 9, 255, 128, 31});
        ripple.value1 = std::numeric_limits<std::int32_t>::min();
        ripple.value2 = value;
        ripple.value4 = 65535;
        ripple.value6 = 1;
        ripple.value8 = 1;
        ripple.value9 = 1;
        const RipplePreset::Renderer rings(ripple, QSize(3, 3), -5, ripple.colour);
        EXPECT_EQ(rings.colourAt(1, 1, 0.5).mask & 7, 7) << value;
    }
    // Frame counts of absurd periods stay within an int and are cut by the writer.
    EXPECT_EQ(FrameArrayRenderer::framesPerCycle(1, 0xFFFFFFFFu, 0), 128849018);
    EXPECT_EQ(FrameArrayRenderer::framesPerCycle(0, 1, -5000), 0);
}

TEST(Ripple, SummaryNamesStopsAndSettings)
{
    RippleParameters ripple;
    ripple.timingFlag = true;
    ripple.timing = 2500;
    ripple.gradient.insertStop(0, {1, 2, 3, 255, 128, 31});
    ripple.gradient.insertStop(65535, {4, 5, 6, 255, 128, 31});
    ripple.value1 = 900;
    ripple.value2 = 12.5f;
    ripple.value3 = 3;
    ripple.value4 = 5;
    ripple.value5 = 8;
    ripple.value6 = 1;
    ripple.value7 = 1;
    ripple.value8 = 1;
    ripple.value9 = 0;
    EXPECT_EQ(RipplePreset::describe(ripple),
              "(1,2,3) at 0%, (4,5,6) at 100%, Period 2.5s, Anti-aliasing Enabled, Ripple fade Linear, Ripples 5, "
              "Speed 12.5, Width 3, Ripple type Gradient, Ripple lifetime 900, Position seed 8, Infinite No");
    ripple.value8 = 2;
    EXPECT_TRUE(RipplePreset::describe(ripple).contains("Ripple type , "));
}

TEST_F(FrameArrayProject, AControllersFileKeepsTheColumnsOfItsElements)
{
    // Pixel 0 holds two colour-mixing elements, pixel 1 one: three columns.
    const std::uint32_t single = Archive::findObject<Fixture>(1)->getElementIds().front();
    const MatrixPixels pixels{MatrixPixel{0, 0, {mixed[0], mixed[1]}}, MatrixPixel{1, 0, {single}}};
    FrameArrayRegistry registry;
    const QUuid full = QUuid::createUuid();
    FrameArrayRegistry::Columns columns;
    {
        FrameArrayWriter writer(FrameArrayWriter::archiveLookup(), registry);
        ASSERT_EQ(writer.open(11, frames, full, pixels, 2), 1);
        for (std::uint32_t frame = 0; frame < 2; ++frame) {
            writer.writePixel(0, frame, 10, 20, 30);
            writer.writePixel(1, frame, 40, 50, std::uint8_t(60 + frame));
        }
        columns = writer.columns();
        writer.finish();
    }
    // The controller outputs the second element of pixel 0 and pixel 1's.
    Pellin::Bitvector outputs(std::max(mixed[1], single) + 1);
    outputs.set(mixed[1]);
    outputs.set(single);
    const QUuid filtered = QUuid::createUuid();
    ASSERT_TRUE(registry.filterFrameArrayColumns(11, frames, filtered, 0, columns, outputs));
    const QByteArray bytes = readAll(frames + filtered.toString(QUuid::WithBraces) + ".ffa");
    // Column 1 (red inverted: 255 - 10) and column 2, frame by frame.
    EXPECT_EQ(bytes.mid(12), QByteArray::fromHex("f5141e" "28323c" "f5141e" "28323d"));
}

TEST_F(FrameArrayProject, TimelineBuilderThreadRendersAQueuedElement)
{
    RippleParameters ripple;
    ripple.timingFlag = true;
    ripple.timing = 2000;
    ripple.colour = {0, 0, 0, 255, 128, 31};
    ripple.gradient.insertStop(0, {200, 100, 0, 255, 128, 31});
    ripple.value1 = 1500;
    ripple.value2 = 3.0f;
    ripple.value3 = 1;
    ripple.value4 = 3;
    ripple.value8 = 1;
    addElement(TimelineElRipple, ripple, 10000);
    PatchCache patch;
    TimelineBuilder::start(folder.path(), patch, FrameArrayRegistry::process());
    TimelineOperations operations;
    Archive::findObject<Timeline>(1)->collectAllBuildOperations(operations);
    TimelineBuilder::Operations map{{1, operations}};
    TimelineBuilder::queueOperations(map);
    const bool cancel = false;
    TimelineBuilder::waitUntilIdle(&cancel);
    TimelineBuilder::stop();
    // The busy and idle events are delivered here, not to a later test.
    QCoreApplication::sendPostedEvents();
    const QByteArray bytes =
        readAll(folder.path() + "/framearrays/" + Archive::findObject<FrameArray>(5)->getUuid().toString(QUuid::WithBraces) + ".fa");
    ASSERT_EQ(bytes.size(), 12 + 60 * 18);
    EXPECT_NE(bytes.mid(12), QByteArray(60 * 18, '\xff'));
}

} // namespace FrameArrayRenderTestFile
