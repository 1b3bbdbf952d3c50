/*
 * Fades one playback's value on one parameter and runs the effect that rides on it. An initialise
 * call sets target and depth; refreshNormal then latches the starting value, computes the fade,
 * mixes in the parameter's fading elements and publishes value, owner and setter. If the parameter
 * already has an owner, just the shrinking effect is added. refreshReleasing lets the effect die
 * away before the value is handed to the fading list. The elements meet through the PlayParam, so
 * the order in which they are refreshed matters.
 */
#include "playback/ltp_play_el.h"

#include "model/programming/crossfade_path.h"
#include "model/programming/fx_table.h"
#include "model/programming/lkel.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "pellin_core/diagnostics.h"
#include "playback/add_look_data.h"
#include "playback/fade_fractions.h"
#include "playback/play_context.h"
#include "playback/play_param.h"
#include "playback/playback_base.h"

template <class T>
LtpPlayEl<T>::LtpPlayEl(PlaybackBase& playback, std::uint32_t key, FxTimer* fxTimer)
    : PlayElKdr(playback, key)
    , m_timing(fxTimer)
{
}

template <class T>
void LtpPlayEl<T>::initialise(const Lkel& lkel, PlayParam& param, const AddLookData& data)
{
    const unsigned type = lkel.getType();
    const bool text = type == LKEL_TEXT_TRANSPARENCY || type == LKEL_TEXT;
    m_target = static_cast<T>(lkel.getRawValue());
    initialiseFade(lkel, param, data);
    m_fxTable = static_cast<std::uint16_t>(text ? 0 : lkel.getFxTable());
    // Without an effect table there is no effect to time, so the timing and effect flags below are
    // left alone. Text types carry on with table 0, because their timing is still needed.
    if (m_fxTable == 0 && !text) {
        m_depth = 0;
        m_programmedDepth = 0;
        return;
    }
    if (type == LKEL_TEXT) {
        m_depth = 0;
    } else {
        m_programmedDepth = lkel.getFxAmplitude();
        const Parameter* definition = param.getDefinition();
        const ParamRange* range = definition ? definition->getDefaultRange() : nullptr;
        const std::int64_t w = range ? std::int64_t(range->high) - range->low : param.getFull();
        const std::int64_t d = lkel.getFxAmplitude();
        // Both forms amount to w * d / 255, as 65535 is 255 * 257: a range 100 wide at amplitude
        // 128 gives 12800 / 255 = 50. The clamp below turns a negative width into 0.
        std::int64_t depth;
        if (sizeof(T) == 2 && param.isSixteenBit())
            depth = (w * d * 257) / 65535;
        else
            depth = (w * d) / 255;
        m_depth = clampValue(depth);
    }
    m_timing.setFxTiming(lkel, lkel.getFxPeriod(), data.effectOrigin);
    if (lkel.getFlag(Lkel::FxReverse))
        setFlag(FxReverse);
    if (lkel.getFlag(Lkel::FxMirror))
        setFlag(FxMirror);
    if (lkel.getFlag(Lkel::SnapRelease))
        setFlag(ReleaseFxPath2);
}

template <class T>
void LtpPlayEl<T>::initialise(PlayParam& param, std::uint16_t value, std::int32_t time, std::int32_t fadeTime,
                              unsigned path, IntensityChange intensityChange, PlayFixElement* fixElement)
{
    // For an 8-bit channel the cast keeps the low byte, so the value has to be in channel units
    // already: 300 would become 44.
    m_target = static_cast<T>(value);
    setFade(param.getKind(), param, time, fadeTime, 0, path);
    // The look-element-type rule of the path adjustment does not apply to
    // live values: any type but 12 does.
    adjustPath(LKEL_VALUE, param.getKind(), fixElement, intensityChange);
    m_fxTable = 0;
    m_depth = 0;
    m_programmedDepth = 0;
}

