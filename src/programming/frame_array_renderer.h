#pragma once

// What the frame-array effects share ("Gradient Mesh", "Perlin Noise",
// "Ripple"): how many frames one effect cycle has, and the colour of a pixel
// at a phase of the cycle (0 to 1). The render loop (`renderFrameArray`)
// drives one over every pixel of every frame; the preview routines draw one
// into a picture. A renderer is complete once constructed; its colours
// depend only on its parameters, so frames may be asked for in any order.
// Renderers keep what every pixel of one phase shares, so one thread uses a
// renderer at a time (each rendering makes its own).

#include "model/core/rgb_data.h"

#include <cstdint>

class FrameArrayRenderer
{
public:
    virtual int frameCount(int durationMs) const = 0;
    virtual RGBData colourAt(int x, int y, double phase) const = 0;
    // The colours of `count` pixels of row y from column x0 on, at one phase:
    // exactly what colourAt gives for each. The render loop asks for whole
    // runs of a row, so that a renderer can share the work of a row and of a
    // frame across its pixels; this one asks colourAt pixel by pixel.
    virtual void colourRow(int y, int x0, int count, double phase, RGBData* out) const;
    // Renderers that share work across the frames of a run as well render a
    // run for a stretch of frames at once, at most framesAtOnce() (0, the
    // default: frame by frame). colourRunFrames gives frames first to
    // first + n - 1 of a cycle of `frames` (frame i at phase i / frames),
    // frame first + j at out + j * count: exactly what colourRow gives at
    // those phases. False leaves the stretch to colourRow.
    virtual std::uint32_t framesAtOnce() const { return 0; }
    virtual bool colourRunFrames(int /*y*/, int /*x0*/, int /*count*/, std::uint32_t /*first*/, std::uint32_t /*n*/,
                                 std::uint32_t /*frames*/, RGBData* /*out*/) const
    {
        return false;
    }

    // The timing rule of all three: a cycle of the period (mode 1, in
    // milliseconds) or of the element's duration over a number of cycles
    // (any other mode; a count of 0 counts as 1), in hundredths of a second,
    // at 30 frames a second: cycle x 30 / 100, truncated. 0 for an empty
    // or negative cycle.
    static int framesPerCycle(std::uint32_t timingMode, std::uint32_t periodOrCount, int durationMs);

protected:
    // Renderers are made on the stack and destroyed as their own type.
    ~FrameArrayRenderer() = default;
};
