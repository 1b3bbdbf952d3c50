#include "commands/copy_station_command.h"

#include "archive/typed_access.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/stations/touch_station.h"

#include <QCoreApplication>

CopyStationCommand::CopyStationCommand(std::uint32_t sourceId, const SpaceLocation& location,
                                       const CommandServices& services, const StationCreationContext& context,
                                       QUndoCommand* parent)
    : AbstractCreateStationCommand(QCoreApplication::translate("CopyStationCommand", "Copy Device"), services, context,
                                   parent)
    , m_sourceId(sourceId)
{
    if (const auto source = Archive::findCommittedObject<Station>(static_cast<Archive::ObjectId>(sourceId)))
        setModel(source->getModel());
    spec().location = location;
}

bool CopyStationCommand::prepareStationData(TarnelOperations::StationSpec& spec) const
{
    const auto source = Archive::findCommittedObject<TouchStation>(static_cast<Archive::ObjectId>(m_sourceId));
    if (source
        && (spec.model.modelClass == StationModelClass::TouchPanel
            || spec.model.modelClass == StationModelClass::MobileTouchDevice))
        spec.pages = TarnelOperations::pagesWithinSpace(source->getPageSets(), spec.location.spaceId);
    return true;
}

std::uint32_t CopyStationCommand::createStationObject(const TarnelOperations::StationSpec& spec)
{
    return TarnelOperations::copyStation(m_sourceId, spec, TarnelProjectResourceManager::ensure()->resources());
}
