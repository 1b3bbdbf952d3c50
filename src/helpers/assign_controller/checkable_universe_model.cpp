/*
 * Shows and edits a per-universe mark that lives in the assignment model, so the proxy stores no
 * check state itself. A view's check click arrives in setData(), which writes the mark to the
 * model, and data() reads it back from there for each row.
 */
#include "helpers/assign_controller/checkable_universe_model.h"

#include "helpers/assign_controller/assign_controller_helper_model.h"

CheckableUniverseModel::CheckableUniverseModel(QAbstractItemModel* source, AssignControllerHelperModel& model,
                                               QObject* parent)
    : QIdentityProxyModel(parent), m_model(model)
{
    setSourceModel(source);
}

CheckableUniverseModel::~CheckableUniverseModel() = default;

int CheckableUniverseModel::universeAt(const QModelIndex& index) const
{
    bool ok = false;
    // toInt() gives 0 for a value it cannot convert, so ok is what separates a universe numbered 0
    // from a row without an id.
    const int universe = QIdentityProxyModel::data(index, UniverseIdRole).toInt(&ok);
    return ok ? universe : -1;
}

QVariant CheckableUniverseModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::CheckStateRole)
        return QIdentityProxyModel::data(index, role);
    if (!index.isValid())
        return QVariant();
    return m_model.isUniverseUnpatched(universeAt(index)) ? Qt::Checked : Qt::Unchecked;
}

bool CheckableUniverseModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return QIdentityProxyModel::setData(index, value, role);
    const int universe = universeAt(index);
    if (!index.isValid() || universe < 0)
        return false;
    m_model.setUnpatchUniverse(universe, Qt::CheckState(value.toInt()) == Qt::Checked);
    // The source model does not change here, so the proxy would forward no signal and the views
    // would keep the old check mark.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CheckableUniverseModel::flags(const QModelIndex& index) const
{
    return QIdentityProxyModel::flags(index) | Qt::ItemIsUserCheckable;
}
