#pragma once

// The base of the painter panels' library lists (fixtures, scenes,
// stations): they never select; a click or a drag acts on the row that was
// pressed, whatever row the pointer passes over later.

#include "pellin_widgets/shrink_wrapped_list_view.h"

#include <QModelIndex>

class PainterLibraryView : public ShrinkWrappedListView
{
    Q_OBJECT

public:
    explicit PainterLibraryView(QWidget* parent = nullptr);
    ~PainterLibraryView() override;

    QModelIndex pressedIndex() const { return m_pressedIndex; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QModelIndexList selectedIndexes() const override;
    void startDrag(Qt::DropActions supportedActions) override;

    virtual void itemClicked(const QModelIndex& index) = 0;
    // Builds and runs the drag of the row.
    virtual void startDragOf(const QModelIndex& index) = 0;

private:
    QPersistentModelIndex m_pressedIndex;
};
