/*
 * Derives a check box for each row from the object id found in the source. Reading the check state
 * asks the subclass about that id, while setting it only emits a signal and stores nothing. itemId
 * decides for data, setData and flags alike whether a row takes part, so the three agree.
 */
#include "models/abstract_checkable_archive_object_model.h"

#include <limits>

AbstractCheckableArchiveObjectModel::AbstractCheckableArchiveObjectModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

AbstractCheckableArchiveObjectModel::~AbstractCheckableArchiveObjectModel() = default;

std::optional<Archive::ObjectId> AbstractCheckableArchiveObjectModel::itemId(const QModelIndex& index) const
{
    if (!index.isValid())
        return std::nullopt;
    bool ok = false;
    // Calls the base class's data directly, so the id comes from the source without passing
    // through the override below.
    const qlonglong id = QIdentityProxyModel::data(index, idRole()).toLongLong(&ok);
    // Object 0 is a real object: a row that names none must not act on it.
    if (!ok || id < 0 || id > qlonglong(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return Archive::ObjectId(id);
}

QVariant AbstractCheckableArchiveObjectModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DecorationRole)
        return {};
    if (role == Qt::CheckStateRole) {
        const std::optional<Archive::ObjectId> id = itemId(index);
        if (!id)
            return {};
        return isChecked(*id) ? Qt::Checked : Qt::Unchecked;
    }
    return QIdentityProxyModel::data(index, role);
}

bool AbstractCheckableArchiveObjectModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return QIdentityProxyModel::setData(index, value, role);
    const std::optional<Archive::ObjectId> id = itemId(index);
    if (!id)
        return false;
    // Only Qt::Checked reports true; a partially checked value counts as unchecked.
    emit checkedStateChanged(*id, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags AbstractCheckableArchiveObjectModel::flags(const QModelIndex& index) const
{
    // Rows are enabled here even where the source disables them.
    Qt::ItemFlags result = QIdentityProxyModel::flags(index) | Qt::ItemIsEnabled;
    if (itemId(index))
        result |= Qt::ItemIsUserCheckable;
    return result;
}
