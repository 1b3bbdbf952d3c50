#pragma once

// Sets the grid subdivisions of layouts ("Set Layout Grid Subdivisions"); with the
// asymmetric grid off only x is taken.

#include "commands/layout_grid_pair_command.h"

class SetLayoutGridSubdivisionsCommand : public LayoutGridPairCommand
{
public:
    SetLayoutGridSubdivisionsCommand(std::uint32_t layoutId, std::optional<std::int32_t> x,
                                     std::optional<std::int32_t> y, QUndoCommand* parent = nullptr);
    SetLayoutGridSubdivisionsCommand(const Pellin::Bitvector& layouts, std::optional<std::int32_t> x,
                                     std::optional<std::int32_t> y, QUndoCommand* parent = nullptr);
};
