#pragma once

// Deletes KiNET power supplies with the universes of their ports ("Delete
// KiNET power supplies"). The fixture patch on those universes is taken off
// first and comes back with them on undo; the universes are deselected
// before they go. A set without any existing supply is refused.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class DeleteKinetPowerSuppliesCommand : public UndoDataCommand
{
public:
    DeleteKinetPowerSuppliesCommand(const Pellin::Bitvector& supplies, const CommandServices& services,
                                    QUndoCommand* parent = nullptr);
    DeleteKinetPowerSuppliesCommand(std::uint32_t supplyId, const CommandServices& services,
                                    QUndoCommand* parent = nullptr);

    bool isValid() const override;

    const Pellin::Bitvector& supplies() const { return m_supplies; }
    // Every KiNET universe addressing one of the supplies (80 bits).
    const Pellin::Bitvector& universes() const { return m_universes; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;

private:
    Pellin::Bitvector m_supplies;
    Pellin::Bitvector m_universes;
};
