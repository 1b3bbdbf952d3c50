#include "commands/universe_selection.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/archive_error.h"
#include "pellin_widgets/selection/selection_manager.h"

namespace Commands {

namespace {

constexpr std::uint32_t UniverseArray = 30;

} // namespace

std::uint32_t defaultUniverse()
{
    try {
        return UsageTracker::findUniverseByAddress(0, UsageRecords::UniverseAddressKey{1, 0, 0});
    } catch (const Archive::archive_exception&) {
        return Pellin::NoId;
    }
}

void selectUniverses(SelectionManager& selection, const Pellin::Bitvector& universes, int flags)
{
    selection.lock();
    selection.selectIds(UniverseArray, universes, flags);
    if (!selection.isSelected(UniverseArray, Pellin::NoId)) {
        const std::uint32_t fallback = defaultUniverse();
        if (fallback != Pellin::NoId)
            selection.select(UniverseArray, fallback, SelectionManager::ClearAndSelect);
    }
    selection.unlock();
}

} // namespace Commands
