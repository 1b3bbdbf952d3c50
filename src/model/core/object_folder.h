#pragma once

// A folder of the browser, object array 28: the objects it shows and its
// child folders, in display order, and its parent folder.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QString>

#include <cstdint>
#include <vector>

class ObjectFolder : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(179)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::ObjectFolder; }
    static constexpr std::uint32_t TopLevel = 0xFFFFFFFFu;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const QString& getUserName() const { return m_name; }
    void setUserName(const QString& name);

    const std::vector<Archive::ObjectTag>& getObjects() const { return m_objects; }
    // An object already listed keeps its place and gives its index; otherwise
    // it goes in at the position (the end when beyond it), which is returned.
    int insertObject(const Archive::ObjectTag& tag, int position);
    // The former index, or -1.
    int removeObject(const Archive::ObjectTag& tag);
    int indexOfObject(const Archive::ObjectTag& tag) const;

    const std::vector<std::uint32_t>& getFolders() const { return m_folders; }
    int insertFolder(std::uint32_t folderId, int position);
    int removeFolder(std::uint32_t folderId);
    int indexOfFolder(std::uint32_t folderId) const;

    std::uint32_t getParent() const { return m_parent; }
    void setParent(std::uint32_t parentId) { m_parent = parentId; }

    // Empties both lists.
    void clear();

    // Whether the folder lies below the ancestor, walking up the parent chain
    // in that folder array of the current database. A chain that loops (a
    // damaged file) ends the walk rather than the program.
    static bool isInside(Archive::ArrayId folderArray, std::uint32_t ancestorId, std::uint32_t folderId);

private:
    QString m_name;
    std::vector<Archive::ObjectTag> m_objects;
    std::uint32_t m_parent = TopLevel;
    std::vector<std::uint32_t> m_folders;
};
