/*
 * Groups the source's top-level rows by the value in the key column and role, and keeps the result
 * as two maps, one from source row to proxy row and one from proxy row to its set of source rows.
 * rebuild() refills both inside a model reset when the key or source changes or the source signals
 * a change, and the index mappings only read them. Columns pass through unchanged. As every
 * rebuild is a full reset, persistent indexes into the proxy do not survive it.
 */
#include "pellin_widgets/unique_proxy_model.h"

#include <QVariantList>

UniqueProxyModel::UniqueProxyModel(QObject* parent)
    : QAbstractProxyModel(parent)
{
}

void UniqueProxyModel::setDynamic(bool dynamic)
{
    if (m_dynamic == dynamic)
        return;
    m_dynamic = dynamic;
    // Value changes that arrived while static were not followed, so switching on regroups at once;
    // switching off keeps the present grouping.
    if (dynamic)
        rebuild();
}

void UniqueProxyModel::setKeyColumn(int column)
{
    if (m_keyColumn == column)
        return;
    m_keyColumn = column;
    rebuild();
}

void UniqueProxyModel::setKeyRole(int role)
{
    if (m_keyRole == role)
        return;
    m_keyRole = role;
    rebuild();
}

void UniqueProxyModel::setSourceModel(QAbstractItemModel* source)
{
    // This must precede the base call, after which sourceModel() returns the new model and the old
    // one could no longer be disconnected.
    if (QAbstractItemModel* old = sourceModel())
        disconnect(old, nullptr, this, nullptr);

    QAbstractProxyModel::setSourceModel(source);

    if (source) {
        // The base class forgets a destroyed source on its own; rebuilding then
        // empties the proxy.
        connect(source, &QObject::destroyed, this, &UniqueProxyModel::rebuild);
        // A structural change leaves row numbers stale: always rebuild.
        connect(source, &QAbstractItemModel::modelReset, this, &UniqueProxyModel::rebuild);
        connect(source, &QAbstractItemModel::layoutChanged, this, &UniqueProxyModel::rebuild);
        connect(source, &QAbstractItemModel::rowsInserted, this, &UniqueProxyModel::rebuild);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &UniqueProxyModel::rebuild);
        connect(source, &QAbstractItemModel::rowsMoved, this, &UniqueProxyModel::rebuild);
        connect(source, &QAbstractItemModel::columnsInserted, this, &UniqueProxyModel::rebuild);
        connect(source, &QAbstractItemModel::columnsRemoved, this, &UniqueProxyModel::rebuild);
        connect(source, &QAbstractItemModel::dataChanged, this, &UniqueProxyModel::rebuildIfDynamic);
    }
    // Runs for a null source too, which leaves the proxy without rows.
    rebuild();
}

void UniqueProxyModel::rebuildIfDynamic()
{
    if (m_dynamic)
        rebuild();
}

void UniqueProxyModel::rebuild()
{
    beginResetModel();
    m_sourceToProxy.clear();
    m_proxyToSources.clear();
    if (const QAbstractItemModel* source = sourceModel()) {
        QVariantList values;
        const int rows = source->rowCount();
        for (int i = 0; i < rows; ++i) {
            const QModelIndex at = source->index(i, m_keyColumn);
            // A key column the source does not have gives a null value for each row, so all rows
            // fall into a single proxy row.
            const QVariant value = at.isValid() ? source->data(at, m_keyRole) : QVariant();
            // A linear search by equality, so the time grows with rows times distinct values.
            // Values A, B, A give source rows 0, 1, 2 the proxy rows 0, 1, 0, and proxy row 0 the
            // set {0, 2}.
            qsizetype proxyRow = values.indexOf(value);
            if (proxyRow < 0) {
                proxyRow = values.size();
                values.append(value);
            }
            m_sourceToProxy[i] = int(proxyRow);
            m_proxyToSources[int(proxyRow)].insert(i);
        }
    }
    endResetModel();
}

int UniqueProxyModel::rowCount(const QModelIndex& parent) const
{
    // Proxy rows are numbered without gaps from 0, so the size of the map is the row count.
    return parent.isValid() ? 0 : int(m_proxyToSources.size());
}

int UniqueProxyModel::columnCount(const QModelIndex& parent) const
{
    const QAbstractItemModel* source = sourceModel();
    return source ? source->columnCount() : 0;
}

QModelIndex UniqueProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || parent.isValid() || column >= columnCount() || row >= rowCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex UniqueProxyModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

QModelIndex UniqueProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!proxyIndex.isValid() || !source)
        return QModelIndex();
    const auto found = m_proxyToSources.find(proxyIndex.row());
    if (found == m_proxyToSources.end() || found->second.empty())
        return QModelIndex();
    // A std::set is ordered, so its first element is the lowest source row of the group; the other
    // columns show that row's data.
    return source->index(*found->second.begin(), proxyIndex.column());
}

QModelIndex UniqueProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.parent().isValid())
        return QModelIndex();
    const auto found = m_sourceToProxy.find(sourceIndex.row());
    if (found == m_sourceToProxy.end())
        return QModelIndex();
    // Several source rows can give the same proxy index, so the way back need not return the row
    // it started from: with A, B, A, source row 2 maps to proxy row 0, which maps to source row 0.
    return index(found->second, sourceIndex.column());
}

std::set<int> UniqueProxyModel::sourceRows(int proxyRow) const
{
    const auto found = m_proxyToSources.find(proxyRow);
    return found == m_proxyToSources.end() ? std::set<int>() : found->second;
}
