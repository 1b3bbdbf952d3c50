#pragma once

// Sets the column count of a fixture sampler's grid ("Set Fixture Sampler Column
// Count"); see SetFixtureSamplerGridCommand.

#include "commands/set_fixture_sampler_grid_command.h"

#include <cstdint>

class SetFixtureSamplerColumnCountCommand : public SetFixtureSamplerGridCommand
{
public:
    SetFixtureSamplerColumnCountCommand(std::uint32_t samplerId, std::uint16_t columns);

    int id() const override;

protected:
    std::uint16_t count(const FixtureSampler::Grid& grid) const override { return grid.columns; }
    void setCount(FixtureSampler::Grid& grid, std::uint16_t count) const override { grid.columns = count; }
};
