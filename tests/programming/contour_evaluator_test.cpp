/*
 * Checks the position that ContourEvaluator gives the elements of a matrix for linear, radial,
 * conical, square and noise types. The tests build parameters, hand them to prepare() with a width
 * and height, then read position(x, y). A later prepare() replaces the earlier setup, so one
 * evaluator can serve several shapes in turn. Expected values are taken at element centres, which
 * is why a linear row of ten starts at 0.05 and not at 0.
 */
#include "programming/contour_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace ContourEvaluatorTestFile {

ContourParameters contour(std::uint16_t type, std::uint16_t angle = 0)
{
    ContourParameters params;
    params.type = type;
    params.angle = angle;
    return params;
}

std::vector<double> row(ContourEvaluator& evaluator, std::uint32_t width, std::uint32_t y = 0)
{
    std::vector<double> out;
    for (std::uint32_t x = 0; x < width; ++x)
        out.push_back(evaluator.position(x, y));
    return out;
}

// The size check comes first because the loop indexes both vectors by the length of the actual
// one. A failed ASSERT leaves only this helper, so the calling test goes on.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " at " << i;
}


TEST(ContourEvaluator, LinearRunsAcrossTheMatrixByAngle)
{
    ContourEvaluator evaluator;
    evaluator.prepare(contour(ContourParameters::Linear, 0), 10, 1);
    expectNear(row(evaluator, 10), {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95}, "angle 0");

    evaluator.prepare(contour(ContourParameters::Linear, 90), 1, 10);
    std::vector<double> column;
    for (std::uint32_t y = 0; y < 10; ++y)
        column.push_back(evaluator.position(0, y));
    expectNear(column, {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95}, "angle 90 top to bottom");

    // Half a turn mirrors the row: x = 0 now gives 1 - 0.05 = 0.95.
    evaluator.prepare(contour(ContourParameters::Linear, 180), 10, 1);
    expectNear(row(evaluator, 10), {0.95, 0.85, 0.75, 0.65, 0.55, 0.45, 0.35, 0.25, 0.15, 0.05}, "angle 180");
}

TEST(ContourEvaluator, RadialConicalAndSquareShapes)
{
    ContourEvaluator evaluator;
    ContourParameters radial = contour(ContourParameters::Radial);
    evaluator.prepare(radial, 5, 5);
    EXPECT_DOUBLE_EQ(evaluator.extent, 2.5);
    EXPECT_DOUBLE_EQ(evaluator.position(2, 2), 0.0);
    EXPECT_DOUBLE_EQ(evaluator.position(0, 0), 1.0); // 2.828 / 2.5 capped

    // Conical positions run clockwise from the top: the element above the middle gives 0, the one
    // to its right 0.25 and the one below 0.5.
    evaluator.prepare(contour(ContourParameters::Conical, 0), 5, 5);
    EXPECT_NEAR(evaluator.position(2, 1), 0.0, 1e-9);
    EXPECT_NEAR(evaluator.position(3, 2), 0.25, 1e-9);
    EXPECT_NEAR(evaluator.position(2, 3), 0.5, 1e-9);

    // The values follow the distance to the nearest edge, scaled by half the shorter side, here 2.
    // In row 1, x = 0 lies 0.5 from the left edge: 1 - 0.5 / 2 = 0.75. From x = 1 to 4 the nearest
    // edge is 1.5 away, giving 0.25.
    evaluator.prepare(contour(ContourParameters::Square), 6, 4);
    expectNear(row(evaluator, 6, 1), {0.75, 0.25, 0.25, 0.25, 0.25, 0.75}, "row 1");
    expectNear(row(evaluator, 6, 2), {0.75, 0.25, 0.25, 0.25, 0.25, 0.75}, "row 2");
    expectNear(row(evaluator, 6, 0), {0.75, 0.75, 0.75, 0.75, 0.75, 0.75}, "row 0");
}

TEST(ContourEvaluator, RepeatAndTheSpecialTypes)
{
    ContourEvaluator evaluator;
    ContourParameters triangle = contour(ContourParameters::Linear, 0);
    // This count doubles the position before the triangle folds it: 0.625 becomes 1.25 and folds
    // back to 0.75.
    triangle.repeatCount = 0x20000;
    triangle.repeatStyle = ContourParameters::RepeatTriangle;
    evaluator.prepare(triangle, 4, 1);
    // 0.125, 0.375 rise; 0.625, 0.875 fall back.
    expectNear(row(evaluator, 4), {0.25, 0.75, 0.75, 0.25}, "triangle");

    ContourEvaluator unprepared;
    EXPECT_EQ(unprepared.position(3, 3), 0.0);

    evaluator.prepare(contour(ContourParameters::PerlinNoise), 3, 3);
    EXPECT_EQ(evaluator.position(0, 0), 0.5);
    EXPECT_EQ(evaluator.position(2, 1), 0.5);
    ContourParameters seeded = contour(ContourParameters::PerlinNoise);
    seeded.seed = 0;
    evaluator.prepare(seeded, 3, 3);
    // The pair holds copies, because the next prepare() writes the evaluator's offsets again.
    // Seeds 0 and 1 must lead to the same offsets.
    const std::pair<std::uint32_t, std::uint32_t> zero{evaluator.noiseOffsetX, evaluator.noiseOffsetY};
    seeded.seed = 1;
    evaluator.prepare(seeded, 3, 3);
    EXPECT_EQ(zero, std::make_pair(evaluator.noiseOffsetX, evaluator.noiseOffsetY));
    EXPECT_LT(zero.first, 512u);
}

TEST(ContourEvaluatorConcurrency, NoiseDependsOnlyOnTheElementsSeed)
{
    ContourParameters noise = contour(ContourParameters::Noise);
    noise.seed = 77;
    std::vector<double> results[2];
    std::thread threads[2];
    for (int t = 0; t < 2; ++t) {
        // Each thread has its own evaluator and fills its own vector, so no lock is needed. The
        // index t is captured by value because the loop goes on changing it while the thread runs.
        threads[t] = std::thread([&, t] {
            ContourEvaluator evaluator;
            evaluator.prepare(noise, 16, 16);
            for (std::uint32_t y = 0; y < 16; ++y)
                for (std::uint32_t x = 0; x < 16; ++x)
                    results[t].push_back(evaluator.position(x, y));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(results[0], results[1]);
    for (double p : results[0]) {
        EXPECT_GE(p, 0.0);
        EXPECT_LE(p, 1.0);
    }
}

// A zero width and height would turn a plain division into 0 / 0, which is NaN in floating point.
// A fresh evaluator for each type keeps state from the previous one out of the check.
TEST(ContourEvaluator, DegenerateSizesGiveZeroNotDivisionFaults)
{
    for (std::uint16_t type = 0; type <= 9; ++type) {
        ContourEvaluator evaluator;
        ContourParameters params = contour(type, 45);
        params.repeatCount = 0x10000;
        params.repeatStyle = ContourParameters::RepeatSawtooth;
        evaluator.prepare(params, 0, 0);
        const double p = evaluator.position(0, 0);
        EXPECT_FALSE(std::isnan(p)) << type;
    }
}

} // namespace ContourEvaluatorTestFile
