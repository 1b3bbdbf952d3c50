#include "appengine/simulation/project_play_keeper.h"

#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "playback/group_fader.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"
#include "playback/playback_engine.h"
#include "playback/space_override_change_event.h"
#include "playback/space_states_change_event.h"
#include "playback/timeline_playback.h"

#include <QEvent>

#include <algorithm>
#include <optional>

namespace KeptPlay {

// Target words: the sign bit a group rather than a space, the low 29 bits the id.
constexpr std::uint32_t GroupTarget = 0x80000000u;
constexpr std::uint32_t TargetIdMask = 0x1FFFFFFFu;
constexpr std::uint16_t OverriddenFlag = 0x0001;
constexpr std::uint16_t HeldByParentFlag = 0x0100;
constexpr std::uint8_t OverriddenState = 2;
constexpr std::int32_t OwnFade = 0x7fffffff;

// A timeline's position counts from its start; a static scene has none.
bool playsTimeline(std::uint32_t sceneId)
{
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(sceneId), 0);
    return scene && (scene->getType() == Scene::Timeline || scene->getType() == Scene::Dynamic);
}

// The timeline a timeline scene plays; none for another scene.
std::optional<std::uint32_t> timelineOf(std::uint32_t sceneId)
{
    if (!playsTimeline(sceneId))
        return std::nullopt;
    return Archive::findObject<Scene>(Archive::ObjectId(sceneId), 0)->getContentId();
}

} // namespace KeptPlay

