/*
 * Creates a batch of power supplies and their universes as one undoable step. Both constructors
 * reduce their input to one list of descriptions and a port total, so the checks and the edit need
 * not know which was used. The edit records the created ids, and undo uses those of the universes
 * to clear them from the selection.
 */
#include "commands/create_kinet_power_supplies_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "commands/kinet_address_messages.h"
#include "commands/operations/creation_operations.h"
#include "commands/universe_selection.h"
#include "model/output/universe.h"
#include "operations/capacity_guard.h"
#include "operations/operation_messages.h"
#include "pellin_core/network.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>

#include <set>

namespace {

std::uint64_t portsOfDescriptions(const std::vector<CreateKinetPowerSuppliesCommand::Description>& descriptions)
{
    std::uint64_t ports = 0;
    for (const auto& description : descriptions)
        ports += description.portCount;
    return ports;
}

} // namespace

// The clamp keeps a huge count from filling memory: with room for 80 ids, a count of 1000 stores
// 81 copies, still one too many for the array.
CreateKinetPowerSuppliesCommand::CreateKinetPowerSuppliesCommand(const Description& description, std::uint32_t count,
                                                                 const CommandServices& services,
                                                                 TarnelOperations::OperationMessages& messages,
                                                                 QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("CreateKinetPowerSuppliesCommand", "Create KiNET power supply"),
                      services, parent)
    , m_messages(messages)
{
    // More than the array holds is refused by the capacity check anyway.
    m_descriptions.assign(std::min<std::uint32_t>(count, Commands::SupplyIdCapacity + 1), description);
    m_portCount = portsOfDescriptions(m_descriptions);
}

CreateKinetPowerSuppliesCommand::CreateKinetPowerSuppliesCommand(
    const std::map<std::uint32_t, Description>& descriptions, const CommandServices& services,
    TarnelOperations::OperationMessages& messages, QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("CreateKinetPowerSuppliesCommand", "Add KiNET power supply"),
                      services, parent)
    , m_messages(messages)
{
    // The map key replaces the address in the description itself. Keys are unique and sorted, so
    // no address occurs twice in this list.
    for (const auto& [address, description] : descriptions) {
        m_descriptions.push_back(description);
        m_descriptions.back().ipAddress = address;
    }
    m_portCount = portsOfDescriptions(m_descriptions);
}

bool CreateKinetPowerSuppliesCommand::isValid() const
{
    if (m_descriptions.empty())
        return false;
    // The checks stop at the first failure, so the later ones neither run nor add a message.
    return TarnelOperations::checkKinetPowerSupplyCapacity(m_messages, m_descriptions.size())
           && VeskoOperations::checkUniverseCapacity(m_messages, OutputProtocol::Kinet, m_portCount)
           && addressesAreFree();
}

bool CreateKinetPowerSuppliesCommand::addressesAreFree() const
{
    // The tracker answers for supplies already in the project; this set catches repeats inside the
    // batch.
    std::set<std::uint32_t> taken;
    for (const Description& description : m_descriptions) {
        const std::uint32_t address = description.ipAddress;
        // An address without a host part is a placeholder several supplies share.
        if (address == 0 || Network::getHostId(address) == 0)
            continue;
        // With a count of 2 and an address that has a host part, the first copy enters the set,
        // the second insert fails and the command is refused.
        if (UsageTracker::isKinetPowerSupplyUsed(address) || !taken.insert(address).second) {
            Commands::showKinetAddressUsed(m_messages, text(), address);
            return false;
        }
    }
    return true;
}

void CreateKinetPowerSuppliesCommand::edit(TimelineBuilder::Operations&)
{
    // Fresh sets make sure no ids from an earlier run remain.
    m_supplies = Pellin::Bitvector(Commands::SupplyIdCapacity);
    m_universes = Pellin::Bitvector(Commands::UniverseIdCapacity);
    for (const Description& description : m_descriptions) {
        // The supply must be made before its universes, whose addresses carry its id: id 7 with
        // two ports gives (7, 0) and (7, 1).
        const std::uint32_t supply = TarnelOperations::createKinetPowerSupply(description, 0);
        Pellin::safeBitvectorSet(m_supplies, supply, true);
        for (std::uint32_t port = 0; port < description.portCount; ++port) {
            const Universe::Address address(OutputProtocol::Kinet, supply, std::uint16_t(port));
            Pellin::safeBitvectorSet(m_universes, TarnelOperations::createUniverse(0, address), true);
        }
    }
}

void CreateKinetPowerSuppliesCommand::beforeEdit()
{
    // The universes are deselected before the undo, while they still exist.
    if (runningUndo())
        Commands::selectUniverses(services().selection(), m_universes, SelectionManager::Deselect);
}
