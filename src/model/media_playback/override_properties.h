#pragma once

// The override settings of the media-playback project.

#include "archive/object_base.h"
#include "model/core/abstract_plan_state.h"
#include "model/media_playback/wyx_project.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace Wyx {

class OverrideProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(382)

    // byteC from archive 170, the reference group from 171, byteD from 187 and
    // the colour from 196, which stands before byteD in the stream.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::uint8_t byteA = 3;
    std::uint8_t byteB = 4;
    std::uint8_t byteC = 10;
    std::uint32_t numberA = 15;
    std::uint32_t numberB = 18;
    bool flagA = true;
    std::uint32_t refId = 0xFFFFFFFFu;
    QUuid refUuid;
    QString refText;
    std::uint32_t colour = 0xFF000000u;
    std::int32_t byteD = 0; // streamed as uint8
};

} // namespace Wyx
