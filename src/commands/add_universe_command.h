#pragma once

// Adds output universes ("New Universe"), one per address given, on the main
// controller (DALI universes on none). Addresses a universe of the project
// already has are skipped, and so is an address given twice; the rest must
// fit the eDMX limit and the universe array. The first universe made is
// selected after the first run; undo deselects the universes it removes,
// and redo brings them back under the same ids.

#include "commands/undo_data_command.h"
#include "model/output/universe.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <vector>

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class AddUniverseCommand : public UndoDataCommand
{
public:
    AddUniverseCommand(std::vector<Universe::Address> addresses, const CommandServices& services,
                       TarnelOperations::OperationMessages& messages, QUndoCommand* parent = nullptr);

    // Skips the used addresses, then checks the capacities of the rest.
    bool isValid() const override;

    // In creation order; empty until the first run.
    const std::vector<std::uint32_t>& createdUniverses() const { return m_created; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    std::vector<Universe::Address> m_addresses;
    // What isValid left of the addresses: the ones the first run makes.
    mutable std::vector<Universe::Address> m_free;
    TarnelOperations::OperationMessages& m_messages;
    std::vector<std::uint32_t> m_created;
};
