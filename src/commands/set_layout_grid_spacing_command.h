#pragma once

// Sets the grid spacing of layouts ("Set Layout Grid Spacing"); with the
// asymmetric grid off only x is taken.

#include "commands/layout_grid_pair_command.h"

class SetLayoutGridSpacingCommand : public LayoutGridPairCommand
{
public:
    SetLayoutGridSpacingCommand(std::uint32_t layoutId, std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                                QUndoCommand* parent = nullptr);
    SetLayoutGridSpacingCommand(const Pellin::Bitvector& layouts, std::optional<std::int32_t> x,
                                std::optional<std::int32_t> y, QUndoCommand* parent = nullptr);
};
