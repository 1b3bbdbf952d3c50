#pragma once

// Sets whether the grid shows on of layouts ("Set Layout Grid Visibility"). Consecutive edits of the same
// property of the same layouts merge into one step.

#include "commands/set_property_command.h"
#include "model/core/layout.h"

#include <cstdint>
#include <vector>

class SetLayoutGridVisibleCommand : public SetPropertyCommand<Layout, bool, bool>
{
public:
    SetLayoutGridVisibleCommand(std::uint32_t layoutId, bool visible, QUndoCommand* parent = nullptr);
    SetLayoutGridVisibleCommand(const std::vector<std::uint32_t>& layouts, bool visible,
                                QUndoCommand* parent = nullptr);
};
