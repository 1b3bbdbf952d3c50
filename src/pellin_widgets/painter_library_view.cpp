#include "pellin_widgets/painter_library_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionViewItem>

PainterLibraryView::PainterLibraryView(QWidget* parent) : DragOnFirstMove<ShrinkWrappedListView>(parent)
{
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setDragEnabled(true);
    setSelectionMode(NoSelection);
    setShrinkWrapDirections(WrapHeight);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        itemClicked(index);
        emit chosen();
    });
}

PainterLibraryView::~PainterLibraryView() = default;

void PainterLibraryView::mousePressEvent(QMouseEvent* event)
{
    m_keyboardRow = false;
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

void PainterLibraryView::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        const QModelIndex row = currentIndex();
        if (row.isValid() && (model()->flags(row) & Qt::ItemIsEnabled)) {
            itemClicked(row);
            emit chosenByKey();
            emit chosen();
        }
        event->accept();
        return;
    }
    const QModelIndex before = currentIndex();
    m_keyboardRow = true;
    ShrinkWrappedListView::keyPressEvent(event);
    if (!before.isValid() && !currentIndex().isValid())
        m_keyboardRow = false;
    viewport()->update();
}

void PainterLibraryView::focusInEvent(QFocusEvent* event)
{
    ShrinkWrappedListView::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
        return;
    if (currentIndex().isValid()) {
        m_keyboardRow = true;
        viewport()->update();
    } else {
        enterAtRow(reason != Qt::BacktabFocusReason);
    }
}

void PainterLibraryView::enterAtRow(bool first)
{
    QAbstractItemModel* rows = model();
    if (!rows || rows->rowCount(rootIndex()) < 1)
        return;
    const int row = first ? 0 : rows->rowCount(rootIndex()) - 1;
    setCurrentIndex(rows->index(row, modelColumn(), rootIndex()));
    m_keyboardRow = true;
    scrollTo(currentIndex());
    viewport()->update();
}

bool PainterLibraryView::showsKeyboardRow(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* view = qobject_cast<const PainterLibraryView*>(option.widget);
    return view && view->m_keyboardRow && view->hasFocus() && index.isValid() && index == view->currentIndex();
}
