#pragma once

// Where a sampler's grid lies. Stream form: point position, size, double
// angle; the owner frames it with tag 448.

#include "archive/record_code.h"

#include <QPointF>
#include <QSizeF>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class FixtureSamplerGeometry
{
public:
    ARCHIVE_RECORD_CODE(FixtureSamplerGeometry, 448)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const FixtureSamplerGeometry&) const = default;

    QPointF position;
    QSizeF size{-1, -1};
    double angle = 0;
};
