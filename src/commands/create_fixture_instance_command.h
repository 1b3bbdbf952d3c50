#pragma once

// Places further instances of one existing fixture ("New Fixture Instance"):
// the plan pushes it when a fixture from the patch list is dropped onto the
// plan or an instance is cloned. One instance per position, from the
// instance settings (space, angle, size, shape). A fixture placed for the
// first time takes the next effect-order number of the space. The created
// instances are selected after the first redo and keep their ids on every
// later redo; the samplers of the space and the spaces around it follow.

#include "commands/undo_data_command.h"
#include "operations/fixture_settings.h"
#include "pellin_core/id_set.h"

#include <QPoint>

#include <cstdint>
#include <vector>

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class CreateFixtureInstanceCommand : public UndoDataCommand
{
public:
    // Without messages a capacity refusal goes to the log.
    CreateFixtureInstanceCommand(const CommandServices& services, std::uint32_t fixtureId,
                                 const TarnelOperations::FixtureInstanceSettings& settings,
                                 std::vector<QPoint> positions, TarnelOperations::OperationMessages* messages = nullptr,
                                 QUndoCommand* parent = nullptr);

    // No positions, an absent fixture, or no room for the instances (told).
    bool isValid() const override;

    // Filled by the first redo.
    const Pellin::Bitvector& createdInstances() const { return m_created; }
    // The order number the fixture is given; none when it was placed already.
    std::uint32_t orderNumber() const { return m_order; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void replayed(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    std::uint32_t m_fixtureId;
    TarnelOperations::FixtureInstanceSettings m_settings;
    std::vector<QPoint> m_positions;
    TarnelOperations::OperationMessages* m_messages;
    mutable std::uint32_t m_order = 0xFFFFFFFFu;
    Pellin::Bitvector m_created;
};
