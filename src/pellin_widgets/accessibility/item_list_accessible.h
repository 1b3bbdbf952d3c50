#pragma once

// What a reader of the screen hears of a list of rows a model holds (a
// QListView, the grouped lists): a list whose items are the rows at the
// view's root, each named by its text, described by its own description,
// selected as the list shows it, checked where the row is, disabled where it
// is, and chosen by the press action as a click chooses it. The current row
// reports the focus only while the list itself has it: Qt's interface marks
// every list's current row focused wherever the focus is, so a reader found
// a row of a list beside the field it was typing in, both focused. The
// readers are told when rows come and go, when the selection changes and
// when the current row moves. The factory gives this interface to every
// QListView but a combo box's list, which Qt's combo box interface reads.

#include "pellin_widgets/accessibility/virtual_items_accessible.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QPointer>

#include <vector>

class QAbstractItemView;
class QObject;

class ItemListAccessible : public VirtualItemsAccessible
{
public:
    explicit ItemListAccessible(QAbstractItemView* view);
    ~ItemListAccessible() override;

    // The factory to install on QAccessible: this interface for a QListView
    // that does not stand in a combo box, null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QAbstractItemView* itemView() const;

    int itemCount() const override;
    QString itemText(int item, QAccessible::Text kind) const override;
    QAccessible::State itemState(int item) const override;
    QAccessible::Role itemRole(int) const override { return QAccessible::ListItem; }
    QRect itemRect(int item) const override;
    int focusItem() const override;
    bool canPressItem(int item) const override;
    void pressItem(int item) override;

protected:
    QModelIndex indexOf(int item) const;
    int shownColumn() const;

private:
    void followModel() const;

    mutable QPointer<QAbstractItemModel> m_followedModel;
    mutable QPointer<QItemSelectionModel> m_followedSelection;
    mutable std::vector<QMetaObject::Connection> m_connections;
};
