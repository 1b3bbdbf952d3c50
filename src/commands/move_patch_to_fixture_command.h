#pragma once

// Moves the whole patch and the RDM UIDs of one fixture onto another and
// deletes the first ("Patch Fixture"): the plan canvas pushes it when the user
// drops a patched fixture from the patch list onto a placed fixture. The
// target is patched, patch point by patch point, where the source's patch
// points begin, with its own model's footprint. The source goes with its
// instances, so that no instance is left naming a deleted fixture, and with
// any patch its elements still had. Invalid without a message: the same
// fixture twice, an absent target, a source without patch, a target whose
// model uses none of the source's patch points or whose footprint would run
// past a universe. The patch after the move must fit the controllers' patch
// capacity, as for any other patch change.

#include "appengine/usage_tracker/patch_record_container.h"
#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <vector>

class PatchCache;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class MovePatchToFixtureCommand : public UndoDataCommand
{
public:
    MovePatchToFixtureCommand(std::uint32_t sourceFixtureId, std::uint32_t targetFixtureId,
                              const CommandServices& services, const PatchCache& patchCache,
                              TarnelOperations::OperationMessages& messages, QUndoCommand* parent = nullptr);

    bool isValid() const override;

    const PatchRecordContainer& targetEntries() const { return m_targetEntries; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;

private:
    std::uint32_t m_source;
    std::uint32_t m_target;
    const PatchCache& m_cache;
    TarnelOperations::OperationMessages& m_messages;
    mutable PatchRecordContainer m_sourceEntries;
    mutable PatchRecordContainer m_targetEntries;
    mutable std::vector<std::uint64_t> m_rdmUids;
};
