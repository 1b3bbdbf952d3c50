/*
 * Accepts a row only if its id names a group found in the archive and that group reports itself a
 * space group, so a missing object is filtered out.
 */
#include "models/space_group_filter_model.h"

#include "archive/typed_access.h"
#include "model/core/group.h"
#include "pellin_widgets/models/archive_object_model.h"

bool SpaceGroupFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const auto groupId = index.data(ArchiveObjectModel::ObjectIdRole).toUInt();
    const auto group = Archive::findObject<Group>(Archive::ObjectId(groupId));
    return group && group->isSpaceGroup();
}
