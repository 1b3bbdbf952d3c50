#include "io/space_engine.h"

#include <algorithm>

#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "pellin_core/log_message.h"
#include "playback/committed_objects.h"
#include "playback/engine_limits.h"
#include "playback/group_fader.h"
#include "playback/playback_base.h"

SpaceEngine::SpaceEngine(PlaybackEngine& engine, InteractionBindingRuntime& interactions)
    : m_engine(engine)
    , m_interactions(interactions)
{
    m_offSceneIds.fill(-1);
}

void SpaceEngine::rebuild()
{
    m_offSceneIds.fill(-1);
    forEachCommittedObject<Space>(0, [&](Archive::ObjectId id, const Space&) {
        if (id >= MaxSpaces) {
            logMessage(LogCategory::Project, LogLevel::Normal,
                       "[space] space %u is beyond the engine's table of %u, skipped\n", static_cast<unsigned>(id), static_cast<unsigned>(MaxSpaces));
            return;
        }
        auto runtime = std::make_unique<SpaceRuntime>();
        runtime->elements = std::make_shared<const Pellin::Bitvector>(Tarnel::MAX_PLAY_FIX_ELEMENTS);
        m_runtimesById[id] = std::move(runtime);
    });
    rebuildChildLists();
}

void SpaceEngine::rebuildChildLists()
{
    for (auto& groups : m_childGroupIds)
        groups.clear();
    for (auto& children : m_childSpaceIds)
        children = Pellin::Bitvector(MaxSpaces);
    forEachCommittedObject<Space>(0, [&](Archive::ObjectId id, const Space& space) {
        const std::uint32_t parent = space.getLocation().spaceId;
        if (id < MaxSpaces && parent < MaxSpaces && parent != id)
            m_childSpaceIds[parent].set(id);
    });
    std::array<std::vector<std::pair<std::uint32_t, std::int32_t>>, MaxSpaces> numbered;
    forEachCommittedObject<Scene>(0, [&](Archive::ObjectId id, const Scene& scene) {
        const std::uint32_t spaceId = scene.getLocation().spaceId;
        if (spaceId < MaxSpaces)
            numbered[spaceId].emplace_back(scene.getUserNumber(), static_cast<std::int32_t>(id));
    });
    for (std::size_t space = 0; space < MaxSpaces; ++space) {
        std::sort(numbered[space].begin(), numbered[space].end());
        m_childSceneIds[space].clear();
        for (const auto& entry : numbered[space])
            m_childSceneIds[space].push_back(entry.second);
    }
    forEachCommittedObject<Group>(0, [&](Archive::ObjectId id, const Group& group) {
        const std::int32_t spaceId = group.isSpaceGroup() ? group.getSpaceId() : -1;
        if (spaceId >= 0 && static_cast<std::uint32_t>(spaceId) < MaxSpaces)
            m_childGroupIds[static_cast<std::size_t>(spaceId)].push_back(static_cast<std::int32_t>(id));
    });
}

void SpaceEngine::cuelistsChanged(const Archive::ArrayChangeSet& /*changes*/)
{
}

void SpaceEngine::timelinesChanged(const Archive::ArrayChangeSet& /*changes*/)
{
}

void SpaceEngine::staticScenesChanged(const Archive::ArrayChangeSet& /*changes*/)
{
}

void SpaceEngine::frameArraysChanged()
{
}

void SpaceEngine::scenesChanged(const Archive::ArrayChangeSet& changes)
{
    if (!changes.empty())
        rebuildChildLists();
}

void SpaceEngine::spacesChanged(const Archive::ArrayChangeSet& changes)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        if (change.objectId >= MaxSpaces)
            continue;
        if (!Archive::ConstObjectPtr<Space>(change.after))
            m_runtimesById[change.objectId].reset();
        else if (!m_runtimesById[change.objectId]) {
            auto runtime = std::make_unique<SpaceRuntime>();
            runtime->elements = std::make_shared<const Pellin::Bitvector>(Tarnel::MAX_PLAY_FIX_ELEMENTS);
            m_runtimesById[change.objectId] = std::move(runtime);
        }
    }
    if (!changes.empty())
        rebuildChildLists();
}

void SpaceEngine::tagSetsChanged(const Archive::ArrayChangeSet& /*changes*/)
{
}

void SpaceEngine::tagsChanged(const Archive::ArrayChangeSet& /*changes*/)
{
}

void SpaceEngine::computeElementSets()
{
}

std::int32_t SpaceEngine::getOffSceneId(std::uint32_t spaceId) const
{
    return spaceId < MaxSpaces ? m_offSceneIds[spaceId] : -1;
}

std::vector<std::int32_t> SpaceEngine::getChildGroupIds(std::uint32_t spaceId) const
{
    return spaceId < MaxSpaces ? m_childGroupIds[spaceId] : std::vector<std::int32_t>();
}

Pellin::Bitvector SpaceEngine::getChildSpaceIds(std::uint32_t spaceId) const
{
    if (spaceId < MaxSpaces && m_childSpaceIds[spaceId].size() == MaxSpaces)
        return m_childSpaceIds[spaceId];
    return Pellin::Bitvector(MaxSpaces);
}

std::vector<std::int32_t> SpaceEngine::getChildSceneIds(std::uint32_t spaceId) const
{
    return spaceId < MaxSpaces ? m_childSceneIds[spaceId] : std::vector<std::int32_t>();
}

