/*
 * Declares an archived object that ties four references and a uuid to a position, with defaults
 * that stand until load or a caller replaces them.
 */
#pragma once

// One content item placed on a panorama; array 8.

#include "archive/object_base.h"
#include "model/core/abstract_plan_state.h"
#include "model/media_playback/wyx_project.h"

#include <QPoint>
#include <QUuid>

#include <array>
#include <cstdint>

namespace Wyx {

class PanoramaContentInstance : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(363)
    static constexpr Archive::ArrayId _getArrayId() { return MediaArrays::PanoramaContent; }

    // The identifier from archive 152, the flag from 300.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Stored without a count, so changing the length of this array changes the layout of the
    // stream.
    std::array<std::uint32_t, 4> references{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    QUuid contentUuid;
    std::uint8_t contentKind = 254;
    QPoint position;
    // The empty braces set all four to 0; these too are stored without a count.
    std::array<std::uint16_t, 4> shortValues{};
    std::int32_t numberA = 0;
    bool flagA = false;
};

} // namespace Wyx