ProjectPlayKeeper::Engine ProjectPlayKeeper::Engine::of(PlaybackEngine& engine)
{
    PlaybackEngine* e = &engine;
    Engine link;
    link.spaceSceneState = [e](std::uint32_t spaceId, std::uint16_t& flags) {
        return PlaybackAPI::getSpaceSceneState(*e, spaceId, flags);
    };
    link.sceneStartTime = [e](std::uint32_t spaceId) { return PlaybackAPI::getSpaceSceneStartTime(*e, spaceId); };
    link.engineTime = [e] { return PlaybackAPI::getEngineTime(*e); };
    link.startScene = [e](std::uint32_t sceneId, std::int64_t asOf) {
        // A timeline as of its start plays its own fades as they stand at its
        // position; one started now comes back at once.
        if (asOf == Now)
            PlaybackAPI::startSceneInSpace(*e, sceneId, 0, PlaybackAPI::getEngineTime(*e));
        else
            PlaybackAPI::startSceneInSpace(*e, sceneId, KeptPlay::OwnFade, asOf);
    };
    link.loopLength = [](std::uint32_t sceneId) -> std::int64_t {
        const std::optional<std::uint32_t> timelineId = KeptPlay::timelineOf(sceneId);
        if (!timelineId)
            return 0;
        const auto timeline = Archive::findObject<Timeline>(Archive::ObjectId(*timelineId), 0);
        if (!timeline || !(timeline->options.optionFlags & TimelinePlayback::Loop))
            return 0;
        return PlaybackAPI::getTimelineLength(*timelineId);
    };
    link.startRound = [e](std::uint32_t sceneId, std::int64_t asOf) {
        PlaybackAPI::startSceneInSpace(*e, sceneId, 0, asOf);
    };
    link.setOverride = [e](std::uint32_t target, const OverrideParams& values) {
        PlaybackAPI::setOverride(*e, target, values);
    };
    link.masterLevel = [e](std::uint32_t key) -> std::optional<std::int32_t> {
        const std::optional<GroupFader> fader = e->findGroupFader(key);
        if (!fader || fader->target == GroupFader::Full)
            return std::nullopt;
        return fader->target;
    };
    link.setMasterLevel = [e](std::uint32_t key, std::int32_t level) {
        PlaybackAPI::setMasterLevel(*e, key, PlaybackAPI::getEngineTime(*e), level, 0, 0);
    };
    link.activeTags = [e] { return PlaybackAPI::getActiveTags(*e); };
    link.activateTag = [e](std::uint32_t tagId) {
        PlaybackAPI::activateTag(*e, tagId, PlaybackAPI::getEngineTime(*e));
    };
    link.scheduleSuppressed = [e] { return PlaybackAPI::isScheduleSuppressed(*e); };
    link.setScheduleSuppressed = [e](bool suppressed) { PlaybackAPI::setScheduleSuppressed(*e, suppressed); };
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

std::vector<std::uint32_t> ProjectPlayKeeper::masterKeys()
{
    std::vector<std::uint32_t> keys;
    for (std::uint32_t spaceId = 0; spaceId < SpaceCount; ++spaceId)
        keys.push_back(GroupFader::spaceKey(spaceId));
    // Without a project's archive there are no groups, and so no masters of them.
    try {
        for (auto it = Archive::ObjectIterator<Group>::begin(); it.next();)
            keys.push_back(GroupFader::groupKey(std::uint32_t(it.getObjectId())));
    } catch (const Archive::archive_exception&) {
    }
    return keys;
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

bool ProjectPlayKeeper::Project::holdsAnything() const
{
    return !masters.empty() || tags.any() || scheduleSuppressed;
}

bool ProjectPlayKeeper::holdsAnything() const
{
    return !m_kept.empty() || m_project.holdsAnything();
}

void ProjectPlayKeeper::keepProject()
{
    if (m_engine.masterLevel)
        for (const std::uint32_t key : masterKeys())
            if (const std::optional<std::int32_t> level = m_engine.masterLevel(key))
                m_project.masters.emplace(key, *level);
    if (m_engine.activeTags)
        m_project.tags = m_engine.activeTags();
    if (m_engine.scheduleSuppressed)
        m_project.scheduleSuppressed = m_engine.scheduleSuppressed();
}

void ProjectPlayKeeper::keep()
{
    dropKept();
    keepProject();
    if (!m_engine.spaceSceneState)
        return;
    for (std::uint32_t spaceId = 0; spaceId < SpaceCount; ++spaceId) {
        std::uint16_t flags = 0;
        const std::uint64_t state = m_engine.spaceSceneState(spaceId, flags);
        Space space;
        // A space its enclosing space holds comes back with that space's scene.
        if (!(flags & KeptPlay::HeldByParentFlag))
            space.sceneId = std::uint32_t(state >> 32);
        if (space.sceneId != NoScene && m_engine.sceneStartTime && KeptPlay::playsTimeline(space.sceneId))
            space.startedAt = m_engine.sceneStartTime(spaceId);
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
    m_project = Project();
    m_released = false;
}

void ProjectPlayKeeper::giveBack()
{
    const std::map<std::uint32_t, Space> kept = std::exchange(m_kept, {});
    const Project project = std::exchange(m_project, {});
    const bool released = std::exchange(m_released, false);
    // The engine's space states still name the scenes a release let go:
    // only the release itself says that they must start again.
    if (!released || (kept.empty() && !project.holdsAnything()) || !m_engine.startScene || !m_engine.setOverride)
        return;
    // What decides the scenes first: a tag given back may start a scene of
    // its own, which the kept scene then takes the place of.
    giveBackProject(project);
    giveBackScenes(kept);
    // The scenes have played a pass before the overrides go over them: an
    // override set in the same pass takes the place of a scene not yet
    // played, and its release would then show nothing.
    if (m_engine.waitForCommands)
        m_engine.waitForCommands();
    giveBackOverrides(kept);
    if (m_engine.waitForCommands)
        m_engine.waitForCommands();
}

void ProjectPlayKeeper::giveBackProject(const Project& project)
{
    if (m_engine.setMasterLevel)
        for (const auto& [key, level] : project.masters)
            m_engine.setMasterLevel(key, level);
    if (m_engine.activateTag)
        for (auto tag = project.tags.find_first(); tag != Pellin::Bitvector::npos; tag = project.tags.find_next(tag))
            m_engine.activateTag(std::uint32_t(tag));
    if (m_engine.setScheduleSuppressed && project.scheduleSuppressed)
        m_engine.setScheduleSuppressed(true);
}

void ProjectPlayKeeper::giveBackScenes(const std::map<std::uint32_t, Space>& kept)
{
    // As of when it started, never later than now: a timeline goes on where
    // the simulation's clock has brought it.
    const std::int64_t now = m_engine.engineTime ? m_engine.engineTime() : Now;
    for (const auto& [_, space] : kept) {
        if (space.sceneId == NoScene)
            continue;
        const bool known = space.startedAt != Now && now != Now;
        const std::int64_t since = known ? now - std::min(space.startedAt, now) : 0;
        const std::int64_t round = known && m_engine.loopLength ? m_engine.loopLength(space.sceneId) : 0;
        if (round > 0 && since >= round && m_engine.startRound) {
            m_engine.startRound(space.sceneId, now - since % round);
            continue;
        }
        m_engine.startScene(space.sceneId, known ? now - since : Now);
    }
}

void ProjectPlayKeeper::giveBackOverrides(const std::map<std::uint32_t, Space>& kept)
{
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
}

void ProjectPlayKeeper::forget()
{
    dropKept();
    m_overrides.clear();
}
