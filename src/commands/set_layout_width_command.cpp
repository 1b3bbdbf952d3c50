/*
 * Turns a new width into one full size proposal per layout, pairing it with the layout's current
 * height. Both constructors pass the adjuster to the base class first and then run record, which
 * skips layouts that need no change.
 */
#include "commands/set_layout_width_command.h"

#include "commands/mergeable_command_id.h"

#include <QCoreApplication>

SetLayoutWidthCommand::SetLayoutWidthCommand(std::uint32_t layoutId, std::int64_t width, LayoutSizeAdjuster adjuster,
                                             TarnelOperations::OperationMessages* messages, QUndoCommand* parent)
    : AbstractSetLayoutSizeCommand(QCoreApplication::translate("SetLayoutWidthCommand", "Set Layout Width"),
                                   std::move(adjuster), messages, parent)
{
    record(layoutId, width);
}

SetLayoutWidthCommand::SetLayoutWidthCommand(const Pellin::Bitvector& layouts, std::int64_t width,
                                             LayoutSizeAdjuster adjuster, TarnelOperations::OperationMessages* messages,
                                             QUndoCommand* parent)
    : AbstractSetLayoutSizeCommand(QCoreApplication::translate("SetLayoutWidthCommand", "Set Layout Width"),
                                   std::move(adjuster), messages, parent)
{
    for (auto id = layouts.find_first(); id != Pellin::Bitvector::npos; id = layouts.find_next(id))
        record(static_cast<std::uint32_t>(id), width);
}

// A proposal carries both sides, so the height is read back and sent along unchanged. For an 800
// by 600 layout, width 1024 proposes 1024 by 600, while width 800 proposes nothing.
void SetLayoutWidthCommand::record(std::uint32_t layoutId, std::int64_t width)
{
    const Size current = currentSize(layoutId);
    if (width != current.width)
        propose(layoutId, {width, current.height});
}

int SetLayoutWidthCommand::id() const
{
    // The id is keyed on this class, apart from the one the height command asks for.
    return Commands::mergeableCommandId<SetLayoutWidthCommand>();
}

bool SetLayoutWidthCommand::mergeNext(const QUndoCommand* other)
{
    // The later edit is in the archive already; this command keeps the sizes
    // from before the first.
    const auto* same = dynamic_cast<const SetLayoutWidthCommand*>(other);
    // A command of another class casts to null and is refused before the layouts are compared.
    return same && sameLayouts(*same);
}
