#pragma once

// "Set Tag Set Number": a tag set's user number, from the one pool of sets.

#include "commands/renumber_objects_command.h"
#include "model/core/tag_set.h"

class SetTagSetUserNumberCommand : public RenumberObjectsCommand<TagSet>
{
public:
    SetTagSetUserNumberCommand(std::uint32_t tagSetId, std::uint32_t number, const CommandServices& services,
                               QUndoCommand* parent = nullptr);
};
