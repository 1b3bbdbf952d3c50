/*
 * Adds a computed role to an identity proxy by testing each row's id against a bit set. Themes
 * exchange the whole set as a QVariant or change one bit with setSelected. Both ways change the
 * set inside a model reset and emit selectionStatusChanged afterwards, so listeners already read
 * the new set.
 */
#include "touch/v1/qml_multi_selection_model.h"

#include "touch/v1/qml_id_set.h"

namespace Touch::V1 {

namespace {

constexpr int IdRole = Qt::UserRole;

} // namespace

QmlMultiSelectionModel::QmlMultiSelectionModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

QVariant QmlMultiSelectionModel::selectionStatus() const
{
    return idSetToVariant(m_selection);
}

void QmlMultiSelectionModel::setSelectionStatus(const QVariant& value)
{
    std::optional<Pellin::Bitvector> set = idSetFromVariant(value);
    if (!set)
        return;
    beginResetModel();
    m_selection = std::move(*set);
    endResetModel();
    emit selectionStatusChanged();
}

void QmlMultiSelectionModel::setSelected(int id, bool status)
{
    // In a set of 8 bits the ids 0 to 7 pass, while -1 and 8 are ignored.
    if (id < 0 || static_cast<std::size_t>(id) >= m_selection.size())
        return;
    if (m_selection.test(static_cast<std::size_t>(id)) == status)
        return;
    // The reset makes views read every row again, so the rows carrying this id need not be
    // searched for.
    beginResetModel();
    m_selection.set(static_cast<std::size_t>(id), status);
    endResetModel();
    emit selectionStatusChanged();
}

QHash<int, QByteArray> QmlMultiSelectionModel::roleNames() const
{
    if (!sourceModel())
        return {};
    QHash<int, QByteArray> names = sourceModel()->roleNames();
    names.insert(IsSelectedRole, QByteArrayLiteral("isSelected"));
    return names;
}

QVariant QmlMultiSelectionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role != IsSelectedRole)
        return QIdentityProxyModel::data(index, role);
    // A row whose id is no number reads as id 0.
    const uint id = QIdentityProxyModel::data(index, IdRole).toUInt();
    return Pellin::safeBitvectorTest(m_selection, id);
}

} // namespace Touch::V1
