#pragma once

// The play element side of material read frame by frame: each tick the value
// of the channel in the current frame, faded in from the parameter's previous
// value along the element's path, and handed over through the parameter's
// fading list. Under a higher element it fades out with that element's
// progress. The frame value itself comes from the subclass.

#include "playback/play_el_kdr.h"

#include <cstdint>

class PlayParam;

class VideoPlayElBase : public PlayElKdr
{
public:
    using PlayElKdr::PlayElKdr;

    std::uint16_t getReleaseVal() const override;
    bool refreshReleasing(PlayParamBase& param) override;
    bool refreshNormal(PlayParamBase& param) override;

    // Before the start the element keeps its start value.
    virtual bool notStarted() const { return now() < m_start; }
    // The channel value of the current frame.
    virtual std::uint16_t frameValue() = 0;

    bool is16Bit() const { return m_is16Bit != 0; }

protected:
    // The value now, with the fade-in applied.
    std::uint16_t currentValue();

    std::uint16_t m_startVal = 0;
    std::uint16_t m_overrideFrac = 0x8000;
    std::uint16_t m_fadeFrac = 0x8000;
    std::uint8_t m_is16Bit = 0;
};
