#pragma once

// A media resource derived from a media clip for one panorama content instance.

#include "archive/database.h"
#include "archive/object_base.h"
#include "model/media_playback/media_resource_key.h"
#include "model/media_playback/wyx_project.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace Wyx {

class MediaResource : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(377)
    static constexpr Archive::ArrayId _getArrayId() { return MediaArrays::MediaResource; }

    // The content kind whose resources refer to the instance's fourth reference.
    static constexpr std::uint32_t FourthReferenceKind = 252;

    MediaResource() = default;
    // Takes kind and reference from the content instance (as the calling
    // thread sees the database) and the file suffix from the clip's resource
    // path; the value is stored divided by ten. A new random identifier.
    MediaResource(const MediaResourceKey& key, std::uint32_t clipId, std::uint32_t contentInstanceId, qint64 value);

    // No version branches.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Another clip and value; the suffix is taken anew (unless the resource
    // refers to a fourth reference) and the identifier drawn anew.
    void update(std::uint32_t newClipId, qint64 value);

    MediaResourceKey key;
    std::uint32_t clipId = 0xFFFFFFFFu;
    std::uint32_t contentKind = 254;
    std::uint32_t contentRef = 0xFFFFFFFFu;
    QUuid resourceUuid;
    std::uint32_t scaledValue = 0;
    QString fileSuffix;
};

} // namespace Wyx
