#include "commands/set_controller_vlan_tag_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "model/output/controller.h"

#include <QObject>

SetControllerVlanTagCommand::SetControllerVlanTagCommand(std::int32_t tag, QUndoCommand* parent)
    : ArchiveCommand(QObject::tr("Set VLAN Tag"), parent)
    , m_tag(tag)
{
}

bool SetControllerVlanTagCommand::isValid() const
{
    // The unit keeps 16 bits; a wider value would be stored cut short.
    if (m_tag < 0 || m_tag > 0xFFFF)
        return false;
    const auto controller = Archive::findObject<Controller>(0);
    return controller && controller->getVlanTag(0) != std::uint16_t(m_tag);
}

int SetControllerVlanTagCommand::id() const
{
    return Commands::mergeableCommandId<SetControllerVlanTagCommand>();
}

bool SetControllerVlanTagCommand::mergeNext(const QUndoCommand* other)
{
    // The later tag is in the archive already; this command keeps the one
    // from before the first edit.
    return dynamic_cast<const SetControllerVlanTagCommand*>(other) != nullptr;
}

void SetControllerVlanTagCommand::swap()
{
    const auto controller = Archive::editObject<Controller>(0);
    if (!controller)
        return;
    const std::uint16_t stored = controller->getVlanTag(0);
    controller->setVlanTag(0, std::uint16_t(m_tag));
    m_tag = stored;
}
