#include "models/group_membership_model.h"

#include "archive/array_change.h"
#include "pellin_core/id_change_set.h"

GroupMembershipModel::GroupMembershipModel(std::map<int, int>& cache, VeskoSelectionManager& selection, QObject* parent)
    : QAbstractListModel(parent), m_cache(cache), m_selection(selection)
{
}

GroupMembershipModel::~GroupMembershipModel() = default;

int GroupMembershipModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant GroupMembershipModel::data(const QModelIndex&, int) const
{
    return {};
}

void GroupMembershipModel::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void GroupMembershipModel::onFixtureInstanceArrayChanged(const Archive::ArrayChange<FixtureInstance>&)
{
}

void GroupMembershipModel::onGroupArrayChanged(const Archive::ArrayChange<Group>&)
{
}
