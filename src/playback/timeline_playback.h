#pragma once

// The playback of one timeline: it plays the timeline's compiled cue list
// (the cuelist of the same id) at its own rate and position.

#include "playback/playback_base.h"

#include <cstdint>

class Cuelist;
class Timeline;

class TimelinePlayback : public PlaybackBase
{
public:
    TimelinePlayback(PlaybackEngine& engine, std::uint32_t cuelistId);

    std::uint32_t getTimelineId() const { return m_timelineId; }
    std::uint32_t getPlaybackGroup() const { return m_playbackGroup; }
    // The last cue's time, in hundredths of a second.
    std::int32_t getEnd() const { return m_end; }

    void start(std::int64_t time, std::int32_t fade);
    bool isHeld() const { return m_held; }
    void setHold(bool held);
    // The timeline's own rate (16.16), position continuous.
    void setRate(std::int32_t rate);
    void setPosition(std::int32_t centiseconds);
    void setCuelist(const Cuelist& cuelist);
    void setTimeline(const Timeline& timeline);

    bool isRestartPending() const { return m_restartPending; }
    void setRestartPending(bool pending) { m_restartPending = pending; }

private:
    void onDetached() override;

    std::uint32_t m_timelineId;
    std::uint32_t m_playbackGroup = 0xFFFFFFFFu;
    std::int32_t m_end = 0;
    std::int32_t m_rateBeforeHold = 0x10000;
    bool m_held = false;
    bool m_restartPending = false;
};
