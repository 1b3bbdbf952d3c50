#pragma once

// Plays recorded DMX from a frame array: a 16-bit channel takes the recorded
// high byte and the byte after it, an 8-bit one its byte. Recorded values
// pass the parameter unchanged (no dimmer curve, no inversion).

#include "playback/video_play_el.h"

#include <cstdint>

class DmxRecordPlayEl : public VideoPlayEl, public PooledPlayEl<DmxRecordPlayEl>
{
public:
    using PooledPlayEl<DmxRecordPlayEl>::operator new;
    using PooledPlayEl<DmxRecordPlayEl>::operator delete;
    using PooledPlayEl<DmxRecordPlayEl>::blocksInUse;

    using VideoPlayEl::VideoPlayEl;

    bool isRecordedDmx() const override { return true; }
    std::uint16_t frameValue() override;
};
