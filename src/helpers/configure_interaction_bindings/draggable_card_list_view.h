#pragma once

// A frameless list of small cards whose selected rows are dragged out as
// copies: the model's drag data for the selected, draggable rows. A drag
// starts at the first move past the drag distance.

#include "pellin_widgets/drag_on_first_move.h"

#include <QListView>

class DraggableCardListView : public DragOnFirstMove<QListView>
{
    Q_OBJECT

public:
    explicit DraggableCardListView(QWidget* parent = nullptr);
    ~DraggableCardListView() override;

    // The drag data of the selected draggable rows, in the order the view
    // reports its selection; none when there are none (the caller owns it).
    QMimeData* selectionMimeData() const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};
