#pragma once

// Deletes output universes ("Delete Universe"). The fixture patch on them is
// taken off first (every timeline row it fed is rendered again) and comes
// back with them on undo. KiNET universes are left out: they go only with
// their power supply. The universes are deselected before they go.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class DeleteUniversesCommand : public UndoDataCommand
{
public:
    DeleteUniversesCommand(const Pellin::Bitvector& universes, const CommandServices& services,
                           QUndoCommand* parent = nullptr);
    DeleteUniversesCommand(std::uint32_t universeId, const CommandServices& services, QUndoCommand* parent = nullptr);

    // False when no universe of the set can be deleted.
    bool isValid() const override;

    // The universes the command deletes (80 bits).
    const Pellin::Bitvector& universes() const { return m_universes; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;

private:
    Pellin::Bitvector m_universes;
};
