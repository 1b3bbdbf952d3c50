/*
 * Looks up the effect phase once, so both bytes of a 16-bit value share it.
 */
#include "playback/dmx_record_play_el.h"

std::uint16_t DmxRecordPlayEl::frameValue()
{
    const std::int32_t phase = fxLookup();
    if (!m_is16Bit)
        return frameByte(m_channelIndex, phase);
    return static_cast<std::uint16_t>(frameByte(m_channelIndex, phase) * 256 + frameByte(m_channelIndex + 1, phase));
}