bool SpaceEngine::getIndexOfSceneIdInSpace(std::uint32_t sceneId, std::size_t& index) const
{
    for (const auto& scenes : m_childSceneIds) {
        const auto it = std::find(scenes.begin(), scenes.end(), static_cast<std::int32_t>(sceneId));
        if (it != scenes.end()) {
            index = static_cast<std::size_t>(it - scenes.begin());
            return true;
        }
    }
    index = 0;
    return false;
}

std::int32_t SpaceEngine::getSceneIdInSpaceAt(std::size_t index, std::uint32_t spaceId) const
{
    if (spaceId >= MaxSpaces || index >= m_childSceneIds[spaceId].size())
        return -1;
    return m_childSceneIds[spaceId][index];
}

void SpaceEngine::clear()
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_states.fill(SpaceSceneState());
    }
    for (auto& runtime : m_runtimesById)
        runtime.reset();
    for (auto& groups : m_childGroupIds)
        groups.clear();
    for (auto& scenes : m_childSceneIds)
        scenes.clear();
    for (auto& children : m_childSpaceIds)
        children.clear();
}

void SpaceEngine::startScene(std::uint32_t /*sceneId*/, std::int32_t /*fade*/, std::int64_t /*time*/)
{
    // A scene plays in its space through the space's scene playback, which
    // the space runtime gets with its scenes.
}

void SpaceEngine::setSpaceOff(std::uint32_t /*sceneId*/, std::int32_t /*fade*/, std::int64_t /*time*/)
{
}

void SpaceEngine::setOverride(std::uint32_t /*targetId*/, const PlaybackAPI::OverrideValues& /*values*/)
{
}

void SpaceEngine::clearOverride(std::uint32_t /*spaceId*/, std::int32_t /*fade*/)
{
}

void SpaceEngine::setLiveLookSpace(std::uint32_t spaceId, PlaybackBase& playback)
{
    playback.setElementMask(getElements(spaceId));
}

void SpaceEngine::servicePlaybacks()
{
}

void SpaceEngine::postPendingEvents()
{
}

void SpaceEngine::initialiseGroupFader(std::uint32_t spaceId, const GroupFader* fader,
                                       const std::function<void(std::uint32_t)>& perElement)
{
    if (!hasSpace(spaceId))
        return;
    SpaceRuntime& runtime = *m_runtimesById[spaceId];
    const Pellin::Bitvector& elements = *runtime.elements;
    for (auto id = elements.find_first(); id != Pellin::Bitvector::npos; id = elements.find_next(id))
        perElement(static_cast<std::uint32_t>(id));
    runtime.faders.insert(fader);
}

void SpaceEngine::cleanupGroupFader(std::uint32_t spaceId, const GroupFader* fader,
                                    const std::function<void(std::uint32_t)>& perElement)
{
    if (!hasSpace(spaceId))
        return;
    SpaceRuntime& runtime = *m_runtimesById[spaceId];
    const Pellin::Bitvector& elements = *runtime.elements;
    for (auto id = elements.find_first(); id != Pellin::Bitvector::npos; id = elements.find_next(id))
        perElement(static_cast<std::uint32_t>(id));
    runtime.faders.erase(fader);
}

void SpaceEngine::setIntensityMastersChanged(const Pellin::Bitvector& spaces)
{
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id)) {
        if (!hasSpace(static_cast<std::uint32_t>(id)))
            continue;
        SpaceRuntime& runtime = *m_runtimesById[id];
        std::uint32_t level = 0x10000;
        for (const GroupFader* fader : runtime.faders)
            level = static_cast<std::uint32_t>((std::uint64_t(std::max(fader->current, 0)) * level + 0x8000) >> 16);
        if (level == runtime.masterLevel)
            continue;
        runtime.masterLevel = level;
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_states[id].masterPercent = static_cast<std::uint8_t>(std::min<std::uint64_t>((std::uint64_t(level) * 100 + 0x8000) >> 16, 100));
    }
}

void SpaceEngine::clearGroupFaders()
{
    for (auto& runtime : m_runtimesById)
        if (runtime) {
            runtime->faders.clear();
            runtime->masterLevel = 0x10000;
        }
}

void SpaceEngine::releaseAll()
{
    // No state change is noted: the reset itself tells the GUI.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (std::uint32_t id = 0; id < MaxSpaces; ++id)
        if (m_runtimesById[id])
            m_states[id] = SpaceSceneState{100, m_offSceneIds[id], 0, 0};
}

SpaceEngine::SpaceSceneState SpaceEngine::getSpaceSceneState(std::uint32_t spaceId) const
{
    if (spaceId >= MaxSpaces)
        return SpaceSceneState();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_states[spaceId];
}

std::uint32_t SpaceEngine::getMasterLevel(std::uint32_t spaceId) const
{
    return hasSpace(spaceId) ? m_runtimesById[spaceId]->masterLevel : 0x10000;
}

bool SpaceEngine::hasSpace(std::uint32_t spaceId) const
{
    return spaceId < MaxSpaces && m_runtimesById[spaceId] != nullptr;
}

std::shared_ptr<const Pellin::Bitvector> SpaceEngine::getElements(std::uint32_t spaceId) const
{
    return hasSpace(spaceId) ? m_runtimesById[spaceId]->elements : nullptr;
}
