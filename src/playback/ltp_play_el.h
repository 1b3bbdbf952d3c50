#pragma once

// The latest-takes-precedence value of one playback on one parameter: a
// target reached from the parameter's previous value along a crossfade path,
// with an optional waveform effect on top (an effect table scaled by a
// depth). Under a higher element that fades in, the effect fades out with
// that element's progress; at release the effect and the value fade out
// through the parameter's fading list. T is the channel width: unsigned char
// for 8-bit channels, unsigned short for 16-bit ones.

#include "playback/fx_timer.h"
#include "playback/fx_timing_el.h"
#include "playback/play_el_kdr.h"
#include "playback/play_el_pool.h"

#include <cstdint>

class PlayParam;

template <class T>
class LtpPlayEl : public PlayElKdr, public PooledPlayEl<LtpPlayEl<T>>
{
public:
    using PooledPlayEl<LtpPlayEl<T>>::operator new;
    using PooledPlayEl<LtpPlayEl<T>>::operator delete;

    // A fading element counts as gone below this share of full (1 %).
    static constexpr std::int64_t NegligibleFraction = 655;

    LtpPlayEl(PlaybackBase& playback, std::uint32_t key, FxTimer* fxTimer);

    // From a look element of the playback's add-look operation.
    void initialise(const Lkel& lkel, PlayParam& param, const AddLookData& data);
    // A live value set directly on a fixture: no effect.
    void initialise(PlayParam& param, std::uint16_t value, std::int32_t time, std::int32_t fadeTime, unsigned path,
                    IntensityChange intensityChange, PlayFixElement* fixElement);

    std::uint16_t getReleaseVal() const override { return m_releaseVal; }
    bool refreshReleasing(PlayParamBase& param) override;
    bool refreshNormal(PlayParamBase& param) override;
    std::int32_t getLtpDepth(bool sixteenBit) const override
    {
        return (sixteenBit == (sizeof(T) == 2)) ? std::int32_t(m_depth) : -1;
    }

    // Recomputes the target before each use (text elements).
    virtual void calculateEndVal() {}
    // This tick's effect contribution in channel units.
    virtual std::int32_t calculateFx(PlayParam& param);

    // The faded value now; sets this tick's effect amplitude.
    std::uint16_t calculateCurrent();

    bool getLevelTarget(std::uint16_t& target) const override
    {
        target = m_target;
        return true;
    }
    T getTarget() const { return m_target; }
    T getDepth() const { return m_depth; }
    T getFxSize() const { return m_fxAmp; }
    std::uint16_t getFxTable() const { return m_fxTable; }
    bool isFxMirror() const { return hasFlag(FxMirror); }
    bool isFxReverse() const { return hasFlag(FxReverse); }
    // The effect depth byte of the look element (0 to 255 of the parameter's
    // range); the depth in channel units is derived from it.
    std::uint8_t getProgrammedDepth() const { return m_programmedDepth; }
    FxTimingEl<FxTimer>& getTiming() { return m_timing; }
    const FxTimingEl<FxTimer>& getTiming() const { return m_timing; }

protected:
    static constexpr std::int32_t MaxValue = sizeof(T) == 1 ? 0xFF : 0xFFFF;
    static T clampValue(std::int64_t v) { return static_cast<T>(v < 0 ? 0 : (v > MaxValue ? MaxValue : v)); }
    // The effect table's sample at the phase with that amplitude; 0 when
    // the project has no such table.
    std::int32_t sampleFxTable(unsigned table, std::int32_t amplitude, std::int32_t phase) const;
    bool refreshOverridden(PlayParam& param);
    void registerIfFading(PlayParam& param);

    // First, so that it fills the padding at the end of the base.
    std::uint8_t m_programmedDepth = 0;
    FxTimingEl<FxTimer> m_timing;
    T m_target = 0;
    T m_releaseVal = 0;
    T m_depth = 0;
    T m_fxAmp = 0;
    std::uint16_t m_fxTable = 0;
    T m_curFx = 0;
    T m_overriddenAmp = 0;
    std::uint16_t m_overrideFrac = 0x8000;
};

extern template class LtpPlayEl<unsigned char>;
extern template class LtpPlayEl<unsigned short>;
