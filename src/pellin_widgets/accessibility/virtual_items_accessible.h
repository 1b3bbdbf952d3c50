#pragma once

// What a reader of the screen hears of a view that draws its items itself
// (a list of cards, a grid of channels, the plan): the view's interface with
// one child per item, as a list or, with columns, as a table whose cells run
// row by row. A subclass answers for the items; the children ask it anew on
// every question, so they never hold a stale copy, and they stay the same
// objects while the item at their place does. The view tells the readers
// when its items change, when an item's state changes and when the focus
// moves to another item (while no reader listens, nothing is told). Once
// the view is being destroyed, the interface has no children and asks the
// subclass nothing (ViewAccessible).

#include "pellin_widgets/accessibility/view_accessible.h"

#include <vector>

class QWidget;

class VirtualItemsAccessible : public ViewAccessible, public QAccessibleTableInterface
{
public:
    VirtualItemsAccessible(QWidget* widget, QAccessible::Role role);
    ~VirtualItemsAccessible() override;

    // What the view holds now.
    virtual int itemCount() const = 0;
    virtual QString itemText(int item, QAccessible::Text kind) const = 0;
    virtual QAccessible::State itemState(int item) const = 0;
    virtual QAccessible::Role itemRole(int item) const = 0;
    // In the widget's own coordinates.
    virtual QRect itemRect(int item) const = 0;
    // The item that has the focus while the view has it, -1 for none.
    virtual int focusItem() const { return -1; }
    // 0: a list; more: a table of this many columns.
    virtual int tableColumns() const { return 0; }
    // Does what a click on the item does; the base does nothing.
    virtual void pressItem(int) {}
    // What a reader's press on the item does: the press at the next turn of
    // the event loop, so the reader's call returns first (see reader_press.h).
    void pressItemLater(int item);
    virtual bool canPressItem(int) const { return false; }
    // The keys that do what pressing the item does; the base has none.
    virtual QStringList itemKeyBindings(int) const { return {}; }
    // The header cells a cell of the column, or of the row, is read under;
    // the base has none.
    virtual QList<QAccessibleInterface*> headerCellsOfColumn(int) const { return {}; }
    virtual QList<QAccessibleInterface*> headerCellsOfRow(int) const { return {}; }

    // Tells the readers that the items changed: children past the new count
    // are dropped, the others now answer for the item at their place.
    void itemsChanged();
    // Tells the readers that these state flags of the item changed.
    void itemStateChanged(int item, const QAccessible::State& changed);
    // Tells the readers that the focus is on the item now (while the view
    // has the focus).
    void focusMovedTo(int item);

    void* interface_cast(QAccessible::InterfaceType type) override;
    // While an item reports the focus, the view does not: a reader finds
    // one focused object, the item.
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // The view and its items in the screen's pixels (ScreenPixels); a
    // point asked of childAt is in them too.
    QRect rect() const override;

    // The table's answers, for a view with columns.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    class Item;

    void dropChildrenFrom(int index);

    // The subclass's count and columns, none once the view is being
    // destroyed.
    int itemsNow() const;
    int columnsNow() const;

    // The registered child of each item asked for so far (0: none yet).
    mutable std::vector<QAccessible::Id> m_children;
};
