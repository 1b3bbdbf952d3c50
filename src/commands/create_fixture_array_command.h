#pragma once

// Commits the fixture array the user laid out with the array tool ("Create
// Fixture Array"): one fixture of the array's model per position, each with
// one instance in the array's space at the position plus the array's offset,
// turned by the position's angle and sized and shaped as the array says.
// The fixtures take consecutive free user numbers, the model's name and the
// places after the space's highest in the fixture order (at most the
// fixture capacity); they join the model's default group, made with the
// first commit when the model has none. One undo step: the fixtures keep
// their ids, numbers and order places through undo and redo, and the default
// group comes back with its id. Refused before anything changes: no space
// chosen, a model the project lacks, no position (silently), and an array
// beyond the room left for fixtures, instances, elements, the default group
// or the free user numbers (the user is told).

#include "commands/undo_data_command.h"
#include "model/core/fixture_model_key.h"
#include "operations/fixture_settings.h"
#include "pellin_core/id_set.h"

#include <QPointF>

#include <cstdint>
#include <vector>

class CreateFixtureArrayCommand : public UndoDataCommand
{
public:
    static constexpr std::uint32_t NoSpace = 0xFFFFFFFFu;

    // What the command reads of the tool's array.
    struct Parameters
    {
        FixtureModelKey modelKey;
        std::uint32_t spaceId = NoSpace;
        // Added to every position: the array's centre in the space.
        QPointF offset;
        // Replace the model's plan size and shape of an element when set (>= 0).
        std::int32_t fixtureWidth = -1;
        std::int32_t fixtureHeight = -1;
        std::int32_t fixtureShape = -1;
        // How many fixtures the array holds.
        std::int64_t fixtureCount = 0;
    };
    // Relative to the array's centre, in the space's units; whole degrees.
    struct Position
    {
        double x = 0;
        double y = 0;
        std::uint16_t angle = 0;
    };

    CreateFixtureArrayCommand(const CommandServices& services, const Parameters& parameters,
                              std::vector<Position> positions, QUndoCommand* parent = nullptr);

    bool isValid() const override;

    // Filled by the first redo, in position order.
    const std::vector<std::uint32_t>& createdFixtures() const { return m_createdOrder; }
    std::int32_t defaultGroupId() const { return m_defaultGroup; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void replayed(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    Parameters m_parameters;
    std::vector<Position> m_positions;
    TarnelOperations::FixtureSettings m_settings;
    TarnelOperations::FixtureInstanceSettings m_instance;
    bool m_hasModel = false;
    Pellin::Bitvector m_created;
    std::vector<std::uint32_t> m_createdOrder;
    std::int32_t m_defaultGroup = -1;
};
