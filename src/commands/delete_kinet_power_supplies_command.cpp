/*
 * Deletes KiNET power supplies and the universes addressed to them. Both sets are fixed in the
 * constructor: the given ids are reduced to supplies that exist, and the universes are then found
 * by scanning the archive for addresses that name one of them. On a redo the universes are
 * deselected, and the edit takes off their patch before supplies and universes go.
 */
#include "commands/delete_kinet_power_supplies_command.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/universe_patch.h"
#include "commands/universe_selection.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "operations/patch_operations.h"
#include "operations/universe_operations.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>

namespace {

Pellin::Bitvector existingKinetSupplies(const Pellin::Bitvector& supplies)
{
    // Ids come in ascending order, so the first one at the capacity ends the loop and the bits
    // after it are ignored. The bits set here are therefore in range.
    Pellin::Bitvector kept(Commands::SupplyIdCapacity);
    for (auto id = supplies.find_first(); id != Pellin::Bitvector::npos && id < Commands::SupplyIdCapacity;
         id = supplies.find_next(id)) {
        if (Archive::findObject<KinetPowerSupply>(Archive::ObjectId(id)))
            kept.set(id);
    }
    return kept;
}

// Every universe of a port, also one past the supply's port count.
Pellin::Bitvector universesOfKinetSupplies(const Pellin::Bitvector& supplies)
{
    Pellin::Bitvector universes(Commands::UniverseIdCapacity);
    for (auto it = Archive::ObjectIterator<Universe>::begin(); it.next();) {
        const Universe::Address& address = it->getAddress();
        // The protocol has to match as well as the number: a universe of another protocol with
        // number 5 has nothing to do with supply 5.
        if (address.getProtocol() == OutputProtocol::Kinet && Pellin::safeBitvectorTest(supplies, address.getNumber()))
            Pellin::safeBitvectorSet(universes, std::uint32_t(it.getObjectId()), true);
    }
    return universes;
}

} // namespace

// The universes are computed from the filtered member, not from the argument, so m_supplies must
// stay declared before m_universes.
DeleteKinetPowerSuppliesCommand::DeleteKinetPowerSuppliesCommand(const Pellin::Bitvector& supplies,
                                                                 const CommandServices& services,
                                                                 QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("DeleteKinetPowerSuppliesCommand", "Delete KiNET power supplies"),
                      services, parent)
    , m_supplies(existingKinetSupplies(supplies))
    , m_universes(universesOfKinetSupplies(m_supplies))
{
}

// An id outside the capacity is replaced by NoId before the set is made, then the other
// constructor does the work.
DeleteKinetPowerSuppliesCommand::DeleteKinetPowerSuppliesCommand(std::uint32_t supplyId,
                                                                 const CommandServices& services,
                                                                 QUndoCommand* parent)
    : DeleteKinetPowerSuppliesCommand(
          Pellin::makeBitvector(Commands::SupplyIdCapacity, supplyId < Commands::SupplyIdCapacity ? supplyId : Pellin::NoId), services, parent)
{
}

bool DeleteKinetPowerSuppliesCommand::isValid() const
{
    // The supplies alone decide; one that no universe addresses can still be deleted.
    return m_supplies.any();
}

void DeleteKinetPowerSuppliesCommand::edit(TimelineBuilder::Operations& operations)
{
    // Must come first: the patch is looked up by universe, and its removal queues timeline
    // operations while those universes still exist.
    TarnelOperations::removePatch(Commands::patchOfUniverses(services().patchCache(), m_universes), nullptr,
                                  operations);
    TarnelOperations::deleteKinetPowerSupplies(m_supplies);
    TarnelOperations::deleteUniversesWithoutUndo(m_universes);
}

void DeleteKinetPowerSuppliesCommand::beforeEdit()
{
    if (!runningUndo())
        Commands::selectUniverses(services().selection(), m_universes, SelectionManager::Deselect);
}
