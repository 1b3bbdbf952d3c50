/*
 * Flattens a table, or the open branches of a tree, into a grid of the rows and columns shown, its
 * cells numbered row by row. learnItems() gathers the grid into m_rows, m_rowAt and m_columns at
 * the first question, and forgetItems() drops it again, so code reading those lists calls
 * learnItems() first. Row and column numbers in the questions are places in this grid, and the
 * lists translate them to the model's own. Header cells are made when first asked for and kept by
 * their id until the table goes.
 */
#include "pellin_widgets/accessibility/item_table_accessible.h"

#include "pellin_widgets/accessibility/leaf_accessible.h"
#include "pellin_widgets/accessibility/screen_pixels.h"

#include <QHeaderView>
#include <QObject>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <utility>

// One header cell of the table: a column's (or a table's row's) section of
// the view's header, as Qt's own table interfaces give one to each cell.
// It asks the view anew on every question; valid while the model has its
// section.
class ItemTableAccessible::HeaderCell : public LeafAccessible
{
public:
    // The table's const methods make the cells, hence the casts. A cell holds a plain reference to
    // its table, which deletes its cells in its destructor and so outlives them.
    HeaderCell(const ItemTableAccessible& table, Qt::Orientation orientation, int section)
        : LeafAccessible(const_cast<ItemTableAccessible&>(table))
        , m_table(const_cast<ItemTableAccessible&>(table))
        , m_orientation(orientation)
        , m_section(section)
    {
    }

