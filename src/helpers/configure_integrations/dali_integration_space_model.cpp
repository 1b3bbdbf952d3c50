/*
 * Adds one row to the source model's spaces and answers for that row here; other valid indexes go
 * on to the base class, whatever the role.
 */
#include "helpers/configure_integrations/dali_integration_space_model.h"

DaliIntegrationSpaceModel::DaliIntegrationSpaceModel(QAbstractItemModel* spaces, QObject* parent)
    : AppendProxyModel<unsigned int>(parent)
{
    setSourceModel(spaces);
    appendValue(NoSpace);
}

QVariant DaliIntegrationSpaceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // With three spaces, row 3 is the appended one: it shows "Ignore" and gives 4294967295 for
    // IdRole.
    if (const unsigned int* value = appendedValue(index)) {
        if (role == IdRole)
            return *value;
        if (role == Qt::DisplayRole && *value == NoSpace)
            return tr("Ignore");
        // Nothing else: the row has no source row to ask.
        return {};
    }
    return AppendProxyModel<unsigned int>::data(index, role);
}
