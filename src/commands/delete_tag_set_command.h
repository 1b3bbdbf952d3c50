#pragma once

// Deletes tag sets with their tags and every reference to them ("Delete
// Tags"): the stations' pages and skin tag set, the tagged objects, the
// scheduled events, the interaction bindings, the calendar's shown sets and
// the DALI integration settings. Undo brings all of it back.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class DeleteTagSetCommand : public UndoDataCommand
{
public:
    DeleteTagSetCommand(const Pellin::Bitvector& tagSetIds, const CommandServices& services,
                        QUndoCommand* parent = nullptr);
    DeleteTagSetCommand(std::uint32_t tagSetId, const CommandServices& services, QUndoCommand* parent = nullptr);

    bool isValid() const override { return true; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    Pellin::Bitvector m_tagSetIds;
};
