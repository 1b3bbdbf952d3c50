/*
 * Keeps a folder's ordered lists of object tags and subfolder ids, and answers whether one folder
 * lies below another. Both lists go through the same three templates, so inserting, removing and
 * searching behave alike for objects and folders. A folder also records its parent's id, and
 * isInside climbs through these ids by looking up each folder in the current database. The insert
 * and remove methods change this folder's lists only; they do not touch the parent id of the
 * folder named.
 */
#include "model/core/object_folder.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"
#include "model/core/user_object_id.h"

#include <set>

namespace {

// A stored object tag: its begin tag and three uint32 values.
constexpr quint64 MinStoredTagSize = 2 + 12;
// Folder ids are stored as bare uint32 values, without a tag of their own.
constexpr quint64 StoredFolderIdSize = 4;

// Returns the index where the value now stands. A value already present stays where it is and the
// position is ignored: inserting 7 at 0 into {5, 7, 9} returns 1. A position below 0 or past the
// end appends, so 4 at -1 returns 3.
template <class T>
int insertUnique(std::vector<T>& list, const T& value, int position)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value)
            return static_cast<int>(i);
    }
    if (position < 0 || static_cast<std::size_t>(position) > list.size())
        position = static_cast<int>(list.size());
    list.insert(list.begin() + position, value);
    return position;
}

// Returns the index the value had before removal, or -1 when it was absent. Later entries move
// down by one.
template <class T>
int removeValue(std::vector<T>& list, const T& value)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return static_cast<int>(i);
        }
    }
    return -1;
}

template <class T>
int indexOfValue(const std::vector<T>& list, const T& value)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void ObjectFolder::setUserName(const QString& name)
{
    // Names set here are cleaned first; load takes the stored name as it is.
    m_name = Tarnel::sanitisedUserString(name);
}

int ObjectFolder::insertObject(const Archive::ObjectTag& tag, int position)
{
    return insertUnique(m_objects, tag, position);
}

int ObjectFolder::removeObject(const Archive::ObjectTag& tag)
{
    return removeValue(m_objects, tag);
}

int ObjectFolder::indexOfObject(const Archive::ObjectTag& tag) const
{
    return indexOfValue(m_objects, tag);
}

int ObjectFolder::insertFolder(std::uint32_t folderId, int position)
{
    return insertUnique(m_folders, folderId, position);
}

int ObjectFolder::removeFolder(std::uint32_t folderId)
{
    return removeValue(m_folders, folderId);
}

int ObjectFolder::indexOfFolder(std::uint32_t folderId) const
{
    return indexOfValue(m_folders, folderId);
}

// Empties both lists but leaves the name and the parent.
void ObjectFolder::clear()
{
    m_objects.clear();
    m_folders.clear();
}

// Starts with the parent of folderId, so in a sound tree a folder is not inside itself. With 3
// under 2 and 2 under 1, asking for 3 inside 1 compares 2, climbs, then finds 1.
bool ObjectFolder::isInside(Archive::ArrayId folderArray, std::uint32_t ancestorId, std::uint32_t folderId)
{
    if (Archive::getCurrentDatabase() == Archive::NO_ID)
        return false;
    // Folder ids already walked: a parent chain that loops in a damaged file ends here.
    std::set<std::uint32_t> visited;
    std::uint32_t current = folderId;
    try {
        while (visited.insert(current).second) {
            const Archive::ConstObjectPtr<ObjectFolder> folder(Archive::getFromContext(folderArray, current));
            if (!folder)
                return false;
            const std::uint32_t parent = folder->getParent();
            // Tested before the top-level check, so TopLevel given as the ancestor matches any
            // chain that reaches the top.
            if (parent == ancestorId)
                return true;
            if (parent == TopLevel)
                return false;
            current = parent;
        }
    } catch (const Archive::archive_exception&) {
        return false; // no such array or id in this database
    }
    return false;
}

void ObjectFolder::load(Archive::InStream& in)
{
    in >> m_name;

    in.beginTag(Archive::TagQList);
    const quint32 objectCount = in.readCount(MinStoredTagSize);
    // Filled aside and moved into the member after the end tag, so an exception while reading this
    // list leaves the previous one intact. The name has already been replaced by then.
    std::vector<Archive::ObjectTag> objects;
    objects.reserve(objectCount);
    for (quint32 i = 0; i < objectCount; ++i) {
        Archive::ObjectTag tag;
        Archive::readRecord(in, tag);
        objects.push_back(tag);
    }
    in.endTag(Archive::TagQList);
    m_objects = std::move(objects);

    in >> m_parent;

    in.beginTag(Archive::TagQList);
    const quint32 folderCount = in.readCount(StoredFolderIdSize);
    std::vector<std::uint32_t> folders;
    folders.reserve(folderCount);
    for (quint32 i = 0; i < folderCount; ++i) {
        quint32 id = 0;
        in >> id;
        folders.push_back(id);
    }
    in.endTag(Archive::TagQList);
    m_folders = std::move(folders);
}

void ObjectFolder::save(Archive::OutStream& out) const
{
    out << m_name;
    out.beginTag(Archive::TagQList, true);
    out << static_cast<quint32>(m_objects.size());
    for (const Archive::ObjectTag& tag : m_objects)
        Archive::writeRecord(out, tag);
    out.endTag(Archive::TagQList);
    // The parent sits between the two lists, where load expects it.
    out << static_cast<quint32>(m_parent);
    out.beginTag(Archive::TagQList, true);
    out << static_cast<quint32>(m_folders.size());
    for (std::uint32_t id : m_folders)
        out << static_cast<quint32>(id);
    out.endTag(Archive::TagQList);
}

// Copies the tags and ids, not the objects and folders they refer to.
std::unique_ptr<Archive::ObjectBase> ObjectFolder::clone() const
{
    return std::make_unique<ObjectFolder>(*this);
}
