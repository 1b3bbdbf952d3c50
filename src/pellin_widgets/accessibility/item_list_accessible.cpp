#include "pellin_widgets/accessibility/item_list_accessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>

ItemListAccessible::ItemListAccessible(QAbstractItemView* view)
    : VirtualItemsAccessible(view, QAccessible::List)
{
    followModel();
}

ItemListAccessible::~ItemListAccessible()
{
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

QAccessibleInterface* ItemListAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("QListView"))
        return nullptr;
    auto* view = qobject_cast<QListView*>(object);
    if (!view)
        return nullptr;
    // A combo box's list is read through the combo box (its items are the
    // combo box's children there): Qt's own interface stays for it.
    for (const QObject* holder = view->parent(); holder; holder = holder->parent())
        if (qobject_cast<const QComboBox*>(holder))
            return nullptr;
    return new ItemListAccessible(view);
}

QAbstractItemView* ItemListAccessible::itemView() const
{
    return static_cast<QAbstractItemView*>(widget());
}

// The view may be given its model after the readers first asked of it: every
// question checks that the interface follows the model in use.
void ItemListAccessible::followModel() const
{
    QAbstractItemView* list = itemView();
    QAbstractItemModel* rows = list->model();
    QItemSelectionModel* selection = list->selectionModel();
    if (rows == m_followedModel && selection == m_followedSelection)
        return;
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    m_followedModel = rows;
    m_followedSelection = selection;
    auto* self = const_cast<ItemListAccessible*>(this);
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
                                                         if (index.parent() == self->itemView()->rootIndex()
                                                             && index.column() == self->shownColumn())
                                                             self->itemStateChanged(index.row(), changed);
                                             }));
    m_connections.push_back(
        QObject::connect(selection, &QItemSelectionModel::currentChanged, list,
                         [self](const QModelIndex& current) { self->focusMovedTo(current.row()); }));
}

// A list view shows one column of its model, not always the first.
int ItemListAccessible::shownColumn() const
{
    const auto* list = qobject_cast<const QListView*>(itemView());
    return list ? list->modelColumn() : 0;
}

QModelIndex ItemListAccessible::indexOf(int item) const
{
    const QAbstractItemModel* rows = itemView()->model();
    return rows ? rows->index(item, shownColumn(), itemView()->rootIndex()) : QModelIndex();
}

int ItemListAccessible::itemCount() const
{
    followModel();
    const QAbstractItemModel* rows = itemView()->model();
    return rows ? rows->rowCount(itemView()->rootIndex()) : 0;
}

QString ItemListAccessible::itemText(int item, QAccessible::Text kind) const
{
    const QModelIndex index = indexOf(item);
    if (kind == QAccessible::Name) {
        const QString own = index.data(Qt::AccessibleTextRole).toString();
        return own.isEmpty() ? index.data(Qt::DisplayRole).toString() : own;
    }
    if (kind == QAccessible::Description)
        return index.data(Qt::AccessibleDescriptionRole).toString();
    return {};
}

QAccessible::State ItemListAccessible::itemState(int item) const
{
    QAccessible::State state;
    const QModelIndex index = indexOf(item);
    const QAbstractItemView& list = *itemView();
    const Qt::ItemFlags flags = index.flags();
    state.disabled = !(flags & Qt::ItemIsEnabled);
    state.selectable = bool(flags & Qt::ItemIsSelectable);
    state.selected = list.selectionModel() && list.selectionModel()->isSelected(index);
    state.focusable = true;
    const QModelIndex current = list.currentIndex();
    state.focused =
        list.hasFocus() && current.isValid() && current.row() == item && current.parent() == list.rootIndex();
    const QVariant check = index.data(Qt::CheckStateRole);
    state.checkable = (flags & Qt::ItemIsUserCheckable) && check.isValid();
    state.checked = check.isValid() && check.toInt() == Qt::Checked;
    const auto* rows = qobject_cast<const QListView*>(&list);
    state.invisible = rows && rows->isRowHidden(item);
    state.offscreen = !list.viewport()->rect().intersects(list.visualRect(index));
    return state;
}

QRect ItemListAccessible::itemRect(int item) const
{
    const QAbstractItemView& list = *itemView();
    return list.visualRect(indexOf(item)).translated(list.viewport()->pos());
}

int ItemListAccessible::focusItem() const
{
    const QModelIndex current = itemView()->currentIndex();
    return current.isValid() && current.parent() == itemView()->rootIndex() ? current.row() : -1;
}

bool ItemListAccessible::canPressItem(int item) const
{
    return indexOf(item).flags() & Qt::ItemIsEnabled;
}

void ItemListAccessible::pressItem(int item)
{
    const QModelIndex index = indexOf(item);
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled) || !itemView()->selectionModel())
        return;
    itemView()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}
