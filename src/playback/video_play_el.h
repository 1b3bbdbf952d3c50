#pragma once

// Plays one channel of a frame array: each tick the byte of its channel in
// the frame at the current position of its video clock (an 8-bit channel
// takes it as it is, a 16-bit one as b x 257). Without a frame source the
// element never starts and keeps its start value.

#include "playback/fx_timing_el.h"
#include "playback/mapped_file_ref.h"
#include "playback/play_el_pool.h"
#include "playback/video_play_el_base.h"
#include "playback/video_timer.h"

#include <cstdint>
#include <memory>

class VideoPlayEl : public VideoPlayElBase, public FxTimingEl<VideoTimer>, public PooledPlayEl<VideoPlayEl>
{
public:
    using PooledPlayEl<VideoPlayEl>::operator new;
    using PooledPlayEl<VideoPlayEl>::operator delete;

    // The clock counts the element as its user until it is destroyed.
    VideoPlayEl(PlaybackBase& playback, std::uint32_t key, VideoTimer* timer,
                std::shared_ptr<MappedFileRef> frameSource);
    ~VideoPlayEl() override;

    // channelIndex: the byte of the channel within a frame; period -1 takes
    // period, reverse and bounce from the look element.
    void initialise(const Lkel& lkel, PlayParam& param, const AddLookData& data, std::uint32_t channelIndex,
                    std::int32_t period);

    bool notStarted() const override { return !m_frameSource || VideoPlayElBase::notStarted(); }
    std::uint16_t frameValue() override;

    std::uint32_t getChannelIndex() const { return m_channelIndex; }
    bool isFxReverse() const { return hasFlag(FxReverse); }

protected:
    std::uint8_t frameByte(std::uint32_t offset, std::int32_t phase) const
    {
        return getFrameArrayByte(m_frameSource, offset, static_cast<std::uint32_t>(phase));
    }

    std::shared_ptr<MappedFileRef> m_frameSource;
    std::uint32_t m_channelIndex = 0;
};
