/*
 * Adds check marks to a tree of types by answering the check state itself and passing other roles
 * through to the source model. The marks are not stored here: data() asks the engine for each one,
 * and setData() hands a tick to the engine for the selected ballasts. Since a mark can change
 * without the source model changing, the views are told through onSelectionChanged().
 */
#include "helpers/dali_discovery/assigned_dali_ballast_type_model.h"

#include "fixture_library/fixture_library_roles.h"
#include "helpers/dali_discovery/dali_ballast_types.h"
#include "model/core/fixture_model_key.h"

AssignedDaliBallastTypeModel::AssignedDaliBallastTypeModel(DaliBallastTypes& types, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_engine(types)
{
}

FixtureModelKey AssignedDaliBallastTypeModel::keyOf(const QModelIndex& index)
{
    if (!index.isValid())
        return {};
    // Reads through data() with KeyRole, which goes straight to the source, so asking for a key
    // from within the check state branch does not recurse.
    const QVariant value = index.data(KeyRole);
    if (value.canConvert<FixtureModelKey>())
        return value.value<FixtureModelKey>();
    return {};
}

QVariant AssignedDaliBallastTypeModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::CheckStateRole)
        return QIdentityProxyModel::data(index, role);
    const FixtureModelKey key = keyOf(index);
    // Rows without a mode key, such as manufacturers, report 0, the value of Qt::Unchecked.
    return key.isModeKey() ? int(m_engine.typeCheckState(key)) : 0;
}

bool AssignedDaliBallastTypeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const FixtureModelKey key = keyOf(index);
    if (role != Qt::CheckStateRole || !key.isModeKey())
        return QIdentityProxyModel::setData(index, value, role);
    // A click always gives the type; taking it away is not offered.
    m_engine.assignTypeToSelection(key);
    // The guard avoids building an invalid last index when the tree is empty.
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(this->index(0, 0), this->index(rows - 1, columnCount() - 1), {Qt::CheckStateRole});
    // The marks sit on the type rows below the manufacturers.
    onSelectionChanged();
    return true;
}

// The checkable flag is set or removed by the row's key, whatever the source model says.
Qt::ItemFlags AssignedDaliBallastTypeModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QIdentityProxyModel::flags(index);
    if (keyOf(index).isModeKey())
        result |= Qt::ItemIsUserCheckable;
    else
        result &= ~Qt::ItemIsUserCheckable;
    return result;
}

// A dataChanged range must lie under one parent, so each top-level row announces its own children.
// The empty role list means any role may have changed.
void AssignedDaliBallastTypeModel::onSelectionChanged()
{
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex parent = index(row, 0);
        const int children = rowCount(parent);
        if (children > 0)
            emit dataChanged(index(0, 0, parent), index(children - 1, columnCount(parent) - 1, parent), {});
    }
}
