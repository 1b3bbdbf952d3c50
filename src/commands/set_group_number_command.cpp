#include "commands/set_group_number_command.h"

#include "model/core/fix_or_group_key.h"
#include "operations/row_keys.h"

SetGroupNumberCommand::SetGroupNumberCommand(std::uint32_t groupId, std::uint32_t number,
                                             const CommandServices& services, QUndoCommand* parent)
    : RenumberObjectsCommand<Group>(
        groupId, number, QCoreApplication::translate("SetGroupNumberCommand", "Set Group Number"), services, parent)
{
}

void SetGroupNumberCommand::objectRenumbered(std::uint32_t groupId)
{
    const auto group = Archive::findCommittedObject<Group>(static_cast<Archive::ObjectId>(groupId));
    if (!group || !group->isSpaceGroup())
        return;
    const std::int32_t space = group->getSpaceId();
    auto each = Archive::ObjectIterator<Group>::begin(0, true);
    while (each.next()) {
        if (each->isSpaceGroup() && each->getSpaceId() == space)
            TarnelOperations::addRowKeyOperations(
                TarnelOperations::objectRowKey(FixOrGroupKey::Group, static_cast<std::uint32_t>(each->getObjectId())),
                collected(), false);
    }
}
