/*
 * Passes the source's spaces through and answers for the appended "All" row itself.
 */
#include "helpers/scene_tagging/scene_tagging_space_model.h"

SceneTaggingSpaceModel::SceneTaggingSpaceModel(QAbstractItemModel* spaces, QObject* parent)
    : AppendProxyModel<unsigned int>(parent)
{
    setSourceModel(spaces);
    appendValue(AllSpaces);
}

QVariant SceneTaggingSpaceModel::data(const QModelIndex& index, int role) const
{
    // A pointer comes back for an appended row and null for a source row, which the base class
    // answers below.
    if (const unsigned int* value = appendedValue(index)) {
        if (role == IdRole)
            return *value;
        if (role == Qt::DisplayRole && *value == AllSpaces)
            return tr("All");
        return {};
    }
    return AppendProxyModel<unsigned int>::data(index, role);
}
