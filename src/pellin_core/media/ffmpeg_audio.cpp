/*
 * Decodes the first audio stream of a file to interleaved 16-bit samples, keeping each frame's
 * rate and channel count, and hands them out in pieces of any byte length. read copies from
 * m_buffer; once that is used up, decodeAndResample gets one frame from decodeFrame and refills
 * it. NoTime is the common mark for "no frame", so the end of the file and a failure both cut a
 * read short. seekTo and follow only note a seek; the next read carries it out, and the codec is
 * flushed before another frame is decoded.
 */
#include "pellin_core/media/ffmpeg_audio.h"

#include "pellin_core/media/ffmpeg_input.h"
#include "pellin_core/media/ffmpeg_library.h"


#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Reached only once open() has found FFmpeg's libraries.
const FFmpegLibrary::Functions& ff()
{
    return *FFmpegLibrary::functions();
}

constexpr std::int64_t NoTimestamp = std::numeric_limits<std::int64_t>::min();

// Stopping one below NoTime keeps a real position from being taken for the "no frame" mark.
std::int32_t clampedMilliseconds(std::int64_t ms)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(ms, std::numeric_limits<std::int32_t>::min(), FFmpegAudio::NoTime - 1));
}

} // namespace

FFmpegAudio::FFmpegAudio() = default;

FFmpegAudio::~FFmpegAudio()
{
    close();
}

// Each failure leaves through close, which frees whatever had been made so far, so the object can
// be opened again.
bool FFmpegAudio::open(const QString& path)
{
    if (isOpen() || m_format)
        close();
    m_decodedFrames = 0;
    m_format = FFmpegInput::openContainer(path, nullptr);
    if (!m_format || ff().avformat_find_stream_info(m_format, nullptr) < 0) {
        close();
        return false;
    }
    int index = -1;
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        if (m_format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        close();
        return false;
    }
    AVStream* stream = m_format->streams[index];
    m_decoder = ff().avcodec_find_decoder(stream->codecpar->codec_id);
    m_codec = m_decoder ? ff().avcodec_alloc_context3(m_decoder) : nullptr;
    if (!m_codec || ff().avcodec_parameters_to_context(m_codec, stream->codecpar) < 0) {
        close();
        return false;
    }
    // The codec parameters carry no time base, so the codec is told here in which unit the
    // packets' timestamps count.
    m_codec->pkt_timebase = stream->time_base;
    if (m_codec->ch_layout.nb_channels > MaxChannels || m_codec->sample_rate < 0) {
        close();
        return false;
    }
    // Some streams give a channel count but no speaker order; the default layout for that count
    // takes its place before the codec is opened.
    if (m_codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC && m_codec->ch_layout.nb_channels > 0) {
        const int channels = m_codec->ch_layout.nb_channels;
        ff().av_channel_layout_uninit(&m_codec->ch_layout);
        ff().av_channel_layout_default(&m_codec->ch_layout, channels);
    }
    AVDictionary* options = nullptr;
    ff().av_dict_set(&options, "threads", "auto", 0);
    const int opened = ff().avcodec_open2(m_codec, m_decoder, &options);
    ff().av_dict_free(&options);
    // The frame is made only if the codec opened and the packet only if the frame exists, so the
    // one test of m_packet covers all three failures.
    m_frame = opened >= 0 ? ff().av_frame_alloc() : nullptr;
    m_packet = m_frame ? ff().av_packet_alloc() : nullptr;
    if (!m_packet) {
        close();
        return false;
    }
    m_stream = index;
    m_nextTimestamp = NoTimestamp;
    m_lastDecoded = NoTime;
    m_draining = false;
    return true;
}

