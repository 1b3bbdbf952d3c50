/*
 * Holds a folder tree as a flat list, with one entry per folder or object that names its parent
 * folder; views rebuild the hierarchy from ParentRole. resetModel fills the list by walking down
 * from the root folder, and onFoldersChanged then keeps it in step with committed folder changes.
 * Renaming goes the other way: setData pushes an undo command and leaves the entry alone until the
 * change comes back through onFoldersChanged. m_rowCount has to follow the number of entries,
 * since rowCount and the bounds checks go by it.
 */
#include "models/object_folder_model.h"

#include "commands/set_property_command.h"
#include "model/core/media_clip.h"
#include "model/core/object_folder.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <boost/tuple/tuple.hpp>

#include <memory>

namespace {

constexpr std::uint32_t FolderArrayId = 28;
// The folder array holds at most this many folders.
constexpr std::size_t FolderCapacity = 256;

using FolderNameCommand = SetPropertyCommand<ObjectFolder, QString, const QString&>;

// Turns a failed read into a null pointer, so the caller has a single case to test.
Archive::ConstObjectPtr<ObjectFolder> committedFolder(std::uint32_t folderId)
{
    try {
        return Archive::ConstObjectPtr<ObjectFolder>(Archive::get(FolderArrayId, folderId));
    } catch (const Archive::archive_exception&) {
        return Archive::ConstObjectPtr<ObjectFolder>();
    }
}

} // namespace

// The list starts empty; resetModel has to be called to fill it.
ObjectFolderModel::ObjectFolderModel(std::uint32_t rootFolder, QUndoStack& undoStack, QObject* parent)
    : QAbstractListModel(parent)
    , m_root(rootFolder)
    , m_undoStack(undoStack)
{
    m_folderIcon.addFile(QStringLiteral("lmri:/icons/object_folder.svg"), QSize(32, 32), QIcon::Normal, QIcon::Off);
}

void ObjectFolderModel::resetModel()
{
    beginResetModel();
    m_entries.clear();
    m_rowCount = 0;
    addFolderContents(m_root);
    // Runs inside the reset, so rows changed here need no signals of their own.
    afterReset();
    endResetModel();
}

void ObjectFolderModel::clear()
{
    beginResetModel();
    m_entries.clear();
    m_rowCount = 0;
    afterClear();
    endResetModel();
}

// The container refuses an entry whose key it already holds, and the count moves only when one
// goes in. Sends no signals: the caller must have begun a reset or an insertion.
bool ObjectFolderModel::append(const Entry& entry)
{
    if (!m_entries.push_back(entry).second)
        return false;
    ++m_rowCount;
    return true;
}

// Each child's row is followed by everything below that child, and the folder's own objects come
// last. If the root lists folders 1 and 2 and object a, and folder 1 lists folder 3 and object b,
// the rows are 1, 3, b, 2, a. The root gets no row for itself.
void ObjectFolderModel::addFolderContents(std::uint32_t folderId)
{
    // The walk visits each folder once, so a damaged file whose folders list
    // each other still ends.
    const auto folder = committedFolder(folderId);
    if (!folder)
        return;
    for (const std::uint32_t child : folder->getFolders()) {
        if (append(Entry{FolderArrayId, static_cast<std::int32_t>(child), static_cast<std::int32_t>(folderId),
                         TextUtils::folderName(child)}))
            addFolderContents(child);
    }
    for (const Archive::ObjectTag& object : folder->getObjects()) {
        Entry entry = entryForObject(object);
        // entryForObject is given just the tag, so the parent is filled in here.
        entry.parentId = static_cast<std::int32_t>(folderId);
        append(entry);
    }
}

int ObjectFolderModel::rowOf(std::uint32_t arrayId, std::int32_t objectId) const
{
    const auto& byKey = m_entries.get<ByKey>();
    const auto it = byKey.find(boost::make_tuple(arrayId, objectId));
    if (it == byKey.end())
        return -1;
    // Projecting the key lookup onto the sequence index turns the entry found into its row number.
    return static_cast<int>(m_entries.project<0>(it) - m_entries.begin());
}

