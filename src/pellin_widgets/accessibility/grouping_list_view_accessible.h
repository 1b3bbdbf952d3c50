#pragma once

// What a reader of the screen hears of a grouped list (the patch page's
// universes, the DALI universes): the list of its rows as any list of rows
// is heard (ItemListAccessible), each row described by its group's title
// where titles show. The factory gives this interface to every
// GroupingListView.

#include "pellin_widgets/accessibility/item_list_accessible.h"

class GroupingListView;
class QObject;

class GroupingListViewAccessible : public ItemListAccessible
{
public:
    explicit GroupingListViewAccessible(GroupingListView* view);

    // The factory to install on QAccessible: this interface for a
    // GroupingListView, null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    GroupingListView* view() const;

    QString itemText(int item, QAccessible::Text kind) const override;
};
