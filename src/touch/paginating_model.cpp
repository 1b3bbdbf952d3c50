/*
 * Shows one page of a source model as a flat list whose row 0 is the source row at page size times
 * page index. Changes of page, page size or source, and the source's insertions, removals, layout
 * changes and resets, reach views as a model reset. For the source's own changes,
 * sourceAboutToChange opens the reset, and sourceChanged clamps the page and closes it. Plain data
 * changes are translated into page rows instead. A changed page index is signalled only after the
 * reset has ended.
 */
#include "touch/paginating_model.h"

#include <algorithm>
#include <limits>

PaginatingModel::PaginatingModel(QObject* parent)
    : QAbstractProxyModel(parent)
{
}

PaginatingModel::~PaginatingModel() = default;

int PaginatingModel::sourceRows() const
{
    return sourceModel() ? std::max(0, sourceModel()->rowCount()) : 0;
}

int PaginatingModel::pageStart() const
{
    // Wide arithmetic: a huge page size times an index must not wrap.
    const qint64 start = static_cast<qint64>(m_pageSize) * m_pageIndex;
    return static_cast<int>(std::min<qint64>(start, std::numeric_limits<int>::max()));
}

int PaginatingModel::lastPageIndex() const
{
    const int rows = sourceRows();
    // Rounds up without adding the page size to the row count, which could overflow. With pages of
    // 3, 10 rows give 9 / 3 + 1 = 4 pages and 9 rows give 8 / 3 + 1 = 3. An empty source still has
    // page 0.
    const int pages = rows == 0 ? 0 : (rows - 1) / m_pageSize + 1;
    return std::max(0, pages - 1);
}

int PaginatingModel::clampedPageIndex(int index) const
{
    return std::clamp(index, 0, lastPageIndex());
}

void PaginatingModel::setPageSize(int size)
{
    // At least 1, because lastPageIndex divides by the page size.
    const int target = std::max(1, size);
    if (target == m_pageSize)
        return;
    // A larger page can leave the current one past the end; it is clamped in
    // the same reset so that a view never sees a page that does not exist.
    const int oldIndex = m_pageIndex;
    beginResetModel();
    m_pageSize = target;
    // Has to follow the new size, which the clamp reads. With 20 rows, page 3 at size 5 becomes
    // page 1 at size 10.
    m_pageIndex = clampedPageIndex(m_pageIndex);
    endResetModel();
    emit pageSizeChanged(m_pageSize);
    if (m_pageIndex != oldIndex)
        emit pageIndexChanged(m_pageIndex);
}

void PaginatingModel::setPageIndex(int index)
{
    const int target = clampedPageIndex(index);
    if (target == m_pageIndex)
        return;
    beginResetModel();
    m_pageIndex = target;
    endResetModel();
    emit pageIndexChanged(m_pageIndex);
}

void PaginatingModel::setSourceModel(QAbstractItemModel* model)
{
    const int oldIndex = m_pageIndex;
    beginResetModel();
    // Only the connections made by this class are cut; those of the base class are left to its own
    // setSourceModel.
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    QAbstractProxyModel::setSourceModel(model);
    m_pageIndex = 0;
    if (model) {
        auto& c = m_sourceConnections;
        c.push_back(connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &PaginatingModel::sourceAboutToChange));
        c.push_back(connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &PaginatingModel::sourceAboutToChange));
        c.push_back(connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &PaginatingModel::sourceAboutToChange));
        c.push_back(connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &PaginatingModel::sourceAboutToChange));
        c.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, &PaginatingModel::sourceChanged));
        c.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, &PaginatingModel::sourceChanged));
        c.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, &PaginatingModel::sourceChanged));
        c.push_back(connect(model, &QAbstractItemModel::modelReset, this, &PaginatingModel::sourceChanged));
        c.push_back(connect(model, &QAbstractItemModel::dataChanged, this, &PaginatingModel::sourceDataChanged));
        // Returns to the first page when the source goes away; setPageIndex stays silent if it is
        // already there.
        c.push_back(connect(model, &QObject::destroyed, this, [this] { setPageIndex(0); }));
    }
    endResetModel();
    if (m_pageIndex != oldIndex)
        emit pageIndexChanged(m_pageIndex);
}

void PaginatingModel::sourceAboutToChange()
{
    // Several announcements may come before the first completion; the flag makes them share one
    // reset, since begin and end must pair up.
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void PaginatingModel::sourceChanged()
{
    const int oldIndex = m_pageIndex;
    // Clamped before the reset closes, so views read an existing page. At size 10 on page 2, a
    // source that shrinks from 25 to 15 rows moves the view to page 1.
    m_pageIndex = clampedPageIndex(m_pageIndex);
    if (m_resetting) {
        m_resetting = false;
        endResetModel();
    }
    if (m_pageIndex != oldIndex)
        emit pageIndexChanged(m_pageIndex);
}

void PaginatingModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                        const QList<int>& roles)
{
    const int start = pageStart();
    // Changed rows are moved to page coordinates and cut to the page. At size 10 on page 1, source
    // rows 8 to 12 become -2 to 2, and rows 0 to 2 are announced.
    const qint64 top = static_cast<qint64>(topLeft.row()) - start;
    const qint64 bottom = static_cast<qint64>(bottomRight.row()) - start;
    if (top >= m_pageSize || bottom < 0)
        return;
    const QModelIndex first = index(static_cast<int>(std::max<qint64>(top, 0)), topLeft.column());
    const QModelIndex last = index(static_cast<int>(std::min<qint64>(bottom, m_pageSize - 1)), bottomRight.column());
    if (first.isValid() && last.isValid())
        emit dataChanged(first, last, roles);
}

QModelIndex PaginatingModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!sourceModel() || !proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    // Added in 64 bits, as the page start may already be at the largest int.
    const qint64 row = static_cast<qint64>(pageStart()) + proxyIndex.row();
    if (row > std::numeric_limits<int>::max())
        return {};
    return sourceModel()->index(static_cast<int>(row), proxyIndex.column());
}

QModelIndex PaginatingModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceModel() || !sourceIndex.isValid() || sourceIndex.model() != sourceModel())
        return {};
    const qint64 row = static_cast<qint64>(sourceIndex.row()) - pageStart();
    // Source rows on other pages have no proxy index. At size 10 on page 2, source row 23 maps to
    // row 3, while source row 30 maps to none.
    if (row < 0 || row >= m_pageSize)
        return {};
    return createIndex(static_cast<int>(row), sourceIndex.column());
}

QModelIndex PaginatingModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!sourceModel() || parent.isValid() || row < 0 || column < 0)
        return {};
    // The index carries just row and column, so mapToSource works out its source row from the page
    // current at the time of the call.
    return createIndex(row, column);
}

QModelIndex PaginatingModel::parent(const QModelIndex&) const
{
    return {};
}

// The last page may be short: 25 source rows at size 10 leave 25 - 20 = 5 rows on page 2.
int PaginatingModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Never negative: the page index is kept on an existing page, and a page
    // past the end (only possible mid-reset) shows no rows.
    return std::clamp(sourceRows() - pageStart(), 0, m_pageSize);
}

int PaginatingModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    // Paging affects rows only; the source's columns pass through unchanged.
    return sourceModel()->columnCount();
}
