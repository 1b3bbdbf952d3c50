#include "models/space_child_sort_model.h"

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
        invalidate();
    }
}

void SpaceChildSortModel::setSecondSortRole(int role)
{
    if (role != m_second) {
        m_second = role;
        invalidate();
    }
}

void SpaceChildSortModel::setThirdSortRole(int role)
{
    if (role != m_third) {
        m_third = role;
        invalidate();
    }
}

bool SpaceChildSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // The first role compares signed: a row without a value (-1) comes first.
    const auto a = std::int32_t(unsignedOf(left, m_first, 0xFFFFFFFFu));
    const auto b = std::int32_t(unsignedOf(right, m_first, 0xFFFFFFFFu));
    if (a != b)
        return a < b;
    if (m_second != -1) {
        const std::uint32_t c = unsignedOf(left, m_second, 0);
        const std::uint32_t d = unsignedOf(right, m_second, 0);
        if (c != d)
            return c < d;
    }
    const std::uint32_t e = unsignedOf(left, m_third, 0);
    const std::uint32_t f = unsignedOf(right, m_third, 0);
    if (e != f)
        return e < f;
    return QSortFilterProxyModel::lessThan(left, right);
}
