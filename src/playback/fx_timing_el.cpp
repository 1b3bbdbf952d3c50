#include "playback/fx_timing_el.h"

#include "model/programming/lkel.h"
#include "pellin_core/diagnostics.h"
#include "playback/flicker_result_holder.h"
#include "playback/fx_timer.h"
#include "playback/video_timer.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

namespace {

constexpr std::int32_t FxTimingFull = 0x10000;

bool isTextType(unsigned type)
{
    return type == LKEL_TEXT_TRANSPARENCY || type == LKEL_TEXT;
}

// The options that change a result: windowAtEnd only counts with window,
// reverse only without bounce. Every combination maps onto one of the
// distinct functions.
constexpr unsigned normalised(unsigned options, unsigned window, unsigned atEnd, unsigned reverse, unsigned bounce)
{
    if (!(options & window))
        options &= ~atEnd;
    if (options & bounce)
        options &= ~reverse;
    return options;
}

} // namespace

template <class Timer>
template <unsigned Options>
int FxTimingEl<Timer>::lookup(FxTimingEl* el)
{
    constexpr bool window = Options & Window;
    constexpr bool atEnd = Options & WindowAtEnd;
    constexpr bool shots = Options & Shots;
    constexpr bool reverse = Options & Reverse;
    constexpr bool bounce = Options & Bounce;
    constexpr bool countCycles = Options & CountCycles;
    constexpr bool wraps = shots || bounce || countCycles;

    std::int32_t x;
    if (shots && el->m_shots == 0) {
        x = FxTimingFull;
    } else {
        std::int32_t p = 0;
        if (el->m_timer) {
            // Truncating division, then the low 16 bits: a negative time
            // still lands inside the cycle.
            const std::int64_t t = std::int64_t(el->m_timer->time) + el->m_offset;
            p = static_cast<std::uint16_t>((t * 65536) / el->m_period);
        }
        if constexpr (window) {
            const std::int64_t active = el->m_active;
            if constexpr (atEnd) {
                x = (FxTimingFull - p >= active) ? 0 : static_cast<std::int32_t>(((p + active - FxTimingFull) * 65536) / active);
            } else {
                x = (p < active) ? static_cast<std::int32_t>((std::int64_t(p) * 65536) / active) : FxTimingFull;
            }
        } else {
            x = p;
        }
        if constexpr (wraps) {
            if (2 * std::int32_t(el->m_lastPhase) > x) {
                if constexpr (bounce)
                    el->m_cycleState ^= 1;
                if constexpr (shots) {
                    if (--el->m_shots == 0)
                        x = FxTimingFull;
                }
                if constexpr (countCycles)
                    ++el->m_cycleState;
            }
            el->m_lastPhase = static_cast<std::uint16_t>(x / 2);
        }
    }
    if constexpr (bounce)
        return el->m_cycleState != 0 ? FxTimingFull - x : x;
    else if constexpr (reverse)
        return FxTimingFull - x;
    else
        return x;
}

template <class Timer>
int FxTimingEl<Timer>::flickerLookup(FxTimingEl* el)
{
    if constexpr (std::is_same_v<Timer, FlickerResultHolder>)
        return el->m_timer ? el->m_timer->result : 0;
    else
        return 0;
}

template <class Timer>
typename FxTimingEl<Timer>::Lookup FxTimingEl<Timer>::lookupFor(unsigned options)
{
    if constexpr (std::is_same_v<Timer, FlickerResultHolder>) {
        (void)options;
        return &flickerLookup;
    } else {
        static constexpr auto table = []<std::size_t... I>(std::index_sequence<I...>) {
            return std::array<Lookup, sizeof...(I)>{
                &lookup<normalised(unsigned(I), Window, WindowAtEnd, Reverse, Bounce)>...};
        }(std::make_index_sequence<64>());
        return table[options & 63];
    }
}

template <class Timer>
void FxTimingEl<Timer>::selectLookup(unsigned options)
{
    m_lookup = lookupFor(options);
}

template <class Timer>
void FxTimingEl<Timer>::setFxTiming(const Lkel& lkel, int sizeReference, int origin)
{
    m_period = std::max<std::int32_t>(lkel.getFxPeriod(), 1);
    if (!m_timer)
        ::assertionFailed("Assert: 'pTimer' is FALSE", __LINE__, __FILE__);
    const std::int64_t period = m_period;
    m_programmedOffset = lkel.getFxOffset();
    m_offset = static_cast<std::int32_t>((m_programmedOffset + period - (origin % period)) % period);
    std::int64_t active = sizeReference > 0 ? (std::int64_t(lkel.getFxSize()) * 65536) / sizeReference : 0;
    if (active <= 0 || active > FxTimingFull)
        active = FxTimingFull;
    m_active = static_cast<std::int32_t>(active);
    const unsigned type = lkel.getType();
    const bool text = isTextType(type);
    m_shots = static_cast<std::uint8_t>(lkel.getFxShots());
    m_style = static_cast<std::uint16_t>(lkel.getFxStyle());
    const bool reverse = lkel.getFlag(Lkel::FxReverse);
    m_cycleState = (!text && reverse) ? 1 : 0;

    unsigned options = 0;
    if (m_active < FxTimingFull)
        options |= Window;
    if (lkel.getFlag(Lkel::FxAtEnd))
        options |= WindowAtEnd;
    if (m_shots > 0)
        options |= Shots;
    const bool bounce = !text && lkel.getFlag(Lkel::FxBounce);
    if (bounce)
        options |= Bounce;
    else if (reverse)
        options |= Reverse;
    if (text)
        options |= CountCycles;
    selectLookup(options);
}

template <class Timer>
void FxTimingEl<Timer>::setVideoFxTiming(int period, bool reverse, bool bounce)
{
    m_period = std::max(period, 1);
    if (!m_timer)
        ::assertionFailed("Assert: 'pTimer' is FALSE", __LINE__, __FILE__);
    m_offset = 0;
    m_programmedOffset = 0;
    m_active = FxTimingFull;
    m_shots = 0;
    m_style = 0;
    m_cycleState = (bounce && reverse) ? 1 : 0;
    selectLookup(bounce ? Bounce : (reverse ? Reverse : 0u));
}

template class FxTimingEl<FxTimer>;
template class FxTimingEl<VideoTimer>;
template class FxTimingEl<FlickerResultHolder>;
