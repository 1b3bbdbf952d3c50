#pragma once

// Panoramas of the media-playback project, the content placed on them, the
// override settings and what the media-playback views showed last.

#include "archive/object_base.h"
#include "model/core/abstract_plan_state.h"
#include "model/core/user_object_id.h"
#include "model/media_playback/wyx_project.h"

#include <QSize>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace Wyx {

// A canvas of a pixel size on which content is placed; array 2.
class Panorama : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(351)
    static constexpr Archive::ArrayId _getArrayId() { return MediaArrays::Panorama; }

    // Before archive 300 the identity is a name then a number, untagged. A
    // stored numberA of 0 loads as 1.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // The panorama's user name, else "Panorama <number>"; empty for the none
    // id or no panorama under the id in the current database.
    static QString displayName(std::uint32_t id);

    UserObjectId userObjectId;
    QSize size{1920, 1080};
    std::uint32_t refId = 0xFFFFFFFFu;
    QUuid refUuid;
    QString refText;
    std::int32_t byteSetting = 0; // streamed as uint8
    bool flagA = true;
    std::uint32_t colour = 0xFFA0A0A4u;
    std::uint32_t numberA = 24;
    std::uint32_t numberB = 4;
};

} // namespace Wyx
