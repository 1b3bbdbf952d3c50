/*
 * Reads rows as ItemListAccessible does, but describes a row that has no description of its own by
 * what the model holds for it under the view's groupRole().
 */
#include "pellin_widgets/accessibility/grouping_list_view_accessible.h"

#include "pellin_widgets/grouping_list_view.h"

GroupingListViewAccessible::GroupingListViewAccessible(GroupingListView* view)
    : ItemListAccessible(view)
{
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

QString GroupingListViewAccessible::itemText(int item, QAccessible::Text kind) const
{
    if (kind != QAccessible::Description)
        return ItemListAccessible::itemText(item, kind);
    const QString own = ItemListAccessible::itemText(item, kind);
    // The row's own description wins, and a view with fewer than two groups adds nothing to it.
    if (!own.isEmpty() || view()->groups().size() < 2)
        return own;
    return indexOf(item).data(view()->groupRole()).toString();
}