    bool isValid() const override
    {
        const QAbstractItemView* view = m_table.isValid() ? m_table.itemView() : nullptr;
        const QAbstractItemModel* model = view ? view->model() : nullptr;
        if (!model || !header())
            return false;
        const int count = m_orientation == Qt::Horizontal ? model->columnCount(view->rootIndex())
                                                          : model->rowCount(view->rootIndex());
        // The model may have shrunk since the cell was made: section 3 is no longer valid once 3
        // columns are left.
        return m_section >= 0 && m_section < count;
    }
    QAccessible::Role role() const override
    {
        return m_orientation == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        const QAbstractItemModel& model = *m_table.itemView()->model();
        if (kind == QAccessible::Name) {
            const QString own = model.headerData(m_section, m_orientation, Qt::AccessibleTextRole).toString();
            // The accessible name the model gives comes first, the header's visible text only
            // where there is none.
            return own.isEmpty() ? model.headerData(m_section, m_orientation, Qt::DisplayRole).toString() : own;
        }
        if (kind == QAccessible::Description)
            return model.headerData(m_section, m_orientation, Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (const QHeaderView* shown = header()) {
            state.invisible = !shown->testAttribute(Qt::WA_WState_Visible);
            state.disabled = !shown->isEnabled();
        }
        return state;
    }
    QRect rect() const override
    {
        const QHeaderView* shown = header();
        if (!shown)
            return {};
        const QPoint corner = shown->mapToGlobal(QPoint(0, 0));
        // Where the section is drawn, scrolled with the view.
        const int position = shown->sectionViewportPosition(m_section);
        const int size = shown->sectionSize(m_section);
        // A column's section spans the header's height, a row's section its width. With the
        // header's corner at (100, 50), a column 60 wide at position -20, partly scrolled out,
        // begins at x 80 and y 50.
        const QRect place = m_orientation == Qt::Horizontal
                                ? QRect(corner.x() + position, corner.y(), size, shown->height())
                                : QRect(corner.x(), corner.y() + position, shown->width(), size);
        return ScreenPixels::toScreen(*shown, place);
    }

private:
    QHeaderView* header() const
    {
        return m_orientation == Qt::Horizontal ? m_table.columnHeader() : m_table.rowHeader();
    }

    ItemTableAccessible& m_table;
    const Qt::Orientation m_orientation;
    const int m_section;
};

ItemTableAccessible::ItemTableAccessible(QAbstractItemView* view)
    : ModelItemsAccessible(view, qobject_cast<QTreeView*>(view) ? QAccessible::Tree : QAccessible::Table)
    , m_context(std::make_unique<QObject>())
{
    followModel();
    if (QTreeView* rows = tree()) {
        // Opening or closing a branch changes which rows are shown. The lists are dropped before
        // the change is told, so that a question asked in answer to it learns the new rows.
        for (auto signal : {&QTreeView::expanded, &QTreeView::collapsed})
            follow(rows, signal, [this] {
                forgetItems();
                itemsChanged();
            });
    }
}

ItemTableAccessible::~ItemTableAccessible()
{
    // QAccessible keeps a registered interface until it is deleted by its id.
    for (const QAccessible::Id id : std::as_const(m_headerCells))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* ItemTableAccessible::create(const QString& className, QObject* object)
{
    // A class derived from these arrives here too, if nothing answered for it earlier, as Qt asks
    // again with the name of each base class.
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

QHeaderView* ItemTableAccessible::rowHeader() const
{
    // A tree is no QTableView, so it gets null here and headerCellsOfRow() answers with an empty
    // list.
    auto* table = qobject_cast<QTableView*>(itemView());
    return table ? table->verticalHeader() : nullptr;
}

QAccessibleInterface* ItemTableAccessible::headerCell(Qt::Orientation orientation, int section) const
{
    // A key not seen before is inserted with the id 0, meaning no cell yet. As this is a
    // reference, registering a cell below stores its id in the map, also in place of an id
    // QAccessible no longer knows.
    QAccessible::Id& id = m_headerCells[qMakePair(int(orientation), section)];
    if (id != 0)
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(id))
            return known;
    auto* cell = new HeaderCell(*this, orientation, section);
    id = QAccessible::registerAccessibleInterface(cell);
    return cell;
}

QList<QAccessibleInterface*> ItemTableAccessible::headerCellsOfColumn(int column) const
{
    learnItems();
    // A header hidden from the eye is not read either (a tree without one
    // would be heard under the model's "1"), as with the description.
    const QHeaderView* header = columnHeader();
    if (column < 0 || std::size_t(column) >= m_columns.size() || !header || header->isHidden())
        return {};
    return {headerCell(Qt::Horizontal, m_columns[std::size_t(column)])};
}

QList<QAccessibleInterface*> ItemTableAccessible::headerCellsOfRow(int row) const
{
    learnItems();
    const QHeaderView* header = rowHeader();
    if (row < 0 || std::size_t(row) >= m_rows.size() || !header || header->isHidden())
        return {};
    // The section is the row's number in the model, not its place in the grid: with model row 1
    // hidden, grid row 1 is section 2.
    return {headerCell(Qt::Vertical, m_rows[std::size_t(row)].row())};
}

void ItemTableAccessible::forgetItems() const
{
    m_known = false;
    m_rows.clear();
    m_rowAt.clear();
    m_columns.clear();
}

// Goes depth first, so a branch's rows follow it directly, as a tree draws them: A, open over A1
// and A2, and then B become rows 0, 1, 2 and 3. A hidden row is skipped together with all that
// lies under it.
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
        // The size before the row is added is the number the row is about to get, so this comes
        // before the emplace_back().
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
    // Columns are gathered in the order the header shows them. With three columns, model column 2
    // moved to the front and column 1 hidden, m_columns becomes {2, 0}.
    for (int visual = 0; visual < columns; ++visual) {
        const int column = header ? header->logicalIndex(visual) : visual;
        if (column >= 0 && column < columns && !(header && header->isSectionHidden(column)))
            m_columns.push_back(column);
    }
    // Queued, so the lists last while the present call is answered. m_context belongs to this
    // table: if the table goes first, Qt drops the pending call with it and the lambda never runs
    // on a destroyed table.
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
    // The test for no columns stands before the division by their number. With 3 columns, item 7
    // is row 2 and place 1 in m_columns.
    if (item < 0 || columns == 0 || std::size_t(item / columns) >= m_rows.size())
        return {};
    const QModelIndex row = m_rows[std::size_t(item / columns)];
    return row.siblingAtColumn(m_columns[std::size_t(item % columns)]);
}

// The reverse of indexOf(). Rows are found by their index in column 0, the key addRowsUnder()
// stores, whatever column is asked about. With m_columns {2, 0}, model column 0 in grid row 2 is
// item 2 * 2 + 1 = 5. A hidden row or column, or a row in a closed branch, gives -1.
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
    // An item out of range gives an invalid index, whose model() is null, and the state is then
    // returned as the base told it. The max() below keeps the remainder from dividing by zero when
    // no column is shown.
    const QModelIndex index = indexOf(item);
    // A row's first cell read says whether its branch opens.
    if (!rows || item % std::max(1, tableColumns()) != 0 || !index.model())
        return state;
    // The first cell shown may belong to another column once columns are moved or hidden, while
    // the branch is known by its index in column 0.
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
    // Without a role headerData() gives the display text; the header's accessible name is told by
    // HeaderCell.
    return itemView()->model()->headerData(m_columns[std::size_t(column)], Qt::Horizontal).toString();
}
