/*
 * Joins the list of spaces and a filtered list of groups into one table whose rows answer one set
 * of role numbers. Each read first works out which source the row came from, translates the
 * uniform role into that source's own role, and lets the concatenating base fetch the value. The
 * lookup by object runs the other way, from an object id to a source row and then up through the
 * same proxies.
 */
#include "models/space_and_group_model.h"

#include "model/core/group.h"
#include "model/core/space.h"
#include "models/space_group_filter_model.h"
#include "models/space_model.h"
#include "models/vesko_item_models_groups.h"

namespace {

using Groups = VeskoItemModels::Groups;

// The source roles of the uniform roles 257 to 264 (259 is the model's own):
// for a space row, then for a group row.
struct RoleRow
{
    int role;
    int space;
    int group;
};
constexpr RoleRow RoleTable[] = {
    {SpaceAndGroupModel::ObjectIdRole, 257, 257},
    {SpaceAndGroupModel::SpaceOrderRole, SpaceModel::SpaceOrderRole, Groups::SpaceOrderRole},
    {SpaceAndGroupModel::UserNumberRole, SpaceModel::UserNumberRole, Groups::UserNumberRole},
    {SpaceAndGroupModel::DepthRole, SpaceModel::DepthRole, Groups::DepthRole},
    {SpaceAndGroupModel::AncestorColoursRole, SpaceModel::AncestorColoursRole, Groups::AncestorColoursRole},
    {SpaceAndGroupModel::ColourRole, SpaceModel::ColourRole, Groups::ColourRole},
    {SpaceAndGroupModel::HoveredRole, SpaceModel::HoveredRole, Groups::HoveredRole},
};

} // namespace

SpaceAndGroupModel::SpaceAndGroupModel(SpaceModel& spaces, VeskoItemModels::Groups& groups, QObject* parent)
    : QConcatenateTablesProxyModel(parent), m_spaces(spaces), m_groups(groups), m_spaceGroups(new SpaceGroupFilterModel(this))
{
    m_spaceGroups->setSourceModel(&groups);
    // The order of these two calls sets the row order: with 3 spaces, rows 0 to 2 are spaces and
    // the first space group is row 3.
    addSourceModel(&spaces);
    addSourceModel(m_spaceGroups);
}

SpaceAndGroupModel::~SpaceAndGroupModel() = default;

bool SpaceAndGroupModel::isSpaceRow(const QModelIndex& index) const
{
    // An invalid index maps to no model and gives false, the same answer as a group row, so
    // validity has to be checked before this is asked.
    return mapToSource(index).model() == &m_spaces;
}

int SpaceAndGroupModel::arrayIdOfIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    return isSpaceRow(index) ? int(Space::_getArrayId()) : int(Group::_getArrayId());
}

int SpaceAndGroupModel::sourceRole(const QModelIndex& index, int role) const
{
    for (const RoleRow& row : RoleTable) {
        if (row.role == role)
            return isSpaceRow(index) ? row.space : row.group;
    }
    return role;
}

QVariant SpaceAndGroupModel::data(const QModelIndex& index, int role) const
{
    const int arrayId = arrayIdOfIndex(index);
    if (arrayId < 0)
        return {};
    if (role == ArrayIdRole)
        return unsigned(arrayId);
    // This role and the array id are answered here because neither has an entry in the role table.
    // With equal space order, 0 sorts a space ahead of its group's 1.
    if (role == GroupFlagRole)
        return arrayId == int(Group::_getArrayId()) ? 1 : 0;
    return QConcatenateTablesProxyModel::data(index, sourceRole(index, role));
}

QModelIndex SpaceAndGroupModel::indexOfObject(std::uint32_t arrayId, std::uint32_t objectId) const
{
    if (arrayId == Space::_getArrayId()) {
        const int row = m_spaces.rowOfObject(objectId);
        return row < 0 ? QModelIndex() : mapFromSource(m_spaces.index(row, 0));
    }
    if (arrayId == Group::_getArrayId()) {
        const int row = m_groups.rowOfObject(objectId);
        if (row < 0)
            return {};
        // A group's row passes through two mappings, first the filter and then this table: with 3
        // spaces, filtered row 2 becomes row 5. A group the filter rejects stops at the first one.
        const QModelIndex filtered = m_spaceGroups->mapFromSource(m_groups.index(row, 0));
        return filtered.isValid() ? mapFromSource(filtered) : QModelIndex();
    }
    return {};
}