void FFmpegAudio::close()
{
    // Nothing was made before FFmpeg was loaded: a decoder never opened
    // closes without loading it.
    if (FFmpegLibrary::loaded()) {
        if (m_format) {
            for (unsigned i = 0; i < m_format->nb_streams; ++i)
                m_format->streams[i]->discard = AVDISCARD_ALL;
            ff().avformat_close_input(&m_format);
        }
        // The free functions accept null and clear the pointer they are given, so close can run on
        // a half-opened object or twice in a row.
        ff().swr_free(&m_resampler);
        ff().av_freep(&m_buffer);
        if (m_inputLayout) {
            // A layout may own memory of its own, so it is released before the structure that
            // holds it.
            ff().av_channel_layout_uninit(m_inputLayout);
            ff().av_freep(&m_inputLayout);
        }
        ff().avcodec_free_context(&m_codec);
        ff().av_frame_free(&m_frame);
        ff().av_packet_free(&m_packet);
    }
    m_capacity = 0;
    m_readPosition = 0;
    m_fill = 0;
    m_inputRate = 0;
    m_inputFormat = -1;
    m_decoder = nullptr;
    m_pendingSeek = NoTime;
    m_lastDecoded = NoTime;
    m_flushPending = false;
    m_draining = false;
    m_stream = -1;
}

QString FFmpegAudio::getFormat() const
{
    return m_decoder && isOpen() ? QString::fromUtf8(m_decoder->name) : QString();
}

int FFmpegAudio::getSampleRate() const
{
    return m_codec ? m_codec->sample_rate : 0;
}

int FFmpegAudio::getChannelCount() const
{
    return m_codec ? m_codec->ch_layout.nb_channels : 0;
}

std::int64_t FFmpegAudio::getDuration() const
{
    if (!m_format)
        return 0;
    if (m_stream < 0)
        return durationFrom(m_format->duration, AV_NOPTS_VALUE, 0, 0);
    const AVStream* stream = m_format->streams[m_stream];
    return durationFrom(m_format->duration, stream->duration, stream->time_base.num, stream->time_base.den);
}

// Prefers the container's duration, in microseconds: 2,500,000 gives 2500 ms. If that is unknown
// or under one millisecond, the stream's own is used: 441,000 ticks of 1/44100 s give 10,000 ms.
// Without either the result is 0.
std::int64_t FFmpegAudio::durationFrom(std::int64_t containerUs, std::int64_t streamDuration, int timeBaseNum,
                                       int timeBaseDen)
{
    if (containerUs != AV_NOPTS_VALUE && containerUs >= 1000)
        return containerUs / 1000;
    if (timeBaseNum == 0 || timeBaseDen == 0 || streamDuration == AV_NOPTS_VALUE)
        return 0;
    const std::int64_t ms = ff().av_rescale(streamDuration, 1000LL * timeBaseNum, timeBaseDen);
    // av_rescale reports a result that does not fit as the lowest 64-bit value.
    return ms == std::numeric_limits<std::int64_t>::min() ? 0 : ms;
}

void FFmpegAudio::clearWindow()
{
    m_window.fill(0);
    m_windowIndex = 0;
    m_windowSum = 0;
    m_windowFull = false;
}

// Several calls before a read cost one seek, to the last target. The window is emptied because its
// differences were measured against the position being left.
void FFmpegAudio::seekTo(std::int32_t ms)
{
    m_pendingSeek = ms;
    clearWindow();
}

// Keeps decoding near an outside clock without seeking on every small deviation. 200 ms or more
// either way seeks at once; smaller differences go into a ring of recent values, and only a full
// ring whose mean exceeds 100 ms seeks. A single 150 ms outlier is thus ignored, while a steady
// 150 ms is corrected when the ring fills.
void FFmpegAudio::follow(std::int32_t wantedMs)
{
    // Until read has carried out the seek, m_lastDecoded says nothing about the new position, so
    // only the target moves along.
    if (m_pendingSeek != NoTime) {
        m_pendingSeek = wantedMs;
        return;
    }
    const std::int64_t difference = static_cast<std::int64_t>(wantedMs) - m_lastDecoded;
    if (difference >= 200 || difference <= -200) {
        seekTo(wantedMs);
        return;
    }
    // The sum is kept running: the slot's old value leaves before the new one enters, so the ring
    // is never added up afresh.
    m_windowSum -= m_window[m_windowIndex];
    m_window[m_windowIndex] = static_cast<std::int32_t>(difference);
    m_windowSum += difference;
    if (++m_windowIndex == static_cast<int>(m_window.size())) {
        m_windowIndex = 0;
        m_windowFull = true;
    }
    if (m_windowFull) {
        const std::int64_t mean = m_windowSum / static_cast<std::int64_t>(m_window.size());
        if (mean > 100 || mean < -100)
            seekTo(wantedMs);
    }
}

