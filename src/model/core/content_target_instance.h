#pragma once

// One placement of a content target: a point and flag bits. Owners frame it with tag 257.

#include "archive/record_code.h"
#include "model/core/user_object_id.h"

#include <QPointF>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class ContentTargetInstance
{
public:
    ARCHIVE_RECORD_CODE(ContentTargetInstance, 257)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    void setFlag(std::uint8_t bits, bool on);

    bool operator==(const ContentTargetInstance&) const = default;

    QPointF point;
    std::uint8_t flags = 0;
};
