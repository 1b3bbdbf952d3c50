#include "commands/assign_device_to_controller_command.h"

#include "archive/typed_access.h"
#include "commands/set_dmx_mirrored_command.h"
#include "commands/universe_patch.h"
#include "commands/universe_selection.h"
#include "model/output/controller.h"
#include "operations/patch_operations.h"

#include <QObject>

#include <algorithm>

AssignDeviceToControllerCommand::AssignDeviceToControllerCommand(const QString& serialNumber,
                                                                 std::uint32_t channelCount,
                                                                 const Pellin::Bitvector& universesToClear,
                                                                 const CommandServices& services,
                                                                 QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Set Controller Serial Number"), services, parent)
    , m_serialNumber(serialNumber)
    , m_channelCount(channelCount)
    , m_universes(universesToClear)
{
}

bool AssignDeviceToControllerCommand::isValid() const
{
    if (m_serialNumber.isEmpty() || m_serialNumber.size() > MaxSerialNumberLength)
        return false;
    // A serial number goes into messages, lists and file names as it stands.
    if (std::any_of(m_serialNumber.cbegin(), m_serialNumber.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return false;
    const auto controller = Archive::findObject<Controller>(0);
    return controller && controller->getSerialNumber(0) != m_serialNumber;
}

void AssignDeviceToControllerCommand::edit(TimelineBuilder::Operations& operations)
{
    const auto controller = Archive::editObject<Controller>(0);
    if (!controller)
        return;
    controller->setSerialNumber(0, m_serialNumber);
    // 512 channels on the first model also turns DMX mirroring on: the second
    // output repeats the first, so its universe goes, or the project would
    // hold mirroring and a universe no output plays (which "Set DMX
    // Mirrored" then refuses to switch off).
    controller->setPatchCapacity(m_channelCount);
    TarnelOperations::FixturePatch patch = Commands::patchOfUniverses(services().patchCache(), m_universes);
    const TarnelOperations::FixturePatch fixtures =
        Commands::patchOfFixtures(services().patchCache(), m_fixtures, m_universes);
    patch.insert(patch.end(), fixtures.begin(), fixtures.end());
    TarnelOperations::removePatch(patch, nullptr, operations);
    if (m_mirroredOutput != -1 && controller->getDmxMirrored())
        SetDmxMirroredCommand::removeMirroredOutput(m_mirroredOutput, services().patchCache(), operations);
}

std::int32_t AssignDeviceToControllerCommand::mirroredOutputToRemove() const
{
    const auto controller = Archive::findObject<Controller>(0);
    if (!controller || controller->getDmxMirrored() || controller->getModelType() != Controller::ModelKdr
        || m_channelCount != Controller::ChannelsPerUniverse)
        return -1;
    return SetDmxMirroredCommand::mirroredOutputUniverse();
}

void AssignDeviceToControllerCommand::beforeEdit()
{
    UndoDataCommand::beforeEdit();
    // The first run finds the universe; every redo takes it away again, so
    // it is deselected before it goes.
    if (undoData().empty())
        m_mirroredOutput = mirroredOutputToRemove();
    if (m_mirroredOutput != -1 && !runningUndo())
        Commands::selectUniverses(services().selection(),
                                  Pellin::makeBitvector(Commands::UniverseIdCapacity, std::uint32_t(m_mirroredOutput)),
                                  SelectionManager::Deselect);
}
