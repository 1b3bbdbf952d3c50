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
    forgetKeys();
    // Connected before the base proxy's own handlers, so that the keys of the
    // changed rows are read again before the proxy re-checks their order.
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
    // ...and the keys are dropped once the proxy has taken the change.
    if (source)
        m_sourceConnections.push_back(
            connect(source, &QAbstractItemModel::dataChanged, this, &SpaceChildSortModel::endSourceChange));
}

void SpaceChildSortModel::beginSourceChange(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    ++m_changing;
    if (topLeft.parent().isValid() || m_keys.empty())
        return;
    // A change announced while another is being taken: its rows are read anew.
    const auto first = static_cast<std::size_t>(std::max(topLeft.row(), 0));
    const auto last = std::min(static_cast<std::size_t>(std::max(bottomRight.row(), 0)) + 1, m_keys.size());
    for (std::size_t row = first; row < last; ++row)
        m_keys[row] = Kept{};
}

void SpaceChildSortModel::endSourceChange()
{
    if (m_changing > 0 && --m_changing == 0)
        forgetKeys();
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
    if (m_changing == 0 || !source || index.model() != source || index.row() < 0 || index.parent().isValid())
        return -1;
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= m_keys.size())
        m_keys.resize(std::max(row + 1, static_cast<std::size_t>(source->rowCount())));
    return index.row();
}

SpaceChildSortModel::Key SpaceChildSortModel::keyOf(int kept, const QModelIndex& index) const
{
    if (kept < 0)
        return readKey(index);
    std::optional<Key>& key = m_keys[static_cast<std::size_t>(kept)].key;
    if (!key)
        key = readKey(index);
    return *key;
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
    if (!entry.orderRead) {
        const QVariant value = index.data(sortRole());
        entry.orderRead = true;
        entry.orderIsText = value.userType() == QMetaType::QString;
        if (entry.orderIsText)
            entry.orderText = value.toString();
    }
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
