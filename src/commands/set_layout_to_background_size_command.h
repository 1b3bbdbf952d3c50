#pragma once

// Sizes layouts to their background images ("Set Layout Size To Background
// Image"): each side becomes the rounded-up right and bottom edge of the
// images that can be read, through the pusher's adjuster. A layout without a
// readable image records nothing. Never merges.

#include "commands/abstract_set_layout_size_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class SetLayoutToBackgroundSizeCommand : public AbstractSetLayoutSizeCommand
{
public:
    SetLayoutToBackgroundSizeCommand(std::uint32_t layoutId, LayoutSizeAdjuster adjuster,
                                     TarnelOperations::OperationMessages* messages = nullptr,
                                     QUndoCommand* parent = nullptr);
    SetLayoutToBackgroundSizeCommand(const Pellin::Bitvector& layouts, LayoutSizeAdjuster adjuster,
                                     TarnelOperations::OperationMessages* messages = nullptr,
                                     QUndoCommand* parent = nullptr);

private:
    void record(std::uint32_t layoutId);
};
