#include "pellin_widgets/shrink_wrapped_list_view.h"

#include <QEvent>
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
        auto reset = [this] {
            forgetRowSizes();
            invalidateSizeHint();
        };
        m_modelConnections = {
            connect(newModel, &QAbstractItemModel::modelReset, this, reset),
            connect(newModel, &QAbstractItemModel::dataChanged, this, &ShrinkWrappedListView::onDataChanged),
            connect(newModel, &QAbstractItemModel::rowsInserted, this, &ShrinkWrappedListView::onRowsInserted),
            connect(newModel, &QAbstractItemModel::rowsRemoved, this, &ShrinkWrappedListView::onRowsRemoved),
            connect(newModel, &QAbstractItemModel::layoutChanged, this, reset),
            connect(newModel, &QAbstractItemModel::rowsMoved, this, reset),
        };
    }
    forgetRowSizes();
    invalidateSizeHint();
}

void ShrinkWrappedListView::setRootIndex(const QModelIndex& index)
{
    QListView::setRootIndex(index);
    forgetRowSizes();
    invalidateSizeHint();
}

void ShrinkWrappedListView::changeEvent(QEvent* event)
{
    // Row sizes come from the font and the style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        forgetRowSizes();
        invalidateSizeHint();
    }
    QListView::changeEvent(event);
}

void ShrinkWrappedListView::forgetRowSizes()
{
    m_rowSizes.clear();
    m_rowSizesKnown = false;
}

void ShrinkWrappedListView::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (m_rowSizesKnown && parent == rootIndex()) {
        if (first < 0 || first > int(m_rowSizes.size()) || last < first)
            forgetRowSizes();
        else
            m_rowSizes.insert(m_rowSizes.begin() + first, std::size_t(last - first + 1), RowSize{});
    }
    invalidateSizeHint();
}

void ShrinkWrappedListView::onRowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (m_rowSizesKnown && parent == rootIndex()) {
        if (first < 0 || last >= int(m_rowSizes.size()) || last < first)
            forgetRowSizes();
        else
            m_rowSizes.erase(m_rowSizes.begin() + first, m_rowSizes.begin() + last + 1);
    }
    invalidateSizeHint();
}

void ShrinkWrappedListView::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (m_rowSizesKnown && topLeft.parent() == rootIndex()) {
        const int last = std::min(bottomRight.row(), int(m_rowSizes.size()) - 1);
        for (int row = std::max(0, topLeft.row()); row <= last; ++row)
            m_rowSizes[std::size_t(row)] = RowSize{};
    }
    invalidateSizeHint();
}

void ShrinkWrappedListView::measureRows() const
{
    const QAbstractItemModel* m = model();
    const QModelIndex root = rootIndex();
    const int rowCount = m ? m->rowCount(root) : 0;
    if (!m_rowSizesKnown || int(m_rowSizes.size()) != rowCount) {
        m_rowSizes.assign(std::size_t(std::max(0, rowCount)), RowSize{});
        m_rowSizesKnown = true;
    }
    const QSize grid = gridSize();
    for (int r = 0; r < rowCount; ++r) {
        RowSize& size = m_rowSizes[std::size_t(r)];
        if (size.height >= 0)
            continue;
        const QModelIndex index = m->index(r, 0, root);
        if (!index.isValid()) {
            size = RowSize{0, 0};
            continue;
        }
        const QSize hint = sizeHintForIndex(index);
        // The row's height as the view lays it out: its grid cell when
        // there is a grid, else the delegate's hint.
        size = RowSize{hint.width(), grid.isValid() ? grid.height() : hint.height()};
    }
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
    if (model()) {
        measureRows();
        const bool uniform = uniformItemSizes() && !m_rowSizes.empty();
        for (std::size_t r = 0; r < m_rowSizes.size(); ++r) {
            // With uniform sizes the view gives every row the first one's.
            const RowSize& size = uniform ? m_rowSizes.front() : m_rowSizes[r];
            w = std::max(w, size.width);
            if (!isRowHidden(int(r)))
                h += size.height + 2 * gap;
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
