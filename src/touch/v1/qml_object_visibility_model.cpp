/*
 * Adds a computed role to an identity proxy: the row's object id is read from the source under a
 * role number the theme chooses, then looked up in the set of visible ids. Nothing here hides a
 * row; a view has to act on the role itself.
 */
#include "touch/v1/qml_object_visibility_model.h"

#include "touch/v1/qml_id_set.h"

#include <limits>

namespace Touch::V1 {

QmlObjectVisibilityModel::QmlObjectVisibilityModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

QVariant QmlObjectVisibilityModel::visibleObjects() const
{
    return idSetToVariant(m_visible);
}

void QmlObjectVisibilityModel::setVisibleObjects(const QVariant& value)
{
    std::optional<Pellin::Bitvector> set = idSetFromVariant(value);
    if (!set)
        return;
    // A new set can change the flag of any row, so the reset makes views read them all again.
    beginResetModel();
    m_visible = std::move(*set);
    endResetModel();
}

QHash<int, QByteArray> QmlObjectVisibilityModel::roleNames() const
{
    if (!sourceModel())
        return {};
    QHash<int, QByteArray> names = sourceModel()->roleNames();
    names.insert(IsVisibleRole, QByteArrayLiteral("isVisible"));
    return names;
}

QVariant QmlObjectVisibilityModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role != IsVisibleRole)
        return QIdentityProxyModel::data(index, role);
    if (!sourceModel())
        return {};
    // A role number past int is no role of any model.
    const int idRole =
        m_objectIdRole > static_cast<uint>(std::numeric_limits<int>::max()) ? -1 : static_cast<int>(m_objectIdRole);
    // Read at column 0, so the columns of a row share one flag. A value that is no number reads as
    // id 0.
    const uint id = sourceModel()->index(index.row(), 0).data(idRole).toUInt();
    return Pellin::safeBitvectorTest(m_visible, id);
}

} // namespace Touch::V1
