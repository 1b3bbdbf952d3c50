/*
 * Passes one or many new tag numbers as entries to the shared renumbering command, and names the
 * pool each tag's number belongs to.
 */
#include "commands/set_tag_user_number_command.h"

namespace {

QString undoText()
{
    return QCoreApplication::translate("SetTagUserNumberCommand", "Set Tag Number");
}

} // namespace

SetTagUserNumberCommand::SetTagUserNumberCommand(std::uint32_t tagId, std::uint32_t number,
                                                 const CommandServices& services,
                                                 TarnelOperations::OperationMessages* messages, QUndoCommand* parent)
    : RenumberObjectsCommand<Tag>(undoText(), services, messages, parent)
{
    addEntry(tagId, number);
}

SetTagUserNumberCommand::SetTagUserNumberCommand(const std::map<std::uint32_t, std::uint32_t>& numbers,
                                                 const CommandServices& services,
                                                 TarnelOperations::OperationMessages* messages, QUndoCommand* parent)
    : RenumberObjectsCommand<Tag>(undoText(), services, messages, parent)
{
    // A swap of numbers 1 and 2 between tags 10 and 11 arrives as {10: 2, 11: 1} and becomes two
    // entries of one command.
    for (const auto& [tagId, number] : numbers)
        addEntry(tagId, number);
}

// The tag's set is the scope, so number 5 may occur in two sets at once, but only once in each.
std::uint32_t SetTagUserNumberCommand::numberScope(std::uint32_t tagId) const
{
    return UsageTracker::getTagSetOfTag(tagId);
}
