#pragma once

// Steps through the levels a look sequence holds for one layer: each step
// holds its level for the active part of the step, then crossfades to the
// next. On a clock (sequence references) or driven by the flicker level of
// the flicker element of the same look (flicker colours). The element fades
// in from the parameter's previous value and hands its value over through
// the parameter's fading list, like a level element.

#include "playback/flicker_result_holder.h"
#include "playback/fx_timing_el.h"
#include "playback/play_el_kdr.h"
#include "playback/play_el_pool.h"
#include "playback/video_timer.h"

#include "model/programming/look_sequence.h"

#include <cstdint>

class PlayParam;

template <class Timer>
class SequencePlayEl : public PlayElKdr, public PooledPlayEl<SequencePlayEl<Timer>>
{
public:
    using PooledPlayEl<SequencePlayEl<Timer>>::operator new;
    using PooledPlayEl<SequencePlayEl<Timer>>::operator delete;

    // A video clock counts this element as its user until it is destroyed.
    SequencePlayEl(PlaybackBase& playback, std::uint32_t key, Timer* timer, const LookSequence* sequence);
    ~SequencePlayEl() override;

    void initialise(const Lkel& lkel, PlayParam& param, const AddLookData& data);

    // The value now: the start value before the start, the step's level
    // after the fade, the crossfade from the start value in between.
    std::uint16_t calculateVal();
    // The channel value at a phase of the whole sequence.
    std::uint16_t lookupVal(std::int32_t phase) const;

    std::uint16_t getReleaseVal() const override;
    bool refreshReleasing(PlayParamBase& param) override;
    bool refreshNormal(PlayParamBase& param) override;

    bool isFxReverse() const { return hasFlag(FxReverse); }
    std::uint16_t getStepSize() const { return m_stepSize; }
    FxTimingEl<Timer>& getTiming() { return m_timing; }

private:
    FxTimingEl<Timer> m_timing;
    const LookSequence* m_sequence;
    const LookSequence::Values* m_steps = nullptr;
    PlayParam* m_param = nullptr;
    std::uint16_t m_stepSize = 0xFFFF;
    std::uint16_t m_releaseVal = 0;
};

extern template class SequencePlayEl<VideoTimer>;
extern template class SequencePlayEl<FlickerResultHolder>;
