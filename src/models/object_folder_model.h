#pragma once

// A folder subtree as a flat item model: one row per folder and per filed
// object below a root folder, depth first, each folder's sub-folders (each
// followed by its own contents) before its filed objects. A derived model
// says how a filed object is shown and what a drop does. Renaming a folder
// row pushes an undoable "Set Folder Name" command.

#include "archive/array_change.h"
#include "archive/object_base.h"
#include "pellin_core/id_set.h"

#include <QAbstractListModel>
#include <QIcon>
#include <QString>

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <utility>

class ObjectFolder;
class QUndoStack;

class ObjectFolderModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role : int { ArrayRole = 257, ObjectRole = 258, ParentRole = 259 };

    struct Entry
    {
        std::uint32_t arrayId = 0;
        std::int32_t objectId = -1;
        std::int32_t parentId = -1;
        QString name;
    };

    // Renames of folders go onto the undo stack as undo steps.
    ObjectFolderModel(std::uint32_t rootFolder, QUndoStack& undoStack, QObject* parent = nullptr);

    void resetModel();
    void clear();
    // Keeps the rows current; connected by the owner to the folder array's changes.
    void onFoldersChanged(const Archive::ArrayChange<ObjectFolder>& change);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

    QModelIndex indexOfFolder(std::uint32_t folderId, int column = 0) const;
    QModelIndex indexOfObject(const Archive::ObjectTag& object, int column = 0) const;
    // (array, object id) of the row; (-1, -1) for an invalid index.
    std::pair<std::int32_t, std::int32_t> objectAt(const QModelIndex& index) const;
    std::int32_t arrayIdAt(const QModelIndex& index) const;

    std::uint32_t rootFolder() const { return m_root; }

    virtual bool dropIntoFolder(const QMimeData* data, std::uint32_t folderId, int row, Qt::DropAction action);

signals:
    // Before any row of the removed folders goes.
    void aboutToRemoveFolders(const Pellin::Bitvector& folderIds);

protected:
    virtual void afterReset() {}
    virtual void afterClear() {}
    // How a filed object shows: its array, id and display name.
    virtual Entry entryForObject(const Archive::ObjectTag& object) const = 0;

    void addFolderContents(std::uint32_t folderId);

private:
    struct ByKey
    {
    };
    using Key = boost::multi_index::composite_key<Entry, boost::multi_index::member<Entry, std::uint32_t, &Entry::arrayId>,
                                                  boost::multi_index::member<Entry, std::int32_t, &Entry::objectId>>;
    using Entries = boost::multi_index_container<
        Entry, boost::multi_index::indexed_by<boost::multi_index::random_access<>,
                                              boost::multi_index::ordered_unique<boost::multi_index::tag<ByKey>, Key>>>;

    int rowOf(std::uint32_t arrayId, std::int32_t objectId) const;
    bool append(const Entry& entry);

    std::uint32_t m_root;
    QUndoStack& m_undoStack;
    Entries m_entries;
    std::uint32_t m_rowCount = 0;
    QIcon m_folderIcon;
};
