/*
 * Runs the deletion as one UndoDataCommand: the set ids are fixed at construction, and edit hands
 * them to deleteTagSet in ascending order.
 */
#include "commands/delete_tag_set_command.h"

#include "operations/tag_operations.h"

#include <QCoreApplication>

DeleteTagSetCommand::DeleteTagSetCommand(const Pellin::Bitvector& tagSetIds, const CommandServices& services,
                                         QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("DeleteTagSetCommand", "Delete Tags"), services, parent)
    , m_tagSetIds(tagSetIds)
{
}

// The vector is tagSetId + 1 bits long, just enough for its one id: id 4 gives bits 0 to 4 with
// bit 4 set.
DeleteTagSetCommand::DeleteTagSetCommand(std::uint32_t tagSetId, const CommandServices& services,
                                         QUndoCommand* parent)
    : DeleteTagSetCommand(Pellin::makeBitvector(std::size_t(tagSetId) + 1, tagSetId), services, parent)
{
}

void DeleteTagSetCommand::edit(TimelineBuilder::Operations&)
{
    for (std::size_t id = m_tagSetIds.find_first(); id != Pellin::Bitvector::npos; id = m_tagSetIds.find_next(id))
        TarnelOperations::deleteTagSet(std::uint32_t(id));
}
