/*
 * Filters the requested addresses, creates a universe for each one left and keeps the selection in
 * step. The data moves from m_addresses through m_free to m_created: isValid fills m_free, edit
 * consumes it and records the new ids, and the selection hooks read those ids. isValid must
 * therefore run before edit, which otherwise finds nothing to create.
 */
#include "commands/add_universe_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "commands/operations/creation_operations.h"
#include "commands/universe_selection.h"
#include "operations/universe_operations.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The main controller outputs a new universe; a DALI universe belongs to its
// interface's host instead and starts on no controller.
std::uint32_t addedUniverseOwner(const Universe::Address& address)
{
    return address.getProtocol() == OutputProtocol::Dali ? Pellin::NoId : 0u;
}

UsageRecords::UniverseAddressKey addedUniverseKey(const Universe::Address& address)
{
    return UsageRecords::UniverseAddressKey{std::uint16_t(address.getProtocol()), address.getNumber(),
                                            address.getPort()};
}

Pellin::Bitvector addedUniverseSet(const std::vector<std::uint32_t>& ids)
{
    Pellin::Bitvector set(Commands::UniverseIdCapacity);
    for (const std::uint32_t id : ids)
        Pellin::safeBitvectorSet(set, id, true);
    return set;
}

} // namespace

AddUniverseCommand::AddUniverseCommand(std::vector<Universe::Address> addresses, const CommandServices& services,
                                       TarnelOperations::OperationMessages& messages, QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("AddUniverseCommand", "New Universe"), services, parent)
    , m_addresses(std::move(addresses))
    , m_messages(messages)
{
}

bool AddUniverseCommand::isValid() const
{
    // Starting from an empty list keeps repeated calls from piling up addresses.
    m_free.clear();
    for (const Universe::Address& address : m_addresses) {
        // The lookup uses the same owner that edit passes to createUniverse, so a DALI address is
        // checked under NoId and the others under controller 0.
        if (UsageTracker::isUniverseAddressUsed(addedUniverseOwner(address), addedUniverseKey(address)))
            continue;
        // The same address twice would make two universes of one output.
        if (std::find(m_free.begin(), m_free.end(), address) != m_free.end())
            continue;
        m_free.push_back(address);
    }
    // Capacity is checked for the filtered list: of five addresses with one used and one repeated,
    // three count.
    return !m_free.empty() && VeskoOperations::checkUniverseAddressCapacity(m_messages, m_free);
}

void AddUniverseCommand::edit(TimelineBuilder::Operations&)
{
    m_created.clear();
    for (const Universe::Address& address : m_free)
        m_created.push_back(TarnelOperations::createUniverse(addedUniverseOwner(address), address));
    m_free.clear();
}

void AddUniverseCommand::beforeEdit()
{
    // The ids are still in m_created at this point, and the universes are deselected before the
    // undo takes them away.
    if (runningUndo())
        Commands::selectUniverses(services().selection(), addedUniverseSet(m_created), SelectionManager::Deselect);
}

void AddUniverseCommand::afterEdit()
{
    UndoDataCommand::afterEdit();
    // A replay is not in state New and leaves the selection alone; front() needs the check for an
    // empty list.
    if (state() == New && !m_created.empty()) {
        Commands::selectUniverses(services().selection(), Pellin::makeBitvector(Commands::UniverseIdCapacity, m_created.front()),
                                  SelectionManager::ClearAndSelect);
    }
}
