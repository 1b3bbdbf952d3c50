/*
 * Sets a level from the text intensity at one cell: initialise fixes base, depth and cell once,
 * and calculateEndVal combines them with a new sample.
 */
#include "playback/text_ltp_play_el.h"

#include "model/programming/lkel.h"
#include "playback/play_param.h"

template <class T>
void TextLtpPlayEl<T>::initialise(const Lkel& lkel, PlayParam& param, const AddLookData& data)
{
    LtpPlayEl<T>::initialise(lkel, param, data);
    this->setFlag(PlayEl::EndValPending);
    m_baseValue = static_cast<T>(lkel.getRawValue());
    const std::int32_t depth = lkel.getFxAmplitude();
    // An 8-bit depth is widened so that 255 becomes 65535, the top of the 16-bit range.
    m_textDepth = static_cast<T>(param.isSixteenBit() && sizeof(T) == 2 ? depth * 257 : depth);
    m_cell = TextCell::from(lkel, *this->m_playback);
}

template <class T>
void TextLtpPlayEl<T>::calculateEndVal()
{
    const std::int64_t f =
        m_cell.sample(this->m_timing.fxLookup(), this->m_timing.getCycleState(), *this->m_playback);
    // Rounds the 16.16 product: depth 200 at intensity 0x8000 gives 100.
    const std::int64_t d = (std::int64_t(m_textDepth) * f + 0x8000) >> 16;
    // Kept inside the channel instead of wrapping around.
    this->m_target = LtpPlayEl<T>::clampValue(this->hasFlag(PlayEl::FxMirror) ? m_baseValue - d : m_baseValue + d);
}

template class TextLtpPlayEl<unsigned char>;
template class TextLtpPlayEl<unsigned short>;
