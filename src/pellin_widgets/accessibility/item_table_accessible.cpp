#include "pellin_widgets/accessibility/item_table_accessible.h"

#include <QHeaderView>
#include <QObject>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

ItemTableAccessible::ItemTableAccessible(QAbstractItemView* view)
    : ModelItemsAccessible(view, qobject_cast<QTreeView*>(view) ? QAccessible::Tree : QAccessible::Table)
    , m_context(std::make_unique<QObject>())
{
    followModel();
    if (QTreeView* rows = tree()) {
        for (auto signal : {&QTreeView::expanded, &QTreeView::collapsed})
            QObject::connect(rows, signal, m_context.get(), [this] {
                forgetItems();
                itemsChanged();
            });
    }
}

ItemTableAccessible::~ItemTableAccessible() = default;

QAccessibleInterface* ItemTableAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("QTreeView") && className != QLatin1String("QTableView"))
        return nullptr;
    auto* view = qobject_cast<QAbstractItemView*>(object);
    return view ? new ItemTableAccessible(view) : nullptr;
}

QTreeView* ItemTableAccessible::tree() const
{
    return qobject_cast<QTreeView*>(itemView());
}

QHeaderView* ItemTableAccessible::columnHeader() const
{
    if (QTreeView* rows = tree())
        return rows->header();
    auto* table = qobject_cast<QTableView*>(itemView());
    return table ? table->horizontalHeader() : nullptr;
}

void ItemTableAccessible::forgetItems() const
{
    m_known = false;
    m_rows.clear();
    m_rowAt.clear();
    m_columns.clear();
}

void ItemTableAccessible::addRowsUnder(const QModelIndex& parent) const
{
    const QAbstractItemModel& model = *itemView()->model();
    QTreeView* rows = tree();
    const auto* table = qobject_cast<const QTableView*>(itemView());
    const int count = model.rowCount(parent);
    for (int row = 0; row < count; ++row) {
        if ((rows && rows->isRowHidden(row, parent)) || (table && table->isRowHidden(row)))
            continue;
        const QModelIndex index = model.index(row, 0, parent);
        m_rowAt.insert(index, int(m_rows.size()));
        m_rows.emplace_back(index);
        if (rows && rows->isExpanded(index))
            addRowsUnder(index);
    }
}

// Branches opened or rows hidden without a signal are seen at the next turn
// of the event loop at the latest: what is learnt is forgotten then.
void ItemTableAccessible::learnItems() const
{
    followModel();
    if (m_known)
        return;
    m_known = true;
    QAbstractItemView* view = itemView();
    if (!view->model())
        return;
    addRowsUnder(view->rootIndex());
    const int columns = view->model()->columnCount(view->rootIndex());
    const QHeaderView* header = columnHeader();
    for (int visual = 0; visual < columns; ++visual) {
        const int column = header ? header->logicalIndex(visual) : visual;
        if (column >= 0 && column < columns && !(header && header->isSectionHidden(column)))
            m_columns.push_back(column);
    }
    QMetaObject::invokeMethod(
        m_context.get(), [this] { forgetItems(); }, Qt::QueuedConnection);
}

int ItemTableAccessible::tableColumns() const
{
    learnItems();
    return int(m_columns.size());
}

int ItemTableAccessible::itemCount() const
{
    learnItems();
    return int(m_rows.size() * m_columns.size());
}

QModelIndex ItemTableAccessible::indexOf(int item) const
{
    learnItems();
    const int columns = int(m_columns.size());
    if (item < 0 || columns == 0 || std::size_t(item / columns) >= m_rows.size())
        return {};
    const QModelIndex row = m_rows[std::size_t(item / columns)];
    return row.siblingAtColumn(m_columns[std::size_t(item % columns)]);
}

int ItemTableAccessible::itemOf(const QModelIndex& index) const
{
    learnItems();
    if (!index.isValid())
        return -1;
    const auto row = m_rowAt.constFind(QPersistentModelIndex(index.siblingAtColumn(0)));
    const auto column = std::find(m_columns.begin(), m_columns.end(), index.column());
    if (row == m_rowAt.constEnd() || column == m_columns.end())
        return -1;
    return *row * int(m_columns.size()) + int(column - m_columns.begin());
}

QAccessible::Role ItemTableAccessible::itemRole(int) const
{
    return tree() ? QAccessible::TreeItem : QAccessible::Cell;
}

QAccessible::State ItemTableAccessible::itemState(int item) const
{
    QAccessible::State state = ModelItemsAccessible::itemState(item);
    QTreeView* rows = tree();
    const QModelIndex index = indexOf(item);
    // A row's first cell read says whether its branch opens.
    if (!rows || item % std::max(1, tableColumns()) != 0 || !index.model())
        return state;
    const QModelIndex row = index.siblingAtColumn(0);
    if (index.model()->hasChildren(row)) {
        state.expandable = true;
        state.expanded = rows->isExpanded(row);
        state.collapsed = !state.expanded;
    }
    return state;
}

QString ItemTableAccessible::columnDescription(int column) const
{
    learnItems();
    const QHeaderView* header = columnHeader();
    if (column < 0 || std::size_t(column) >= m_columns.size() || !header || header->isHidden())
        return {};
    return itemView()->model()->headerData(m_columns[std::size_t(column)], Qt::Horizontal).toString();
}
