#include "appengine/simulation/project_play_keeper.h"

#include "archive/typed_access.h"
#include "model/core/group.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"
#include "playback/space_override_change_event.h"
#include "playback/space_states_change_event.h"

#include <QEvent>

namespace KeptPlay {

// Target words: the sign bit a group rather than a space, the low 29 bits the id.
constexpr std::uint32_t GroupTarget = 0x80000000u;
constexpr std::uint32_t TargetIdMask = 0x1FFFFFFFu;
constexpr std::uint16_t OverriddenFlag = 0x0001;
constexpr std::uint16_t HeldByParentFlag = 0x0100;
constexpr std::uint8_t OverriddenState = 2;

} // namespace KeptPlay

ProjectPlayKeeper::Engine ProjectPlayKeeper::Engine::of(PlaybackEngine& engine)
{
    PlaybackEngine* e = &engine;
    Engine link;
    link.spaceSceneState = [e](std::uint32_t spaceId, std::uint16_t& flags) {
        return PlaybackAPI::getSpaceSceneState(*e, spaceId, flags);
    };
    link.startScene = [e](std::uint32_t sceneId) {
        PlaybackAPI::startSceneInSpace(*e, sceneId, 0, PlaybackAPI::getEngineTime(*e));
    };
    link.setOverride = [e](std::uint32_t target, const OverrideParams& values) {
        PlaybackAPI::setOverride(*e, target, values);
    };
    link.waitForCommands = [e] { PlaybackAPI::waitForCommands(*e); };
    return link;
}

ProjectPlayKeeper::ProjectPlayKeeper(Engine engine)
    : m_engine(std::move(engine))
{
}

std::uint32_t ProjectPlayKeeper::spaceOf(std::uint32_t target)
{
    const std::uint32_t id = target & KeptPlay::TargetIdMask;
    if (!(target & KeptPlay::GroupTarget))
        return id < SpaceCount ? id : NoScene;
    const auto group = Archive::findObject<Group>(Archive::ObjectId(id), 0);
    const std::int32_t space = group && group->isSpaceGroup() ? group->getSpaceId() : -1;
    return space >= 0 && std::uint32_t(space) < SpaceCount ? std::uint32_t(space) : NoScene;
}

void ProjectPlayKeeper::forgetOverridesOf(std::uint32_t spaceId)
{
    for (auto it = m_overrides.begin(); it != m_overrides.end();) {
        if (spaceOf(it->first) == spaceId)
            it = m_overrides.erase(it);
        else
            ++it;
    }
}

void ProjectPlayKeeper::takePlaybackEvent(const QEvent& event)
{
    if (event.type() == PlaybackAPI::SpaceOverrideChangeEvent::type()) {
        // A target set again keeps what the newer report leaves alone, as
        // the engine keeps it.
        for (const auto& [target, values] :
             static_cast<const PlaybackAPI::SpaceOverrideChangeEvent&>(event).getOverrides()) {
            const auto [entry, added] = m_overrides.try_emplace(target, values);
            if (!added)
                for (std::size_t i = 0; i < values.size(); ++i)
                    if (values[i] != OverrideParams::Leave)
                        entry->second[i] = values[i];
        }
    } else if (event.type() == PlaybackAPI::SpaceStatesChangeEvent::type()) {
        // A space's scene no longer overridden: its overrides were let go.
        for (const auto& change : static_cast<const PlaybackAPI::SpaceStatesChangeEvent&>(event).getChanges())
            if (change.state != KeptPlay::OverriddenState)
                forgetOverridesOf(change.space);
    }
}

void ProjectPlayKeeper::keep()
{
    dropKept();
    if (!m_engine.spaceSceneState)
        return;
    for (std::uint32_t spaceId = 0; spaceId < SpaceCount; ++spaceId) {
        std::uint16_t flags = 0;
        const std::uint64_t state = m_engine.spaceSceneState(spaceId, flags);
        Space space;
        // A space its enclosing space holds comes back with that space's scene.
        if (!(flags & KeptPlay::HeldByParentFlag))
            space.sceneId = std::uint32_t(state >> 32);
        if (flags & KeptPlay::OverriddenFlag)
            for (const auto& [target, values] : m_overrides)
                if (spaceOf(target) == spaceId)
                    space.overrides.emplace(target, values);
        if (space.sceneId != NoScene || !space.overrides.empty())
            m_kept.emplace(spaceId, std::move(space));
    }
}

void ProjectPlayKeeper::dropKept()
{
    m_kept.clear();
    m_released = false;
}

void ProjectPlayKeeper::giveBack()
{
    const std::map<std::uint32_t, Space> kept = std::exchange(m_kept, {});
    const bool released = std::exchange(m_released, false);
    // The engine's space states still name the scenes a release let go:
    // only the release itself says that they must start again.
    if (!released || kept.empty() || !m_engine.startScene || !m_engine.setOverride)
        return;
    for (const auto& [_, space] : kept)
        if (space.sceneId != NoScene)
            m_engine.startScene(space.sceneId);
    // The scenes have played a pass before the overrides go over them: an
    // override set in the same pass takes the place of a scene not yet
    // played, and its release would then show nothing.
    if (m_engine.waitForCommands)
        m_engine.waitForCommands();
    for (const auto& [_, space] : kept) {
        for (const auto& [target, values] : space.overrides) {
            OverrideParams params;
            params.intensity = values[0];
            params.red = values[1];
            params.green = values[2];
            params.blue = values[3];
            params.colourTemperature = values[4];
            params.fade = 0;
            params.crossfadePath = 0;
            m_engine.setOverride(target, params);
        }
    }
    if (m_engine.waitForCommands)
        m_engine.waitForCommands();
}

void ProjectPlayKeeper::forget()
{
    dropKept();
    m_overrides.clear();
}
