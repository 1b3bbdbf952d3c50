#include "touch/space_object_model.h"

#include "touch/abstract_comms_interface.h"
#include "touch/remote_colour_override.h"
#include "touch/remote_colour_temperature_override.h"
#include "touch/remote_intensity_master.h"
#include "touch/remote_intensity_override.h"
#include "touch/remote_override_reports.h"
#include "touch/touch_space.h"

#include <algorithm>

#include <cmath>

namespace Touch {

SpaceObjectModel::SpaceObjectModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

SpaceObjectModel::~SpaceObjectModel()
{
    for (const auto& connection : m_commsConnections)
        disconnect(connection);
}

SpaceId SpaceObjectModel::idOf(const std::shared_ptr<Space>& space)
{
    return space->getSpaceId();
}

std::uint32_t SpaceObjectModel::userNumberOf(const std::shared_ptr<Space>& space)
{
    return space->getUserNumber();
}

int SpaceObjectModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_spaces.size());
}

QVariant SpaceObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Space& space = **m_spaces.get<ByUserNumber>().nth(static_cast<std::size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return space.getName();
    case SpaceIdRole:
        return space.getSpaceId();
    case UserNumberRole:
        return space.getUserNumber();
    case SortNumberRole:
        return space.getSortNumber();
    case ChildSpacesRole:
        return QVariant::fromValue(space.getChildSpaces());
    case SceneIdsRole:
        return QVariant::fromValue(space.getSceneIds());
    case ColourRole:
        return space.getColour();
    case SceneRecallAvailableRole:
        return space.isSceneRecallAvailable();
    case IntensityMasterAvailableRole:
        return space.isIntensityMasterAvailable();
    case IntensityOverrideAvailableRole:
        return space.isIntensityOverrideAvailable();
    case ColourTemperatureOverrideAvailableRole:
        return space.isColourTemperatureOverrideAvailable();
    case ColourOverrideAvailableRole:
        return space.isColourOverrideAvailable();
    default:
        return {};
    }
}

void SpaceObjectModel::addSpace(SpaceId spaceId, const ProjectData::Space& record, SpaceId parentId,
                                const std::vector<PageTemplateEntry>& pageTemplates)
{
    auto& byNumber = m_spaces.get<ByUserNumber>();
    if (m_spaces.get<ById>().count(spaceId) != 0 || byNumber.count(record.userNumber) != 0)
        return;
    auto space = std::make_shared<Space>(spaceId, record, pageTemplates, findSpace(parentId));
    space->setCommsInterface(m_comms);
    const int row = static_cast<int>(byNumber.rank(byNumber.lower_bound(record.userNumber)));
    beginInsertRows(QModelIndex(), row, row);
    byNumber.insert(std::move(space));
    endInsertRows();
}

std::shared_ptr<Space> SpaceObjectModel::findSpace(SpaceId spaceId) const
{
    const auto& byId = m_spaces.get<ById>();
    const auto found = byId.find(spaceId);
    return found == byId.end() ? nullptr : *found;
}

std::shared_ptr<Space> SpaceObjectModel::spaceAt(int row) const
{
    const auto& byNumber = m_spaces.get<ByUserNumber>();
    if (row < 0 || static_cast<std::size_t>(row) >= byNumber.size())
        return nullptr;
    return *byNumber.nth(static_cast<std::size_t>(row));
}

QVariant SpaceObjectModel::getSpace(uint spaceId) const
{
    const auto space = findSpace(spaceId);
    return space ? QVariant::fromValue(space.get()) : QVariant();
}

void SpaceObjectModel::resetOverrides()
{
    for (const auto& space : m_spaces.get<ByUserNumber>())
        space->resetOverrides(true);
}

void SpaceObjectModel::clear()
{
    beginResetModel();
    m_spaces.clear();
    endResetModel();
}

void SpaceObjectModel::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms)
{
    for (const auto& connection : m_commsConnections)
        disconnect(connection);
    m_commsConnections.clear();
    m_comms = std::move(comms);
    if (!m_comms)
        return;
    AbstractCommsInterface* source = m_comms.get();
    m_commsConnections = {
        connect(source, &AbstractCommsInterface::spaceIntensityMasterChanged, this,
                &SpaceObjectModel::intensityMasterReported),
        connect(source, &AbstractCommsInterface::spaceIntensityOverrideChanged, this,
                &SpaceObjectModel::intensityOverrideReported),
        connect(source, &AbstractCommsInterface::spaceColourOverrideChanged, this, &SpaceObjectModel::colourReported),
        connect(source, &AbstractCommsInterface::spaceColourTemperatureOverrideChanged, this,
                &SpaceObjectModel::colourTemperatureReported),
        connect(source, &AbstractCommsInterface::spaceOverridesInvalidated, this,
                &SpaceObjectModel::overridesInvalidated),
    };
}

void SpaceObjectModel::intensityMasterReported(SpaceId spaceId, double level)
{
    if (std::isnan(level))
        return;
    if (const auto space = findSpace(spaceId))
        space->getIntensityMaster().remote().setRemoteValue(level);
}

void SpaceObjectModel::intensityOverrideReported(SpaceId spaceId, double intensity)
{
    if (const auto space = findSpace(spaceId))
        RemoteOverrideReports::takeIntensity(space->getIntensityOverride(), intensity);
}

void SpaceObjectModel::colourReported(SpaceId spaceId, const QColor& colour, double intensity)
{
    if (const auto space = findSpace(spaceId))
        RemoteOverrideReports::takeColour(space->getColourOverride(), colour, intensity);
}

void SpaceObjectModel::colourTemperatureReported(SpaceId spaceId, double intensity, double temperature)
{
    if (const auto space = findSpace(spaceId))
        RemoteOverrideReports::takeColourTemperature(space->getColourTemperatureOverride(), intensity, temperature);
}

void SpaceObjectModel::overridesInvalidated(SpaceId spaceId)
{
    if (const auto space = findSpace(spaceId))
        space->resetOverrides(false);
}

QString SpaceObjectModel::getSpaceName(SpaceId spaceId) const
{
    const auto space = findSpace(spaceId);
    return space ? space->getName() : QString();
}

QColor SpaceObjectModel::getSpaceColour(SpaceId spaceId) const
{
    const auto space = findSpace(spaceId);
    return space ? space->getColour() : QColor();
}

SpaceId SpaceObjectModel::getMaxSpaceId() const
{
    SpaceId largest = NoId;
    for (const auto& space : m_spaces.get<ByUserNumber>()) {
        if (largest == NoId || space->getSpaceId() > largest)
            largest = space->getSpaceId();
    }
    return largest;
}

} // namespace Touch
