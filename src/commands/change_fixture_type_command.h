#pragma once

// Gives an existing fixture another fixture model ("Change Fixture Type"):
// the user drops a model from the library onto a fixture on the plan. The
// fixture keeps its id, its elements and its instances; a name that was the
// old model's name follows the new model, a name of the user's own stays.
// The patch: a new model of fewer channels keeps the fixture patched at the
// same start addresses with its new footprint, one of more channels leaves
// it unpatched, one of as many keeps the patch as it is. The fixture leaves
// the old model's default group (deleted when emptied) and joins the new
// model's (made when missing); its instances take the new model's element
// size and plan shape; static scenes are carried over to the new model; the
// fixture's space rebuilds. The first redo makes the change, every later
// run swaps the archive states, so one undo restores it all under the same
// ids. Both models must be in the project, have as many elements and be
// both or neither of the DALI class.

#include "commands/undo_data_command.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/fixture_model_key.h"

#include <cstdint>

class Fixture;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class ChangeFixtureTypeCommand : public UndoDataCommand
{
public:
    // Without messages a group capacity refusal goes to the log.
    ChangeFixtureTypeCommand(const CommandServices& services, std::uint32_t fixtureId, const FixtureModelKey& newModel,
                             TarnelOperations::OperationMessages* messages = nullptr, QUndoCommand* parent = nullptr);

    // Resolves the models and their channel counts, then decides; only the
    // lack of room for the new model's default group is told.
    bool isValid() const override;

    std::uint32_t oldModelId() const { return m_oldModelId; }
    std::uint32_t newModelId() const { return m_newModelId; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void replayed(TimelineBuilder::Operations& operations) override;

private:
    // The fixture as the edit has made it, with the new model.
    void changePatch(const Fixture& fixture, TimelineBuilder::Operations& operations) const;
    void leaveOldDefaultGroup(TimelineBuilder::Operations& operations) const;
    void fitInstances() const;

    std::uint32_t m_fixtureId;
    FixtureModelKey m_newKey;
    TarnelOperations::OperationMessages* m_messages;
    // Resolved by the validity check and fixed from then on.
    mutable FixtureModelKey m_oldKey;
    mutable std::uint32_t m_oldModelId = 0xFFFFFFFFu;
    mutable std::uint32_t m_newModelId = 0xFFFFFFFFu;
    mutable std::uint32_t m_oldChannels = 0;
    mutable std::uint32_t m_newChannels = 0;
    mutable FixOrGroupKey m_oldMemberKey;
};
