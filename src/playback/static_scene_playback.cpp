/*
 * Puts a static scene's look on its elements once per start and takes it off on release.
 * startStaticScene rewinds the time fields, _refresh adds the look once the position has passed 0,
 * and doRelease, flush and kill end it. m_applied links them: while it is set, _refresh does not
 * add the look again, and clearing it lets a later tick of an active playback do so.
 */
#include "playback/static_scene_playback.h"

#include "model/programming/static_scene.h"
#include "playback/play_context.h"

// The base is initialised before m_scene, so the scene's id is read before the pointer is moved
// away; the body has to use m_scene.
StaticScenePlayback::StaticScenePlayback(PlayContext& context, Archive::ConstObjectPtr<StaticScene> scene)
    : PlaybackBase(context, scene ? static_cast<std::int32_t>(scene->getObjectId()) : -1)
    , m_scene(std::move(scene))
{
    if (m_scene)
        m_settings.priority = m_scene->getExtraSetting();
}

StaticScenePlayback::~StaticScenePlayback() = default;

std::uint32_t StaticScenePlayback::getPlaybackGroup() const
{
    return m_scene ? m_scene->getPlaybackGroup() : StaticScene::NoPlaybackGroup;
}

void StaticScenePlayback::updateScene(Archive::ConstObjectPtr<StaticScene> scene)
{
    m_scene = std::move(scene);
    if (m_scene)
        setPriority(m_scene->getExtraSetting());
    flush();
}

void StaticScenePlayback::reassert()
{
    m_context.playbackPriorityChanged(*this);
}

void StaticScenePlayback::startStaticScene(std::int64_t time, bool restart, std::int32_t fadeOverride)
{
    m_baseTime = time;
    m_positionOffset = 0;
    m_position = 0;
    m_prevLocalTime = time;
    m_pauseOffset = 0;
    m_fadeOverride = fadeOverride;
    if (restart) {
        reassert();
        // This release leaves m_active at 0 if it had anything to release, so the flag has to be
        // set after it.
        doRelease(m_position, 0, m_scene ? m_scene->getLook().getFadeTime() : 0, false, false);
        m_active = 1;
        m_started = 1;
        startFxTimer();
        _refresh();
    } else {
        // m_applied is left alone here, so a look that is already shown is not added a second
        // time.
        m_active = 1;
        m_started = 1;
    }
    if (!isSimulation())
        m_context.postSceneStarted(m_objectId, 0);
}

void StaticScenePlayback::_refresh()
{
    PlaybackBase::_refresh();
    if (m_active && m_position > 0 && !m_applied) {
        m_applied = 1;
        if (m_scene)
            addLook(m_scene->getLook(), 0, 0, m_fadeOverride, true, false);
        // The override serves one application; a look added again after a flush uses DefaultTime.
        m_fadeOverride = DefaultTime;
    }
}

void StaticScenePlayback::doRelease(std::int32_t time, std::int32_t age, std::int32_t releaseTime, bool keepRunning,
                                    bool /*isExplicit*/)
{
    if (!m_active && !m_changed && !m_applied)
        return;
    if (releaseTime == DefaultTime)
        releaseTime = m_settings.playbackSetting1;
    m_context.releasePlaybackOnElements(*this, time, releaseTime);
    m_applied = 0;
    if (!keepRunning) {
        m_active = 0;
        if (!isSimulation())
            m_context.postSceneReleased(m_objectId, age);
    }
}

void StaticScenePlayback::flush()
{
    PlaybackBase::flush();
    m_applied = 0;
}

void StaticScenePlayback::kill()
{
    m_active = 0;
    flush();
}
