/*
 * Wraps edits already made and recorded in one undo step; after an undo or repeated redo it
 * forgets the sampler's default and queues fresh timeline operations for the space that owns it.
 */
#include "commands/commit_fixture_sampler_editor_command.h"

#include "commands/fixture_samplers.h"
#include "model/core/project_arrays.h"
#include "operations/space_operations.h"
#include "programming/timeline_builder.h"

CommitFixtureSamplerEditorCommand::CommitFixtureSamplerEditorCommand(std::uint32_t samplerId,
                                                                     Archive::EditUndoData recorded)
    : EditUndoCommand(std::move(recorded))
    , m_samplerId(samplerId)
{
}

void CommitFixtureSamplerEditorCommand::afterEdit()
{
    EditUndoCommand::afterEdit();
    // The first redo's edits rebuilt what they touched when they were made.
    if (state() == New)
        return;
    FixtureSamplers::forgetDefault(m_samplerId);
    const UsageRecords::ObjectRef owner = FixtureSamplers::owner(m_samplerId);
    // A sampler with any other kind of owner has no space to collect timelines for.
    if (owner.arrayId != ProjectArrays::Space)
        return;
    TimelineBuilder::Operations operations;
    TarnelOperations::collectSpaceTimelineOperations(owner.objectId, operations);
    TimelineBuilder::queueOperations(operations);
}
