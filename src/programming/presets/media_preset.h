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

class FrameArrayWriter;
class Image;
class TimelineFragment;
struct FrameArrayTarget;
struct MediaParameters;

class MediaPreset
{
public:
    // 0 when there is nothing to build (no clip, no media, in or out times
    // out of order, a clip that ends before the in time), -1 on failure or
    // cancel, else the writer's result (1: the frame array was written).
    static int rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                 const std::atomic<bool>& cancel);
    // The colour a matrix pixel at (x, y) takes from a decoded picture:
    // black outside it, for a picture that is not 32-bit, and below the
    // black threshold.
    // The clip's file (already checked) into a resolved target through the
    // writer: 0 when the clip's times leave nothing to show, else the
    // writer's result (-1 cancelled).
    static int renderClip(const QString& path, const MediaParameters& parameters, const FrameArrayTarget& target,
                          const QString& folder, const std::atomic<bool>& cancel, FrameArrayWriter& writer);
    static RGBData pictureColour(const Image& image, int x, int y, bool mirror, bool flip, std::uint8_t threshold);
    // The parameter summary; it always ends with the temperature.
    static QString describe(const MediaParameters& parameters);
    // The clip file of a media resource, when it lies inside the project's
    // resources folder; empty otherwise.
    static QString resourcePath(const QUuid& resource);
};
