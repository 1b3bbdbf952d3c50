#include "pellin_widgets/accessibility/item_list_accessible.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListView>

ItemListAccessible::ItemListAccessible(QAbstractItemView* view)
    : ModelItemsAccessible(view, QAccessible::List)
{
    followModel();
}

QAccessibleInterface* ItemListAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("QListView"))
        return nullptr;
    auto* view = qobject_cast<QListView*>(object);
    return view ? new ItemListAccessible(view) : nullptr;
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

int ItemListAccessible::itemOf(const QModelIndex& index) const
{
    // By its row: the current index may stand in another column.
    return index.isValid() && index.parent() == itemView()->rootIndex() ? index.row() : -1;
}

bool ItemListAccessible::hidesItem(int item) const
{
    const auto* list = qobject_cast<const QListView*>(itemView());
    return list && list->isRowHidden(item);
}

int ItemListAccessible::itemCount() const
{
    followModel();
    const QAbstractItemModel* rows = itemView()->model();
    return rows ? rows->rowCount(itemView()->rootIndex()) : 0;
}

void ItemListAccessible::pressItem(int item)
{
    ModelItemsAccessible::pressItem(item);
    // In a combo box's open pop-up, a click or Return on the current row
    // chooses it; Return, sent where the pop-up listens for it, chooses
    // the row made current as a user's key does (the combo box then tells
    // its own listeners, which a change of its index alone would not).
    QAbstractItemView* view = itemView();
    if (!view->isVisible() || view->currentIndex() != indexOf(item))
        return;
    for (QWidget* above = view->parentWidget(); above; above = above->parentWidget())
        if (qobject_cast<QComboBox*>(above)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &press);
            return;
        }
}
