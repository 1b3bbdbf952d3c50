#include "io/space_engine.h"

#include "model/core/space.h"
#include "pellin_core/diagnostics.h"
#include "playback/committed_objects.h"
#include "playback/engine_limits.h"
#include "playback/playback_base.h"

SpaceEngine::SpaceEngine(PlaybackEngine& engine, InteractionBindingRuntime& interactions)
    : m_engine(engine)
    , m_interactions(interactions)
{
}

void SpaceEngine::rebuild()
{
    forEachCommittedObject<Space>(0, [&](Archive::ObjectId id, const Space&) {
        if (id >= MaxSpaces) {
            _gDebugPrint("[space] space %u is beyond the engine's table of %u, skipped\n",
                         static_cast<unsigned>(id), static_cast<unsigned>(MaxSpaces));
            return;
        }
        auto runtime = std::make_unique<SpaceRuntime>();
        runtime->elements = std::make_shared<const Pellin::Bitvector>(Tarnel::MAX_PLAY_FIX_ELEMENTS);
        m_runtimesById[id] = std::move(runtime);
    });
}

void SpaceEngine::clear()
{
    for (auto& runtime : m_runtimesById)
        runtime.reset();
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

void SpaceEngine::releaseAll()
{
}

bool SpaceEngine::hasSpace(std::uint32_t spaceId) const
{
    return spaceId < MaxSpaces && m_runtimesById[spaceId] != nullptr;
}

std::shared_ptr<const Pellin::Bitvector> SpaceEngine::getElements(std::uint32_t spaceId) const
{
    return hasSpace(spaceId) ? m_runtimesById[spaceId]->elements : nullptr;
}
