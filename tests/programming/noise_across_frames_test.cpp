// Rendering a run for many frames at once gives exactly what rendering it
// frame by frame gives: the improved-noise terms a z cell shares, the Perlin
// noise renderer's stretches of frames, and the render loop that asks for
// them (and its cancelling half way).

#include "model/programming/perlin_noise_parameters.h"
#include "playback/noise_functions.h"
#include "programming/frame_array_render.h"
#include "programming/frame_array_renderer.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/preset_utils.h"
#include "frame_array_project.h"
#include "improved_noise_run.h"

#include <QFile>

#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

using namespace ProgrammingTest;

namespace {

// improvedNoise3 at both z values and the loop blend, one step at a time.
float loopStepByStep(float x, float y, float zNow, float zBefore, const LoopBlend& loop, float sum)
{
    const float a = improvedNoise3(x, y, zNow);
    const float b = improvedNoise3(x, y, zBefore);
    const float blended = ((loop.rate - loop.position) * a + loop.position * b) / loop.rate;
    return sum + blended * loop.amplitude;
}

PerlinNoiseParameters noiseOf(std::uint32_t depth, float rate, float xScale)
{
    PerlinNoiseParameters noise;
    noise.gradient.insertStop(0, {0, 0, 0, 255, 128, 31});
    noise.gradient.insertStop(21000, {200, 10, 90, 255, 128, 31});
    noise.gradient.insertStop(65535, {255, 255, 255, 255, 128, 31});
    noise.scale1 = xScale;
    noise.scale2 = 3.0f;
    noise.scale3 = rate;
    noise.value1 = 45;
    noise.value2 = depth;
    noise.value4 = 9;
    return noise;
}

// Asks for every run across frames once a stretch, and cancels the render
// after the first.
class CancellingRenderer : public FrameArrayRenderer
{
public:
    explicit CancellingRenderer(std::atomic<bool>* cancel)
        : m_cancel(cancel)
    {
    }
    int frameCount(int) const override { return 9; }
    RGBData colourAt(int x, int y, double phase) const override
    {
        return RGBData{static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10),
                       static_cast<std::uint8_t>(phase * 100), 255, 0x80, RGBData::MaskAll};
    }
    std::uint32_t framesAtOnce() const override { return 4; }
    bool colourRunFrames(int, int, int, std::uint32_t, std::uint32_t, std::uint32_t, RGBData*) const override
    {
        if (m_cancel)
            m_cancel->store(true);
        return false;
    }

private:
    std::atomic<bool>* m_cancel;
};

} // namespace

// The terms of a z cell give improved noise and the loop blend exactly, at
// every z of the cell: runs that leave a part vector, negative and far
// coordinates, rates whose division is a multiplication and rates whose is
// not, and a row that is not a number (no noise, the sums unchanged).
TEST(NoiseFunctions, GradientTermsOfAZCellGiveTheNoiseAndTheLoopBlendStepByStep)
{
    PresetUtils::MinStd engine(53);
    int asked = 0;
    int same = 0;
    for (const int count : {1, 15, 16, 17, 170}) {
        const ImprovedNoiseRun run = randomImprovedNoiseRun(engine, count);
        const std::vector<float>& coordinates = run.coordinates;
        const std::vector<ImprovedNoiseZ>& xs = run.xs;
        const std::vector<float>& fades = run.fades;
        const std::size_t padded = fades.size();
        for (const float y : {float(PresetUtils::uniformReal(engine, -300.0, 300.0)), 0.0f,
                              std::numeric_limits<float>::quiet_NaN()}) {
            const ImprovedNoiseZ row = prepareImprovedNoiseAxis(y);
            for (const float rate : {2.0f, 3.5f, 0.7f}) {
                const std::size_t terms = improvedNoiseRowTermCount(count);
                std::vector<float> nowTerms(terms), beforeTerms(terms);
                for (const float within : {0.0f, 0.125f, 0.5f, 0.99f}) {
                    const float zNow = 1.0f + within * rate * 0.5f;
                    const float zBefore = zNow - rate;
                    const ImprovedNoiseZ now = prepareImprovedNoiseZ(zNow);
                    const ImprovedNoiseZ before = prepareImprovedNoiseZ(zBefore);
                    improvedNoise3RowTerms(xs.data(), count, row, now.cell, nowTerms.data());
                    improvedNoise3RowTerms(xs.data(), count, row, before.cell, beforeTerms.data());
                    const LoopBlend loop{zNow, rate, 0.25f};
                    std::vector<float> sums(padded);
                    for (std::size_t k = 0; k < padded; ++k)
                        sums[k] = float(PresetUtils::uniformReal(engine, -1.0, 1.0));
                    const std::vector<float> start = sums;
                    improvedNoise3LoopRowAddTerms(nowTerms.data(), beforeTerms.data(), fades.data(), count, row,
                                                  now, before, loop, sums.data());
                    for (int k = 0; k < count; ++k, ++asked) {
                        const std::size_t at = std::size_t(k);
                        const float expected = std::isfinite(y)
                                                   ? loopStepByStep(coordinates[at], y, zNow, zBefore, loop, start[at])
                                                   : start[at];
                        same += sums[at] == expected;
                    }
                }
            }
        }
    }
    EXPECT_EQ(same, asked);
}

