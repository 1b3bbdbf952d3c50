#pragma once

// One activation of the fixture sampler editor as one undo step on the
// project's stack, without text: the editor records the archive edits its
// own commands make while it is active and hands the record over when it is
// deactivated. The first redo changes nothing (the edits are in the project
// already); undo and every later redo toggle the record, and the timelines
// playing on the sampler's space are rebuilt. A recording without edits is
// refused, so an activation that changed nothing leaves no step.

#include "commands/edit_undo_command.h"

#include <cstdint>

class CommitFixtureSamplerEditorCommand : public EditUndoCommand
{
public:
    CommitFixtureSamplerEditorCommand(std::uint32_t samplerId, Archive::EditUndoData recorded);

    std::uint32_t samplerId() const { return m_samplerId; }

protected:
    void afterEdit() override;

private:
    std::uint32_t m_samplerId;
};
