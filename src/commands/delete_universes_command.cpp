/*
 * Deletes a filtered set of universes together with the patch on them. The filter runs once, in
 * the constructor, and everything afterwards (validity, deselection, patch removal, deletion)
 * works from the resulting m_universes. A set that filters down to nothing makes the command
 * invalid.
 */
#include "commands/delete_universes_command.h"

#include "archive/typed_access.h"
#include "commands/universe_patch.h"
#include "commands/universe_selection.h"
#include "model/output/universe.h"
#include "operations/patch_operations.h"
#include "operations/universe_operations.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>

namespace {

// The universes of the set that exist and are not KiNET ports.
Pellin::Bitvector deletableUniverses(const Pellin::Bitvector& universes)
{
    Pellin::Bitvector kept(Commands::UniverseIdCapacity);
    // Ids come in ascending order, so the loop can stop at the first one past the capacity;
    // setting it in kept would write beyond the end.
    for (auto id = universes.find_first(); id != Pellin::Bitvector::npos && id < Commands::UniverseIdCapacity;
         id = universes.find_next(id)) {
        const auto universe = Archive::findObject<Universe>(Archive::ObjectId(id));
        if (universe && universe->getProtocol() != OutputProtocol::Kinet)
            kept.set(id);
    }
    return kept;
}

} // namespace

DeleteUniversesCommand::DeleteUniversesCommand(const Pellin::Bitvector& universes, const CommandServices& services,
                                               QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("DeleteUniversesCommand", "Delete Universe"), services, parent)
    , m_universes(deletableUniverses(universes))
{
}

// An id at or above the capacity is swapped for NoId, so it is not passed on as a bit position
// outside the vector. The delegated constructor then filters the single id like any other set.
DeleteUniversesCommand::DeleteUniversesCommand(std::uint32_t universeId, const CommandServices& services,
                                               QUndoCommand* parent)
    : DeleteUniversesCommand(Pellin::makeBitvector(Commands::UniverseIdCapacity, universeId < Commands::UniverseIdCapacity ? universeId : Pellin::NoId),
                             services, parent)
{
}

bool DeleteUniversesCommand::isValid() const
{
    return m_universes.any();
}

void DeleteUniversesCommand::edit(TimelineBuilder::Operations& operations)
{
    // The patch is looked up when the edit runs, not at construction, so it covers fixtures
    // patched in between. It has to go while the universes it refers to still exist.
    TarnelOperations::removePatch(Commands::patchOfUniverses(services().patchCache(), m_universes), nullptr,
                                  operations);
    TarnelOperations::deleteUniversesWithoutUndo(m_universes);
}

void DeleteUniversesCommand::beforeEdit()
{
    // Skipped while undoing, when the universes are coming back and there is nothing to deselect.
    if (!runningUndo())
        Commands::selectUniverses(services().selection(), m_universes, SelectionManager::Deselect);
}
