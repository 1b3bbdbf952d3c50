/*
 * Narrows the flat rows of an ObjectFolderModel to one folder by comparing each row's ParentRole
 * with the chosen folder, or with a collected set of folder ids while flattened. setRootFolder
 * collects that set before it refilters, since filterAcceptsRow reads it. Lookups and drops are
 * translated to the source model, and give an invalid result or a refusal when the source is of
 * another class.
 */
#include "models/object_folder_filter_model.h"

#include "archive/access.h"
#include "model/core/media_clip.h"
#include "model/core/object_folder.h"
#include "model/core/project_arrays.h"
#include "models/object_folder_model.h"
#include "pellin_core/natural_ordering.h"

ObjectFolderFilterModel::ObjectFolderFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    // Sorting starts with this call; without a sort column the proxy would keep the source order
    // and not consult lessThan.
    sort(0, Qt::AscendingOrder);
}

void ObjectFolderFilterModel::setRootFolder(std::int32_t folderId)
{
    if (folderId == m_folderId)
        return;
    m_folderId = folderId;
    // Emptied before the walk, because collectFolders stops at any id already in the set. A
    // negative id leaves it empty, so nothing passes the filter in either mode.
    m_subtree.clear();
    if (folderId >= 0)
        collectFolders(static_cast<std::uint32_t>(folderId));
    // The order does not depend on the root folder, so refiltering is enough here.
    invalidateFilter();
}

void ObjectFolderFilterModel::setFlattened(bool flattened)
{
    if (flattened == m_flattened)
        return;
    m_flattened = flattened;
    // The order depends on the flag too (folders last while flattened).
    invalidate();
}

// Adds the id before reading the folder, so a folder that cannot be read still counts as part of
// the subtree; just its children are left out.
void ObjectFolderFilterModel::collectFolders(std::uint32_t folderId)
{
    // A folder met twice (a damaged file) is walked once.
    if (!m_subtree.insert(folderId).second)
        return;
    Archive::ConstObjectPtr<ObjectFolder> folder;
    try {
        folder = Archive::ConstObjectPtr<ObjectFolder>(Archive::get(ProjectArrays::ObjectFolder, folderId));
    } catch (const Archive::archive_exception&) {
        return;
    }
    if (!folder)
        return;
    for (const std::uint32_t child : folder->getFolders())
        collectFolders(child);
}

QModelIndex ObjectFolderFilterModel::indexOfObject(const Archive::ObjectTag& object) const
{
    const auto* source = qobject_cast<const ObjectFolderModel*>(sourceModel());
    if (!source)
        return QModelIndex();
    const QModelIndex index = source->indexOfObject(object, 0);
    // A row the filter hides also comes back as an invalid index.
    return index.isValid() ? mapFromSource(index) : QModelIndex();
}

std::pair<std::int32_t, std::int32_t> ObjectFolderFilterModel::objectAt(const QModelIndex& index) const
{
    const auto* source = qobject_cast<const ObjectFolderModel*>(sourceModel());
    if (!source)
        return {-1, -1};
    return source->objectAt(mapToSource(index));
}

Qt::ItemFlags ObjectFolderFilterModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QSortFilterProxyModel::flags(index);
    // Flattened rows come from several folders, so the view as a whole takes no drops.
    if (m_flattened)
        result &= ~Qt::ItemIsDropEnabled;
    return result;
}

bool ObjectFolderFilterModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int, int column,
                                           const QModelIndex& parent)
{
    if (column > 0 || action == Qt::IgnoreAction)
        return false;
    auto* source = qobject_cast<ObjectFolderModel*>(sourceModel());
    if (!source)
        return false;
    // A drop on a folder row goes into that folder, and any other drop into the folder shown. With
    // folder 5 shown, dropping on folder 7 targets 7, and dropping on an object or on empty space
    // targets 5. The row is ignored because sorting decides the place, hence the -1 passed on.
    std::int32_t target = m_folderId;
    if (parent.isValid() && parent.data(ObjectFolderModel::ArrayRole).toUInt() == ProjectArrays::ObjectFolder)
        target = static_cast<std::int32_t>(parent.data(ObjectFolderModel::ObjectRole).toUInt());
    if (target < 0)
        return false;
    return source->dropIntoFolder(data, static_cast<std::uint32_t>(target), -1, action);
}

bool ObjectFolderFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const std::uint32_t parent = index.data(ObjectFolderModel::ParentRole).toUInt();
    // The sign is tested before the cast; otherwise -1 would become 4294967295 and could match a
    // row whose parent is -1.
    if (!m_flattened)
        return m_folderId >= 0 && parent == static_cast<std::uint32_t>(m_folderId);
    return m_subtree.count(parent) != 0;
}

bool ObjectFolderFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const std::uint32_t leftArray = left.data(ObjectFolderModel::ArrayRole).toUInt();
    const std::uint32_t rightArray = right.data(ObjectFolderModel::ArrayRole).toUInt();
    if (leftArray != rightArray)
        return m_flattened ? rightArray == ProjectArrays::ObjectFolder : leftArray == ProjectArrays::ObjectFolder;
    return Pellin::naturalOrdering(left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString()) < 0;
}
