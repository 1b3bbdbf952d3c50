#pragma once

// A level that moves with the intensity of a scrolling text at the
// fixture's cell: its target is the look element's value plus (or, with the
// mirror flag, minus) the text depth scaled by the text's intensity,
// recomputed at every evaluation.

#include "playback/ltp_play_el.h"
#include "playback/text_cell.h"

template <class T>
class TextLtpPlayEl : public LtpPlayEl<T>, public PooledPlayEl<TextLtpPlayEl<T>>
{
public:
    using PooledPlayEl<TextLtpPlayEl<T>>::operator new;
    using PooledPlayEl<TextLtpPlayEl<T>>::operator delete;
    using PooledPlayEl<TextLtpPlayEl<T>>::blocksInUse;

    using LtpPlayEl<T>::LtpPlayEl;

    void initialise(const Lkel& lkel, PlayParam& param, const AddLookData& data);
    void calculateEndVal() override;

    T getBaseValue() const { return m_baseValue; }
    T getTextDepth() const { return m_textDepth; }
    const TextCell& getCell() const { return m_cell; }

private:
    TextCell m_cell;
    T m_baseValue = 0;
    T m_textDepth = 0;
};

extern template class TextLtpPlayEl<unsigned char>;
extern template class TextLtpPlayEl<unsigned short>;