// Sets m_fxAmp on each path as well as returning the value, so that the effect grows in step with
// the fade. Reaching the end clears m_fade, which is how refreshNormal learns that the fade is
// over.
template <class T>
std::uint16_t LtpPlayEl<T>::calculateCurrent()
{
    if (hasFlag(EndValPending))
        calculateEndVal();
    if (m_fade == 0) {
        m_fxAmp = m_depth;
        return m_target;
    }
    const std::int64_t t = std::int64_t(now()) - m_start;
    if (t < 0) {
        m_fxAmp = 0;
        return m_releaseVal;
    }
    if (t >= m_fade) {
        m_fade = 0;
        m_fxAmp = m_depth;
        return m_target;
    }
    // Progress as a fraction of 65536. With a fade of 2000 and t = 500, f is 16384; on a straight
    // path a release value of 100 and a target of 200 give 125, and a depth of 80 gives an
    // amplitude of 20. Adding 0x8000 rounds to nearest, and clampValue keeps the result within T.
    const std::int32_t f = static_cast<std::int32_t>((t * 65536) / m_fade);
    const CrossfadePath* path = m_playback->getContext().getCrossfadePath(getPath());
    const std::int64_t y = path ? path->level(f) : f;
    const std::int64_t value = m_releaseVal + (((std::int64_t(m_target) - m_releaseVal) * y + 0x8000) >> 16);
    m_fxAmp = m_depth == 0 ? 0 : clampValue((std::int64_t(m_depth) * y + 0x8000) >> 16);
    return clampValue(value);
}

template <class T>
std::int32_t LtpPlayEl<T>::sampleFxTable(unsigned table, std::int32_t amplitude, std::int32_t phase) const
{
    if (table >= MAX_FXTABLE_OBJECTS)
        ::assertionFailed("Assert: 'p < Tarnel::MAX_FXTABLE_OBJECTS' is FALSE", __LINE__, __FILE__);
    const FxTable* fxTable = m_playback->getContext().getFxTable(table);
    return fxTable ? fxTable->sample(amplitude, phase) : 0;
}

template <class T>
std::int32_t LtpPlayEl<T>::calculateFx(PlayParam& /*param*/)
{
    // The amplitude comes from m_fxAmp, so callers settle that field first; setting it afterwards
    // would delay the change by a tick.
    const std::int32_t phase = m_timing.fxLookup();
    const std::int32_t r = sampleFxTable(m_fxTable, m_fxAmp, phase);
    return hasFlag(FxMirror) ? -r : r;
}

template <class T>
void LtpPlayEl<T>::registerIfFading(PlayParam& param)
{
    // This tests for room in the list, not for a fade; whether one is running is the caller's
    // concern. When the list is full the element is left out, and its fade is not mixed in on this
    // tick.
    if (param.getFadingCount() < PlayParam::MaxFading)
        param.registerFade(this);
}

// Handles an element whose parameter already has an owner. Its value is not published; its effect
// goes on, scaled by what the fading elements leave visible, until that share drops below
// NegligibleFraction and Played is cleared.
template <class T>
bool LtpPlayEl<T>::refreshOverridden(PlayParam& param)
{
    if (now() >= m_start && hasFlag(Played) && m_depth != 0) {
        const FadeFractions::Split split = FadeFractions::remainingSplit(param);
        const std::int64_t n = FadeFractions::applyOverrideFraction(split.opaque, m_overrideFrac);
        if (n >= NegligibleFraction) {
            // The opaque and transparent shares multiply: n = 32768 with a transparent share of
            // 65536 gives 32768, so an m_curFx of 40 becomes 20. m_curFx itself is not changed, so
            // the reduction does not compound from tick to tick.
            const std::int64_t share = (n * split.transparent + 0x8000) >> 16;
            const T amp = clampValue((std::int64_t(m_curFx) * share + 0x8000) >> 16);
            m_overriddenAmp = m_fxAmp = amp;
            param.addFxOffset(calculateFx(param));
            markPlayed();
            if (m_fade != 0) {
                registerIfFading(param);
                return true;
            }
            return false;
        }
    }
    clearFlag(Played);
    if (m_fade != 0) {
        registerIfFading(param);
        return true;
    }
    return false;
}

