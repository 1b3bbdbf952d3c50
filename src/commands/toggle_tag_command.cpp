/*
 * Flips a tag on a set of objects, with the same call for redo and undo. This works because a
 * second flip cancels the first, so the command stores no earlier state.
 */
#include "commands/toggle_tag_command.h"

#include "operations/tag_operations.h"

#include <QCoreApplication>

ToggleTagCommand::ToggleTagCommand(std::uint32_t arrayId, const Pellin::Bitvector& objects, std::uint32_t tagId,
                                   const CommandServices& services, QUndoCommand* parent)
    : VeskoUndoCommand(QCoreApplication::translate("ToggleTagCommand", "Toggle tag"), services, parent)
    , m_arrayId(arrayId)
    , m_objects(objects)
    , m_tagId(tagId)
{
}

bool ToggleTagCommand::isValid() const
{
    // The highest 32-bit value is refused for either id, as is a set with no objects.
    return m_tagId != 0xFFFFFFFFu && m_arrayId != 0xFFFFFFFFu && m_objects.any();
}

void ToggleTagCommand::doRedo()
{
    TarnelOperations::toggleTag(m_arrayId, m_objects, m_tagId);
}

void ToggleTagCommand::doUndo()
{
    TarnelOperations::toggleTag(m_arrayId, m_objects, m_tagId);
}
