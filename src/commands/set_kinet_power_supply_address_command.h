#pragma once

// Gives a KiNET power supply a new IPv4 address ("Set Power Supply Address").
// Refused, with a message, for an address without a host part under its
// class's netmask (0 is allowed: it clears the address) and for an address
// another supply of the project has; refused silently when the supply
// already has it. An address outside this computer's networks is taken: a
// project is often set up away from its site (the field says so instead).
// Redo and undo swap the addresses and move the supply's entry in the usage
// tracker with them.

#include "pellin_widgets/app/archive_command.h"

#include <cstdint>

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class SetKinetPowerSupplyAddressCommand : public ArchiveCommand
{
public:
    SetKinetPowerSupplyAddressCommand(std::uint32_t supplyId, std::uint32_t address,
                                      TarnelOperations::OperationMessages& messages, QUndoCommand* parent = nullptr);

    bool isValid() const override;

    std::uint32_t supplyId() const { return m_supplyId; }
    // The address the next run puts.
    std::uint32_t address() const { return m_address; }

protected:
    void doRedo() override { swap(); }
    void doUndo() override { swap(); }

private:
    void swap();

    std::uint32_t m_supplyId;
    std::uint32_t m_address;
    TarnelOperations::OperationMessages& m_messages;
};
