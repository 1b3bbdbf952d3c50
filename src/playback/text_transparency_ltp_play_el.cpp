/*
 * Takes the opacity of a transparency from a text cell, which initialise binds and calculateFxFrac
 * samples at the phase it is given.
 */
#include "playback/text_transparency_ltp_play_el.h"

template <class T>
void TextTransparencyLtpPlayEl<T>::initialise(const Lkel& lkel, PlayParam& param, const AddLookData& data)
{
    LtpPlayEl<T>::initialise(lkel, param, data);
    m_cell = TextCell::from(lkel, *this->m_playback);
}

template <class T>
std::int32_t TextTransparencyLtpPlayEl<T>::calculateFxFrac(std::int32_t phase)
{
    const std::int32_t f = m_cell.sample(phase, this->m_timing.getCycleState(), *this->m_playback);
    // Mirrored, the fraction counts down from 0x10000: 0x4000 becomes 0xC000.
    return this->hasFlag(PlayEl::FxMirror) ? 0x10000 - f : f;
}

template class TextTransparencyLtpPlayEl<unsigned char>;
template class TextTransparencyLtpPlayEl<unsigned short>;
