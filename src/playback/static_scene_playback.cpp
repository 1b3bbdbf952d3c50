#include "playback/static_scene_playback.h"

#include "model/programming/static_scene.h"

StaticScenePlayback::StaticScenePlayback(PlaybackEngine& engine, const StaticScene& scene)
    : PlaybackBase(engine)
    , m_sceneId(scene.getObjectId())
    , m_playbackGroup(scene.getPlaybackGroup())
{
    setPriority(scene.getExtraSetting());
}

void StaticScenePlayback::start(std::int64_t time)
{
    startAt(time);
}

void StaticScenePlayback::setStaticScene(const StaticScene& scene)
{
    m_playbackGroup = scene.getPlaybackGroup();
    setPriority(scene.getExtraSetting());
    detach();
}
