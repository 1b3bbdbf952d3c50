#pragma once

// A transparency whose opacity is the intensity of a scrolling text at the
// fixture's cell: the text shows as the overlay's value over what lies below.

#include "playback/text_cell.h"
#include "playback/transparency_ltp_play_el.h"

template <class T>
class TextTransparencyLtpPlayEl : public TransparencyLtpPlayEl<T>, public PooledPlayEl<TextTransparencyLtpPlayEl<T>>
{
public:
    using PooledPlayEl<TextTransparencyLtpPlayEl<T>>::operator new;
    using PooledPlayEl<TextTransparencyLtpPlayEl<T>>::operator delete;
    using PooledPlayEl<TextTransparencyLtpPlayEl<T>>::blocksInUse;

    using TransparencyLtpPlayEl<T>::TransparencyLtpPlayEl;

    void initialise(const Lkel& lkel, PlayParam& param, const AddLookData& data);
    std::int32_t calculateFxFrac(std::int32_t phase) override;

    const TextCell& getCell() const { return m_cell; }

private:
    TextCell m_cell;
};

extern template class TextTransparencyLtpPlayEl<unsigned char>;
extern template class TextTransparencyLtpPlayEl<unsigned short>;
