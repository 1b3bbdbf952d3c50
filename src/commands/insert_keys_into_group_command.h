#pragma once

// Adds member keys to a user group or a space group ("Edit Group
// Contents"): the membership check list ticks fixtures into a group with it.
// Keys the group may not take (members already, the group itself, a group
// holding this one, fixture elements outside a space group) are dropped
// when the command is pushed; nothing left, or a built-in or fixture-model
// group, makes it invalid. Keys go in together and in order at the given
// position (-1 appends). Every run records group-in-group use, rebuilds the
// timelines playing the group or a group holding it and samples a space
// group again; the work is queued once the edit has committed.

#include "commands/vesko_undo_command.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline_build_keys.h"

#include <cstdint>
#include <vector>

class InsertKeysIntoGroupCommand : public VeskoUndoCommand
{
public:
    InsertKeysIntoGroupCommand(const CommandServices& services, std::uint32_t groupId, std::vector<FixOrGroupKey> keys,
                               std::int32_t position = -1, QUndoCommand* parent = nullptr);

    // Filters the keys the first time it is asked (at push).
    bool isValid() const override;
    const std::vector<FixOrGroupKey>& keys() const { return m_keys; }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterEdit() override;
    void onEditFailure() override { m_operations.clear(); }

private:
    std::uint32_t m_groupId;
    mutable std::vector<FixOrGroupKey> m_keys;
    mutable bool m_filtered = false;
    mutable bool m_valid = false;
    std::int32_t m_position;
    TimelineBuilder::Operations m_operations;
};
