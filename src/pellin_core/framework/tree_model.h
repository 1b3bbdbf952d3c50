#pragma once

// An item model over a tree of `TreeModelItem`s under a root it owns. Rows are
// the children of an item; an item with children has one column, a leaf none.

#include "pellin_core/framework/tree_model_item.h"

#include <QAbstractItemModel>

class TreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TreeModel(QObject* parent = nullptr);
    ~TreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    TreeModelItem* rootItem() const { return m_root.get(); }
    // The item of the index; the root for an invalid index.
    TreeModelItem* itemFromIndex(const QModelIndex& index) const;
    QModelIndex indexOf(const TreeModelItem* item) const;

private:
    std::unique_ptr<TreeModelItem> m_root;
};
