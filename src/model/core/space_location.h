#pragma once

// The space an object is placed in and its position there. Stream form:
// uint32 space id, QPointF position; the owner frames it with tag 445.

#include "archive/record_code.h"

#include <QPointF>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class SpaceLocation
{
public:
    ARCHIVE_RECORD_CODE(SpaceLocation, 445)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const SpaceLocation&) const = default;

    std::uint32_t spaceId = 0xFFFFFFFFu;
    QPointF position;
};
