#pragma once

// The geometry every target starts with.

#include "model/core/output_mask.h"

#include <QPointF>
#include <QSize>

#include <cstdint>

namespace Archive {
class InStream;
} // namespace Archive

class HmzTargetBase
{
public:
    QSize getSize() const { return size; }
    std::int32_t getRotation() const { return rotation; }
    QPointF getPosition() const { return position; }

    // QSize, int32 rotation (whole turns up to version 149 when `turns`),
    // QPointF position, moved to the centre convention up to version 174.
    void loadGeometry(Archive::InStream& in, bool turns);

    // Makes the mask an indexed target (the two indices) or a named one (its
    // name and image kept) that applies in full over a target of that size:
    // the pixel image is kept when it has that size, else replaced, and
    // every pixel set to 255. An indexed target names no file or image.
    void setIndexedTarget(QSize targetSize, std::uint8_t first, std::uint8_t second);
    void setNamedTarget(QSize targetSize);

    QSize size{-1, -1};
    std::int32_t rotation = 0;
    QPointF position;
    OutputMask mask;
};
