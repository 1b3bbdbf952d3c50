#pragma once

// Replaces patch entries by new ones ("Patch Fixtures"): the patch view
// pushes it when the user paints existing fixtures into a universe, moves
// patch entries or copies them. Fixtures the replaced entries leave with
// neither patch nor a place on the plan are deleted in the same step and
// come back on undo. The patch after the change must fit the patch capacity
// of every controller the new entries reach; a refusal tells the user and
// changes nothing. Invalid without a message: no new entries, or an entry on
// an absent universe or past its channels.

#include "appengine/usage_tracker/patch_record_container.h"
#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <functional>

class PatchCache;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class PatchFixturesCommand : public UndoDataCommand
{
public:
    // Told the new entries once, after the first redo.
    using PatchedCallback = std::function<void(const PatchRecordContainer&)>;

    PatchFixturesCommand(const PatchRecordContainer& newEntries, const PatchRecordContainer& replacedEntries,
                         const CommandServices& services, const PatchCache& patchCache,
                         TarnelOperations::OperationMessages& messages, PatchedCallback onPatched,
                         QUndoCommand* parent = nullptr);

    // Works out the fixtures to delete and checks the capacity; asked once
    // before the first redo.
    bool isValid() const override;

    const Pellin::Bitvector& deletedFixtures() const { return m_deleted; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    PatchRecordContainer m_new;
    PatchRecordContainer m_replaced;
    const PatchCache& m_cache;
    TarnelOperations::OperationMessages& m_messages;
    PatchedCallback m_onPatched;
    mutable Pellin::Bitvector m_deleted;
};
