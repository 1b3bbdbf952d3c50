#pragma once

// Sets the width of layouts ("Set Layout Width"), the other side kept,
// through the pusher's adjuster. Consecutive width edits of the same layouts
// merge into one step, which restores the width from before the first.

#include "commands/abstract_set_layout_size_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class SetLayoutWidthCommand : public AbstractSetLayoutSizeCommand
{
public:
    SetLayoutWidthCommand(std::uint32_t layoutId, std::int64_t width, LayoutSizeAdjuster adjuster,
                          TarnelOperations::OperationMessages* messages = nullptr, QUndoCommand* parent = nullptr);
    SetLayoutWidthCommand(const Pellin::Bitvector& layouts, std::int64_t width, LayoutSizeAdjuster adjuster,
                          TarnelOperations::OperationMessages* messages = nullptr, QUndoCommand* parent = nullptr);

    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;

private:
    void record(std::uint32_t layoutId, std::int64_t width);
};
