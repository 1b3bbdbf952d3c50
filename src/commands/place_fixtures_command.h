#pragma once

// Places fixtures that have no instance yet, one instance each, in one space
// and one step ("Place Fixtures"): the plan pushes it when the browser's
// selected fixtures (ballasts found by DALI discovery, fixtures patched
// before they were drawn) are dropped onto a space. Each fixture takes its
// model's default instance size and shape and, in the order given, the next
// effect-order numbers of the space. The instances are selected after the
// first redo and keep their ids on every later redo.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <QPoint>

#include <cstdint>
#include <vector>

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class PlaceFixturesCommand : public UndoDataCommand
{
public:
    struct Placement
    {
        std::uint32_t fixtureId = 0;
        // In the space's own coordinates.
        QPoint position;
    };

    // Without messages a capacity refusal goes to the log.
    PlaceFixturesCommand(const CommandServices& services, std::uint32_t spaceId, std::vector<Placement> placements,
                         TarnelOperations::OperationMessages* messages = nullptr, QUndoCommand* parent = nullptr);

    // Nothing to place, an absent space or fixture, a fixture placed already
    // or listed twice, or no room for the instances (told).
    bool isValid() const override;

    const Pellin::Bitvector& createdInstances() const { return m_created; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void replayed(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    std::uint32_t m_spaceId;
    std::vector<Placement> m_placements;
    TarnelOperations::OperationMessages* m_messages;
    mutable std::uint32_t m_firstOrder = 0;
    Pellin::Bitvector m_created;
};
