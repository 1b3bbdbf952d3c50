#include "pellin_widgets/painter_library_view.h"

#include <QMouseEvent>

PainterLibraryView::PainterLibraryView(QWidget* parent) : ShrinkWrappedListView(parent)
{
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setDragEnabled(true);
    setSelectionMode(NoSelection);
    setShrinkWrapDirections(WrapHeight);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { itemClicked(index); });
}

PainterLibraryView::~PainterLibraryView() = default;

void PainterLibraryView::mousePressEvent(QMouseEvent* event)
{
    ShrinkWrappedListView::mousePressEvent(event);
    m_pressedIndex = indexAt(event->position().toPoint());
}

void PainterLibraryView::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressedIndex = QPersistentModelIndex();
    ShrinkWrappedListView::mouseReleaseEvent(event);
}

QModelIndexList PainterLibraryView::selectedIndexes() const
{
    if (m_pressedIndex.isValid())
        return {QModelIndex(m_pressedIndex)};
    return {};
}

void PainterLibraryView::startDrag(Qt::DropActions)
{
    if (m_pressedIndex.isValid() && (model()->flags(m_pressedIndex) & Qt::ItemIsDragEnabled))
        startDragOf(m_pressedIndex);
}
