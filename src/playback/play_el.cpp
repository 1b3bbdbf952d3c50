/*
 * Runs one element's timed fade against the playback's position, with m_start and m_fade giving
 * its beginning and length. refresh() picks the handler by state, and the fade methods mark the
 * element played, which release() later requires before it grants a fade out. State and path share
 * one byte, so each changes through its own setter, which keeps the other half.
 */
#include "playback/play_el.h"

#include "model/programming/crossfade_path.h"
#include "playback/play_context.h"
#include "playback/play_param_base.h"
#include "playback/playback_base.h"

#include <algorithm>

PlayEl::PlayEl(PlaybackBase& playback, std::uint32_t key) : m_playback(&playback), m_key(key) {}

PlayEl::~PlayEl()
{
    m_flags = 0;
}

bool PlayEl::refresh(PlayParamBase& param)
{
    switch (getState()) {
    case PlayElState::Normal:
        return refreshNormal(param);
    case PlayElState::Releasing:
        return refreshReleasing(param);
    default:
        return refreshFinished(param);
    }
}

std::int32_t PlayEl::now() const
{
    return m_playback->getPosition();
}

void PlayEl::markPlayed()
{
    m_flags |= Played;
    m_playback->setChanged();
}

std::int32_t PlayEl::modifyFraction(bool& /*transparent*/)
{
    markPlayed();
    const std::int64_t t = static_cast<std::int64_t>(now()) - m_start;
    if (getState() == PlayElState::Releasing) {
        if (t < 0)
            return Full;
        // Tested before the division, so a fade of zero ends here instead of dividing by zero.
        if (t >= m_fade)
            return 0;
        return static_cast<std::int32_t>(Full - (t * 65536) / m_fade);
    }
    if (t < 0)
        return 0;
    if (t >= m_fade)
        return Full;
    return static_cast<std::int32_t>((t * 65536) / m_fade);
}

bool PlayEl::modify(std::uint16_t& out, std::int32_t& fraction, std::uint16_t from, std::uint16_t to, unsigned path)
{
    // The caller's fraction is written only while the fade runs; before its start and after its
    // end it keeps the value it came with.
    markPlayed();
    const std::int64_t t = static_cast<std::int64_t>(now()) - m_start;
    if (t < 0) {
        out = from;
        return true;
    }
    if (t >= m_fade) {
        out = to;
        return false;
    }
    // Counts down, which is why the curve below takes the target first. At 250 of a 1000 fade it
    // is 49152, and the straight line from 1000 to 2000 gives 1250.
    fraction = static_cast<std::int32_t>(Full - (t * 65536) / m_fade);
    const unsigned p = path == 0 ? getPath() : path;
    std::int64_t value;
    if (const CrossfadePath* curve = m_playback->getContext().getCrossfadePath(p)) {
        value = curve->interpolate(to, from, fraction);
    } else {
        // A path the project does not define fades in a straight line.
        value = to + (((static_cast<std::int64_t>(from) - to) * fraction + 0x8000) >> 16);
    }
    out = static_cast<std::uint16_t>(std::clamp<std::int64_t>(value, 0, 65535));
    return true;
}

bool PlayEl::release(PlayParamBase& param, std::int32_t time, std::int32_t releaseTime, bool force)
{
    const PlayElState state = getState();
    if (state != PlayElState::Finished) {
        // A running release that ends no later than the new one would is left alone: started at
        // 1000 for 500 it ends at 1500, so a call at 1200 for 400 changes nothing.
        if (state == PlayElState::Releasing
            && static_cast<std::int64_t>(m_start) + m_fade <= static_cast<std::int64_t>(time) + releaseTime)
            return true;
        if (releaseTime != 0 && (m_flags & Played)) {
            setState(PlayElState::Releasing);
            clearFlag(Started);
            m_start = time;
            m_fade = releaseTime;
            if (m_flags & DefaultPath)
                setPath(param.getCrossfadePath() & 0xF);
            return true;
        }
    }
    // Reached by a finished element, one that never played, or a release time too short to fade,
    // that is zero. Force finishes it in place; otherwise its state stays.
    if (force) {
        kill();
        return true;
    }
    return false;
}

bool PlayEl::refreshFinished(PlayParamBase& /*param*/)
{
    return true;
}

void PlayEl::setFade(unsigned /*funcId*/, PlayParamBase& param, std::int32_t time, std::int32_t fadeTime,
                     std::int32_t delay, unsigned path)
{
    m_start = time + delay;
    m_fade = fadeTime;
    setPath(path & 0xF);
    if (getPath() == 0) {
        m_flags |= DefaultPath;
        setPath(param.getCrossfadePath() & 0xF);
    }
}

void PlayEl::kill()
{
    setState(PlayElState::Finished);
}
