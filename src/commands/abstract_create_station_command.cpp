#include "commands/abstract_create_station_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "commands/operations/creation_operations.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/project_arrays.h"
#include "model/core/remote_device.h"
#include "model/stations/station.h"
#include "operations/capacity_guard.h"
#include "pellin_widgets/selection/selection_manager.h"

namespace {

constexpr std::uint32_t NoId = 0xFFFFFFFFu;

ResourceManager& projectResources()
{
    return TarnelProjectResourceManager::ensure()->resources();
}

} // namespace

AbstractCreateStationCommand::AbstractCreateStationCommand(const QString& text, const CommandServices& services,
                                                           const StationCreationContext& context, QUndoCommand* parent)
    : VeskoUndoCommand(text, services, parent)
    , m_context(context)
{
}

void AbstractCreateStationCommand::setModel(const StationModel& model)
{
    m_spec.model = model;
    m_hasModel = true;
}

bool AbstractCreateStationCommand::isTouchClass() const
{
    return m_spec.model.modelClass == StationModelClass::TouchPanel
           || m_spec.model.modelClass == StationModelClass::MobileTouchDevice;
}

bool AbstractCreateStationCommand::isValid() const
{
    if (!m_hasModel)
        return false;
    using namespace TarnelOperations;
    OperationMessages* messages = m_context.messages;
    if (!(messages ? checkStationCapacity(*messages, 1) : hasCapacity(ProjectArrays::Station, 1)))
        return false;
    if (!isTouchClass())
        return true;
    if (messages)
        return VeskoOperations::checkTouchDeviceCapacity(*messages, 1) && checkRemoteDeviceCapacity(*messages, 1);
    return UsageTracker::getTouchStationCount() < VeskoOperations::MaxTouchDevices
           && hasCapacity(ProjectArrays::RemoteDevice, 1);
}

bool AbstractCreateStationCommand::prepareStationData(TarnelOperations::StationSpec&) const
{
    return true;
}

void AbstractCreateStationCommand::doRedo()
{
    if (state() != New) {
        TarnelOperations::restoreStation(m_removed, projectResources());
        m_removed = {};
        return;
    }
    prepareStationData(m_spec);
    // The lowest number no station has.
    m_spec.userNumber = UsageTracker::findFreeUserNumber(ProjectArrays::Station, 0, true);
    m_stationId = createStationObject(m_spec);
    if (isTouchClass() && m_stationId != NoId)
        m_remoteDeviceId = TarnelOperations::createStationRemoteDevice(m_spec, m_stationId);
}

void AbstractCreateStationCommand::doUndo()
{
    m_removed = TarnelOperations::deleteStation(m_stationId, projectResources());
}

void AbstractCreateStationCommand::beforeEdit()
{
    if (state() != Done || m_stationId == NoId)
        return;
    // The station's device goes with it.
    services().selection().selectObject(ProjectArrays::Station, m_stationId, SelectionManager::Deselect);
}

void AbstractCreateStationCommand::afterEdit()
{
    if (state() != New || m_stationId == NoId)
        return;
    // Alone of its kind, its device with it, kinds that cannot be selected
    // with stations cleared.
    services().selection().selectObject(ProjectArrays::Station, m_stationId, SelectionManager::ClearAndSelect);
    announceCreated(ProjectArrays::Station, m_stationId);
    if (m_remoteDeviceId != NoId)
        announceCreated(ProjectArrays::RemoteDevice, m_remoteDeviceId);
}
