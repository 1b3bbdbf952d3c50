/*
 * Turns a new height into one full size proposal per layout, pairing it with the layout's current
 * width. Both constructors pass the adjuster to the base class first and then run record, which
 * skips layouts that need no change.
 */
#include "commands/set_layout_height_command.h"

#include "commands/mergeable_command_id.h"

#include <QCoreApplication>

SetLayoutHeightCommand::SetLayoutHeightCommand(std::uint32_t layoutId, std::int64_t height, LayoutSizeAdjuster adjuster,
                                               TarnelOperations::OperationMessages* messages, QUndoCommand* parent)
    : AbstractSetLayoutSizeCommand(QCoreApplication::translate("SetLayoutHeightCommand", "Set Layout Height"),
                                   std::move(adjuster), messages, parent)
{
    record(layoutId, height);
}

SetLayoutHeightCommand::SetLayoutHeightCommand(const Pellin::Bitvector& layouts, std::int64_t height,
                                               LayoutSizeAdjuster adjuster,
                                               TarnelOperations::OperationMessages* messages, QUndoCommand* parent)
    : AbstractSetLayoutSizeCommand(QCoreApplication::translate("SetLayoutHeightCommand", "Set Layout Height"),
                                   std::move(adjuster), messages, parent)
{
    for (auto id = layouts.find_first(); id != Pellin::Bitvector::npos; id = layouts.find_next(id))
        record(static_cast<std::uint32_t>(id), height);
}

// A proposal carries both sides, so the width is read back and sent along unchanged. For a 1920 by
// 1080 layout, height 1200 proposes 1920 by 1200, while height 1080 proposes nothing.
void SetLayoutHeightCommand::record(std::uint32_t layoutId, std::int64_t height)
{
    const Size current = currentSize(layoutId);
    if (height != current.height)
        propose(layoutId, {current.width, height});
}

int SetLayoutHeightCommand::id() const
{
    // The id is keyed on this class, apart from the one the width command asks for.
    return Commands::mergeableCommandId<SetLayoutHeightCommand>();
}

bool SetLayoutHeightCommand::mergeNext(const QUndoCommand* other)
{
    // The later edit is in the archive already; this command keeps the sizes
    // from before the first.
    const auto* same = dynamic_cast<const SetLayoutHeightCommand*>(other);
    // A command of another class casts to null and is refused before the layouts are compared.
    return same && sameLayouts(*same);
}