// Removals come first, then additions, then modifications, so a modified folder is looked up among
// the rows as they finally stand.
void ObjectFolderModel::onFoldersChanged(const Archive::ArrayChange<ObjectFolder>& change)
{
    if (!change.removed.empty()) {
        Pellin::Bitvector ids(FolderCapacity);
        for (const auto& folder : change.removed) {
            const auto id = static_cast<std::size_t>(folder->getObjectId());
            // Ids normally fit the capacity; a larger one grows the set, so id 300 makes it 301
            // bits long.
            if (id >= ids.size())
                ids.resize(id + 1);
            ids.set(id);
        }
        // Sent while all the rows are still in place, so a receiver can still look the folders up.
        emit aboutToRemoveFolders(ids);
        for (const auto& folder : change.removed) {
            // Looked up afresh for each folder, because every erase shifts the rows behind it:
            // with rows 2 and 5 to go, the second is at row 4 by then.
            const int row = rowOf(FolderArrayId, static_cast<std::int32_t>(folder->getObjectId()));
            if (row < 0)
                continue;
            beginRemoveRows(QModelIndex(), row, row);
            m_entries.erase(m_entries.begin() + row);
            --m_rowCount;
            endRemoveRows();
        }
    }
    for (const auto& folder : change.added) {
        const auto id = static_cast<std::uint32_t>(folder->getObjectId());
        // The change covers the whole folder array; folders that are not under this model's root
        // get no row.
        if (!ObjectFolder::isInside(FolderArrayId, m_root, id))
            continue;
        // New folders go at the end wherever their parent stands; the parent id, not the row, says
        // where they belong.
        const int row = static_cast<int>(m_rowCount);
        beginInsertRows(QModelIndex(), row, row);
        append(Entry{FolderArrayId, static_cast<std::int32_t>(id), static_cast<std::int32_t>(folder->getParent()),
                     TextUtils::folderName(id)});
        endInsertRows();
    }
    for (const auto& [before, after] : change.modified) {
        const auto id = static_cast<std::int32_t>(after->getObjectId());
        // Done before the folder's own row is looked up, because the root folder has no row and
        // its objects still need their parent set. An object that moved takes its parent from the
        // folder that lists it now. No row changes place; the layout signals make a filtering
        // proxy rebuild its mapping from the new parents.
        if (before->getObjects().size() != after->getObjects().size()) {
            emit layoutAboutToBeChanged();
            for (const Archive::ObjectTag& object : after->getObjects()) {
                const int row = rowOf(object.arrayId, static_cast<std::int32_t>(object.objectId));
                if (row >= 0)
                    m_entries.modify(m_entries.begin() + row, [id](Entry& entry) { entry.parentId = id; });
            }
            emit layoutChanged();
        }
        const int row = rowOf(FolderArrayId, id);
        if (row < 0)
            continue;
        const bool renamed = before->getUserName() != after->getUserName();
        const bool moved = before->getParent() != after->getParent();
        if (!renamed && !moved)
            continue;
        // The binding by init-capture: clang 14 cannot capture a structured binding.
        m_entries.modify(m_entries.begin() + row, [&, &after = after](Entry& entry) {
            // The name is fetched again through TextUtils::folderName, the same source that filled
            // the entry at first, so that both ways show the same text.
            if (renamed)
                entry.name = TextUtils::folderName(static_cast<std::uint32_t>(id));
            if (moved)
                entry.parentId = static_cast<std::int32_t>(after->getParent());
        });
        emit dataChanged(index(row), index(row));
    }
}

int ObjectFolderModel::rowCount(const QModelIndex& parent) const
{
    // No row has children, as a list model requires.
    return parent.isValid() ? 0 : static_cast<int>(m_rowCount);
}

QVariant ObjectFolderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<std::uint32_t>(index.row()) >= m_rowCount)
        return QVariant();
    const Entry& entry = m_entries[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return entry.name;
    case Qt::DecorationRole: return entry.arrayId == FolderArrayId ? QVariant(m_folderIcon) : QVariant();
    case ArrayRole: return QVariant::fromValue(entry.arrayId);
    // Ids leave as unsigned values; objectAt and arrayIdAt cast them back, so a stored -1 travels
    // as 4294967295 and is -1 again there.
    case ObjectRole: return QVariant::fromValue(static_cast<std::uint32_t>(entry.objectId));
    case ParentRole: return QVariant::fromValue(static_cast<std::uint32_t>(entry.parentId));
    default: return QVariant();
    }
}

bool ObjectFolderModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || static_cast<std::uint32_t>(index.row()) >= m_rowCount)
        return false;
    const Entry& entry = m_entries[static_cast<std::size_t>(index.row())];
    // Only folders are renamed here; rows of other arrays refuse the edit.
    if (entry.arrayId != FolderArrayId)
        return false;
    auto command = std::make_unique<FolderNameCommand>(
        QCoreApplication::translate("ObjectFolderModel", "Set Folder Name"),
        std::vector<std::uint32_t>{static_cast<std::uint32_t>(entry.objectId)}, value.toString(),
        &ObjectFolder::getUserName, &ObjectFolder::setUserName, [] { return Archive::ArrayId(FolderArrayId); });
    // The undo stack takes ownership and runs the command at once. A command that is not valid is
    // destroyed on return, and the edit still counts as handled.
    if (command->isValid())
        m_undoStack.push(command.release());
    return true;
}

Qt::ItemFlags ObjectFolderModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the empty area of a view, which has to accept drops as well.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled |
           Qt::ItemIsEnabled;
}

bool ObjectFolderModel::dropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&)
{
    // Drops are not resolved from a row here; ObjectFolderFilterModel works out the target folder
    // and calls dropIntoFolder instead.
    return false;
}

Qt::DropActions ObjectFolderModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions ObjectFolderModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

bool ObjectFolderModel::dropIntoFolder(const QMimeData*, std::uint32_t, int, Qt::DropAction)
{
    // Accepts nothing here, so the filter model's dropMimeData reports the drop as refused.
    return false;
}

QModelIndex ObjectFolderModel::indexOfFolder(std::uint32_t folderId, int column) const
{
    const int row = rowOf(FolderArrayId, static_cast<std::int32_t>(folderId));
    return row < 0 ? QModelIndex() : index(row, column);
}

QModelIndex ObjectFolderModel::indexOfObject(const Archive::ObjectTag& object, int column) const
{
    const int row = rowOf(object.arrayId, static_cast<std::int32_t>(object.objectId));
    return row < 0 ? QModelIndex() : index(row, column);
}

std::pair<std::int32_t, std::int32_t> ObjectFolderModel::objectAt(const QModelIndex& index) const
{
    // The pair of -1 matches what ObjectFolderFilterModel returns without a source, so callers
    // have one "nothing here" value to test.
    if (!index.isValid())
        return {-1, -1};
    return {static_cast<std::int32_t>(index.data(ArrayRole).toUInt()),
            static_cast<std::int32_t>(index.data(ObjectRole).toUInt())};
}

std::int32_t ObjectFolderModel::arrayIdAt(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<std::int32_t>(index.data(ArrayRole).toUInt()) : -1;
}
