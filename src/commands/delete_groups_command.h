#pragma once

// "Delete groups": the space groups among a set of groups, as one step. Each
// goes with its pixel matrix and fixture sampler (both under the id the group
// keeps), out of "All Groups" and every group that lists it, out of the
// timelines that play it, out of the trigger actions that name it (they name
// no group afterwards) and out of the pages of every touch station; its
// number goes back to the pool. Groups of the other kinds in the set stay,
// and so do the stations' references to them. Undo brings everything back
// under the same ids.

#include "commands/undo_data_command.h"
#include "operations/group_undo_data.h"
#include "pellin_core/id_set.h"

#include <vector>

class DeleteGroupsCommand : public UndoDataCommand
{
public:
    DeleteGroupsCommand(const Pellin::Bitvector& groups, const CommandServices& services,
                        QUndoCommand* parent = nullptr);

    // At least one space group in the set.
    bool isValid() const override { return m_spaceGroups.any(); }

    // The space groups the command deletes, and their matrices' ids.
    const Pellin::Bitvector& spaceGroups() const { return m_spaceGroups; }
    const Pellin::Bitvector& matrixIds() const { return m_matrixIds; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;

private:
    Pellin::Bitvector m_groups;
    Pellin::Bitvector m_spaceGroups;
    Pellin::Bitvector m_matrixIds;
};
