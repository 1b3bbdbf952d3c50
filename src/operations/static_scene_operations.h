#pragma once

// Static scenes (array 6): unique names, creating, deleting into an undo
// record and restoring, swapping looks and the timeline rebuild work of a
// changed scene. Everything runs in the caller's edit transaction and keeps
// the usage tracker in step.

#include "model/programming/look.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/static_scene_undo_data.h"
#include "pellin_core/id_set.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

class CustomProperties;

namespace TarnelOperations {

// The name, or when a scene has it, its base with " (n)" one above the
// highest suffix in use.
QString uniqueStaticSceneName(const QString& name);

// Creates the scene in the record's folder at the record's position (-1:
// at the end) and writes its id and folder index into the record.
void createStaticScene(const QString& name, StaticSceneUndoData& record);
void createStaticScene(StaticSceneUndoData& record);
// Removes the record's scene and everything that names it: afterwards no
// trigger, condition, action or timeline element refers to it.
void deleteStaticScene(StaticSceneUndoData& record, CustomProperties* properties,
                       TimelineBuilder::Operations& operations);
void restoreStaticScene(StaticSceneUndoData& record, CustomProperties* properties,
                        TimelineBuilder::Operations& operations);

// Carries every scene's look over to the fixtures' models as the edit gives
// them (after fixtures changed their model): values of intensity and CMY keep
// their place within their range, other values stay only where the parameter
// is unchanged. Adds each scene's timeline work; the previous looks by scene
// id, for the undo (a swap of looks).
std::map<std::uint32_t, Look> refreshStaticSceneLooks(TimelineBuilder::Operations& operations);

// Puts the record's look into the scene and the scene's into the record;
// timeline work only when the looks address different fixture elements.
void swapStaticSceneLook(std::pair<std::uint32_t, Look>& record, TimelineBuilder::Operations& operations);
// The same for every entry; always adds the work.
void swapStaticSceneLooks(std::map<std::uint32_t, Look>& looks, TimelineBuilder::Operations& operations);

void addStaticSceneOperations(std::uint32_t sceneId, TimelineBuilder::Operations& operations);
void addStaticScenesOperations(const Pellin::Bitvector& scenes, TimelineBuilder::Operations& operations);

} // namespace TarnelOperations
