/*
 * Fades a parameter from its start value into a running frame value. In refreshNormal the element
 * takes a parameter without an owner, or blends into an owned one with the share the registered
 * fades leave. The share comes from the fraction that currentValue stores as a side effect, so the
 * order of the calls matters.
 */
#include "playback/video_play_el_base.h"

#include "model/programming/crossfade_path.h"
#include "model/programming/parameter.h"
#include "playback/fade_fractions.h"
#include "playback/hue_table_play_param.h"
#include "playback/play_context.h"
#include "playback/play_param.h"
#include "playback/playback_base.h"

#include <algorithm>

std::uint16_t VideoPlayElBase::currentValue()
{
    if (notStarted())
        return m_startVal;
    const std::uint16_t v = frameValue();
    if (m_fade == 0 || getState() == PlayElState::Releasing) {
        // The stored fraction is halved to fit 16 bits, so 0x8000 is full. A quarter of the fade
        // is 16384 in `frac` and 8192 here.
        m_fadeFrac = 0x8000;
        return v;
    }
    const std::int64_t t = std::int64_t(now()) - m_start;
    if (t >= m_fade) {
        // Clearing the fade makes its end permanent: later calls take the short way above, and
        // refreshNormal stops registering the element.
        m_fade = 0;
        m_fadeFrac = 0x8000;
        return v;
    }
    const std::int64_t frac = (t * 65536) / m_fade;
    m_fadeFrac = static_cast<std::uint16_t>(frac / 2);
    return FadeFractions::along(m_playback->getContext(), getPath(), m_startVal, v, frac);
}

// Not a pure read: it can update the stored fraction and clear a finished fade.
std::uint16_t VideoPlayElBase::getReleaseVal() const
{
    // The hand-over value is the running one.
    return const_cast<VideoPlayElBase*>(this)->currentValue();
}

bool VideoPlayElBase::refreshNormal(PlayParamBase& base)
{
    auto& param = static_cast<PlayParam&>(base);
    if (param.getOwner()) {
        if (now() >= m_start && hasFlag(Played)) {
            // Uses the fraction of the previous currentValue call, doubled back to 16.16; this
            // tick's call comes only further down.
            const FadeFractions::Split split = FadeFractions::remainingSplit(param, 2 * std::int64_t(m_fadeFrac));
            const std::int64_t n = FadeFractions::applyOverrideFraction(split.opaque, m_overrideFrac);
            if (n < 655) {
                clearFlag(Played);
            } else {
                const std::int64_t f = (n * split.transparent + 0x8000) >> 16;
                const std::uint16_t v =
                    FadeFractions::along(m_playback->getContext(), 1, param.getValue(), currentValue(), f);
                param.setValue(v);
                param.setFadeBase(v);
                markPlayed();
            }
        } else {
            clearFlag(Played);
        }
        // Tested after currentValue, which may just have cleared the fade; the element then
        // settles in the same tick.
        if (m_fade != 0) {
            param.registerFade(this);
            return true;
        }
        return false;
    }
    m_overrideFrac = 0x8000;
    if (now() < m_start && !hasFlag(SameOwner)) {
        param.setWaiting(this);
        m_playback->setWaiting();
        return true;
    }
    // The start value is captured once, or the fade would chase its own output.
    if (!hasFlag(Started)) {
        const Parameter* definition = param.getDefinition();
        if (isRecordedDmx() && definition && definition->followsVirtualIntensity)
            m_startVal = param.getOutput();
        else
            m_startVal = param.getLastFadeBase();
        if (param.getLastOwner() == m_playback)
            setFlag(SameOwner);
        setFlag(Started);
    }
    std::uint16_t cur = 0;
    const std::uint16_t value = FadeFractions::handOver(param, currentValue(), cur);
    markPlayed();
    param.setValue(value);
    param.setFadeBase(cur);
    param.setOwner(m_playback);
    param.setSetter(this);
    // Adds only what is missing: a full of 65535 and an offset of 10000 add 55535.
    if (isRecordedDmx() && dynamic_cast<HueTablePlayParam*>(&param)) {
        // Recorded colour replaces the hue table's level altogether.
        param.addFxOffset(std::int32_t(param.getFull()) - param.getFxOffset());
    }
    if (m_fade != 0) {
        param.registerFade(this);
        return true;
    }
    return false;
}

bool VideoPlayElBase::refreshReleasing(PlayParamBase& base)
{
    auto& param = static_cast<PlayParam&>(base);
    const PlayEl* waiting = param.getWaiting();
    // With the fade at 0, the first refresh after the hold finds t >= m_fade and kills the
    // element.
    if (waiting && waiting->getPlayback() == m_playback && !param.getOwner() && param.getFadingCount() > 0) {
        // A newer element of this playback waits for its delay: hold.
        m_start = now();
        m_fade = 0;
        markPlayed();
        param.setValue(currentValue());
        param.setOwner(m_playback);
        return false;
    }
    const std::int64_t t = std::int64_t(now()) - m_start;
    if (t < 0 || !hasFlag(Played) || t >= m_fade) {
        kill();
        return true;
    }
    if (!param.getOwner())
        param.registerFade(this);
    return true;
}
