#pragma once

// Deletes tags ("Delete Tags", or "Delete Tag" for one): every object that
// carries one loses it, its scheduled events go, the interaction transforms
// that name it forget it, and each set's automatic events are built again.
// When a set's default tag goes, the events of the tag that becomes its
// default go too (a default tag is never scheduled). Every tag set touched
// must keep at least two tags; the check is made for each set of the
// selection, not only the first tag's.

#include "commands/undo_data_command.h"
#include "operations/operation_messages.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class DeleteTagsCommand : public UndoDataCommand
{
public:
    DeleteTagsCommand(const Pellin::Bitvector& tagIds, const CommandServices& services,
                      TarnelOperations::OperationMessages* messages = nullptr, QUndoCommand* parent = nullptr);
    DeleteTagsCommand(std::uint32_t tagId, const CommandServices& services,
                      TarnelOperations::OperationMessages* messages = nullptr, QUndoCommand* parent = nullptr);

    bool isValid() const override;

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    Pellin::Bitvector m_tagIds;
    TarnelOperations::OperationMessages* m_messages;
};
