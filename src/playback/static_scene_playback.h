#pragma once

// The playback of one static scene: its look, held until released.

#include "playback/playback_base.h"

#include <cstdint>

class StaticScene;

class StaticScenePlayback : public PlaybackBase
{
public:
    StaticScenePlayback(PlaybackEngine& engine, const StaticScene& scene);

    std::uint32_t getSceneId() const { return m_sceneId; }
    std::uint32_t getPlaybackGroup() const { return m_playbackGroup; }

    // Starts with the scene's own fade.
    void start(std::int64_t time);
    void setStaticScene(const StaticScene& scene);

private:
    std::uint32_t m_sceneId;
    std::uint32_t m_playbackGroup;
};
