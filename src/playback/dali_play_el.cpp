/*
 * Turns a DALI target level and fade code into the level a parameter holds at each refresh. The
 * start call only stores the target and timing; refreshing interpolates and then claims the
 * parameter, unless another element already owns it.
 */
#include "playback/dali_play_el.h"

#include "model/core/dali_fade_time.h"
#include "playback/play_param.h"

#include <algorithm>

void DaliPlayEl::start(PlayParam& param, std::uint8_t level, std::uint8_t fadeCode, std::int32_t startTime)
{
    m_targetLevel = level;
    const std::int32_t fade = fadeCode == 255 ? 0 : static_cast<std::int32_t>(Dali::fadeTimeSeconds(fadeCode) * 100);
    setFade(0, param, startTime, fade, 0, 1);
}

bool DaliPlayEl::refreshNormal(PlayParamBase& base)
{
    auto& param = static_cast<PlayParam&>(base);
    if (param.getOwner()) {
        // A higher element holds the value: keep our timing below it.
        clearFlag(Played);
        return m_fade != 0;
    }
    if (!hasFlag(Started)) {
        // Latched once, at the first refresh that finds no owner, so later refreshes interpolate
        // from a fixed level.
        m_fromLevel = static_cast<std::uint8_t>(param.getLastFadeBase());
        setFlag(Started);
    }
    markPlayed();
    std::int32_t level = m_targetLevel;
    if (m_fade != 0) {
        const std::int64_t elapsed = std::int64_t(now()) - m_start;
        if (elapsed < 0) {
            level = m_fromLevel;
        } else if (elapsed >= m_fade) {
            // The level stays at the target, and a zero fade makes this and later calls return
            // false.
            m_fade = 0;
        } else {
            const std::int64_t fraction = elapsed * 65536 / m_fade;
            // 16.16 fixed point, rounded by 0x8000: from 100 to 200, 50 into a fade of 200 gives
            // fraction 16384, delta 25, level 125.
            const std::int64_t delta = (fraction * (std::int64_t(m_targetLevel) - m_fromLevel) + 0x8000) >> 16;
            level = static_cast<std::int32_t>(std::max<std::int64_t>(m_fromLevel + delta, 0));
        }
    }
    param.setValue(static_cast<std::uint16_t>(level));
    param.setFadeBase(static_cast<std::uint16_t>(level));
    param.setOwner(m_playback);
    param.setSetter(this);
    return m_fade != 0;
}
