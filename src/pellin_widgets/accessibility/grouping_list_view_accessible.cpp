#include "pellin_widgets/accessibility/grouping_list_view_accessible.h"

#include "pellin_widgets/grouping_list_view.h"

#include <QItemSelectionModel>

GroupingListViewAccessible::GroupingListViewAccessible(GroupingListView* view)
    : VirtualItemsAccessible(view, QAccessible::List)
{
    followModel();
}

GroupingListViewAccessible::~GroupingListViewAccessible()
{
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

QAccessibleInterface* GroupingListViewAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("GroupingListView"))
        return nullptr;
    auto* view = qobject_cast<GroupingListView*>(object);
    return view ? new GroupingListViewAccessible(view) : nullptr;
}

GroupingListView* GroupingListViewAccessible::view() const
{
    return static_cast<GroupingListView*>(widget());
}

// The view may be given its model after the readers first asked of it: every
// question checks that the interface follows the model in use.
void GroupingListViewAccessible::followModel() const
{
    GroupingListView* list = view();
    QAbstractItemModel* rows = list->model();
    QItemSelectionModel* selection = list->selectionModel();
    if (rows == m_followedModel && selection == m_followedSelection)
        return;
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    m_followedModel = rows;
    m_followedSelection = selection;
    auto* self = const_cast<GroupingListViewAccessible*>(this);
    if (rows) {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            m_connections.push_back(QObject::connect(rows, signal, list, [self] { self->itemsChanged(); }));
        m_connections.push_back(
            QObject::connect(rows, &QAbstractItemModel::modelReset, list, [self] { self->itemsChanged(); }));
        m_connections.push_back(
            QObject::connect(rows, &QAbstractItemModel::layoutChanged, list, [self] { self->itemsChanged(); }));
    }
    if (!selection)
        return;
    m_connections.push_back(QObject::connect(selection, &QItemSelectionModel::selectionChanged, list,
                                             [self](const QItemSelection& selected, const QItemSelection& deselected) {
                                                 QAccessible::State changed;
                                                 changed.selected = true;
                                                 for (const QItemSelection* range : {&selected, &deselected})
                                                     for (const QModelIndex& index : range->indexes())
                                                         if (index.parent() == self->view()->rootIndex()
                                                             && index.column() == 0)
                                                             self->itemStateChanged(index.row(), changed);
                                             }));
    m_connections.push_back(
        QObject::connect(selection, &QItemSelectionModel::currentChanged, list,
                         [self](const QModelIndex& current) { self->focusMovedTo(current.row()); }));
}

QModelIndex GroupingListViewAccessible::indexOf(int item) const
{
    const QAbstractItemModel* rows = view()->model();
    return rows ? rows->index(item, 0, view()->rootIndex()) : QModelIndex();
}

int GroupingListViewAccessible::itemCount() const
{
    followModel();
    const QAbstractItemModel* rows = view()->model();
    return rows ? rows->rowCount(view()->rootIndex()) : 0;
}

QString GroupingListViewAccessible::itemText(int item, QAccessible::Text kind) const
{
    const QModelIndex index = indexOf(item);
    if (kind == QAccessible::Name) {
        const QString own = index.data(Qt::AccessibleTextRole).toString();
        return own.isEmpty() ? index.data(Qt::DisplayRole).toString() : own;
    }
    if (kind == QAccessible::Description) {
        const QString own = index.data(Qt::AccessibleDescriptionRole).toString();
        if (!own.isEmpty() || view()->groups().size() < 2)
            return own;
        return index.data(view()->groupRole()).toString();
    }
    return {};
}

QAccessible::State GroupingListViewAccessible::itemState(int item) const
{
    QAccessible::State state;
    const QModelIndex index = indexOf(item);
    const GroupingListView& list = *view();
    const Qt::ItemFlags flags = index.flags();
    state.disabled = !(flags & Qt::ItemIsEnabled);
    state.selectable = bool(flags & Qt::ItemIsSelectable);
    state.selected = list.selectionModel() && list.selectionModel()->isSelected(index);
    state.focusable = true;
    state.focused = list.hasFocus() && list.currentIndex() == index;
    state.offscreen = !list.viewport()->rect().intersects(list.visualRect(index));
    return state;
}

QRect GroupingListViewAccessible::itemRect(int item) const
{
    const GroupingListView& list = *view();
    return list.visualRect(indexOf(item)).translated(list.viewport()->pos());
}

int GroupingListViewAccessible::focusItem() const
{
    const QModelIndex current = view()->currentIndex();
    return current.isValid() && current.parent() == view()->rootIndex() ? current.row() : -1;
}

bool GroupingListViewAccessible::canPressItem(int item) const
{
    return indexOf(item).flags() & Qt::ItemIsEnabled;
}

void GroupingListViewAccessible::pressItem(int item)
{
    const QModelIndex index = indexOf(item);
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled) || !view()->selectionModel())
        return;
    view()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}
