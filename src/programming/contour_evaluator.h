#pragma once

// Places each pixel of a matrix along an element's contour (linear, radial,
// conical, square, noise, bilinear, centre-weighted or tilted), optionally
// repeated, giving a position normally between 0 and 1. Prepared once per
// element and matrix size, then asked per pixel; not shared between threads.

#include "model/programming/contour_parameters.h"

#include <cstdint>
#include <random>

class ContourEvaluator
{
public:
    // Every position is 0 until prepared.
    ContourEvaluator();

    // `fitCorners` normalises a radial contour to the matrix diagonal instead
    // of its height (the stored record has no such field; "2D Burst" asks).
    void prepare(const ContourParameters& params, std::uint32_t width, std::uint32_t height, bool fitCorners = false);
    double position(std::uint32_t x, std::uint32_t y);

    // The normalising length in pixels ("2D Burst" measures widths with it).
    double extent = 0.0;
    // "Perlin Noise": two offsets 0 to 511 for callers that sample noise themselves.
    std::uint32_t noiseOffsetX = 0;
    std::uint32_t noiseOffsetY = 0;

private:
    double repeat(double p) const;

    ContourParameters m_params;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_x1 = 0.0;
    double m_y1 = 0.0;
    double m_lineLength = 1.0;
    double m_exponent = 5.0 / 11.0;
    double m_tilt = 0.0;
    double m_sine = 0.0;
    double m_cosine = 1.0;
    // "Noise" draws from a generator of its own, seeded from the element, so
    // parallel builds and rebuilds give the same positions.
    std::minstd_rand m_noise;
};
