#pragma once

// "Starfield" elements: stars flying outwards from the centre of a pixel
// matrix, brightening from the background colour to the star colour as they
// leave the centre. Baked into the element's frame array as a loop of 300
// frames, which the engine plays over the element's period.

#include "model/core/rgb_data.h"

#include <QPixmap>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

class FrameArrayRegistry;
class TimelineFragment;
struct MatrixPixel;
struct FrameArrayTarget;
struct StarfieldParameters;
class FrameArrayWriter;

class StarfieldPreset
{
public:
    static constexpr std::uint32_t FrameCount = 300;

    static int rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                 FrameArrayRegistry& frameArrays, const std::atomic<bool>& cancel);
    // The same for a resolved target, through the writer.
    static int renderTarget(const StarfieldParameters& parameters, const FrameArrayTarget& target,
                            const QString& folder, const std::atomic<bool>& cancel, FrameArrayWriter& writer);
    // The loop into an opened writer (1 written, -1 cancelled), for a matrix of that size.
    static int renderFrames(const StarfieldParameters& parameters, QSize size,
                            const std::vector<MatrixPixel>& pixels, FrameArrayWriter& writer,
                            const std::atomic<bool>& cancel);
    // A star's colour at distance E (scale units) from the centre: from the
    // background at the centre to the star colour at one unit and beyond.
    static RGBData starColour(const RGBData& background, const RGBData& star, double E);
    // The thumbnail of the "Starfield" templates, drawn by the particle system.
    static QPixmap previewPixmap(const StarfieldParameters& parameters, int width, int height);
};
