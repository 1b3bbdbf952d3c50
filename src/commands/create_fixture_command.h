#pragma once

// Creates fixtures of a project fixture model, one per position, each placed
// with one instance in a space ("New Fixture"): the plan canvas pushes it
// when the user drops a model from the project's fixture library onto the
// plan. The fixtures take the lowest free user numbers, the model's name,
// the next places in the space's fixture order and a place in the model's
// default group (made with the first fixture when the model has none);
// they are selected and announced once, and keep their ids through undo and
// redo. Invalid without a message: a model the project lacks, an absent
// space, no position. Capacity shortages (fixtures, instances, elements, the
// default group) and too few free user numbers tell the user.

#include "commands/undo_data_command.h"
#include "model/core/fixture_model_key.h"
#include "operations/fixture_settings.h"
#include "pellin_core/id_set.h"

#include <QPoint>

#include <cstdint>
#include <vector>

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class CreateFixtureCommand : public UndoDataCommand
{
public:
    CreateFixtureCommand(const FixtureModelKey& modelKey, std::uint32_t spaceId, std::vector<QPoint> positions,
                         const CommandServices& services, TarnelOperations::OperationMessages& messages,
                         QUndoCommand* parent = nullptr);

    bool isValid() const override;

    // Filled by the first redo.
    const Pellin::Bitvector& createdFixtures() const { return m_created; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    std::uint32_t m_spaceId;
    std::vector<QPoint> m_positions;
    TarnelOperations::OperationMessages& m_messages;
    TarnelOperations::FixtureSettings m_settings;
    TarnelOperations::FixtureInstanceSettings m_instance;
    bool m_hasModel = false;
    Pellin::Bitvector m_created;
};
