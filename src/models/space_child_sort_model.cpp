#include "models/space_child_sort_model.h"

#include <algorithm>
#include <cstdint>

namespace {

// An invalid value reads as `missing`.
std::uint32_t unsignedOf(const QModelIndex& index, int role, std::uint32_t missing)
{
    if (role < 0)
        return missing;
    const QVariant value = index.data(role);
    return value.isValid() ? value.toUInt() : missing;
}

} // namespace

SpaceChildSortModel::SpaceChildSortModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // A sort or an invalidation (which the owner calls for what changed
    // without a signal of the source) starts from the values read now; the
    // sort then holds each row's values as it first compares the row. The
    // base proxy also announces a layout change while it moves the rows of a
    // data change it takes: their values were refreshed from that change.
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
        if (m_changing == 0)
            forgetKeys();
    });
}

SpaceChildSortModel::~SpaceChildSortModel() = default;

void SpaceChildSortModel::setFirstSortRole(int role)
{
    if (role != m_first) {
        m_first = role;
        forgetKeys();
        invalidate();
    }
}

void SpaceChildSortModel::setSecondSortRole(int role)
{
    if (role != m_second) {
        m_second = role;
        forgetKeys();
        invalidate();
    }
}

void SpaceChildSortModel::setThirdSortRole(int role)
{
    if (role != m_third) {
        m_third = role;
        forgetKeys();
        invalidate();
    }
}

void SpaceChildSortModel::setSourceModel(QAbstractItemModel* source)
{
    if (source == sourceModel())
        return;
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    m_changing = 0;
    m_changeAtTop = false;
    forgetKeys();
    // Connected before the base proxy's own handlers, so that the values of
    // the changed rows are read again (and the held values of rows that come
    // or go dropped) before the proxy re-checks their order.
    if (source) {
        m_sourceConnections.push_back(
            connect(source, &QAbstractItemModel::dataChanged, this, &SpaceChildSortModel::beginSourceChange));
        for (const auto signal : {&QAbstractItemModel::layoutAboutToBeChanged, &QAbstractItemModel::layoutChanged})
            m_sourceConnections.push_back(connect(source, signal, this, &SpaceChildSortModel::forgetKeys));
        for (const auto signal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsInserted,
                                  &QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsRemoved})
            m_sourceConnections.push_back(connect(source, signal, this, &SpaceChildSortModel::forgetKeys));
        for (const auto signal : {&QAbstractItemModel::rowsAboutToBeMoved, &QAbstractItemModel::rowsMoved})
            m_sourceConnections.push_back(connect(source, signal, this, &SpaceChildSortModel::forgetKeys));
        for (const auto signal : {&QAbstractItemModel::modelAboutToBeReset, &QAbstractItemModel::modelReset})
            m_sourceConnections.push_back(connect(source, signal, this, &SpaceChildSortModel::forgetKeys));
    }
    QSortFilterProxyModel::setSourceModel(source);
    // Connected after the base proxy's own handler: the count of changes
    // being taken ends once the base has filtered, moved and announced the
    // changed rows (comparing them on the values just refreshed).
    if (source)
        m_sourceConnections.push_back(
            connect(source, &QAbstractItemModel::dataChanged, this, &SpaceChildSortModel::endSourceChange));
}

void SpaceChildSortModel::beginSourceChange(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                            const QList<int>& roles)
{
    if (sortRole() != m_heldSortRole) {
        forgetKeys();
        m_heldSortRole = sortRole();
    }
    const bool top = !topLeft.parent().isValid();
    m_changeAtTop = m_changing == 0 ? top : m_changeAtTop && top;
    ++m_changing;
    if (top)
        refreshChangedRows(topLeft, bottomRight, roles);
}

void SpaceChildSortModel::refreshChangedRows(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                             const QList<int>& roles)
{
    const auto touched = [&roles](int role) { return role >= 0 && (roles.isEmpty() || roles.contains(role)); };
    const Touched parts{touched(m_first), touched(m_second), touched(m_third), touched(sortRole())};
    if (!parts.first && !parts.second && !parts.third && !parts.order)
        return;
    const QAbstractItemModel* source = sourceModel();
    if (!source || sortColumn() < 0 || topLeft.row() < 0)
        return;
    const int rows = source->rowCount();
    if (m_keys.size() < static_cast<std::size_t>(rows))
        m_keys.resize(static_cast<std::size_t>(rows));
    for (int row = topLeft.row(); row <= bottomRight.row() && row < rows; ++row)
        refreshRow(m_keys[static_cast<std::size_t>(row)], source->index(row, sortColumn()), parts);
}

