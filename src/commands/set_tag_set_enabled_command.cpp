/*
 * Applies one enabled flag to each tag set in an id set, in a single edit and so a single undo
 * step.
 */
#include "commands/set_tag_set_enabled_command.h"

#include "operations/tag_operations.h"

#include <QCoreApplication>

SetTagSetEnabledCommand::SetTagSetEnabledCommand(const Pellin::Bitvector& tagSetIds, bool enabled,
                                                 const CommandServices& services, QUndoCommand* parent)
    : UndoDataCommand(enabled ? QCoreApplication::translate("SetTagSetEnabledCommand", "Enable Tags")
                              : QCoreApplication::translate("SetTagSetEnabledCommand", "Disable Tags"),
                      services, parent)
    , m_tagSetIds(tagSetIds)
    , m_enabled(enabled)
{
}

void SetTagSetEnabledCommand::edit(TimelineBuilder::Operations&)
{
    // Ids 3 and 7 are visited in that order, then npos ends the loop; an empty set gives npos at
    // once and nothing is edited.
    for (std::size_t id = m_tagSetIds.find_first(); id != Pellin::Bitvector::npos; id = m_tagSetIds.find_next(id))
        TarnelOperations::setTagSetEnabled(std::uint32_t(id), m_enabled);
}
