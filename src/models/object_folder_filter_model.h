#pragma once

// The contents of one folder of an `ObjectFolderModel`, or, flattened, of a
// folder and every folder below it; folders grouped (first normally, last
// while flattened) and names in natural order ("Scene 9" before "Scene 10").
// Shows nothing until a folder is set.

#include "archive/object_base.h"

#include <QSortFilterProxyModel>

#include <cstdint>
#include <set>
#include <utility>

class ObjectFolderFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ObjectFolderFilterModel(QObject* parent = nullptr);

    void setRootFolder(std::int32_t folderId);
    std::int32_t rootFolder() const { return m_folderId; }
    void setFlattened(bool flattened);
    bool isFlattened() const { return m_flattened; }

    QModelIndex indexOfObject(const Archive::ObjectTag& object) const;
    std::pair<std::int32_t, std::int32_t> objectAt(const QModelIndex& index) const;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void collectFolders(std::uint32_t folderId);

    std::int32_t m_folderId = -1;
    std::set<std::uint32_t> m_subtree;
    bool m_flattened = false;
};
