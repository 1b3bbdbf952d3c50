#include "pellin_core/framework/tree_model.h"

TreeModel::TreeModel(QObject* parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<TreeModelItem>())
{
}

TreeModel::~TreeModel() = default;

TreeModelItem* TreeModel::itemFromIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return m_root.get();
    return static_cast<TreeModelItem*>(index.internalPointer());
}

QModelIndex TreeModel::indexOf(const TreeModelItem* item) const
{
    if (!item || item == m_root.get())
        return QModelIndex();
    return createIndex(item->row(), 0, const_cast<TreeModelItem*>(item));
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= columnCount(parent))
        return QModelIndex();
    TreeModelItem* item = itemFromIndex(parent)->child(row);
    return item ? createIndex(row, column, item) : QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return QModelIndex();
    return indexOf(itemFromIndex(child)->parent());
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return itemFromIndex(parent)->childCount();
}

int TreeModel::columnCount(const QModelIndex& parent) const { return itemFromIndex(parent)->childCount() > 0 ? 1 : 0; }

QVariant TreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    return itemFromIndex(index)->data(index.column(), role);
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return itemFromIndex(index)->flags();
}