template <class T>
bool LtpPlayEl<T>::refreshNormal(PlayParamBase& base)
{
    auto& param = static_cast<PlayParam&>(base);
    if (param.getOwner())
        return refreshOverridden(param);
    m_overrideFrac = 0x8000;
    // Before its start the element publishes nothing and leaves the parameter without an owner.
    // One flagged SameOwner goes on instead, and calculateCurrent holds its release value while a
    // fade is set.
    if (now() < m_start && !hasFlag(SameOwner)) {
        param.setWaiting(this);
        m_playback->setWaiting();
        return true;
    }
    // The starting value is latched once. Read again on each tick, it would follow the fade's own
    // output and the curve would be lost.
    if (!hasFlag(Started)) {
        m_releaseVal = static_cast<T>(param.getLastFadeBase());
        if (param.getLastOwner() == m_playback)
            setFlag(SameOwner);
        setFlag(Started);
    }
    std::uint16_t value = calculateCurrent();
    std::uint16_t cur = value;
    T amp = m_fxAmp;
    const bool withEffect = m_fxAmp != 0;
    // Applied from the highest index down to 0, each element fading from its release value to the
    // result so far. value and m_fxAmp take in every fade, while cur and amp stop at the last
    // opaque one; these become the fade base and m_curFx, so a transparent fade does not leak into
    // later starting points.
    for (int i = param.getFadingCount() - 1; i >= 0; --i) {
        PlayEl* e = param.getFading(static_cast<std::uint16_t>(i));
        if (!e)
            continue;
        std::int32_t fraction = 0;
        std::uint16_t out = value;
        e->modify(out, fraction, e->getReleaseVal(), value, 0);
        value = out;
        if (withEffect) {
            std::uint16_t fx = m_fxAmp;
            if (e->isTransparent()) {
                e->modify(fx, fraction, 0, m_fxAmp, 0);
                m_fxAmp = static_cast<T>(fx);
            } else {
                // Under an opaque element the effect returns from the amplitude it had while
                // overridden, not from 0, which avoids a jump.
                e->modify(fx, fraction, m_overriddenAmp, m_fxAmp, e->hasFlag(DefaultPath) ? 1 : 0);
                m_fxAmp = static_cast<T>(fx);
                cur = value;
                amp = m_fxAmp;
            }
        } else if (!e->isTransparent()) {
            cur = value;
        }
    }
    const std::int32_t fx = m_fxAmp != 0 ? calculateFx(param) : 0;
    m_curFx = amp;
    markPlayed();
    param.setValue(value);
    param.setFadeBase(cur);
    param.addFxOffset(fx);
    param.setOwner(m_playback);
    param.setSetter(this);
    if (m_fade != 0) {
        registerIfFading(param);
        return true;
    }
    return false;
}

template <class T>
bool LtpPlayEl<T>::refreshReleasing(PlayParamBase& base)
{
    auto& param = static_cast<PlayParam&>(base);
    const PlayEl* waiting = param.getWaiting();
    if (waiting && waiting->getPlayback() == m_playback && !param.getOwner() && param.getFadingCount() == 0) {
        // A newer element of this playback waits for its delay: hold the
        // value until it starts and takes over.
        if (!hasFlag(Started)) {
            setFlag(Started);
            m_target = m_releaseVal = static_cast<T>(param.getLastFadeBase());
            m_depth = m_fxAmp;
        }
        // Keeps the start at the present and drops the old fade time. Once the hold ends with no
        // effect left, t exceeds m_fade and the element is killed rather than faded.
        m_start = now();
        m_fade = 0;
        markPlayed();
        param.setValue(m_target);
        if (m_fxAmp != 0)
            param.addFxOffset(calculateFx(param));
        param.setOwner(m_playback);
        return false;
    }
    const std::int64_t t = std::int64_t(now()) - m_start;
    if (t < 0) {
        kill();
        return true;
    }
    // The effect fades out first; an amplitude of 1 or 0 counts as finished. Started serves as a
    // latch here, fixing m_depth as the amplitude the fade begins from.
    if (m_curFx >= 2) {
        if (!hasFlag(Started)) {
            setFlag(Started);
            m_releaseVal = static_cast<T>(param.getLastValue());
            m_depth = m_curFx;
        }
        const unsigned path = hasFlag(ReleaseFxPath2) ? 2u : (hasFlag(DefaultPath) ? 1u : 0u);
        std::uint16_t fx = 0;
        std::int32_t fraction = 0;
        modify(fx, fraction, m_depth, 0, path);
        m_curFx = static_cast<T>(fx);
        const std::int64_t remaining = FadeFractions::remaining(param);
        // m_curFx follows the element's own fade, and m_fxAmp is the part still visible: 49152
        // remaining of 65536 turns 40 into 30.
        m_fxAmp = clampValue((remaining * m_curFx + 0x8000) >> 16);
        if (!param.getOwner())
            registerIfFading(param);
        param.addFxOffset(calculateFx(param));
        markPlayed();
        return true;
    }
    // With the effect gone, the element joins the fading list until its fade time is over, so that
    // whatever supplies the value next is mixed from m_releaseVal. An existing owner or a full
    // list ends it at once.
    if (!param.getOwner() && param.getFadingCount() < PlayParam::MaxFading && t <= m_fade) {
        if (!hasFlag(Started)) {
            setFlag(Started);
            m_releaseVal = static_cast<T>(param.getLastFadeBase());
        }
        param.registerFade(this);
        return true;
    }
    kill();
    return true;
}

// The member templates are defined in this source file and the header declares these two instances
// extern, so a further channel width needs its own line here and there.
template class LtpPlayEl<unsigned char>;
template class LtpPlayEl<unsigned short>;
