#include "commands/assign_device_to_controller_command.h"

#include "archive/typed_access.h"
#include "commands/universe_patch.h"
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
    // 512 channels on the first model also turns DMX mirroring on.
    controller->setPatchCapacity(m_channelCount);
    TarnelOperations::removePatch(Commands::patchOfUniverses(m_universes), nullptr, operations);
}
