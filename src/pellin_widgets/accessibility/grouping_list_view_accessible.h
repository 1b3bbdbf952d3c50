#pragma once

// What a reader of the screen hears of a grouped list (the patch page's
// universes, the DALI universes): a list whose items are its rows, each named
// by its text, described by its group's title where titles show, selected and
// focused as the list shows them, disabled where the row is, and chosen by
// the press action as a click chooses it. The readers are told when rows come
// and go, when the selection changes and when the focus mark moves. The
// factory gives this interface to every GroupingListView.

#include "pellin_widgets/accessibility/virtual_items_accessible.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QPointer>

#include <vector>

class GroupingListView;
class QObject;

class GroupingListViewAccessible : public VirtualItemsAccessible
{
public:
    explicit GroupingListViewAccessible(GroupingListView* view);
    ~GroupingListViewAccessible() override;

    // The factory to install on QAccessible: this interface for a
    // GroupingListView, null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    GroupingListView* view() const;

    int itemCount() const override;
    QString itemText(int item, QAccessible::Text kind) const override;
    QAccessible::State itemState(int item) const override;
    QAccessible::Role itemRole(int) const override { return QAccessible::ListItem; }
    QRect itemRect(int item) const override;
    int focusItem() const override;
    bool canPressItem(int item) const override;
    void pressItem(int item) override;

private:
    QModelIndex indexOf(int item) const;
    void followModel() const;

    mutable QPointer<QAbstractItemModel> m_followedModel;
    mutable QPointer<QItemSelectionModel> m_followedSelection;
    mutable std::vector<QMetaObject::Connection> m_connections;
};
