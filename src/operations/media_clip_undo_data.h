#pragma once

// What a media clip's creation, deletion and restoration keep: the clip while
// it is out of the project and its place in its folder.

#include "archive/object_base.h"
#include "operations/undo_data.h"

#include <cstdint>
#include <map>

namespace TarnelOperations {

class MediaClipUndoData : public UndoData
{
public:
    MediaClipUndoData() = default;
    // An existing clip in the folder the usage tracker records for it.
    explicit MediaClipUndoData(std::uint32_t clipId);

    std::int32_t clipId = -1;
    // Held only while the clip is out of the project.
    Archive::PointerBase clip;
    std::int32_t folderId = -1;
    // -1: at the end.
    std::int32_t position = -1;
    std::map<std::uint32_t, std::int32_t> extra;
};

} // namespace TarnelOperations
