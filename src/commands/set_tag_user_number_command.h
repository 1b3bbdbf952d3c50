#pragma once

// Gives a tag a new number within its tag set ("Set Tag Number"): tag
// numbers are unique per set, each set has its own pool.

#include "commands/renumber_objects_command.h"
#include "model/core/tag.h"

class SetTagUserNumberCommand : public RenumberObjectsCommand<Tag>
{
public:
    SetTagUserNumberCommand(std::uint32_t tagId, std::uint32_t number, const CommandServices& services,
                            TarnelOperations::OperationMessages* messages = nullptr, QUndoCommand* parent = nullptr);
    // A swap of numbers inside one set: every entry at once.
    SetTagUserNumberCommand(const std::map<std::uint32_t, std::uint32_t>& numbers, const CommandServices& services,
                            TarnelOperations::OperationMessages* messages = nullptr, QUndoCommand* parent = nullptr);

protected:
    std::uint32_t numberScope(std::uint32_t tagId) const override;
};
