/*
 * Lays an element's level over a parameter with a share of fade progress times waveform opacity. A
 * refresh either blends straight into a parameter that already has an owner, or registers the
 * element as a fade and leaves the blending to modify. Both ways take their share from
 * modifyFraction, whose played mark the next refresh reads to choose between them.
 */
#include "playback/transparency_ltp_play_el.h"

#include "model/programming/crossfade_path.h"
#include "playback/fade_fractions.h"
#include "playback/play_context.h"
#include "playback/play_param.h"
#include "playback/playback_base.h"

#include <algorithm>

namespace {

// 64-bit, because two full 16.16 factors multiply to 2^32, which 32 bits cannot hold.
constexpr std::int64_t TransparencyFull = 0x10000;

} // namespace

template <class T>
std::int32_t TransparencyLtpPlayEl<T>::calculateFxFrac(std::int32_t phase)
{
    std::int32_t f = 0x10000;
    if (this->m_fxTable != 0)
        f = this->sampleFxTable(this->m_fxTable, 0x10000, phase);
    return this->hasFlag(PlayEl::FxMirror) ? 0x10000 - f : f;
}

template <class T>
std::int32_t TransparencyLtpPlayEl<T>::modifyFraction(bool& transparent)
{
    this->markPlayed();
    transparent = true;
    // Comparing t with the fade before dividing also covers a fade of 0, which counts as complete
    // from t = 0. With a fade of 100, t = 25 gives 16384, or 49152 when releasing.
    const std::int64_t t = std::int64_t(this->now()) - this->m_start;
    std::int64_t progress;
    if (t < 0)
        progress = 0;
    else if (t >= this->m_fade)
        progress = TransparencyFull;
    else
        progress = (t * 65536) / this->m_fade;
    if (this->getState() == PlayElState::Releasing)
        progress = TransparencyFull - progress;
    const std::int64_t opacity = calculateFxFrac(this->m_timing.fxLookup());
    return static_cast<std::int32_t>((progress * opacity + 0x8000) >> 16);
}

template <class T>
bool TransparencyLtpPlayEl<T>::modify(std::uint16_t& out, std::int32_t& fraction, std::uint16_t from,
                                      std::uint16_t to, unsigned path)
{
    bool transparent = true;
    // The ends go in swapped: a fraction of 0 leaves `to`, a full one gives `from`.
    fraction = modifyFraction(transparent);
    // The overlay lasts as long as the element: time does not end it.
    out = FadeFractions::along(this->m_playback->getContext(), path == 0xFFFFFFFFu ? 2u : 1u, to, from, fraction);
    return true;
}

template <class T>
bool TransparencyLtpPlayEl<T>::overlay(PlayParam& param, std::uint16_t target)
{
    // Read before the element registers itself below, so that its own share is not taken off. Half
    // left times a half fraction moves the value a quarter of the way.
    const std::int64_t remaining = FadeFractions::remaining(param);
    if (remaining <= 0)
        return false;
    bool transparent = true;
    const std::int64_t frac = (remaining * modifyFraction(transparent) + 0x8000) >> 16;
    param.setValue(FadeFractions::along(this->m_playback->getContext(), 1, param.getValue(), target, frac));
    this->markPlayed();
    param.registerFade(this);
    return true;
}

template <class T>
bool TransparencyLtpPlayEl<T>::refreshNormal(PlayParamBase& base)
{
    auto& param = static_cast<PlayParam&>(base);
    if (param.getOwner() && this->now() >= this->m_start && param.getFadingCount() > 0
        && this->hasFlag(PlayEl::Played)) {
        if (overlay(param, this->calculateCurrent()))
            return true;
    }
    this->clearFlag(PlayEl::Played);
    if (this->now() < this->m_start && !this->hasFlag(PlayEl::SameOwner)) {
        param.setWaiting(this);
        this->m_playback->setWaiting();
        return true;
    }
    // Runs once per element, since a later tick would capture a base that has already moved on.
    if (!this->hasFlag(PlayEl::Started)) {
        // The overlay replaces what its playback laid under it before.
        param.releaseMatchingPlayels(*this);
        this->m_releaseVal = static_cast<T>(param.getLastFadeBase());
        if (param.getLastOwner() == this->m_playback)
            this->setFlag(PlayEl::SameOwner);
        this->setFlag(PlayEl::Started);
    }
    param.registerFade(this);
    return true;
}

template <class T>
bool TransparencyLtpPlayEl<T>::refreshReleasing(PlayParamBase& base)
{
    auto& param = static_cast<PlayParam&>(base);
    const std::int64_t t = std::int64_t(this->now()) - this->m_start;
    // The end itself is still let through: with a fade of 100 and no owner, t = 100 registers once
    // more at zero opacity, and t = 101 kills.
    if (t < 0 || t > this->m_fade) {
        this->clearFlag(PlayEl::Played);
        this->kill();
        return true;
    }
    if (!param.getOwner() && param.getFadingCount() < PlayParam::MaxFading) {
        this->clearFlag(PlayEl::Played);
        if (!this->hasFlag(PlayEl::Started)) {
            this->setFlag(PlayEl::Started);
            this->m_releaseVal = this->m_target;
        }
        param.registerFade(this);
        return true;
    }
    // The overlay is tested last because it writes the parameter; it also ends the element when no
    // share is left.
    if (t >= this->m_fade || !this->hasFlag(PlayEl::Played) || !overlay(param, getReleaseVal())) {
        this->clearFlag(PlayEl::Played);
        this->kill();
    }
    return true;
}

template class TransparencyLtpPlayEl<unsigned char>;
template class TransparencyLtpPlayEl<unsigned short>;
