#pragma once

// Removes patch entries ("Unpatch Fixtures"): the fixture property panel and
// the patch view's Delete key push it for the selected fixtures. Fixtures
// left with neither patch nor a place on the plan are deleted in the same
// step and come back on undo. Entries that no universe holds any more are
// skipped; when none is left the command is invalid without a message.

#include "appengine/usage_tracker/patch_record_container.h"
#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

class PatchCache;

class UnpatchFixturesCommand : public UndoDataCommand
{
public:
    UnpatchFixturesCommand(const PatchRecordContainer& entries, const CommandServices& services,
                           const PatchCache& patchCache, QUndoCommand* parent = nullptr);

    bool isValid() const override;

    const Pellin::Bitvector& deletedFixtures() const { return m_deleted; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;

private:
    const PatchCache& m_cache;
    // The entries the cache holds, found in the validity check.
    mutable PatchRecordContainer m_entries;
    mutable Pellin::Bitvector m_deleted;
    PatchRecordContainer m_requested;
};