// A renderer's stretch of frames equals its rows asked frame by frame:
// every depth up to the cap, rates with and without an exact reciprocal,
// widths that leave part vectors, runs that start inside the matrix, pixel
// units, stretches that cross z cells and the loop's wrap.
TEST(PerlinNoise, StretchesOfFramesEqualRowsAskedFrameByFrame)
{
    struct Case
    {
        std::uint32_t depth;
        float rate;
        float xScale;
        QSize size;
    };
    const Case cases[] = {{1, 2.0f, 7.0f, {37, 3}}, {3, 3.0f, 7.0f, {17, 2}}, {16, 0.75f, 40.0f, {170, 2}},
                          {2, 2.5f, -1.0f, {1, 2}}, {4, 1.0f, 3.0f, {16, 1}}};
    for (const Case& c : cases) {
        const PerlinNoiseParameters noise = noiseOf(c.depth, c.rate, c.xScale);
        const GradientNoisePreset::Renderer across(noise, c.size);
        const GradientNoisePreset::Renderer rows(noise, c.size);
        ASSERT_GT(across.framesAtOnce(), 0u);
        const std::uint32_t frames = 90;
        const int width = c.size.width();
        int differing = 0;
        for (int y = 0; y < c.size.height(); ++y) {
            for (const auto& [x0, count] : {std::pair{0, width}, std::pair{width / 3, width - width / 3}}) {
                for (const auto& [first, n] : {std::pair{0u, 64u}, std::pair{64u, 26u}, std::pair{33u, 1u}}) {
                    std::vector<RGBData> stretch(std::size_t(n) * std::size_t(count));
                    ASSERT_TRUE(across.colourRunFrames(y, x0, count, first, n, frames, stretch.data()));
                    std::vector<RGBData> row(static_cast<std::size_t>(count));
                    for (std::uint32_t j = 0; j < n; ++j) {
                        rows.colourRow(y, x0, count, double(first + j) / double(frames), row.data());
                        for (int k = 0; k < count; ++k)
                            differing += !(stretch[std::size_t(j) * std::size_t(count) + std::size_t(k)]
                                           == row[std::size_t(k)]);
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0) << c.depth << " " << c.rate;
    }
    // Simplex noise and columns that are not numbers go frame by frame.
    PerlinNoiseParameters simplex = noiseOf(2, 2.0f, 7.0f);
    simplex.value3 = 1;
    EXPECT_EQ(GradientNoisePreset::Renderer(simplex, QSize(8, 2)).framesAtOnce(), 0u);
    const PerlinNoiseParameters huge = noiseOf(2, 2.0f, std::numeric_limits<float>::max());
    EXPECT_EQ(GradientNoisePreset::Renderer(huge, QSize(8, 2)).framesAtOnce(), 0u);
}

// A render that asks runs across frames writes the same file as frame by
// frame where the renderer declines, and cancelled half way leaves no file.
TEST_F(FrameArrayProject, RunByRunRendersWriteTheSameFramesAndCancelLeavesNoFile)
{
    FrameArrayTarget target;
    target.frameArrayId = 5;
    target.size = QSize(3, 2);
    target.pixels = pixelsOf(3);
    const std::atomic<bool> go{false};

    target.uuid = QUuid::createUuid();
    const QString declined = frames + target.uuid.toString(QUuid::WithBraces) + ".fa";
    {
        FrameArrayWriter writer(FrameArrayRegistry::process());
        EXPECT_EQ(renderFrameArray(target, 1000, frames, go, CancellingRenderer(nullptr), writer), 1);
    }
    const QByteArray whole = readAll(declined);
    ASSERT_EQ(whole.size(), 12 + 9 * 18);
    // Pixel (1, 1) in frame 2 of 9: (10, 10, 22) inverted.
    EXPECT_EQ(whole.mid(12 + 2 * 18 + 4 * 3, 3), QByteArray::fromHex("f5f5e9"));

    target.uuid = QUuid::createUuid();
    const QString cancelledName = frames + target.uuid.toString(QUuid::WithBraces) + ".fa";
    std::atomic<bool> stop{false};
    {
        FrameArrayWriter writer(FrameArrayRegistry::process());
        EXPECT_EQ(renderFrameArray(target, 1000, frames, stop, CancellingRenderer(&stop), writer), -1);
    }
    EXPECT_FALSE(QFile::exists(cancelledName));
    EXPECT_FALSE(QFile::exists(cancelledName + ".part"));
}
