/*
 * Creates a remote device with all its ports or buses as one undoable step. The constructor turns
 * the type into a port count, and that number then drives both the capacity checks and the loops
 * of the edit. The edit stores the device id, which undo uses to deselect the device and its
 * universes, and the first redo to select and announce it.
 */
#include "commands/create_remote_device_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/universe_selection.h"
#include "controller_messages/model_tables.h"
#include "model/core/hardware.h"
#include "model/core/project_arrays.h"
#include "model/core/remote_device.h"
#include "model/output/universe.h"
#include "operations/capacity_guard.h"
#include "operations/dali_interface_operations.h"
#include "operations/operation_messages.h"
#include "operations/remote_device_operations.h"
#include "operations/universe_operations.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>

namespace {

constexpr std::uint8_t CreatableDmxNode = 114;
constexpr std::uint8_t CreatableDaliUnit = 115;

// Zero marks a type this command cannot create, and isValid refuses it without a message.
std::uint64_t creatablePortsOfType(std::uint8_t type)
{
    if (type == CreatableDmxNode)
        return static_cast<std::uint64_t>(ControllerModels::devicePortCount(type));
    if (type == CreatableDaliUnit)
        return static_cast<std::uint64_t>(ControllerModels::daliInterfaceCount(type));
    return 0;
}

QString remoteCreationText(const char* text)
{
    return QCoreApplication::translate("CreateRemoteDeviceCommand", text);
}

} // namespace

CreateRemoteDeviceCommand::CreateRemoteDeviceCommand(std::uint8_t hardwareType, const CommandServices& services,
                                                     QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("CreateRemoteDeviceCommand", "Create %1")
                          .arg(Hardware::hardwareTypeName(hardwareType)),
                      services, parent)
    , m_hardwareType(hardwareType)
    , m_portCount(creatablePortsOfType(hardwareType))
{
}

bool CreateRemoteDeviceCommand::isValid() const
{
    if (m_portCount == 0)
        return false;
    if (!TarnelOperations::hasCapacity(ProjectArrays::RemoteDevice, 1)) {
        refuse(remoteCreationText("There is insufficent capacity to add any more devices."));
        return false;
    }
    // Devices of other types on the same controller are passed over, so each type has its own
    // limit.
    std::uint32_t ofType = 0;
    for (const std::uint32_t id : UsageTracker::getControllerRemoteDevices(m_hostController)) {
        const auto device = Archive::findCommittedObject<RemoteDevice>(id);
        if (device && device->getType() == m_hardwareType)
            ++ofType;
    }
    // With three of the type present one more fits; with four it is refused.
    if (ofType >= DevicesPerController) {
        refuse(remoteCreationText("The maximum of 4 %1s have been added to the project.")
                   .arg(Hardware::hardwareTypeName(m_hardwareType)));
        return false;
    }
    // Every DALI interface brings its universe too.
    if (!TarnelOperations::hasCapacity(ProjectArrays::Universe, m_portCount)) {
        refuse(remoteCreationText("There is insufficent capacity to add any more universes."));
        return false;
    }
    // A DMX node needs no interfaces, so a full interface array does not block it.
    if (m_hardwareType == CreatableDaliUnit
        && !TarnelOperations::hasCapacity(ProjectArrays::DaliInterface, m_portCount)) {
        refuse(remoteCreationText("There is insufficent capacity to add any more DALI interfaces."));
        return false;
    }
    return true;
}

void CreateRemoteDeviceCommand::refuse(const QString& text) const
{
    TarnelOperations::OperationMessages::Message message;
    message.text = text;
    services().messages().show(message);
}

void CreateRemoteDeviceCommand::edit(TimelineBuilder::Operations&)
{
    TarnelOperations::RemoteDeviceInfo info;
    info.hardwareType = m_hardwareType;
    info.controllerId = m_hostController;
    info.number = static_cast<std::uint8_t>(TarnelOperations::nextFreeRemoteDeviceNumber(m_hardwareType));
    // Each interface comes with its universe and its catalogue endpoints.
    if (m_hardwareType == CreatableDaliUnit) {
        // The interface ids must be in info before createRemoteDevice receives it. A unit with
        // four buses hands over four ids, in the order they were made.
        for (std::uint64_t bus = 0; bus < m_portCount; ++bus)
            info.objects.push_back(TarnelOperations::createDaliInterface());
    }
    m_newDeviceId = TarnelOperations::createRemoteDevice(info);
    if (m_hardwareType == CreatableDmxNode) {
        // The addresses need the id just returned: device 5 with four ports gets (5, 0) to (5, 3).
        for (std::uint64_t port = 0; port < m_portCount; ++port)
            TarnelOperations::createUniverse(
                m_hostController,
                Universe::Address(OutputProtocol::JdzDmx, m_newDeviceId, static_cast<std::uint16_t>(port)));
    }
}

void CreateRemoteDeviceCommand::beforeEdit()
{
    // Only an undo has to clear the selection beforehand; a redo has nothing to deselect.
    if (!runningUndo())
        return;
    SelectionManager& selection = services().selection();
    // Both deselections sit between lock and unlock. A return added between them would leave the
    // selection locked.
    selection.lock();
    selection.selectObject(ProjectArrays::RemoteDevice, m_newDeviceId, SelectionManager::Deselect);
    // The edit keeps no list of the universes, so they are looked up from the device id, and that
    // has to happen before the undo removes them.
    Commands::selectUniverses(selection, UsageTracker::getRemoteDeviceUniverses(m_newDeviceId),
                              SelectionManager::Deselect);
    selection.unlock();
}

void CreateRemoteDeviceCommand::afterEdit()
{
    UndoDataCommand::afterEdit();
    // Later redos and undos end here, after the base class has done its part.
    if (state() != New)
        return;
    services().selection().selectObject(ProjectArrays::RemoteDevice, m_newDeviceId, SelectionManager::ClearAndSelect);
    announceCreated(ProjectArrays::RemoteDevice, m_newDeviceId);
}
