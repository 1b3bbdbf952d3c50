#include "playback/timeline_playback.h"

#include "model/programming/cuelist.h"
#include "model/programming/timeline.h"

TimelinePlayback::TimelinePlayback(PlaybackEngine& engine, std::uint32_t cuelistId)
    : PlaybackBase(engine)
    , m_timelineId(cuelistId)
{
}

void TimelinePlayback::start(std::int64_t time, std::int32_t /*fade*/)
{
    startAt(time);
    m_held = false;
    m_restartPending = false;
    m_rate = 0x10000;
}

void TimelinePlayback::setHold(bool held)
{
    if (held == m_held)
        return;
    if (held) {
        m_rateBeforeHold = m_rate;
        setRateAt(0);
    } else {
        setRateAt(m_rateBeforeHold);
    }
    m_held = held;
}

void TimelinePlayback::setRate(std::int32_t rate)
{
    if (m_held)
        m_rateBeforeHold = rate;
    else
        setRateAt(rate);
}

void TimelinePlayback::setPosition(std::int32_t centiseconds)
{
    m_reference = timeBase();
    m_position = centiseconds;
}

void TimelinePlayback::setCuelist(const Cuelist& cuelist)
{
    m_end = 0;
    if (!cuelist.cues.empty())
        m_end = cuelist.cues.back().time;
    detach();
}

void TimelinePlayback::setTimeline(const Timeline& timeline)
{
    m_playbackGroup = timeline.playbackValue;
}

void TimelinePlayback::onDetached()
{
    if (isActive())
        m_restartPending = true;
}
