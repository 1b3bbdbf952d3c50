#include "pellin_widgets/shrink_wrapped_list_view.h"

#include <QScrollBar>
#include <QStyle>

#include <algorithm>

ShrinkWrappedListView::ShrinkWrappedListView(QWidget* parent)
    : QListView(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ShrinkWrappedListView::setShrinkWrapDirections(int directions)
{
    if (directions == m_shrinkWrapDirections)
        return;
    m_shrinkWrapDirections = directions;
    setSizePolicy((directions & WrapWidth) ? QSizePolicy::Preferred : QSizePolicy::Fixed,
                  (directions & WrapHeight) ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    invalidateSizeHint();
}

void ShrinkWrappedListView::invalidateSizeHint()
{
    m_cachedSizeHint = QSize(-1, -1);
    updateGeometry();
}

void ShrinkWrappedListView::setModel(QAbstractItemModel* newModel)
{
    for (const QMetaObject::Connection& connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    QListView::setModel(newModel);
    if (newModel) {
        auto invalidate = [this] { invalidateSizeHint(); };
        m_modelConnections = {
            connect(newModel, &QAbstractItemModel::modelReset, this, invalidate),
            connect(newModel, &QAbstractItemModel::dataChanged, this, invalidate),
            connect(newModel, &QAbstractItemModel::rowsInserted, this, invalidate),
            connect(newModel, &QAbstractItemModel::rowsRemoved, this, invalidate),
            connect(newModel, &QAbstractItemModel::layoutChanged, this, invalidate),
        };
    }
    invalidateSizeHint();
}

void ShrinkWrappedListView::setRootIndex(const QModelIndex& index)
{
    QListView::setRootIndex(index);
    invalidateSizeHint();
}

QSize ShrinkWrappedListView::sizeHint() const
{
    if (m_cachedSizeHint.width() >= 1 && m_cachedSizeHint.height() >= 1)
        return m_cachedSizeHint;
    const QSize plain = QAbstractScrollArea::sizeHint();
    if (m_shrinkWrapDirections == 0)
        return m_cachedSizeHint = plain;

    int w = 0;
    int h = 0;
    int rows = 0;
    const int gap = spacing();
    if (const QAbstractItemModel* m = model()) {
        const QModelIndex root = rootIndex();
        const int rowCount = m->rowCount(root);
        for (int r = 0; r < rowCount; ++r) {
            const QModelIndex index = m->index(r, 0, root);
            if (!index.isValid())
                continue;
            w = std::max(w, sizeHintForIndex(index).width());
            h += visualRect(index).height() + 2 * gap;
            ++rows;
        }
    }
    if (viewMode() == IconMode && rows > 0) {
        // Without rows, or with rows and gaps of no width, there is nothing to
        // divide into columns: the list keeps the summed (empty) size.
        const QSize grid = gridSize();
        int itemHeight = h / rows;
        if (grid.width() > 0 && grid.height() > 0) {
            w = grid.width();
            itemHeight = grid.height();
        }
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const int cell = w + 2 * gap;
        const int columns = cell > 0 ? std::max(1, (width() - scrollBar) / cell) : 1;
        h = itemHeight * ((rows + columns - 1) / columns);
    }
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int frame = frameWidth();
    QSize size(w + scrollBar + 2 * frame + 2 * gap, h + 2 * frame);
    if (!(m_shrinkWrapDirections & WrapWidth))
        size.setWidth(plain.width());
    if (!(m_shrinkWrapDirections & WrapHeight))
        size.setHeight(plain.height());
    return m_cachedSizeHint = size;
}
