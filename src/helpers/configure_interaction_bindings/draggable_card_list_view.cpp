/*
 * Shows cards and lets the selected ones be dragged out. startDrag() takes its data from
 * selectionMimeData(), which asks the model to pack those selected rows whose flags allow
 * dragging.
 */
#include "helpers/configure_interaction_bindings/draggable_card_list_view.h"

#include "style/vesko_item_delegate.h"

#include <QDrag>
#include <QMimeData>

DraggableCardListView::DraggableCardListView(QWidget* parent)
    : DragOnFirstMove<QListView>(parent)
{
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    auto* delegate = new VeskoItemDelegate(this);
    delegate->cardTemplate.layout = CardStyle::Medium;
    setItemDelegate(delegate);
}

DraggableCardListView::~DraggableCardListView() = default;

QMimeData* DraggableCardListView::selectionMimeData() const
{
    if (!model())
        return nullptr;
    QModelIndexList dragged;
    const QModelIndexList selected = selectedIndexes();
    for (const QModelIndex& index : selected) {
        if (model()->flags(index) & Qt::ItemIsDragEnabled)
            dragged.push_back(index);
    }
    // With no draggable row the model is not asked at all, and the null result makes startDrag()
    // give up.
    return dragged.isEmpty() ? nullptr : model()->mimeData(dragged);
}

void DraggableCardListView::startDrag(Qt::DropActions)
{
    QMimeData* data = selectionMimeData();
    if (!data)
        return;
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data here, which settles the caller's duty to free it.
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
