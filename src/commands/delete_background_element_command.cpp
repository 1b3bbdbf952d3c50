/*
 * Deletes background elements along with their entries in their owners' lists. Only the first run
 * does this work and stores the resulting undo record in m_undoData; each later undo or redo
 * toggles that record.
 */
#include "commands/delete_background_element_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "commands/undo_data_toggle.h"
#include "media/tarnel_project_resource_manager.h"
#include "operations/background_element_operations.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// Length of the set built for a single id, so it holds ids 0 to 299.
constexpr std::size_t BackgroundCapacity = 300;

} // namespace

DeleteBackgroundElementCommand::DeleteBackgroundElementCommand(const Pellin::Bitvector& elements, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("DeleteBackgroundElementCommand", "Delete Background"), parent)
    , m_elements(elements)
{
}

DeleteBackgroundElementCommand::DeleteBackgroundElementCommand(std::uint32_t element, QUndoCommand* parent)
    : DeleteBackgroundElementCommand(Pellin::makeBitvector(BackgroundCapacity, element), parent)
{
}

void DeleteBackgroundElementCommand::doRedo()
{
    if (state() != New) {
        Commands::toggleUndoData(m_undoData);
        return;
    }
    ResourceManager& resources = TarnelProjectResourceManager::ensure()->resources();
    for (auto bit = m_elements.find_first(); bit != Pellin::Bitvector::npos; bit = m_elements.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        // The owner is looked up before the deletion, which also drops the owner record.
        const UsageTracker::ObjectRef owner = UsageTracker::getBackgroundElementOwner(id);
        // Element, reference and owner record.
        if (TarnelOperations::deleteBackgroundElements({id}, resources).empty())
            continue;
        // An element without an owner is in no list, so its deletion is already complete.
        if (owner.arrayId == UsageRecords::NoId)
            continue;
        if (std::vector<std::uint32_t>* list = TarnelOperations::editOwnerElements({owner.arrayId, owner.objectId}))
            list->erase(std::remove(list->begin(), list->end(), id), list->end());
    }
    // Taken after the loop so that one record covers all elements and list changes.
    m_undoData = Archive::getEditUndoData();
}

void DeleteBackgroundElementCommand::doUndo()
{
    Commands::toggleUndoData(m_undoData);
}
