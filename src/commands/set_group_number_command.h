#pragma once

// "Set Group Number": a group's user number. Renumbering a space group
// rebuilds every timeline that plays any space group of the same space,
// after every run.

#include "commands/renumber_objects_command.h"
#include "model/core/group.h"

class SetGroupNumberCommand : public RenumberObjectsCommand<Group>
{
public:
    SetGroupNumberCommand(std::uint32_t groupId, std::uint32_t number, const CommandServices& services,
                          QUndoCommand* parent = nullptr);

protected:
    void objectRenumbered(std::uint32_t groupId) override;
};
