/*
 * Turns a phase into a channel value by finding the step the phase falls in, and offers that value
 * to its parameter on refresh. initialise must run first: it binds the parameter and the step
 * levels that the other methods read. refreshNormal notes the parameter's previous value, then
 * calculateVal fades from it to what lookupVal gives for the timing's current phase.
 * refreshReleasing keeps a played element for the length of its fade, then kills it.
 */
#include "playback/sequence_play_el.h"

#include "model/programming/crossfade_path.h"
#include "model/programming/lkel.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "pellin_core/diagnostics.h"
#include "playback/add_look_data.h"
#include "playback/fade_fractions.h"
#include "playback/play_context.h"
#include "playback/play_param.h"
#include "playback/playback_base.h"

#include <algorithm>
#include <type_traits>

template <class Timer>
SequencePlayEl<Timer>::SequencePlayEl(PlaybackBase& playback, std::uint32_t key, Timer* timer,
                                      const LookSequence* sequence)
    : PlayElKdr(playback, key)
    , m_timing(timer)
    , m_sequence(sequence)
{
    // Only a video clock counts its users. The destructor drops the count on whatever timer
    // m_timing holds by then, so that must still be this one.
    if constexpr (std::is_same_v<Timer, VideoTimer>) {
        if (timer)
            timer->addUser();
    }
}

template <class Timer>
SequencePlayEl<Timer>::~SequencePlayEl()
{
    if constexpr (std::is_same_v<Timer, VideoTimer>) {
        if (m_timing.getTimer())
            m_timing.getTimer()->dropUser();
    }
}

template <class Timer>
void SequencePlayEl<Timer>::initialise(const Lkel& lkel, PlayParam& param, const AddLookData& data)
{
    // Only a bare pointer to the levels is kept, so they must outlive this element.
    m_steps = m_sequence ? m_sequence->find(lkel.getParameterId()) : nullptr;
    if (!m_steps)
        ::assertionFailed("Assert: 'pseq' is FALSE", __LINE__, __FILE__);
    m_param = &param;
    initialiseFade(lkel, param, data);
    m_timing.setFxTiming(lkel, 0, 0);
    // The size of a sequence element is a plain 12-bit value: the part of
    // each step that holds before the crossfade to the next.
    m_timing.setActiveFraction(static_cast<std::int32_t>((std::int64_t(lkel.getFxSize()) * 65536) / 4095));
    const std::size_t n = m_steps->size();
    // A closed loop of n levels has n - 1 steps: 5 levels give 65536 / 4 + 1 = 16385. The extra
    // unit keeps the steps together from falling short of 65536. For 2 levels the sum 65537 wraps
    // to 1, which the next line turns into 0xFFFF.
    const std::uint16_t step = n >= 2 ? static_cast<std::uint16_t>(0x10000 / (n - 1) + 1) : 0;
    m_stepSize = step < 2 ? 0xFFFF : step;
    if (lkel.getFlag(Lkel::FxReverse))
        setFlag(FxReverse);
}

