/*
 * Sorts rows by display text through a lazily filled cache of prepared keys, one slot per
 * top-level source row. A comparison asks for both rows' keys, building those still empty, while
 * handlers on the source model's signals shift, empty or drop slots so that a slot's position
 * keeps matching its source row. The cache may be shorter than the model, since it grows only as
 * rows are compared.
 */
#include "models/natural_order_sort_model.h"

#include <algorithm>

NaturalOrderSortModel::NaturalOrderSortModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

NaturalOrderSortModel::~NaturalOrderSortModel() = default;

void NaturalOrderSortModel::setCaseSensitivity(int sensitivity)
{
    if (sensitivity == m_sensitivity)
        return;
    m_sensitivity = sensitivity;
    // Stored keys were built under the former case setting and cannot be compared with keys built
    // under the new one.
    m_keys.clear();
    invalidateFilter();
}

void NaturalOrderSortModel::setSourceModel(QAbstractItemModel* model)
{
    // Left connected, the former model's signals would go on shifting slots that now belong to
    // another model's rows.
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    m_keys.clear();
    // Connected before the base's own handlers, so the keys are current when
    // the proxy re-sorts in answer to the same signal.
    if (model) {
        const auto clearAll = [this] { m_keys.clear(); };
        m_sourceConnections = {
            connect(model, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex& top, const QModelIndex& bottom, const QList<int>& roles) {
                        // An empty role list means that any role may have changed, so it counts as
                        // a text change.
                        if (!top.parent().isValid() && (roles.isEmpty() || roles.contains(Qt::DisplayRole)))
                            forget(top.row(), bottom.row());
                    }),
            connect(model, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex& parent, int first, int last) {
                        // Rows beyond the cached range have no slots to shift. With 3 slots,
                        // inserting rows 1 to 2 gives 5, and the old slot 1 becomes slot 3.
                        if (parent.isValid() || std::size_t(first) > m_keys.size())
                            return;
                        m_keys.insert(m_keys.begin() + first, std::size_t(last - first + 1), std::nullopt);
                    }),
            connect(model, &QAbstractItemModel::rowsRemoved, this,
                    [this](const QModelIndex& parent, int first, int last) {
                        if (parent.isValid() || std::size_t(first) >= m_keys.size())
                            return;
                        // Clamped to the cached range: with 4 slots, removing rows 2 to 9 erases
                        // slots 2 and 3.
                        const std::size_t end = std::min(m_keys.size(), std::size_t(last) + 1);
                        m_keys.erase(m_keys.begin() + first, m_keys.begin() + std::ptrdiff_t(end));
                    }),
            connect(model, &QAbstractItemModel::rowsMoved, this, clearAll),
            connect(model, &QAbstractItemModel::modelReset, this, clearAll),
            connect(model, &QAbstractItemModel::layoutChanged, this, clearAll),
        };
    }
    QSortFilterProxyModel::setSourceModel(model);
}

void NaturalOrderSortModel::forget(int first, int last)
{
    for (int row = std::max(0, first); row <= last && std::size_t(row) < m_keys.size(); ++row)
        m_keys[std::size_t(row)].reset();
}

// The reference is short-lived: a cached key's lasts until m_keys grows or changes, a scratch
// key's until the second further call that needs a scratch.
const Pellin::NaturalKey& NaturalOrderSortModel::keyOf(const QModelIndex& index) const
{
    const bool caseSensitive = m_sensitivity == Qt::CaseSensitive;
    const auto text = [&index] { return index.model() ? index.data(Qt::DisplayRole).toString() : QString(); };
    // Rows below the top level are not cached: two scratch keys serve one
    // comparison.
    if (index.parent().isValid() || index.row() < 0) {
        Pellin::NaturalKey& scratch = m_scratch[m_scratchNext];
        // Flips between 0 and 1, so the right row's key does not overwrite the left's.
        m_scratchNext ^= 1;
        scratch = Pellin::NaturalKey(text(), caseSensitive);
        return scratch;
    }
    const std::size_t row = std::size_t(index.row());
    if (row >= m_keys.size())
        m_keys.resize(row + 1);
    if (!m_keys[row])
        m_keys[row].emplace(text(), caseSensitive);
    return *m_keys[row];
}

bool NaturalOrderSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // The cache is grown first, so the first key stays where it is while the
    // second is made.
    for (const QModelIndex& index : {left, right})
        if (!index.parent().isValid() && index.row() >= 0 && std::size_t(index.row()) >= m_keys.size())
            m_keys.resize(std::size_t(index.row()) + 1);
    const Pellin::NaturalKey& a = keyOf(left);
    return Pellin::naturalOrdering(a, keyOf(right)) < 0;
}
