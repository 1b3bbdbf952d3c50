/*
 * Presents the ballast model's rows with an icon and a label joining the short address to the type
 * name assigned there. As an identity proxy it keeps the source's rows and columns. The type names
 * come from a separate object, so onAssignedTypesChanged must be called for views to notice a new
 * assignment.
 */
#include "helpers/dali_discovery/dali_ballast_type_mapping_model.h"

#include "common/appengine/dali_ballast_model.h"
#include "helpers/dali_discovery/dali_ballast_types.h"
#include "style/icons.h"

DaliBallastTypeMappingModel::DaliBallastTypeMappingModel(const DaliBallastTypes& types, DaliBallastModel* ballasts,
                                                         QObject* parent)
    : QIdentityProxyModel(parent)
    , m_engine(types)
{
    setSourceModel(ballasts);
    loadIcons();
}

void DaliBallastTypeMappingModel::loadIcons()
{
    m_fixtureIcon = Icons::loadIcon(QStringLiteral("fixtures"));
    m_clashIcon = Icons::loadIcon(QStringLiteral("fixture_clash"));
}

QVariant DaliBallastTypeMappingModel::data(const QModelIndex& index, int role) const
{
    // The clash and address roles read below come back through this method by index.data, and
    // passing them on here is what ends that recursion.
    if (role != Qt::DisplayRole && role != Qt::DecorationRole)
        return QIdentityProxyModel::data(index, role);
    const bool clash = index.data(DaliBallastModel::ClashRole).toBool();
    if (role == Qt::DecorationRole)
        return clash ? m_clashIcon : m_fixtureIcon;
    const int address = index.data(DaliBallastModel::ShortAddressRole).toInt();
    // Address 4 in clash reads "5: Clash".
    return QString::number(address + 1) + QStringLiteral(": ")
           + (clash ? tr("Clash") : m_engine.ballastTypeName(address));
}

Qt::ItemFlags DaliBallastTypeMappingModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QIdentityProxyModel::flags(index);
    // Without the enabled flag a view does not let the user pick a clashing row.
    if (index.data(DaliBallastModel::ClashRole).toBool())
        result &= ~Qt::ItemIsEnabled;
    return result;
}

void DaliBallastTypeMappingModel::onAssignedTypesChanged()
{
    const int rows = rowCount();
    // An empty model has no valid corner indexes to report. The empty role list means that any
    // role may have changed.
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1), {});
}
