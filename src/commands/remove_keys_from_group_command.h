#pragma once

// Takes member keys out of a user group or a space group ("Edit Group
// Contents"): clearing a row of the membership check list. Only keys the
// group holds when the command is made are kept; none left, or a built-in
// or fixture-model group, makes it invalid. Each redo stores where each key
// stood as it went (after the earlier ones had gone); undo puts them back
// in reverse order at those places, so the former order returns exactly.
// The follow-up work is that of the insert command.

#include "commands/vesko_undo_command.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline_build_keys.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class RemoveKeysFromGroupCommand : public VeskoUndoCommand
{
public:
    RemoveKeysFromGroupCommand(const CommandServices& services, std::uint32_t groupId,
                               const std::vector<FixOrGroupKey>& keys, QUndoCommand* parent = nullptr);
    RemoveKeysFromGroupCommand(const CommandServices& services, std::uint32_t groupId,
                               const std::set<FixOrGroupKey>& keys, QUndoCommand* parent = nullptr);

    bool isValid() const override { return !m_entries.empty(); }
    // Each key with the place it had when last removed (-1 before the first run).
    const std::vector<std::pair<FixOrGroupKey, std::int32_t>>& entries() const { return m_entries; }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterEdit() override;
    void onEditFailure() override { m_operations.clear(); }

private:
    std::uint32_t m_groupId;
    std::vector<std::pair<FixOrGroupKey, std::int32_t>> m_entries;
    TimelineBuilder::Operations m_operations;
};