int FFmpegAudio::read(char* buffer, int length)
{
    // Handled before the length check, so even a call with length 0 carries out a waiting seek.
    if (m_pendingSeek != NoTime) {
        if (isOpen()) {
            const AVStream* stream = m_format->streams[m_stream];
            // Milliseconds become ticks of the stream: 1500 ms at a time base of 1/44100 is
            // 66,150.
            const std::int64_t target =
                ff().av_rescale_q(static_cast<std::int64_t>(m_pendingSeek) * 1000, AVRational{1, 1000000}, stream->time_base);
            ff().avformat_seek_file(m_format, m_stream, std::numeric_limits<std::int64_t>::min(), target,
                               std::numeric_limits<std::int64_t>::max(), 0);
            m_flushPending = true;
        }
        m_pendingSeek = NoTime;
        m_lastDecoded = NoTime;
        // Samples decoded before the seek are dropped, so none of them are heard after it.
        m_readPosition = 0;
        m_fill = 0;
    }
    if (length < 1 || !buffer)
        return 0;
    int written = 0;
    // Frames and requests need not match in size: what is left of a frame stays in m_buffer for
    // the next call. A result below length means no further frame could be had.
    while (written < length) {
        if (m_readPosition >= m_fill) {
            const std::int32_t time = decodeAndResample();
            if (time == NoTime)
                break;
            // This is the start time of the newest frame, not of the last byte handed out.
            m_lastDecoded = time;
            continue;
        }
        const int count = std::min(m_fill - m_readPosition, length - written);
        if (m_buffer)
            std::memcpy(buffer + written, m_buffer + m_readPosition, static_cast<std::size_t>(count));
        else
            std::memset(buffer + written, 0, static_cast<std::size_t>(count));
        m_readPosition += count;
        written += count;
    }
    return written;
}

std::int32_t FFmpegAudio::decodeFrame()
{
    if (!isOpen())
        return NoTime;
    // After a seek the codec still holds frames from the old position. They are drained and thrown
    // away, and the flush then lets the codec take packets again, also when the file's end had
    // been reached before.
    if (m_flushPending) {
        if (ff().avcodec_send_packet(m_codec, nullptr) >= 0) {
            while (ff().avcodec_receive_frame(m_codec, m_frame) >= 0) {
            }
        }
        ff().avcodec_flush_buffers(m_codec);
        m_flushPending = false;
        m_draining = false;
    }
    for (;;) {
        const int received = ff().avcodec_receive_frame(m_codec, m_frame);
        if (received >= 0)
            break;
        // EAGAIN means the codec wants another packet. Any other error ends decoding, and so does
        // EAGAIN while draining, as there are no packets left to give.
        if (received != AVERROR(EAGAIN) || m_draining)
            return NoTime;
        if (ff().av_read_frame(m_format, m_packet) < 0) {
            // The codec still holds the last frames of the file.
            m_draining = true;
            if (ff().avcodec_send_packet(m_codec, nullptr) < 0)
                return NoTime;
            continue;
        }
        if (m_packet->stream_index != m_stream) {
            ff().av_packet_unref(m_packet);
            continue;
        }
        const int sent = ff().avcodec_send_packet(m_codec, m_packet);
        // av_read_frame hands over a reference with each packet; the codec keeps what it needs, so
        // ours is released whether or not sending worked.
        ff().av_packet_unref(m_packet);
        // A damaged packet is skipped; the file's end still comes.
        if (sent < 0 && sent != AVERROR_INVALIDDATA)
            return NoTime;
    }
    ++m_decodedFrames;
    const int rate = m_frame->sample_rate > 0 ? m_frame->sample_rate : m_codec->sample_rate;
    if (rate <= 0)
        return 0;
    const AVRational base = m_format->streams[m_stream]->time_base;
    // Time is counted in samples here, so a frame without a timestamp can continue from the one
    // before. At 48,000 Hz, a frame of 1024 samples at 48,000 is at 1000 ms; an unstamped one
    // after it gets 49,024, which is 1021 ms.
    std::int64_t timestamp = NoTimestamp;
    if (m_frame->best_effort_timestamp != AV_NOPTS_VALUE && base.num > 0 && base.den > 0)
        timestamp = ff().av_rescale_q(m_frame->best_effort_timestamp, base, AVRational{1, rate});
    else if (m_nextTimestamp != NoTimestamp)
        timestamp = m_nextTimestamp;
    // A frame without a usable time is still good sound, so it reports 0; NoTime would end the
    // read.
    if (timestamp == NoTimestamp || timestamp == std::numeric_limits<std::int64_t>::min())
        return 0;
    m_nextTimestamp = timestamp + m_frame->nb_samples;
    return clampedMilliseconds(ff().av_rescale(timestamp, 1000, rate));
}

