#pragma once

// Sets the row count of a fixture sampler's grid ("Set Fixture Sampler Row
// Count"); see SetFixtureSamplerGridCommand.

#include "commands/set_fixture_sampler_grid_command.h"

#include <cstdint>

class SetFixtureSamplerRowCountCommand : public SetFixtureSamplerGridCommand
{
public:
    SetFixtureSamplerRowCountCommand(std::uint32_t samplerId, std::uint16_t rows);

    int id() const override;

protected:
    std::uint16_t count(const FixtureSampler::Grid& grid) const override { return grid.rows; }
    void setCount(FixtureSampler::Grid& grid, std::uint16_t count) const override { grid.rows = count; }
};
