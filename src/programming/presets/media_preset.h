#pragma once

// "Media" elements: a stretch of a media clip (video or still picture) on a
// pixel matrix. The clip is decoded once, scaled to the matrix's size, and
// every decoded frame becomes one frame of the element's frame array, each
// pixel taking the colour of the picture's pixel at its position (mirrored,
// flipped and cut to black below a threshold as the element asks).

#include "model/core/rgb_data.h"

#include <QString>
#include <QUuid>

#include <atomic>
#include <cstdint>
#include <vector>

class FrameArrayRegistry;
class FrameArrayWriter;
class Image;
class TimelineFragment;
struct FrameArrayTarget;
struct MatrixPixel;
struct MediaParameters;

class MediaPreset
{
public:
    // 0 when there is nothing to build (no clip, no media, in or out times
    // out of order, a clip that ends before the in time), -1 on failure or
    // cancel, else the writer's result (1: the frame array was written).
    static int rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                 FrameArrayRegistry& frameArrays, const std::atomic<bool>& cancel);
    // The colour a matrix pixel at (x, y) takes from a decoded picture:
    // black outside it, for a picture that is not 32-bit, and below the
    // black threshold.
    // The clip's file (already checked) into a resolved target through the
    // writer: 0 when the clip's times leave nothing to show, else the
    // writer's result (-1 cancelled).
    static int renderClip(const QString& path, const MediaParameters& parameters, const FrameArrayTarget& target,
                          const QString& folder, const std::atomic<bool>& cancel, FrameArrayWriter& writer);
    static RGBData pictureColour(const Image& image, int x, int y, bool mirror, bool flip, std::uint8_t threshold);

    // pictureColour for every pixel of a map, one decoded picture after the
    // other. Where each pixel reads from depends only on the picture's size
    // and row length, which stay the same from frame to frame, so it is
    // worked out when they change, as runs of pixels that read neighbouring
    // picture pixels, rather than once a pixel and frame.
    class FrameSampler
    {
    public:
        FrameSampler(const std::vector<MatrixPixel>& pixels, bool mirror, bool flip, std::uint8_t threshold);
        // The colours in map order, valid until the next call.
        const std::vector<RGBData>& colours(const Image& image);

    private:
        // Pixels first .. first + count - 1 of the map read the picture
        // pixels from byte `offset` on, one picture pixel further each
        // (backwards when mirrored).
        struct Run
        {
            std::size_t first = 0;
            std::size_t count = 0;
            std::int64_t offset = 0;
        };
        void layOut(int width, int height, std::int64_t stride);

        const std::vector<MatrixPixel>& m_pixels;
        bool m_mirror = false;
        bool m_flip = false;
        std::uint8_t m_threshold = 0;
        // The picture layout the runs were made for; a width of -1 before any.
        int m_width = -1;
        int m_height = -1;
        std::int64_t m_stride = -1;
        std::vector<Run> m_runs;
        std::vector<RGBData> m_colours;
    };
    // The parameter summary; it always ends with the temperature.
    static QString describe(const MediaParameters& parameters);
    // The clip file of a media resource, when it lies inside the project's
    // resources folder; empty otherwise.
    static QString resourcePath(const QUuid& resource);
};