std::int32_t FFmpegAudio::decodeAndResample()
{
    m_readPosition = 0;
    m_fill = 0;
    const std::int32_t time = decodeFrame();
    if (time == NoTime)
        return NoTime;
    AVChannelLayout layout{};
    if (m_frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        ff().av_channel_layout_default(&layout, m_frame->ch_layout.nb_channels);
    else if (ff().av_channel_layout_copy(&layout, &m_frame->ch_layout) < 0)
        return NoTime;
    const int channels = layout.nb_channels;
    if (channels < 1 || channels > MaxChannels || m_frame->sample_rate <= 0 || m_frame->nb_samples < 0) {
        ff().av_channel_layout_uninit(&layout);
        return NoTime;
    }
    // The converter is kept while layout, rate and sample format stay the same, and rebuilt when a
    // frame differs, as can happen in mid-stream. Input and output share layout and rate, so only
    // the sample format changes.
    const bool same = m_resampler && m_inputLayout && ff().av_channel_layout_compare(m_inputLayout, &layout) == 0
                      && m_inputRate == m_frame->sample_rate && m_inputFormat == m_frame->format;
    if (!same) {
        ff().swr_free(&m_resampler);
        if (!m_inputLayout)
            m_inputLayout = static_cast<AVChannelLayout*>(ff().av_mallocz(sizeof(AVChannelLayout)));
        else
            ff().av_channel_layout_uninit(m_inputLayout);
        if (!m_inputLayout || ff().av_channel_layout_copy(m_inputLayout, &layout) < 0
            || ff().swr_alloc_set_opts2(&m_resampler, &layout, AV_SAMPLE_FMT_S16, m_frame->sample_rate, &layout,
                                   static_cast<AVSampleFormat>(m_frame->format), m_frame->sample_rate, 0, nullptr)
                   < 0
            || ff().swr_init(m_resampler) < 0) {
            // Leaves m_resampler null, so the next frame cannot match and setup is tried again.
            ff().swr_free(&m_resampler);
            ff().av_channel_layout_uninit(&layout);
            return NoTime;
        }
        m_inputRate = m_frame->sample_rate;
        m_inputFormat = m_frame->format;
    }
    ff().av_channel_layout_uninit(&layout);
    // This is an upper bound used to size the buffer; swr_convert returns the true count. The
    // alignment of 1 below asks for no padding between samples.
    const int samples = ff().swr_get_out_samples(m_resampler, m_frame->nb_samples);
    const int bytes = samples > 0 ? ff().av_samples_get_buffer_size(nullptr, channels, samples, AV_SAMPLE_FMT_S16, 1) : 0;
    if (samples < 0 || bytes < 0)
        return NoTime;
    if (bytes > m_capacity) {
        // The old buffer stays valid if growing fails, so m_buffer and m_capacity change only
        // after success.
        auto* grown = static_cast<std::uint8_t*>(ff().av_realloc(m_buffer, static_cast<std::size_t>(bytes)));
        if (!grown)
            return NoTime;
        m_buffer = grown;
        m_capacity = bytes;
    }
    if (samples == 0)
        return time;
    std::uint8_t* out[] = {m_buffer};
    // extended_data reaches the planes of all channels, while the frame's data array has room for
    // only eight.
    const int converted = ff().swr_convert(m_resampler, out, samples, const_cast<const std::uint8_t**>(m_frame->extended_data),
                                      m_frame->nb_samples);
    if (converted < 0)
        return NoTime;
    // Two bytes per sample and channel: 1024 stereo samples fill 4096 bytes. If nothing was
    // converted, m_fill is 0 and read goes on to the next frame.
    m_fill = converted * channels * 2;
    return time;
}
