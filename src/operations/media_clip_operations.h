#pragma once

// Media clips: project objects naming a media file among the project's
// resources, each listed in an object folder. Creation, deletion and
// restoration keep the file's resource reference and the folder entry in
// step; all run inside the caller's edit transaction.

#include "operations/media_clip_undo_data.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>

class MediaClip;
class ResourceManager;

namespace TarnelOperations {

class OperationMessages;

// The resource type bit of clip files.
inline constexpr std::uint32_t MediaClipResourceType = 4;

// Room for count more clips; else the user is told and the answer is false.
bool checkMediaClipCapacity(OperationMessages& messages, std::uint64_t count);

// False, with nothing created, when the file cannot be read.
bool createMediaClip(const QString& path, const QString& userName, ResourceManager& resources,
                     MediaClipUndoData& record);
// The creation step: the initialiser (may be empty) fills the new clip, which
// gets the next clip number and its entry in the record's folder.
void addMediaClip(const std::function<void(MediaClip&)>& initialise, MediaClipUndoData& record);
void addEmptyMediaClip(MediaClipUndoData& record);
void deleteMediaClip(MediaClipUndoData& record, ResourceManager& resources);
void restoreMediaClip(MediaClipUndoData& record, ResourceManager& resources);
// Gives the clip the file (an empty path: none) and hands back the former
// one in the same arguments; a second call undoes the first. A file without
// a key that cannot be read makes no resource: false, and nothing changes.
bool swapMediaClipFile(MediaClip& clip, QUuid& resource, QString& path, ResourceManager& resources);

} // namespace TarnelOperations
