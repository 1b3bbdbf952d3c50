#pragma once

// A frame array's pixel map as runs of pixels side by side on one row, so
// that a renderer's frame loop colours a run at a time and reads no position.

#include <cstddef>
#include <cstdint>
#include <vector>

struct MatrixPixel;

// Pixels first .. first + count - 1 of the map, on row y at columns x0,
// x0 + 1, ...
struct PixelRun
{
    std::size_t first = 0;
    std::int32_t y = 0;
    std::int32_t x0 = 0;
    int count = 0;
};

// Runs of at most this many pixels, which bounds the colours a renderer holds
// for one run.
constexpr int MaxPixelRun = 1024;

// The runs of the map in its order; each pixel of a map that is not laid out
// row by row is a run of its own.
std::vector<PixelRun> pixelRuns(const std::vector<MatrixPixel>& pixels);
