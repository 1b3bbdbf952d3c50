/*
 * Keeps no check marks of its own: a row is turned into a type key, and the selection is asked or
 * changed with that key. Because the marks live in the selection, its reset is passed on as a data
 * change so that views read them again.
 */
#include "models/checkable_fixture_model_proxy_model.h"

#include "fixture_library/fixture_library_roles.h"
#include "models/fixture_model_helper_model.h"

CheckableFixtureModelProxyModel::CheckableFixtureModelProxyModel(FixtureModelHelperModel& selection,
                                                                 QObject* parent)
    : QIdentityProxyModel(parent), m_selection(selection)
{
    connect(&m_selection, &QAbstractItemModel::modelReset, this, &CheckableFixtureModelProxyModel::onSelectionReset);
}

std::optional<GlobalFixtureModelKey> CheckableFixtureModelProxyModel::keyForIndex(const QModelIndex& index)
{
    if (!index.isValid())
        return std::nullopt;
    const QVariant keyValue = index.data(FixtureLibraryRoles::Key);
    // A value of another type is not converted but replaced by a default key.
    const FixtureModelKey key =
        keyValue.metaType() == QMetaType::fromType<FixtureModelKey>() ? keyValue.value<FixtureModelKey>() : FixtureModelKey();
    // A mode key wins over a uuid on the same row.
    if (key.isModeKey())
        return GlobalFixtureModelKey(key);
    const QUuid uuid = index.data(FixtureLibraryRoles::Uuid).toUuid();
    if (!uuid.isNull())
        return GlobalFixtureModelKey(uuid);
    return std::nullopt;
}

QVariant CheckableFixtureModelProxyModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::CheckStateRole)
        return QIdentityProxyModel::data(index, role);
    const auto key = keyForIndex(index);
    return int(key && m_selection.isSelected(*key) ? Qt::Checked : Qt::Unchecked);
}

bool CheckableFixtureModelProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto key = role == Qt::CheckStateRole ? keyForIndex(index) : std::nullopt;
    if (!key)
        return QIdentityProxyModel::setData(index, value, role);
    m_selection.setSelected(*key, value.toInt() == Qt::Checked);
    // Views read the mark back through data, so they show what the selection holds after the call.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CheckableFixtureModelProxyModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QIdentityProxyModel::flags(index);
    const auto key = keyForIndex(index);
    if (!key)
        return result;
    result |= Qt::ItemIsUserCheckable;
    // Qt views take no clicks on a disabled item, so the mark stays visible but fixed.
    if (m_selection.isUsedInProject(*key))
        result &= ~Qt::ItemIsEnabled;
    return result;
}

void CheckableFixtureModelProxyModel::onSelectionReset()
{
    const int rows = rowCount();
    // The empty role list means that any role may have changed. Without rows there would be no
    // valid index to report.
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {});
}
