#pragma once

// Copies fixture instances into a space, moved by an offset on the plan
// ("Copy Fixtures"): copy and paste, or a drag with copy on the canvas. Every
// fixture behind the copied instances is copied once, so the copies are
// fixtures of their own: the source's model, name, settings and custom
// values, the first free fixture number after the source's, a place in the
// model's default group and the next places in the target space's effect
// order; the instances of one source fixture become instances of its one
// copy. Positions go to the plan through the source's space, take the offset
// there and come back through the target space's (worked out when the
// command is made), so an offset of (0, 0) into the same space lands on the
// sources. Before anything is copied the instance, fixture, element and
// default-group arrays must have room and the fixture number pool must hold
// a number for every copy; a refusal tells the user and copies nothing. The
// copies are selected after the first redo and keep their ids on every later
// redo, which leaves the selection alone.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <QPointF>

#include <cstdint>
#include <vector>

class PlanCoordinates;

class CopyFixtureInstanceCommand : public UndoDataCommand
{
public:
    // targetSpace -1: onto the plan itself.
    CopyFixtureInstanceCommand(const CommandServices& services, PlanCoordinates& coordinates,
                               const Pellin::Bitvector& instances, std::uint32_t targetSpace, const QPointF& offset,
                               QUndoCommand* parent = nullptr);

    // No instance, an absent target space, or no room (told).
    bool isValid() const override;

    // Filled by the first redo.
    const Pellin::Bitvector& createdInstances() const { return m_createdInstances; }
    const Pellin::Bitvector& createdFixtures() const { return m_createdFixtures; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void replayed(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    struct Source
    {
        std::uint32_t instanceId = 0;
        std::uint32_t fixtureId = 0;
        // In the target space's coordinates.
        QPointF position;
    };

    std::vector<Source> m_sources;
    std::uint32_t m_targetSpace;
    Pellin::Bitvector m_createdInstances;
    Pellin::Bitvector m_createdFixtures;
};
