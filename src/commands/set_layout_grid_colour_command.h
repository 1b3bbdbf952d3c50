#pragma once

// Sets the grid colour (ARGB) of layouts ("Set Layout Grid Colour"). Consecutive edits of the same
// property of the same layouts merge into one step.

#include "commands/set_property_command.h"
#include "model/core/layout.h"

#include <cstdint>
#include <vector>

class SetLayoutGridColourCommand : public SetPropertyCommand<Layout, std::uint32_t, std::uint32_t>
{
public:
    SetLayoutGridColourCommand(std::uint32_t layoutId, std::uint32_t colour, QUndoCommand* parent = nullptr);
    SetLayoutGridColourCommand(const std::vector<std::uint32_t>& layouts, std::uint32_t colour,
                               QUndoCommand* parent = nullptr);
};
