#include "helpers/configure_interaction_bindings/assigned_value_proxy_model.h"

#include "archive/archive_error.h"

#include <algorithm>

AssignedValueProxyModel::AssignedValueProxyModel(int idRole, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_idRole(idRole)
{
}

AssignedValueProxyModel::~AssignedValueProxyModel() = default;

std::uint32_t AssignedValueProxyModel::objectIdAt(const QModelIndex& index) const
{
    bool ok = false;
    const uint id = index.data(m_idRole).toUInt(&ok);
    return ok ? id : std::uint32_t(Archive::INVALID_OBJECT);
}

QVariant AssignedValueProxyModel::data(const QModelIndex& index, int role) const
{
    if (role != ValueRole || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    if (!hasTransform())
        return {};
    return valueOf(objectIdAt(index));
}

bool AssignedValueProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != ValueRole || !index.isValid() || !hasTransform())
        return QIdentityProxyModel::setData(index, value, role);
    const std::uint32_t id = objectIdAt(index);
    const QVariant wanted = value.isValid() ? converted(value) : QVariant();
    // A value of a type the transform cannot hold is no request to remove.
    if (value.isValid() && !wanted.isValid())
        return false;
    const QVariant current = valueOf(id);
    const bool differ = wanted.isValid() && current.isValid() ? !sameValue(wanted, current)
                                                              : wanted.isValid() != current.isValid();
    if (!differ)
        return QIdentityProxyModel::setData(index, value, role);
    if (wanted.isValid()) {
        if (!assign(id, wanted))
            return false;
    } else {
        unassign(id);
    }
    // Every row shown beside it may show the value (one tag list is one set).
    const QModelIndex parent = index.parent();
    emit dataChanged(this->index(0, 0, parent),
                     this->index(rowCount(parent) - 1, std::max(columnCount(parent) - 1, 0), parent), {ValueRole});
    return true;
}

Qt::ItemFlags AssignedValueProxyModel::flags(const QModelIndex& index) const
{
    return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
}
