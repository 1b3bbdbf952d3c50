#pragma once

// Creates a number of fixtures of a project fixture model without instances
// and patches them back to back into one universe from a start address
// ("Patch Fixtures"): the patch view pushes it when the user paints a model
// over a range of addresses. The entries the painted range covers (the
// displaced entries) are taken off first, and fixtures they leave with
// neither patch nor a place on the plan are deleted in the same step. The
// new fixtures take the lowest free user numbers, the model's name and a
// place in the model's default group; they are selected and announced once
// and keep their ids, numbers and addresses through undo and redo.
//
// Invalid without a message: a model the project lacks, a count of 0 or
// beyond the fixture array, an absent universe, a start address (counted from
// 1) of 0 or past the universe, or addresses beyond 16 bits. Capacity
// shortages (fixtures, elements, the default group, the controller's patch
// capacity) and too few free user numbers tell the user; the slots of the
// fixtures the step deletes do not count as free, as they are freed only
// when the step is committed.

#include "appengine/usage_tracker/patch_record_container.h"
#include "commands/undo_data_command.h"
#include "model/core/fixture_model_key.h"
#include "operations/fixture_settings.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <functional>

class PatchCache;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class CreateAndPatchFixturesCommand : public UndoDataCommand
{
public:
    // Told the new entries once, after the first redo.
    using CreatedCallback = std::function<void(const PatchRecordContainer&)>;

    CreateAndPatchFixturesCommand(const FixtureModelKey& modelKey, std::uint64_t count, std::uint32_t universeId,
                                  std::uint32_t startAddress, const PatchRecordContainer& displaced,
                                  const CommandServices& services, const PatchCache& patchCache,
                                  TarnelOperations::OperationMessages& messages, CreatedCallback onCreated,
                                  QUndoCommand* parent = nullptr);

    bool isValid() const override;

    // Filled by the first redo.
    const Pellin::Bitvector& createdFixtures() const { return m_created; }
    const PatchRecordContainer& newEntries() const { return m_new; }
    const Pellin::Bitvector& deletedFixtures() const { return m_deleted; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    // The channels one fixture of the model takes, over all its patch points.
    std::uint32_t footprint() const;

    TarnelOperations::FixtureSettings m_settings;
    bool m_hasModel = false;
    std::uint64_t m_count;
    std::uint32_t m_universeId;
    std::uint32_t m_startAddress;
    PatchRecordContainer m_displaced;
    const PatchCache& m_cache;
    TarnelOperations::OperationMessages& m_messages;
    CreatedCallback m_onCreated;
    mutable Pellin::Bitvector m_deleted;
    Pellin::Bitvector m_created;
    PatchRecordContainer m_new;
};
