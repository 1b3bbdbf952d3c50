#pragma once

// A level laid over the values below it with an opacity that follows its
// effect waveform: the elements below cross over through it each tick, and
// it never settles the value itself. Its release fades the opacity out.

#include "playback/ltp_play_el.h"

template <class T>
class TransparencyLtpPlayEl : public LtpPlayEl<T>, public PooledPlayEl<TransparencyLtpPlayEl<T>>
{
public:
    using PooledPlayEl<TransparencyLtpPlayEl<T>>::operator new;
    using PooledPlayEl<TransparencyLtpPlayEl<T>>::operator delete;
    using PooledPlayEl<TransparencyLtpPlayEl<T>>::blocksInUse;

    using LtpPlayEl<T>::LtpPlayEl;

    bool modify(std::uint16_t& out, std::int32_t& fraction, std::uint16_t from, std::uint16_t to,
                unsigned path) override;
    // The fade's progress times the opacity; marks the element played.
    std::int32_t modifyFraction(bool& transparent) override;
    std::uint16_t getReleaseVal() const override { return this->m_target; }
    bool refreshReleasing(PlayParamBase& param) override;
    bool refreshNormal(PlayParamBase& param) override;
    bool isTransparent() const override { return true; }

    // The opacity at a phase of the effect (16.16). Without a waveform the
    // overlay is opaque.
    virtual std::int32_t calculateFxFrac(std::int32_t phase);

protected:
    // The value below crossing over to target with the share the elements
    // registered above leave; false when nothing is left.
    bool overlay(PlayParam& param, std::uint16_t target);
};

extern template class TransparencyLtpPlayEl<unsigned char>;
extern template class TransparencyLtpPlayEl<unsigned short>;
