/*
 * Recomputes one DALI level per refresh: the stack walk yields value, fade base and owner, which
 * are kept for later fades before the output word is set and reported.
 */
#include "playback/dali_play_param.h"

#include "playback/play_el.h"
#include "playback/play_fix_element.h"

#include <algorithm>

void DaliPlayParam::addPlayEl(std::unique_ptr<PlayEl>& el, bool /*samePlaybackMode*/)
{
    PlayParam::addPlayEl(el, false);
}

void DaliPlayParam::releasePlayback(PlaybackBase* /*playback*/, std::int32_t /*time*/, std::int32_t /*releaseTime*/)
{
}

void DaliPlayParam::reorderPlayback(PlaybackBase* /*playback*/)
{
}

void DaliPlayParam::removePlayback(PlaybackBase* playback)
{
    PlayParam::removePlayback(playback);
    // Without this reset the next fade would begin at the removed element's level.
    if (m_elements.empty())
        m_lastValue = m_lastFadeBase = getHomeValue();
}

void DaliPlayParam::refresh(PlayFixElement& owner)
{
    startTick();
    walkStack();
    m_lastValue = m_value;
    m_lastFadeBase = m_fadeBase;
    m_lastOwner = m_owner;
    // Kind 0 alone is scaled, then clamped to a byte.
    if (m_kind == 0)
        m_output = static_cast<std::uint16_t>(std::clamp(owner.scaleIntensity(m_value), 0, 255));
    else
        m_output = m_value;
    m_lastOutput = m_output;
    report(owner);
}
