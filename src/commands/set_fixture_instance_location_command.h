#pragma once

// Moves fixture instances by an offset ("Move Fixture"), within their own
// spaces or into another space: the plan pushes it when instances are
// dragged, and the fixture properties with the offset (0, 0) to put the
// selected instances into a chosen space where they lie on the plan. Moving
// into another space keeps the plan position: the instance's point goes to
// the plan through its old space's transform, takes the offset there and
// comes back through the new space's. A fixture that changes space leaves
// the static scenes of the spaces it is no longer in (its old space and
// those around it that are not around the new one) and the space groups.
// The first redo works it out and refreshes the fixture samplers of every
// touched space and the spaces around them; every later run swaps the
// archive states (the samplers' results with them), so the instances keep
// their ids.

#include "commands/undo_data_command.h"
#include "model/core/space_location.h"
#include "pellin_core/id_set.h"

#include <QPointF>

#include <cstdint>
#include <vector>

class PlanCoordinates;

class SetFixtureInstanceLocationCommand : public UndoDataCommand
{
public:
    struct Record
    {
        std::uint32_t instanceId = 0xFFFFFFFFu;
        SpaceLocation location;
        bool spaceChanged = false;
    };

    // Within each instance's own space; an offset of exactly (0, 0) moves nothing.
    SetFixtureInstanceLocationCommand(const CommandServices& services, const Pellin::Bitvector& instances,
                                      const QPointF& offset, QUndoCommand* parent = nullptr);
    // Into the target space (-1: onto the plan itself); an instance already
    // there with the offset (0, 0) is left out.
    SetFixtureInstanceLocationCommand(const CommandServices& services, PlanCoordinates& coordinates,
                                      const Pellin::Bitvector& instances, std::uint32_t targetSpace,
                                      const QPointF& offset, QUndoCommand* parent = nullptr);

    bool isValid() const override { return !m_records.empty(); }

    const std::vector<Record>& records() const { return m_records; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void replayed(TimelineBuilder::Operations& operations) override;

private:
    std::vector<Record> m_records;
    // Filled by the first redo.
    Pellin::Bitvector m_spaces;
};