template <class Timer>
std::uint16_t SequencePlayEl<Timer>::lookupVal(std::int32_t phase) const
{
    if (!m_steps || m_steps->empty())
        return m_releaseVal;
    const LookSequence::Values& steps = *m_steps;
    const std::int64_t n = static_cast<std::int64_t>(steps.size());
    const std::int64_t stepSize = m_stepSize;
    std::int64_t level;
    if (n < 2) {
        // Sequences close their loops, so this is only a damaged one.
        level = steps[0];
    } else {
        const std::int64_t p = std::clamp<std::int64_t>(phase, 0, Full);
        // With 5 levels, phase 30000 falls in step 1 (30000 / 16385), 13615 units in, so f is
        // 54456, about 0.83 of the step. The cap at n - 2 keeps i + 1 inside the list.
        const std::int64_t i = std::min(((p * 65536) / stepSize) / 65536, n - 2);
        const std::int64_t r = p - i * stepSize;
        const std::int64_t f = (r * 65536) / stepSize;
        const std::int64_t active = m_timing.getActiveFraction();
        const std::int64_t a = steps[static_cast<std::size_t>(i)];
        // Testing active against Full also keeps the division below from a zero divisor.
        if (f <= active || active >= Full) {
            level = a;
        } else {
            const std::int64_t b = steps[static_cast<std::size_t>(i + 1)];
            const std::int64_t g = std::min<std::int64_t>(((f - active) * 65536) / (Full - active), Full);
            level = a + (((b - a) * g + 0x8000) >> 16);
        }
    }
    // Levels are fractions of the range: a stored level beyond full must not
    // wrap the channel.
    const std::uint32_t fraction = static_cast<std::uint32_t>(std::clamp<std::int64_t>(level, 0, Full));
    const Parameter* definition = m_param ? m_param->getDefinition() : nullptr;
    if (const ParamRange* range = definition ? definition->getDefaultRange() : nullptr)
        return range->toDmx(fraction);
    // Without a range the fraction scales to the full value: 32768 of 255 is 127.5, which the
    // added 0x8000 rounds up to 128.
    const std::int64_t full = m_param ? m_param->getFull() : 0xFF;
    return static_cast<std::uint16_t>(std::min<std::int64_t>((std::int64_t(fraction) * full + 0x8000) >> 16, full));
}

template <class Timer>
std::uint16_t SequencePlayEl<Timer>::calculateVal()
{
    const std::int64_t t = std::int64_t(now()) - m_start;
    if (t < 0)
        return m_releaseVal;
    const std::uint16_t v = lookupVal(m_timing.fxLookup());
    // A fade of 0 returns here, before the division by m_fade. At 250 into a fade of 1000 the
    // fraction passed below is 16384.
    if (t >= m_fade || getState() == PlayElState::Releasing)
        return v;
    return FadeFractions::along(m_playback->getContext(), getPath(), m_releaseVal, v, (t * 65536) / m_fade);
}

template <class Timer>
std::uint16_t SequencePlayEl<Timer>::getReleaseVal() const
{
    if (!m_steps)
        return m_releaseVal;
    // The hand-over value is the running one, which moves the timing on.
    return const_cast<SequencePlayEl*>(this)->calculateVal();
}

template <class Timer>
bool SequencePlayEl<Timer>::refreshNormal(PlayParamBase& base)
{
    auto& param = static_cast<PlayParam&>(base);
    // The parameter is already taken in this case. With Played cleared, a release that follows
    // kills the element instead of fading it.
    if (param.getOwner()) {
        clearFlag(Played);
        return m_fade != 0;
    }
    if (now() < m_start && !hasFlag(SameOwner)) {
        param.setWaiting(this);
        m_playback->setWaiting();
        return true;
    }
    // The start value is taken once and before calculateVal reads it; taking it again on later
    // refreshes would make the fade start from a moving value.
    if (!hasFlag(Started)) {
        m_releaseVal = param.getLastFadeBase();
        if (param.getLastOwner() == m_playback)
            setFlag(SameOwner);
        setFlag(Started);
    }
    std::uint16_t cur = 0;
    const std::uint16_t value = FadeFractions::handOver(param, calculateVal(), cur);
    markPlayed();
    param.setValue(value);
    param.setFadeBase(cur);
    param.setOwner(m_playback);
    param.setSetter(nullptr);
    if (m_fade != 0) {
        param.registerFade(this);
        return true;
    }
    return false;
}

template <class Timer>
bool SequencePlayEl<Timer>::refreshReleasing(PlayParamBase& base)
{
    auto& param = static_cast<PlayParam&>(base);
    const std::int64_t t = std::int64_t(now()) - m_start;
    // The last test also covers a fade of 0, which ends at once.
    if (t < 0 || !hasFlag(Played) || t >= m_fade) {
        kill();
        return true;
    }
    if (!param.getOwner())
        param.registerFade(this);
    return true;
}

// The member bodies are in this source file and the header declares both instances extern, so a
// further timer type needs a line in each.
template class SequencePlayEl<VideoTimer>;
template class SequencePlayEl<FlickerResultHolder>;
