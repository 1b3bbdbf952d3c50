#pragma once

// The render loop that bakes a `FrameArrayRenderer` into an element's frame
// array, the target it renders for (the element's pixel matrix and frame
// array), and the previews that draw a renderer into a picture.

#include "programming/frame_array_writer.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QUuid>

#include <atomic>
#include <cstdint>

class FrameArrayRenderer;
class TimelineEl;
class TimelineFragment;

// The pixel matrix of an element with exactly one row: a pixel-matrix row's
// matrix, a space's matrix, a space group's matrix; -1 otherwise.
std::int32_t elementPixelMatrixId(const TimelineEl& element);

// What a frame-array element renders for.
struct FrameArrayTarget
{
    std::uint32_t frameArrayId = 0;
    // The name of the frame array's full file.
    QUuid uuid;
    QSize size;
    MatrixPixels pixels;
};

// False (nothing to render for) when the element has no single pixel-matrix
// row, the matrix or the frame array is gone, or the archive fails.
bool resolveFrameArrayTarget(const TimelineFragment& fragment, FrameArrayTarget& target);

// Renders one cycle into the target's frame array through the writer: 1 a
// new file written, 0 the file was already complete, -1 failure or cancelled
// (a cancelled render leaves no file under the real name).
int renderFrameArray(const FrameArrayTarget& target, int durationMs, const QString& folder,
                     const std::atomic<bool>& cancel, const FrameArrayRenderer& renderer,
                     FrameArrayWriter& writer);

// A width x height RGB32 picture of the renderer at phase 0 (or the given
// phase); a colour without all of red, green, blue and alpha is black.
QImage renderPreviewImage(int width, int height, const FrameArrayRenderer& renderer);
QImage renderPreviewImageAt(int width, int height, const FrameArrayRenderer& renderer, double phase);
