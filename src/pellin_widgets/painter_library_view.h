#pragma once

// The base of the painter panels' library lists (fixtures, scenes,
// stations): they never select; a click or a drag acts on the row that was
// pressed, whatever row the pointer passes over later. From the keyboard the
// arrows move a current row, which then shows as focused, and Return, Enter
// or Space choose it as a click would. Either way the list then says a row
// was chosen, so that the pop-over holding it can make way for the plan.
// A drag starts at the first move past the drag distance.

#include "pellin_widgets/drag_on_first_move.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"

#include <QModelIndex>

class QStyleOptionViewItem;

class PainterLibraryView : public DragOnFirstMove<ShrinkWrappedListView>
{
    Q_OBJECT

public:
    explicit PainterLibraryView(QWidget* parent = nullptr);
    ~PainterLibraryView() override;

    QModelIndex pressedIndex() const { return m_pressedIndex; }
    // Whether the row the option paints is the one the keyboard stands on:
    // the list has the focus and was last worked with keys, not the pointer.
    static bool showsKeyboardRow(const QStyleOptionViewItem& option, const QModelIndex& index);
    // Makes the first (or last) row current, for a focus that arrives by keys.
    void enterAtRow(bool first);

signals:
    // A row was chosen with a click or a key (after `chosenByKey`).
    void chosen();
    // A row was chosen with a key.
    void chosenByKey();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    QModelIndexList selectedIndexes() const override;
    void startDrag(Qt::DropActions supportedActions) override;

    virtual void itemClicked(const QModelIndex& index) = 0;
    // Builds and runs the drag of the row.
    virtual void startDragOf(const QModelIndex& index) = 0;

private:
    QPersistentModelIndex m_pressedIndex;
    bool m_keyboardRow = false;
};
