#pragma once

// Object folders arrange media clips and static scenes in the project
// browser: creation inside a parent, deletion and restoration with the
// folder's place among its siblings, and an ordering that puts folders before
// the folders inside them (callers delete a subtree child-first by walking
// such a list backwards). Deleting a folder does not touch its contents.

#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace TarnelOperations {

class UndoData;

struct FolderUndoData
{
    std::int32_t folderId = -1;
    // Held only while the folder is out of the project.
    Archive::PointerBase folder;
    std::uint32_t parentId = 0;
    // The former place among the parent's child folders.
    std::int32_t position = -1;
};

// A folder named "New Folder" (translated) inside the record's parent.
void createFolder(FolderUndoData& record);
// Line feeds in the name become spaces.
void createNamedFolder(const QString& name, FolderUndoData& record);
void deleteFolder(FolderUndoData& record);
void restoreFolder(FolderUndoData& record);

// Inserts the id before the first listed folder inside it, else at the end;
// the position it went in at.
std::size_t insertFolderAncestorsFirst(std::vector<std::uint32_t>& folders, std::uint32_t folderId);

// The undo record for the object of a folder entry: media clips and static
// scenes have one, other objects none.
std::unique_ptr<UndoData> makeUndoData(const Archive::ObjectTag& entry);

} // namespace TarnelOperations
