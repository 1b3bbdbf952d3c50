/*
 * Turns one byte of a frame array into a channel value at the position of a clock, which counts
 * this element as a user from constructor to destructor.
 */
#include "playback/video_play_el.h"

#include "model/programming/lkel.h"
#include "playback/play_param.h"

VideoPlayEl::VideoPlayEl(PlaybackBase& playback, std::uint32_t key, VideoTimer* timer,
                         std::shared_ptr<MappedFileRef> frameSource)
    : VideoPlayElBase(playback, key)
    , FxTimingEl<VideoTimer>(timer)
    , m_frameSource(std::move(frameSource))
{
    if (timer)
        timer->addUser();
}

VideoPlayEl::~VideoPlayEl()
{
    if (VideoTimer* timer = getTimer())
        timer->dropUser();
}

void VideoPlayEl::initialise(const Lkel& lkel, PlayParam& param, const AddLookData& data,
                             std::uint32_t channelIndex, std::int32_t period)
{
    initialiseFade(lkel, param, data);
    m_channelIndex = channelIndex;
    m_is16Bit = param.isSixteenBit() ? 1 : 0;
    bool reverse = false;
    bool bounce = false;
    // A period of -1 hands all three timing values to the look element; an explicit one passes
    // reverse and bounce as false.
    if (period == -1) {
        period = lkel.getFxPeriod();
        reverse = lkel.getFlag(Lkel::FxReverse);
        bounce = lkel.getFlag(Lkel::FxBounce);
    }
    setVideoFxTiming(period, reverse, bounce);
    if (lkel.getFlag(Lkel::FxReverse))
        setFlag(FxReverse);
}

std::uint16_t VideoPlayEl::frameValue()
{
    const std::uint16_t b = frameByte(m_channelIndex, fxLookup());
    // Multiplying by 257 spans the full 16-bit range: 0 stays 0 and 255 becomes 65535.
    return m_is16Bit ? static_cast<std::uint16_t>(b * 257) : b;
}
