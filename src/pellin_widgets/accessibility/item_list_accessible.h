#pragma once

// What a reader of the screen hears of a list of rows a model holds (a
// QListView, the grouped lists): a list whose items are the rows at the
// view's root in the column the list shows, heard as ModelItemsAccessible
// tells, a row the list hides reported hidden. The factory gives this
// interface to every QListView, a combo box's list too (its rows are then
// shown only while the combo box's pop-up is open, as Qt shows them, and a
// row pressed there is chosen as Return chooses it: the combo box shows it
// and its pop-up closes).

#include "pellin_widgets/accessibility/model_items_accessible.h"

class QObject;

class ItemListAccessible : public ModelItemsAccessible
{
public:
    explicit ItemListAccessible(QAbstractItemView* view);

    // The factory to install on QAccessible: this interface for a
    // QListView, null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    int itemCount() const override;
    QAccessible::Role itemRole(int) const override { return QAccessible::ListItem; }
    void pressItem(int item) override;

protected:
    QModelIndex indexOf(int item) const override;
    int itemOf(const QModelIndex& index) const override;
    bool hidesItem(int item) const override;
    int shownColumn() const;
};
