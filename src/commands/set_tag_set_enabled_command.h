#pragma once

// Enables or disables tag sets ("Enable Tags", "Disable Tags"). Disabling
// takes the sets' tags out of the touch stations' skin maps; enabling again
// does not put them back, undo does.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

class SetTagSetEnabledCommand : public UndoDataCommand
{
public:
    SetTagSetEnabledCommand(const Pellin::Bitvector& tagSetIds, bool enabled, const CommandServices& services,
                            QUndoCommand* parent = nullptr);

    bool isValid() const override { return true; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    Pellin::Bitvector m_tagSetIds;
    bool m_enabled;
};
