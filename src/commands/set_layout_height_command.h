#pragma once

// Sets the height of layouts ("Set Layout Height"), the other side kept,
// through the pusher's adjuster. Consecutive height edits of the same layouts
// merge into one step, which restores the height from before the first.

#include "commands/abstract_set_layout_size_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class SetLayoutHeightCommand : public AbstractSetLayoutSizeCommand
{
public:
    SetLayoutHeightCommand(std::uint32_t layoutId, std::int64_t height, LayoutSizeAdjuster adjuster,
                           TarnelOperations::OperationMessages* messages = nullptr, QUndoCommand* parent = nullptr);
    SetLayoutHeightCommand(const Pellin::Bitvector& layouts, std::int64_t height, LayoutSizeAdjuster adjuster,
                           TarnelOperations::OperationMessages* messages = nullptr, QUndoCommand* parent = nullptr);

    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;

private:
    void record(std::uint32_t layoutId, std::int64_t height);
};
