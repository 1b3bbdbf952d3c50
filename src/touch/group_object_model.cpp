/*
 * Holds the groups in one container with two indexes, a hash on group id and a ranked order on
 * user number, and presents the ranked order as list rows. A row is therefore a rank: addGroup
 * works it out before inserting, and data and groupAt turn it back into a group. Override reports
 * arrive as signals of the comms interface, are resolved through the id index and end in the
 * matching override of the group found. A group receives the interface that is set at the moment
 * it is added, so setCommsInterface comes before addGroup.
 */
#include "touch/group_object_model.h"

#include "touch/abstract_comms_interface.h"
#include "touch/remote_colour_override.h"
#include "touch/remote_colour_temperature_override.h"
#include "touch/remote_intensity_override.h"
#include "touch/remote_override_reports.h"
#include "touch/touch_group.h"

namespace Touch {

GroupObjectModel::GroupObjectModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

GroupObjectModel::~GroupObjectModel()
{
    // Cut here, while the members still exist: QObject's own destructor would drop these
    // connections only after m_groups has been destroyed.
    for (const auto& connection : m_commsConnections)
        disconnect(connection);
}

// Key of the hashed index. The container files a group under this value on insertion, so the id
// must not change while the group is stored.
GroupId GroupObjectModel::idOf(const std::shared_ptr<Group>& group)
{
    return group->getGroupId();
}

// Key of the ranked index, and so what decides a group's row; it must stay constant while the
// group is stored, or the order would no longer hold.
std::uint32_t GroupObjectModel::userNumberOf(const std::shared_ptr<Group>& group)
{
    return group->getUserNumber();
}

int GroupObjectModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_groups.size());
}

QVariant GroupObjectModel::data(const QModelIndex& index, int role) const
{
    // The nth lookup below is dereferenced without a test, so a stale or foreign index has to be
    // turned away here.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role < 0)
        return {};
    const auto& byNumber = m_groups.get<ByUserNumber>();
    const Group& group = **byNumber.nth(static_cast<std::size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return group.getName();
    case GroupIdRole:
        return group.getGroupId();
    case UserNumberRole:
        return group.getUserNumber();
    case ColourRole:
        return group.getColour();
    case IntensityOverrideAvailableRole:
        return group.isIntensityOverrideAvailable();
    case ColourTemperatureOverrideAvailableRole:
        return group.isColourTemperatureOverrideAvailable();
    case ColourOverrideAvailableRole:
        return group.isColourOverrideAvailable();
    default:
        return {};
    }
}

void GroupObjectModel::addGroup(GroupId groupId, const ProjectData::Group& record, SpaceId spaceId,
                                const std::vector<PageTemplateEntry>& pageTemplates)
{
    const auto& byId = m_groups.get<ById>();
    auto& byNumber = m_groups.get<ByUserNumber>();
    // Both keys are tested before any row is announced. The container would refuse a duplicate by
    // itself, but only after beginInsertRows had promised views a new row.
    if (byId.count(groupId) != 0 || byNumber.count(record.userNumber) != 0)
        return;
    auto group = std::make_shared<Group>(groupId, record, pageTemplates, spaceId);
    group->setCommsInterface(m_comms);
    // The rank of the first group with a higher number is the new row. With numbers 2, 5 and 9
    // stored, 7 finds 9 at rank 2, so the new group takes row 2 and 9 moves to row 3. A number
    // above all others finds the end, whose rank is the group count.
    const int row = static_cast<int>(byNumber.rank(byNumber.lower_bound(record.userNumber)));
    beginInsertRows(QModelIndex(), row, row);
    byNumber.insert(std::move(group));
    endInsertRows();
}

std::shared_ptr<Group> GroupObjectModel::groupAt(int row) const
{
    const auto& byNumber = m_groups.get<ByUserNumber>();
    if (row < 0 || static_cast<std::size_t>(row) >= byNumber.size())
        return nullptr;
    return *byNumber.nth(static_cast<std::size_t>(row));
}

void GroupObjectModel::forEachGroup(const std::function<void(int row, const Group& group)>& visit) const
{
    int row = 0;
    for (const std::shared_ptr<Group>& group : m_groups.get<ByUserNumber>())
        visit(row++, *group);
}

std::shared_ptr<Group> GroupObjectModel::findGroup(GroupId groupId) const
{
    const auto& byId = m_groups.get<ById>();
    const auto found = byId.find(groupId);
    // The caller shares ownership, so a group it holds outlives a clear of the model.
    return found == byId.end() ? nullptr : *found;
}

void GroupObjectModel::resetRemote()
{
    for (const auto& group : m_groups.get<ByUserNumber>())
        group->resetOverrides();
}

void GroupObjectModel::clear()
{
    beginResetModel();
    // The comms connections stay in place; a report that comes in while the model is empty finds
    // no group and is dropped.
    m_groups.clear();
    endResetModel();
}

void GroupObjectModel::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms)
{
    // Disconnected before m_comms is replaced, since the old interface may live on elsewhere and
    // would otherwise keep reporting to this model.
    for (const auto& connection : m_commsConnections)
        disconnect(connection);
    m_commsConnections.clear();
    m_comms = std::move(comms);
    // A null interface just detaches the model from reports.
    if (!m_comms)
        return;
    AbstractCommsInterface* source = m_comms.get();
    m_commsConnections = {
        connect(source, &AbstractCommsInterface::groupIntensityOverrideChanged, this,
                &GroupObjectModel::intensityReported),
        connect(source, &AbstractCommsInterface::groupColourOverrideChanged, this, &GroupObjectModel::colourReported),
        connect(source, &AbstractCommsInterface::groupColourTemperatureOverrideChanged, this,
                &GroupObjectModel::colourTemperatureReported),
        connect(source, &AbstractCommsInterface::spaceOverridesInvalidated, this,
                &GroupObjectModel::overridesInvalidated),
    };
}

void GroupObjectModel::intensityReported(GroupId groupId, double intensity)
{
    // A report for an id the model does not hold is ignored.
    if (const auto group = findGroup(groupId))
        RemoteOverrideReports::takeIntensity(group->getIntensityOverride(), intensity);
}

void GroupObjectModel::colourReported(GroupId groupId, const QColor& colour, double intensity)
{
    if (const auto group = findGroup(groupId))
        RemoteOverrideReports::takeColour(group->getColourOverride(), colour, intensity);
}

void GroupObjectModel::colourTemperatureReported(GroupId groupId, double intensity, double temperature)
{
    if (const auto group = findGroup(groupId))
        RemoteOverrideReports::takeColourTemperature(group->getColourTemperatureOverride(), intensity, temperature);
}

void GroupObjectModel::overridesInvalidated(SpaceId spaceId)
{
    // Invalidation comes per space, so the whole list is walked and groups of other spaces keep
    // their overrides.
    for (const auto& group : m_groups.get<ByUserNumber>()) {
        if (group->getParentSpaceId() == spaceId)
            group->resetOverrides();
    }
}

} // namespace Touch
