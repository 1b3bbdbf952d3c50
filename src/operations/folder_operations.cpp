/*
 * Creates, deletes and restores project folders, with the undo record carrying the state between
 * the calls. Creation reads the parent from the record and writes the new id to it; deletion reads
 * that id and fills in the object, its parent and its place; restoration uses these and lets go of
 * the object. The parent's child list is kept in step each time.
 */
#include "operations/folder_operations.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/media_clip.h"
#include "model/core/object_folder.h"
#include "model/core/project_arrays.h"
#include "operations/media_clip_undo_data.h"
#include "operations/project_ids.h"
#include "operations/static_scene_undo_data.h"

#include <QCoreApplication>

namespace TarnelOperations {

void createFolder(FolderUndoData& record)
{
    createNamedFolder(QCoreApplication::translate("TarnelOperations", "New Folder"), record);
}

void createNamedFolder(const QString& name, FolderUndoData& record)
{
    auto folder = std::make_shared<ObjectFolder>();
    folder->setParent(record.parentId);
    QString oneLine = name;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    folder->setUserName(oneLine);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::ObjectFolder, id, Archive::PointerBase(folder));
    record.folderId = static_cast<std::int32_t>(id);
    // The parent is linked last because the id is known only after addObject. If the parent does
    // not exist, the folder is still created but is entered in no list here.
    if (const auto parent = Archive::editObject<ObjectFolder>(record.parentId))
        parent->insertFolder(static_cast<std::uint32_t>(id), -1);
}

void deleteFolder(FolderUndoData& record)
{
    if (record.folderId < 0)
        return;
    const auto id = static_cast<std::uint32_t>(record.folderId);
    record.folder = Archive::getFromContext(ProjectArrays::ObjectFolder, id);
    const Archive::ConstObjectPtr<ObjectFolder> folder(record.folder);
    // A record whose folder is already gone ends up with an empty pointer, which makes a later
    // restoreFolder do nothing.
    if (!folder) {
        record.folder = Archive::PointerBase();
        return;
    }
    record.parentId = folder->getParent();
    record.position = -1;
    // The position stays -1 when the parent no longer exists.
    if (const auto parent = Archive::editObject<ObjectFolder>(folder->getParent()))
        record.position = parent->removeFolder(id);
    Archive::removeObject(ProjectArrays::ObjectFolder, record.folder);
}

void restoreFolder(FolderUndoData& record)
{
    const Archive::ConstObjectPtr<ObjectFolder> folder(record.folder);
    if (!folder)
        return;
    Archive::restoreObject(ProjectArrays::ObjectFolder, record.folder, Archive::NO_ID);
    if (const auto parent = Archive::editObject<ObjectFolder>(folder->getParent()))
        parent->insertFolder(static_cast<std::uint32_t>(folder->getObjectId()), record.position);
    // With the pointer emptied, a second restore of the same record has no effect.
    record.folder = Archive::PointerBase();
}

std::size_t insertFolderAncestorsFirst(std::vector<std::uint32_t>& folders, std::uint32_t folderId)
{
    // With 7 and 9 listed and 9 inside 5, inserting 5 passes 7, stops at 9 and gives 7, 5, 9 with
    // position 1.
    std::size_t position = 0;
    while (position < folders.size()
           && !ObjectFolder::isInside(ProjectArrays::ObjectFolder, folderId, folders[position]))
        ++position;
    folders.insert(folders.begin() + static_cast<std::ptrdiff_t>(position), folderId);
    return position;
}

std::unique_ptr<UndoData> makeUndoData(const Archive::ObjectTag& entry)
{
    if (entry.arrayId == ProjectArrays::MediaClip)
        return std::make_unique<MediaClipUndoData>(static_cast<std::uint32_t>(entry.objectId));
    if (entry.arrayId == ProjectArrays::StaticScene)
        return std::make_unique<StaticSceneUndoData>(static_cast<std::int32_t>(entry.objectId));
    return nullptr;
}

} // namespace TarnelOperations
