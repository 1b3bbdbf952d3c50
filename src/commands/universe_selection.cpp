/*
 * Finds the default universe and falls back to it when a selection change leaves no universe
 * selected.
 */
#include "commands/universe_selection.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/archive_error.h"
#include "model/core/project_arrays.h"
#include "pellin_widgets/selection/selection_manager.h"

namespace Commands {

std::uint32_t defaultUniverse()
{
    try {
        // A failed archive read ends as NoId, so callers need no handler of their own.
        return UsageTracker::findUniverseByAddress(0, UsageRecords::UniverseAddressKey{1, 0, 0});
    } catch (const Archive::archive_exception&) {
        return Pellin::NoId;
    }
}

void selectUniverses(SelectionManager& selection, const Pellin::Bitvector& universes, int flags)
{
    selection.lock();
    selection.selectIds(ProjectArrays::Universe, universes, flags);
    // NoId here asks whether any universe is selected at all.
    if (!selection.isSelected(ProjectArrays::Universe, Pellin::NoId)) {
        const std::uint32_t fallback = defaultUniverse();
        if (fallback != Pellin::NoId)
            selection.select(ProjectArrays::Universe, fallback, SelectionManager::ClearAndSelect);
    }
    selection.unlock();
}

} // namespace Commands
