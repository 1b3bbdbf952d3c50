#pragma once

// The intensity of a flicker effect: four harmonics of the flicker waveform
// (effect table 17) summed into a flicker level, which it publishes each tick
// for the flicker-colour elements of the same look. It adds nothing to the
// intensity's effect sum: the intensity holds its target, and the flicker
// shows through the colours.

#include "playback/flicker_result_holder.h"
#include "playback/ltp_play_el.h"

#include <array>

template <class T>
class FlickerLtpPlayEl : public LtpPlayEl<T>, public PooledPlayEl<FlickerLtpPlayEl<T>>
{
public:
    using PooledPlayEl<FlickerLtpPlayEl<T>>::operator new;
    using PooledPlayEl<FlickerLtpPlayEl<T>>::operator delete;
    using PooledPlayEl<FlickerLtpPlayEl<T>>::blocksInUse;

    static constexpr unsigned FlickerTable = 17;

    using LtpPlayEl<T>::LtpPlayEl;

    void initialise(const Lkel& lkel, PlayParam& param, const AddLookData& data);
    std::int32_t calculateFx(PlayParam& param) override;

    // What the flicker-colour elements of the look read.
    FlickerResultHolder& getHolder() { return m_holder; }
    const std::array<std::uint8_t, 4>& getAmplitudes() const { return m_amplitude; }
    const std::array<std::uint8_t, 4>& getPhaseOffsets() const { return m_phaseOffset; }

private:
    FlickerResultHolder m_holder;
    std::array<std::uint8_t, 4> m_amplitude{};
    std::array<std::uint8_t, 4> m_phaseOffset{};
};

extern template class FlickerLtpPlayEl<unsigned char>;
extern template class FlickerLtpPlayEl<unsigned short>;
