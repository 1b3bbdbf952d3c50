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

    QSize size{-1, -1};
    std::int32_t rotation = 0;
    QPointF position;
    OutputMask mask;
};
