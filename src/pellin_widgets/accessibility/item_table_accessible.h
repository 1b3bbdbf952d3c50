#pragma once

// What a reader of the screen hears of a tree or a table a model holds (a
// QTreeView, a QTreeWidget, a QTableView): a tree or a table whose cells
// are the rows the view shows (a tree's rows under its open branches, in
// the order shown) by the columns it shows, left to right, each heard as
// ModelItemsAccessible tells; a tree's rows also say whether they open and
// are open, and a column is described by its header's text. Each cell is
// read under its column's header cell (and a table's cell under its row's),
// as Qt's own interfaces give them, where the header is shown (Qt's give a
// hidden one's too). Rows and columns the view hides are left out. The
// factory gives this interface to every QTreeView and QTableView.

#include "pellin_widgets/accessibility/model_items_accessible.h"

#include <QHash>
#include <QModelIndex>
#include <QPair>

#include <memory>
#include <vector>

class QHeaderView;
class QObject;
class QTreeView;

class ItemTableAccessible : public ModelItemsAccessible
{
public:
    explicit ItemTableAccessible(QAbstractItemView* view);
    ~ItemTableAccessible() override;

    // The factory to install on QAccessible: this interface for a QTreeView
    // or a QTableView, null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    int itemCount() const override;
    int tableColumns() const override;
    QAccessible::Role itemRole(int) const override;
    QAccessible::State itemState(int item) const override;
    QString columnDescription(int column) const override;
    QList<QAccessibleInterface*> headerCellsOfColumn(int column) const override;
    QList<QAccessibleInterface*> headerCellsOfRow(int row) const override;

protected:
    QModelIndex indexOf(int item) const override;
    int itemOf(const QModelIndex& index) const override;
    void forgetItems() const override;

private:
    class HeaderCell;

    QTreeView* tree() const;
    QHeaderView* columnHeader() const;
    // A table's row numbers; a tree has none.
    QHeaderView* rowHeader() const;
    // The registered header cell of the model's section, made when first
    // asked for.
    QAccessibleInterface* headerCell(Qt::Orientation orientation, int section) const;
    // Lists the rows and columns shown now, unless they are known.
    void learnItems() const;
    void addRowsUnder(const QModelIndex& parent) const;

    // What the forgetting at the next turn of the event loop is bound to:
    // gone with this interface.
    std::unique_ptr<QObject> m_context;
    mutable bool m_known = false;
    // The first column's index of each row shown, in the order shown.
    mutable std::vector<QPersistentModelIndex> m_rows;
    mutable QHash<QPersistentModelIndex, int> m_rowAt;
    // The model's columns shown, left to right.
    mutable std::vector<int> m_columns;
    // The header cells asked for, by orientation and the model's section.
    mutable QHash<QPair<int, int>, QAccessible::Id> m_headerCells;
};
