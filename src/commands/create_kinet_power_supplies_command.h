#pragma once

// Creates KiNET power supplies from descriptions of the power-supply library,
// each with one universe per port (KiNET address: the supply's id, the port
// from 0). Built from one description and a count ("Create KiNET power
// supply") or from descriptions keyed by their address ("Add KiNET power
// supply", lowest address first). Each supply takes the description's name
// and address and the next free number. Refused unless the supplies fit
// their array, their ports fit the eDMX limit and the universe array, and
// every address is free: an address with a host part may belong to one
// supply of the project only (an address without one, such as 10.0.0.0 or
// 0, means not yet set). Nothing is selected.

#include "commands/undo_data_command.h"
#include "operations/universe_operations.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <vector>

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class CreateKinetPowerSuppliesCommand : public UndoDataCommand
{
public:
    using Description = TarnelOperations::KinetPowerSupplySpec;

    CreateKinetPowerSuppliesCommand(const Description& description, std::uint32_t count,
                                    const CommandServices& services, TarnelOperations::OperationMessages& messages,
                                    QUndoCommand* parent = nullptr);
    CreateKinetPowerSuppliesCommand(const std::map<std::uint32_t, Description>& descriptions,
                                    const CommandServices& services, TarnelOperations::OperationMessages& messages,
                                    QUndoCommand* parent = nullptr);

    bool isValid() const override;

    // Empty until the first run (80 bits each after it).
    const Pellin::Bitvector& createdSupplies() const { return m_supplies; }
    const Pellin::Bitvector& createdUniverses() const { return m_universes; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;

private:
    bool addressesAreFree() const;

    std::vector<Description> m_descriptions;
    std::uint64_t m_portCount = 0;
    TarnelOperations::OperationMessages& m_messages;
    Pellin::Bitvector m_supplies;
    Pellin::Bitvector m_universes;
};
