#pragma once

// What deleting a static scene takes away, so that restoring it puts back
// exactly that: the scene, its place in its folder, the triggers, conditions
// and actions that named it, its custom property values and the timeline
// elements that played it.

#include "archive/object_base.h"
#include "operations/removed_timeline_element.h"
#include "operations/undo_data.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

namespace TarnelOperations {

class StaticSceneUndoData : public UndoData
{
public:
    // The folder comes from the usage tracker (-1 when none).
    explicit StaticSceneUndoData(std::int32_t sceneId = -1);

    std::int32_t sceneId = -1;
    // The removed scene between delete and restore.
    Archive::PointerBase scene;
    std::int32_t folderId = -1;
    std::int32_t folderPosition = -1;
    std::map<std::uint32_t, std::int32_t> triggers;
    std::map<std::uint32_t, std::int32_t> conditions;
    // Action id to (scene id, scene variable).
    std::map<std::uint32_t, std::pair<std::int32_t, std::uint16_t>> actions;
    std::map<QString, QString> customProperties;
    RemovedTimelineElements timelines;
};

} // namespace TarnelOperations
