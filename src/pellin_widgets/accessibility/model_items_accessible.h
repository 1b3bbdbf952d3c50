#pragma once

// What a reader of the screen hears of the items of a model a Qt item view
// shows (a list's rows, a tree's rows, a table's cells): each item named by
// its text, described by its own description, selected as the view shows
// it, checked where it is, disabled where it is, and chosen by the press
// action as a click chooses it. The current item reports the focus only
// while the view itself has it: Qt's interfaces mark a view's current item
// focused wherever the focus is, so a reader found an item of a view beside
// the field it was typing in, both focused. The readers are told when items
// come and go, when the selection changes and when the current item moves.
// A subclass says which index of the model each item shows.

#include "pellin_widgets/accessibility/virtual_items_accessible.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QPointer>

#include <vector>

class QAbstractItemView;

class ModelItemsAccessible : public VirtualItemsAccessible
{
public:
    ModelItemsAccessible(QAbstractItemView* view, QAccessible::Role role);
    ~ModelItemsAccessible() override;

    QAbstractItemView* itemView() const;

    QString itemText(int item, QAccessible::Text kind) const override;
    QAccessible::State itemState(int item) const override;
    QRect itemRect(int item) const override;
    int focusItem() const override;
    bool canPressItem(int item) const override;
    void pressItem(int item) override;

protected:
    // The model's index the item shows, invalid for none.
    virtual QModelIndex indexOf(int item) const = 0;
    // The item showing the index, -1 for none.
    virtual int itemOf(const QModelIndex& index) const = 0;
    // Whether the view hides the item it holds; the base hides none.
    virtual bool hidesItem(int) const { return false; }
    // Told when the model's rows or columns changed, before the readers
    // are: a subclass forgets what it keeps of them.
    virtual void forgetItems() const {}
    // Connects to the model and selection in use when they are not the ones
    // followed (a view may be given its model after the readers first asked
    // of it): every count the subclass gives calls it first.
    void followModel() const;

private:
    void modelChanged() const;

    mutable QPointer<QAbstractItemModel> m_followedModel;
    mutable QPointer<QItemSelectionModel> m_followedSelection;
};
