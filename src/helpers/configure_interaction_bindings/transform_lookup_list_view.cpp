#include "helpers/configure_interaction_bindings/transform_lookup_list_view.h"

#include "helpers/configure_interaction_bindings/transform_lookup_item_delegate.h"

#include <QEvent>

TransformLookupListView::TransformLookupListView(TransformLookupItemDelegate* delegate, QWidget* parent)
    : QListView(parent)
    , m_delegate(delegate)
{
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setDefaultDropAction(Qt::CopyAction);
    setDragDropOverwriteMode(true);
    setItemDelegate(delegate);
    if (delegate && !delegate->parent())
        delegate->setParent(this);
}

TransformLookupListView::~TransformLookupListView() = default;

void TransformLookupListView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange && m_delegate)
        m_delegate->loadIcons();
    QListView::changeEvent(event);
}
