/*
 * Unpacks four amplitudes and phase offsets from the look's data, then on each effect calculation
 * sums four table samples, at one, two, four and eight times the phase, into the shared holder.
 */
#include "playback/flicker_ltp_play_el.h"

#include "model/programming/lkel.h"
#include "playback/add_look_data.h"
#include "playback/play_param.h"

#include <algorithm>

template <class T>
void FlickerLtpPlayEl<T>::initialise(const Lkel& lkel, PlayParam& param, const AddLookData& data)
{
    this->m_target = static_cast<T>(lkel.getRawValue());
    this->setFade(lkel.getParameterId(), param, data.time, data.fadeTime, data.delay, lkel.getCrossfadePath());
    this->m_depth = 255;
    for (int k = 0; k < 4; ++k)
        m_amplitude[static_cast<std::size_t>(k)] = lkel.getWordCByte(k);
    // The random phase spread: bits 0-3 in the style nibble, 4-11 in flag
    // bits 5-12, 12-15 in flag bits 16-19.
    const std::uint32_t flags = lkel.getWordB();
    const std::uint32_t g = lkel.getFxStyleNibble() | (((flags >> 5) & 0xFF) << 4) | (((flags >> 16) & 0xF) << 12);
    for (int k = 0; k < 4; ++k) {
        // Each harmonic takes the low byte of g rotated right by another nibble: 0x1234 gives
        // 0x34, 0x23, 0x12 and 0x41.
        const std::uint32_t rotated = (g >> (4 * k)) | (g << (16 - 4 * k));
        m_phaseOffset[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(rotated);
    }
    this->m_timing.setFxTiming(lkel, lkel.getFxPeriod(), 0);
}

template <class T>
std::int32_t FlickerLtpPlayEl<T>::calculateFx(PlayParam& /*param*/)
{
    const std::int64_t p = this->m_timing.fxLookup();
    std::int64_t sum = 0;
    for (int k = 0; k < 4; ++k) {
        // The offset is shifted along with the harmonic, so it multiplies like the phase itself;
        // the mask below drops whole turns.
        const std::int64_t phase = (std::int64_t(m_phaseOffset[static_cast<std::size_t>(k)]) << (8 + k)) + (p << k);
        sum += this->sampleFxTable(FlickerTable, m_amplitude[static_cast<std::size_t>(k)],
                                   static_cast<std::int32_t>(phase & 0xFFFF));
    }
    // An m_fxAmp of 255 times 257 is 65535, practically a factor of one after the shift.
    const std::int64_t v = std::clamp<std::int64_t>((sum * this->m_fxAmp * 257 + 0x8000) >> 16, 0, 255);
    m_holder.result = static_cast<std::int32_t>(v * 65536 / 255);
    return 0;
}

template class FlickerLtpPlayEl<unsigned char>;
template class FlickerLtpPlayEl<unsigned short>;
