/*
 * Translates the space commands' requests into calls on the selection, the preferences and the
 * space editor. Nothing is cached, so each answer reflects those objects at the moment of the
 * call. All of them are held by reference and must outlive the host.
 */
#include "appengine/engine/engine_space_command_host.h"

#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "plan/space_editor.h"

#include <algorithm>
#include <limits>

EngineSpaceCommandHost::EngineSpaceCommandHost(TarnelOperations::OperationMessages& messages,
                                               const PatchCache& patchCache, int& colourCursor,
                                               const VeskoPreferences& preferences, VeskoSelectionManager& selection,
                                               SpaceEditor& spaceEditor)
    : m_messages(messages)
    , m_patchCache(patchCache)
    , m_colourCursor(colourCursor)
    , m_preferences(preferences)
    , m_selection(selection)
    , m_spaceEditor(spaceEditor)
{
}

std::int32_t EngineSpaceCommandHost::defaultFadeTimeMs() const
{
    // A stored value beyond the range of a fade time counts as none.
    const qint64 stored = m_preferences.value(VeskoPreferences::DefaultFadeTime).toLongLong();
    // The range is checked on the 64-bit value, before the cast could change it: 2147483647 is
    // kept, while 2147483648 and -1 both give 0.
    return stored < 0 || stored > std::numeric_limits<std::int32_t>::max() ? 0 : static_cast<std::int32_t>(stored);
}

std::uint32_t EngineSpaceCommandHost::activeSpace() const
{
    return m_selection.activeSpace();
}

void EngineSpaceCommandHost::setActiveSpace(std::uint32_t spaceId)
{
    m_selection.setActiveSpace(spaceId);
}

void EngineSpaceCommandHost::select(std::uint32_t arrayId, const Pellin::Bitvector& ids, int flags)
{
    // An empty set still goes through when Clear is set, because emptying the selection needs no
    // ids. Without Clear there is nothing to do.
    if ((flags & SelectionManager::Clear) == 0 && ids.none())
        return;
    // Each kind has its own selection call, so a new selectable array needs a case here; ids of
    // any other array are silently ignored.
    switch (arrayId) {
    case VeskoSelectionManager::Fixtures: m_selection.selectFixtures(ids, flags); break;
    case VeskoSelectionManager::FixtureInstances: m_selection.selectFixtureInstances(ids, flags); break;
    case VeskoSelectionManager::Groups: m_selection.selectGroups(ids, flags); break;
    case VeskoSelectionManager::Scenes: m_selection.selectScenes(ids, flags); break;
    case VeskoSelectionManager::Spaces: m_selection.selectSpaces(ids, flags); break;
    case VeskoSelectionManager::Stations: m_selection.selectStations(ids, flags); break;
    default: break;
    }
}

void EngineSpaceCommandHost::lockSelection()
{
    m_selection.lock();
}

void EngineSpaceCommandHost::unlockSelection()
{
    m_selection.unlock();
}

void EngineSpaceCommandHost::endEditOfSpaces(const Pellin::Bitvector& spaces)
{
    // Cancels the drag for the given spaces only, by handing the set on to the editor.
    m_spaceEditor.cancelDragFor(spaces);
}
