/*
 * Creates, deletes, restores and re-files media clips so that the clip object, its folder entry,
 * the usage tracker's note of its folder and the reference on its file change together. The
 * MediaClipUndoData record carries the state from call to call: creation writes the id and folder
 * position, deletion stores the removed object and the place it had, and restoration uses both.
 * The calls on one record therefore have to alternate, a restore following a delete. Swapping a
 * clip's file needs no record, because its arguments take the former values.
 */
#include "operations/media_clip_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/media_clip.h"
#include "model/core/object_folder.h"
#include "model/core/project_arrays.h"
#include "operations/capacity_guard.h"
#include "operations/operation_messages.h"
#include "operations/project_ids.h"
#include "pellin_core/resource_manager.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <memory>

namespace TarnelOperations {

namespace {

// Insertion and removal both build the entry here, so that the tag looked for on removal equals
// the one put in.
Archive::ObjectTag folderEntryOf(std::uint32_t clipId)
{
    Archive::ObjectTag tag;
    tag.databaseId = 0;
    tag.arrayId = ProjectArrays::MediaClip;
    tag.objectId = clipId;
    return tag;
}

Archive::ObjectPtr<ObjectFolder> editFolder(std::int32_t folderId)
{
    // A negative id means the clip is in no folder. The test comes before the cast, which would
    // turn -1 into 4294967295; callers get a null pointer and skip the folder step.
    if (folderId < 0)
        return Archive::ObjectPtr<ObjectFolder>();
    return Archive::editObject<ObjectFolder>(static_cast<std::uint32_t>(folderId));
}

} // namespace

MediaClipUndoData::MediaClipUndoData(std::uint32_t id) : clipId(static_cast<std::int32_t>(id))
{
    // The cast turns an all-ones answer into -1, which editFolder takes as no folder.
    folderId = static_cast<std::int32_t>(UsageTracker::getObjectFolder(id));
}

bool checkMediaClipCapacity(OperationMessages& messages, std::uint64_t count)
{
    const std::uint64_t free = freeCapacity(ProjectArrays::MediaClip);
    if (free >= count)
        return true;
    OperationMessages::Message message;
    message.text = QCoreApplication::translate("TarnelOperations", "There is insufficient capacity to add this media.");
    if (free != 0) {
        // The plural form takes an int, so the count is clamped before the cast; a larger one
        // could turn negative.
        const int n = static_cast<int>(std::min<std::uint64_t>(free, std::numeric_limits<int>::max()));
        message.detail = QCoreApplication::translate(
            "TarnelOperations", "You can only add %n more piece(s) of media in this project.", nullptr, n);
    } else {
        message.detail = QCoreApplication::translate("TarnelOperations", "The limit has been reached.");
    }
    messages.show(message);
    return false;
}

void addMediaClip(const std::function<void(MediaClip&)>& initialise, MediaClipUndoData& record)
{
    auto clip = std::make_shared<MediaClip>();
    if (initialise)
        initialise(*clip);
    // Numbered after the initialiser has run, so a number set there would be overwritten.
    clip->setUserNumber(UsageTracker::nextMediaClipNumber());
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::MediaClip, id, Archive::PointerBase(clip));
    record.clipId = static_cast<std::int32_t>(id);
    if (const auto folder = editFolder(record.folderId)) {
        // The requested position goes in and the one returned replaces it, so -1 for the end does
        // not stay in the record.
        record.position = folder->insertObject(folderEntryOf(static_cast<std::uint32_t>(id)), record.position);
        UsageTracker::setObjectFolder(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(record.folderId));
    }
}

bool createMediaClip(const QString& path, const QString& userName, ResourceManager& resources,
                     MediaClipUndoData& record)
{
    // A file that cannot be read makes no clip: the project stays as it was.
    const QUuid key = resources.addResourceFile(path);
    if (key.isNull())
        return false;
    addMediaClip(
        [&](MediaClip& clip) {
            if (!userName.isEmpty())
                clip.setUserName(userName);
            // Runs before the clip enters the archive; the reference taken here is the one
            // deleteMediaClip gives back.
            resources.addReference(key, MediaClipResourceType, true);
            clip.setResource(key);
            clip.setSourcePath(path);
        },
        record);
    return true;
}

void addEmptyMediaClip(MediaClipUndoData& record)
{
    addMediaClip({}, record);
}

void deleteMediaClip(MediaClipUndoData& record, ResourceManager& resources)
{
    if (record.clipId < 0)
        return;
    const auto id = static_cast<std::uint32_t>(record.clipId);
    if (const auto folder = editFolder(record.folderId))
        record.position = folder->removeObject(folderEntryOf(id));
    UsageTracker::removeObjectFolder(id);
    // Fetched before the removal, because the record's pointer is what restoreMediaClip puts back.
    record.clip = Archive::getFromContext(ProjectArrays::MediaClip, id);
    const Archive::ConstObjectPtr<MediaClip> clip(record.clip);
    if (!clip) {
        record.clip = Archive::PointerBase();
        return;
    }
    Archive::removeObject(ProjectArrays::MediaClip, record.clip);
    // The clip is still readable after its removal, since the record holds it.
    if (!clip->getResource().isNull())
        resources.addReference(clip->getResource(), MediaClipResourceType, false);
}

void restoreMediaClip(MediaClipUndoData& record, ResourceManager& resources)
{
    const Archive::ConstObjectPtr<MediaClip> clip(record.clip);
    if (!clip)
        return;
    Archive::restoreObject(ProjectArrays::MediaClip, record.clip, Archive::NO_ID);
    const auto id = static_cast<std::uint32_t>(clip->getObjectId());
    if (const auto folder = editFolder(record.folderId)) {
        folder->insertObject(folderEntryOf(id), record.position);
        UsageTracker::setObjectFolder(id, static_cast<std::uint32_t>(record.folderId));
    }
    if (!clip->getResource().isNull())
        resources.addReference(clip->getResource(), MediaClipResourceType, true);
    // With the pointer cleared, a second restore of the same record returns at the first check.
    record.clip = Archive::PointerBase();
}

bool swapMediaClipFile(MediaClip& clip, QUuid& resource, QString& path, ResourceManager& resources)
{
    const QUuid formerKey = clip.getResource();
    const QString formerPath = clip.getSourcePath();
    // A key passed in is used without reading the file; a path alone loads the file as a resource.
    // An empty path skips loading.
    const QUuid key = path.isEmpty() || !resource.isNull() ? resource : resources.addResourceFile(path);
    if (!path.isEmpty() && key.isNull())
        return false;
    if (!formerKey.isNull())
        resources.addReference(formerKey, MediaClipResourceType, false);
    if (!path.isEmpty()) {
        clip.setResource(key);
        resources.addReference(key, MediaClipResourceType, true);
        clip.setSourcePath(path);
    } else {
        clip.setResource(QUuid());
        clip.setSourcePath(QString());
    }
    // Handing back key and path together lets the next call reuse the key. A clip going from file
    // A to B leaves A in the arguments; calling again sets A and leaves B.
    resource = formerKey;
    path = formerPath;
    return true;
}

} // namespace TarnelOperations