void SpaceChildSortModel::refreshRow(Kept& kept, const QModelIndex& index, const Touched& parts) const
{
    if (!kept.held) {
        hold(kept, index);
        return;
    }
    // Only the values the change touched are read again.
    if (parts.first)
        kept.key.first = std::int32_t(unsignedOf(index, m_first, 0xFFFFFFFFu));
    if (parts.second)
        kept.key.second = unsignedOf(index, m_second, 0);
    if (parts.third)
        kept.key.third = unsignedOf(index, m_third, 0);
    if (parts.order) {
        const QVariant value = index.data(sortRole());
        kept.orderIsText = value.userType() == QMetaType::QString;
        kept.orderText = kept.orderIsText ? value.toString() : QString();
    }
}

void SpaceChildSortModel::endSourceChange()
{
    if (m_changing > 0)
        --m_changing;
}

void SpaceChildSortModel::forgetKeys()
{
    m_keys.clear();
}

SpaceChildSortModel::Key SpaceChildSortModel::readKey(const QModelIndex& index) const
{
    // The first role compares signed: a row without a value (-1) comes first.
    Key key;
    key.first = std::int32_t(unsignedOf(index, m_first, 0xFFFFFFFFu));
    if (m_second != -1)
        key.second = unsignedOf(index, m_second, 0);
    key.third = unsignedOf(index, m_third, 0);
    return key;
}

int SpaceChildSortModel::keptRow(const QModelIndex& index) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source || index.model() != source || index.row() < 0 || sortRole() != m_heldSortRole)
        return -1;
    // Only top-level rows are held; within a change known to be at the top
    // level the row is not asked again.
    if ((m_changing == 0 || !m_changeAtTop) && index.parent().isValid())
        return -1;
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= m_keys.size())
        m_keys.resize(std::max(row + 1, static_cast<std::size_t>(source->rowCount())));
    return index.row();
}

void SpaceChildSortModel::hold(Kept& kept, const QModelIndex& index) const
{
    kept.key = readKey(index);
    const QVariant value = index.data(sortRole());
    kept.orderIsText = value.userType() == QMetaType::QString;
    kept.orderText = kept.orderIsText ? value.toString() : QString();
    kept.held = true;
}

SpaceChildSortModel::Key SpaceChildSortModel::keyOf(int kept, const QModelIndex& index) const
{
    if (kept < 0)
        return readKey(index);
    Kept& entry = m_keys[static_cast<std::size_t>(kept)];
    if (!entry.held)
        hold(entry, index);
    return entry.key;
}

bool SpaceChildSortModel::orderLessThan(int leftKept, const QModelIndex& left, int rightKept,
                                        const QModelIndex& right) const
{
    if (leftKept < 0 || rightKept < 0 || isSortLocaleAware())
        return QSortFilterProxyModel::lessThan(left, right);
    const Kept& a = orderOf(leftKept, left);
    const Kept& b = orderOf(rightKept, right);
    // Two texts compare as the base proxy compares them; anything else is
    // left to it.
    if (!a.orderIsText || !b.orderIsText)
        return QSortFilterProxyModel::lessThan(left, right);
    return QString::compare(a.orderText, b.orderText, sortCaseSensitivity()) < 0;
}

const SpaceChildSortModel::Kept& SpaceChildSortModel::orderOf(int kept, const QModelIndex& index) const
{
    Kept& entry = m_keys[static_cast<std::size_t>(kept)];
    if (!entry.held)
        hold(entry, index);
    return entry;
}

bool SpaceChildSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int leftKept = keptRow(left);
    const int rightKept = keptRow(right);
    const Key a = keyOf(leftKept, left);
    const Key b = keyOf(rightKept, right);
    if (a.first != b.first)
        return a.first < b.first;
    if (a.second != b.second)
        return a.second < b.second;
    if (a.third != b.third)
        return a.third < b.third;
    return orderLessThan(leftKept, left, rightKept, right);
}
