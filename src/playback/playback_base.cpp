#include "playback/playback_base.h"

#include "playback/dali_play_el.h"
#include "playback/dali_play_fix_element.h"
#include "playback/play_param.h"

#include "pellin_core/id_set.h"
#include "playback/playback_engine.h"

PlaybackBase::PlaybackBase(PlaybackEngine& engine) : m_engine(engine) {}

PlaybackBase::~PlaybackBase() = default;

void PlaybackBase::setPriority(std::int16_t priority)
{
    if (priority == m_priority)
        return;
    m_priority = priority;
    m_engine.playbackPriorityChanged(*this);
}

std::int64_t PlaybackBase::timeBase() const
{
    return (m_flags & MeasureRawTime) ? m_engine.getRawTime() : m_engine.getEngineTime();
}

std::int32_t PlaybackBase::positionAt(std::int64_t time) const
{
    const std::int64_t elapsed = ((time - m_reference) * m_rate + 0x8000) >> 16;
    return static_cast<std::int32_t>(m_position + elapsed);
}

void PlaybackBase::update()
{
    m_onStage = m_active != 0;
    m_changed = 0;
    m_waiting = 0;
    m_currentTime = positionAt(timeBase());
    m_fxTimer.time = m_currentTime - m_fxTimer.start;
}

void PlaybackBase::startAt(std::int64_t time)
{
    m_reference = time;
    m_position = 0;
    m_active = 1;
}

void PlaybackBase::setRateAt(std::int32_t rate)
{
    const std::int64_t now = timeBase();
    m_position = positionAt(now);
    m_reference = now;
    m_rate = rate;
}

void PlaybackBase::release()
{
    m_active = 0;
    detach();
}

void PlaybackBase::detach()
{
    m_engine.removePlaybackFromElements(*this);
    onDetached();
}

void PlaybackBase::releaseAt(std::int64_t time, std::int32_t fade)
{
    m_active = 0;
    m_engine.releasePlaybackOnElements(*this, positionAt(time), fade);
}

void PlaybackBase::resetTiming()
{
    m_rate = 0x10000;
    m_reference = 0;
    m_position = 0;
    update();
}

void PlaybackBase::applyDaliEl(DaliPlayFixElement& element, const std::map<std::uint32_t, std::uint8_t>& values,
                               std::uint8_t fadeCode)
{
    for (const auto& [funcId, value] : values) {
        PlayParam* param = element.getParam(funcId);
        if (!param)
            continue; // a function the DALI element has no parameter for
        const bool subtractive = funcId >= 1 && funcId <= 3;
        auto el = std::make_unique<DaliPlayEl>(*this);
        el->start(*param, subtractive ? static_cast<std::uint8_t>(255 - value) : value, fadeCode, m_currentTime);
        std::unique_ptr<PlayEl> any = std::move(el);
        param->addPlayEl(any, false);
    }
    element.sendValues(values, fadeCode);
}
