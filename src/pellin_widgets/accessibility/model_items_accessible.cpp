/*
 * Answers a reader's questions about an item by turning its number into a model index through the
 * subclass's indexOf, then asking the model, the view and the selection model afresh. The only
 * state held here is the model and selection model last connected to. followModel renews those
 * connections when the view has been given others; from then on their signals come back as
 * notifications to the readers, selection changes by way of itemOf. A press runs the other way,
 * from item to index to the selection model and the view's click signals.
 */
#include "pellin_widgets/accessibility/model_items_accessible.h"
#include "pellin_widgets/accessibility/reader_focus.h"

#include <QAbstractItemView>
#include <QStyle>

ModelItemsAccessible::ModelItemsAccessible(QAbstractItemView* view, QAccessible::Role role)
    : VirtualItemsAccessible(view, role)
{
}

ModelItemsAccessible::~ModelItemsAccessible() = default;

QAbstractItemView* ModelItemsAccessible::itemView() const
{
    return static_cast<QAbstractItemView*>(widget());
}

// Forgets first, so that a question asked in answer to the notification does not meet what was
// kept from before the change. It is const because the const followModel connects to it, hence the
// cast for the notification.
void ModelItemsAccessible::modelChanged() const
{
    forgetItems();
    const_cast<ModelItemsAccessible*>(this)->itemsChanged();
}

void ModelItemsAccessible::followModel() const
{
    QAbstractItemView* view = itemView();
    QAbstractItemModel* model = view->model();
    QItemSelectionModel* selection = view->selectionModel();
    // Without this return each call would connect the same signals again and one change would be
    // told several times. A followed model that was destroyed reads as null here, so a new one at
    // the same address still counts as new.
    if (model == m_followedModel && selection == m_followedSelection)
        return;
    cutConnectionsTo(m_followedModel);
    cutConnectionsTo(m_followedSelection);
    forgetItems();
    m_followedModel = model;
    m_followedSelection = selection;
    if (model) {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                            &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
            follow(model, signal, [this] { modelChanged(); });
        // The moved signals carry more arguments than those above, and one braced list holds
        // pointers of a single type, so they need a loop of their own.
        for (auto signal : {&QAbstractItemModel::rowsMoved, &QAbstractItemModel::columnsMoved})
            follow(model, signal, [this] { modelChanged(); });
        follow(model, &QAbstractItemModel::modelReset, [this] { modelChanged(); });
        follow(model, &QAbstractItemModel::layoutChanged, [this] { modelChanged(); });
    }
    if (!selection)
        return;
    auto* self = const_cast<ModelItemsAccessible*>(this);
    follow(selection, &QItemSelectionModel::selectionChanged,
           [self](const QItemSelection& selected, const QItemSelection& deselected) {
               // The flag marks what changed, not its new value, so one mask serves the items
               // selected and those deselected: moving the selection from row 2 to row 5 reports
               // both. Indexes that no item shows give -1 and are passed over.
               QAccessible::State changed;
               changed.selected = true;
               for (const QItemSelection* range : {&selected, &deselected})
                   for (const QModelIndex& index : range->indexes())
                       if (const int item = self->itemOf(index); item >= 0)
                           self->itemStateChanged(item, changed);
           });
    follow(selection, &QItemSelectionModel::currentChanged,
           [self](const QModelIndex& current) { self->focusMovedTo(self->itemOf(current)); });
}

QString ModelItemsAccessible::itemText(int item, QAccessible::Text kind) const
{
    const QModelIndex index = indexOf(item);
    if (kind == QAccessible::Name) {
        // An invalid index yields empty data, so an item without an index gets an empty name and
        // needs no check.
        const QString own = index.data(Qt::AccessibleTextRole).toString();
        return own.isEmpty() ? index.data(Qt::DisplayRole).toString() : own;
    }
    if (kind == QAccessible::Description)
        return index.data(Qt::AccessibleDescriptionRole).toString();
    return {};
}

QAccessible::State ModelItemsAccessible::itemState(int item) const
{
    QAccessible::State state;
    const QModelIndex index = indexOf(item);
    const QAbstractItemView& view = *itemView();
    const Qt::ItemFlags flags = index.flags();
    state.disabled = !(flags & Qt::ItemIsEnabled);
    // The model's flag alone is not enough: a view that selects nothing makes none of its items
    // selectable.
    state.selectable = bool(flags & Qt::ItemIsSelectable) && view.selectionMode() != QAbstractItemView::NoSelection;
    state.selected = view.selectionModel() && view.selectionModel()->isSelected(index);
    state.focusable = true;
    state.focused = ReaderFocus::hasFocus(view) && item == itemOf(view.currentIndex());
    const QVariant check = index.data(Qt::CheckStateRole);
    state.checkable = (flags & Qt::ItemIsUserCheckable) && check.isValid();
    state.checked = check.isValid() && check.toInt() == Qt::Checked;
    state.invisible = hidesItem(item);
    // Both rectangles count from the viewport's corner. A null rectangle intersects nothing, so an
    // index the view gives no place is offscreen too.
    state.offscreen = !view.viewport()->rect().intersects(view.visualRect(index));
    return state;
}

QRect ModelItemsAccessible::itemRect(int item) const
{
    const QAbstractItemView& view = *itemView();
    // visualRect counts from the viewport, the result from the view: an item at (0, 40) in a
    // viewport placed at (1, 25) is given at (1, 65).
    return view.visualRect(indexOf(item)).translated(view.viewport()->pos());
}

int ModelItemsAccessible::focusItem() const
{
    return itemOf(itemView()->currentIndex());
}

bool ModelItemsAccessible::canPressItem(int item) const
{
    // An invalid index has no flags, so an item without an index cannot be pressed.
    return indexOf(item).flags() & Qt::ItemIsEnabled;
}

void ModelItemsAccessible::pressItem(int item)
{
    const QModelIndex index = indexOf(item);
    QAbstractItemView& view = *itemView();
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled) || !view.selectionModel())
        return;
    // As a click without keys held: the item becomes the current one and,
    // where the view selects, the selection (its row where it selects rows).
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect;
    // NoUpdate still moves the current item but leaves the selection as it was. Rows widens the
    // selection: in a table of four selectable columns, a press on cell (2, 1) selects all four
    // cells of row 2.
    if (view.selectionMode() == QAbstractItemView::NoSelection)
        command = QItemSelectionModel::NoUpdate;
    else if (view.selectionBehavior() == QAbstractItemView::SelectRows)
        command |= QItemSelectionModel::Rows;
    else if (view.selectionBehavior() == QAbstractItemView::SelectColumns)
        command |= QItemSelectionModel::Columns;
    // Done before the click signals, so that their listeners find the item already current.
    view.selectionModel()->setCurrentIndex(index, command);
    // Views that choose a row on a click (a city, a scene, an input) listen
    // for the click, not for the selection: they hear the press as one.
    emit view.pressed(index);
    emit view.clicked(index);
    if (view.style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, &view))
        emit view.activated(index);
}
