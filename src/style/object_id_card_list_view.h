#pragma once

// A list of object cards in a column that scrolls as a whole: the view has
// no scroll bars of its own and is as tall as its rows, every row as tall as
// the first (so filling it with hundreds of rows measures one). It knows the
// row being dragged, which its delegate draws as such. A drag starts at the
// first move past the drag distance.

#include "pellin_widgets/drag_on_first_move.h"

#include <QListView>
#include <QPersistentModelIndex>

class ObjectIdCardListView : public DragOnFirstMove<QListView>
{
    Q_OBJECT

public:
    explicit ObjectIdCardListView(QWidget* parent = nullptr);
    ~ObjectIdCardListView() override;

    void setModel(QAbstractItemModel* model) override;
    // The row whose drag is running; invalid otherwise.
    const QPersistentModelIndex& draggedIndex() const { return m_draggedIndex; }

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void changeEvent(QEvent* event) override;

private:
    void fitHeight();

    QPersistentModelIndex m_draggedIndex;
    QList<QMetaObject::Connection> m_modelConnections;
};
