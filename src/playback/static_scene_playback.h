#pragma once

// The playback of one static scene: its look, applied once per start at the
// first tick whose position is past 0, and held until released.

#include "playback/playback_base.h"

#include "archive/object_base.h"

#include <cstdint>

class PlayContext;
class StaticScene;

class StaticScenePlayback : public PlaybackBase
{
public:
    // The object id is the scene's (-1 for none); the priority its stored one.
    StaticScenePlayback(PlayContext& context, Archive::ConstObjectPtr<StaticScene> scene);
    ~StaticScenePlayback() override;

    std::int32_t getSceneId() const { return m_objectId; }
    std::uint32_t getPlaybackGroup() const;
    bool isApplied() const { return m_applied != 0; }

    // A new revision of the scene: its priority again, and every element
    // goes (an active playback applies the look again at its next tick).
    void updateScene(Archive::ConstObjectPtr<StaticScene> scene);
    // With restart the playback first releases what it shows over the
    // look's own fade; the look follows at the next tick past position 0
    // with the fade override (0x7fffffff: the elements' own).
    void startStaticScene(std::int64_t time, bool restart, std::int32_t fadeOverride);
    // This playback's elements move to where its priority puts them.
    void reassert();

    void kill() override;
    void flush() override;
    void _refresh() override;
    void doRelease(std::int32_t time, std::int32_t age, std::int32_t releaseTime, bool keepRunning,
                   bool isExplicit) override;

private:
    Archive::ConstObjectPtr<StaticScene> m_scene;
    std::uint8_t m_applied = 0;
    std::int32_t m_fadeOverride = DefaultTime;
};
