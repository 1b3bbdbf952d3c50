/*
 * Runs a list of child commands that collectChildren has to fill first. Redo and undo walk only
 * that list, so while it is empty they just call the two hooks and set the state.
 */
#include "pellin_widgets/app/compound_command.h"

#include "pellin_widgets/app/archive_command.h"

void CompoundCommand::redo()
{
    aboutToRun();
    for (QUndoCommand* child : m_children)
        child->redo();
    finishedRun();
    m_state = 1;
}

void CompoundCommand::undo()
{
    aboutToRun();
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        (*it)->undo();
    finishedRun();
    m_state = 2;
}

bool CompoundCommand::collectChildren()
{
    if (!m_children.empty())
        return true;
    const int count = childCount();
    m_children.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* command = const_cast<QUndoCommand*>(child(i));
        if (auto* archive = dynamic_cast<ArchiveCommand*>(command)) {
            if (!archive->isValid()) {
                if (archive->isOptional())
                    continue;
                return false;
            }
        }
        // Children that are not archive commands cannot be asked whether they are valid, so they
        // are taken as they are.
        m_children.push_back(command);
    }
    return !m_children.empty();
}
