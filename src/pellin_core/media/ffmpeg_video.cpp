/*
 * Decodes the first video stream of a file into Images. open() sets up container, codec, frame and
 * packet; then decodeFrames() scales the frames for the wanted times, or decodeFiltered() runs the
 * stream through a filter graph. Both take frames with receiveFrame() and call feedPacket() when
 * the codec has none, while m_state tells whether packets still come, the codec is being drained
 * or the end was reached. Positions are compared in ticks of the stream's time base; m_lastStop
 * and the frame left in m_frame let a nearby later request go on without a seek. Results refer to
 * pixels this object owns.
 */
#include "pellin_core/media/ffmpeg_video.h"

#include "pellin_core/media/ffmpeg_input.h"
#include "pellin_core/media/ffmpeg_library.h"


#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Reached only once open() has found FFmpeg's libraries.
const FFmpegLibrary::Functions& ff()
{
    return *FFmpegLibrary::functions();
}

constexpr std::int64_t NoTimestamp = AV_NOPTS_VALUE;
constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
// Frames up to this size decode on the calling thread: for them the codec's
// frame threads (a pool started with every open, a hand-over per frame) cost
// several times the decoding they share, and a render of a small clip on a
// build worker should not take the machine's every core.
constexpr std::int64_t SingleThreadPixels = 320 * 240;

// Overflow needs both operands to have the same sign, so the sign of b tells which end was passed:
// Largest + 3600 gives Largest. Unknown or huge timestamps thus stay ordered instead of wrapping
// round.
std::int64_t saturatedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? Largest : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// The counterpart of imageFormatOf(): a format has to be in both switches, or filtered frames come
// out as FormatNone and wrapPlanes() gives an empty Image. AV_PIX_FMT_NONE makes prepareScaler()
// and buildFilterGraph() fail.
AVPixelFormat outputPixelFormat(int format)
{
    switch (format) {
    case Image::FormatRgb32:
        return AV_PIX_FMT_BGRA;
    case Image::FormatArgb32:
        return AV_PIX_FMT_ARGB;
    case Image::FormatYuv420Planar:
        return AV_PIX_FMT_YUV420P;
    case Image::FormatYuv422Planar:
        return AV_PIX_FMT_YUV422P;
    case Image::FormatYuv444Planar:
        return AV_PIX_FMT_YUV444P;
    default:
        return AV_PIX_FMT_NONE;
    }
}

int imageFormatOf(int pixelFormat)
{
    switch (pixelFormat) {
    case AV_PIX_FMT_BGRA:
        return Image::FormatRgb32;
    case AV_PIX_FMT_ARGB:
        return Image::FormatArgb32;
    case AV_PIX_FMT_YUV420P:
        return Image::FormatYuv420Planar;
    case AV_PIX_FMT_YUV422P:
        return Image::FormatYuv422Planar;
    case AV_PIX_FMT_YUV444P:
        return Image::FormatYuv444Planar;
    default:
        return Image::FormatNone;
    }
}

// The parameters are 64-bit and the sides are checked before the product, so width * height cannot
// overflow for any int size a file claims.
bool acceptableFrameSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= FFmpegVideo::MaxFrameSide && height <= FFmpegVideo::MaxFrameSide
           && width * height <= FFmpegVideo::MaxFramePixels;
}

// Wraps frame-shaped planes as an Image of the given format, without copying.
Image wrapPlanes(std::uint8_t* const* data, const int* linesize, int width, int height, int format)
{
    if (Image::isPacked(format))
        return Image(data[0], width, height, linesize[0], format);
    if (Image::isPlanar(format))
        return Image(std::vector<void*>{data[0], data[1], data[2]}, width, height,
                     std::vector<int>{linesize[0], linesize[1], linesize[2]}, format);
    return Image();
}

// The scaler warns about the deprecated full-range YUV formats of JPEG
// pictures although the range is set right; that one message is noise.
void filterLogMessage(void* object, int level, const char* format, va_list arguments)
{
    if (format && std::strcmp(format, "deprecated pixel format used, make sure you did set range correctly\n") == 0)
        return;
    ff().av_log_default_callback(object, level, format, arguments);
}

} // namespace

FFmpegVideo::FFmpegVideo() = default;

FFmpegVideo::~FFmpegVideo()
{
    close();
}

// 30000/1001 gives about 29.97; a zero numerator or denominator gives 0.0, so there is no division
// by zero.
double FFmpegVideo::rationalAsDouble(const AVRational& rational)
{
    if (rational.num == 0 || rational.den == 0)
        return 0.0;
    return static_cast<double>(rational.num) / rational.den;
}

AVRational FFmpegVideo::streamFrameRate(const AVStream* stream)
{
    // A Matroska file whose track names no default duration has no average
    // rate until enough frames were probed; its base rate, the demuxer's
    // estimate from the timestamps, still tells how long a frame lasts.
    // Without either the clip would count as one still frame.
    for (const AVRational rate : {stream->avg_frame_rate, stream->r_frame_rate})
        if (rate.num > 0 && rate.den > 0)
            return rate;
    // 0/1 means no known rate: open() then keeps a frame duration of one tick and frameRate()
    // gives 0.0.
    return AVRational{0, 1};
}

// Each failure goes through close(), so a false return leaves nothing half built. With forced
// parameters the stream probing and the duration check are skipped, and the caller's pixel format
// and size replace those of the file.
bool FFmpegVideo::open(const QString& path, const ForcedParameters* forced)
{
    // Must come before the assignments below, because close() clears m_path. The counters and the
    // frame duration are reset here and not in close(), so they can still be read after closing.
    close();
    m_path = path;
    m_seekCount = 0;
    m_decodedFrames = 0;
    m_frameDuration = 1;

    m_format = FFmpegInput::openContainer(path, nullptr);
    if (!m_format) {
        close();
        return false;
    }
    const char* demuxer = m_format->iformat ? m_format->iformat->name : "";
    if (std::strcmp(demuxer, "gif") == 0) {
        close();
        return false;
    }
    if (std::strcmp(demuxer, "png_pipe") == 0 || std::strcmp(demuxer, "bmp_pipe") == 0) {
        // A single picture through the image-sequence demuxer, which gives
        // it a frame rate and a duration.
        ff().avformat_close_input(&m_format);
        m_format = FFmpegInput::openContainer(path, ff().av_find_input_format("image2"));
        if (!m_format) {
            close();
            return false;
        }
    }
    if (!forced) {
        if (ff().avformat_find_stream_info(m_format, nullptr) < 0 || m_format->duration == AV_NOPTS_VALUE) {
            close();
            return false;
        }
    }

    // Takes the first video and the first audio stream and stops once both are found. Cover art is
    // stored as a video stream with the attached-picture flag and must not pass for the film.
    for (unsigned i = 0; i < m_format->nb_streams && (m_videoStream < 0 || m_audioStream < 0); ++i) {
        const AVStream* stream = m_format->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && m_videoStream < 0 && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            m_videoStream = static_cast<int>(i);
        else if (type == AVMEDIA_TYPE_AUDIO && m_audioStream < 0)
            m_audioStream = static_cast<int>(i);
    }
    if (m_videoStream < 0) {
        close();
        return false;
    }
    AVStream* stream = m_format->streams[m_videoStream];
    m_decoder = ff().avcodec_find_decoder(stream->codecpar->codec_id);
    if (!m_decoder) {
        close();
        return false;
    }
    m_codec = ff().avcodec_alloc_context3(m_decoder);
    if (!m_codec || ff().avcodec_parameters_to_context(m_codec, stream->codecpar) < 0) {
        close();
        return false;
    }
    // After avcodec_parameters_to_context(), which would overwrite these values, and before
    // avcodec_open2(), which reads them.
    if (forced) {
        m_codec->pix_fmt = static_cast<AVPixelFormat>(forced->pixelFormat);
        m_codec->width = forced->width;
        m_codec->height = forced->height;
    } else if (m_codec->pix_fmt == AV_PIX_FMT_NONE) {
        close();
        return false;
    }
    // The file's claimed size is checked before the codec allocates a frame;
    // the codec itself refuses larger frames met later in the stream.
    if (!acceptableFrameSize(m_codec->width, m_codec->height)) {
        close();
        return false;
    }
    m_codec->max_pixels = MaxFramePixels;
    AVDictionary* options = nullptr;
    // 320 x 240 is 76800 pixels and still counts as small; 640 x 480 gets "auto". The 64-bit
    // product matches the limit's type.
    const bool small = std::int64_t(m_codec->width) * m_codec->height <= SingleThreadPixels;
    ff().av_dict_set(&options, "threads", small ? "1" : "auto", 0);
    const int opened = ff().avcodec_open2(m_codec, m_decoder, &options);
    // avcodec_open2() leaves the options it did not use in the dictionary, so it is freed on
    // success and on failure alike.
    ff().av_dict_free(&options);
    if (opened < 0) {
        close();
        return false;
    }
    m_frame = ff().av_frame_alloc();
    m_packet = ff().av_packet_alloc();
    if (!m_frame || !m_packet) {
        close();
        return false;
    }
    m_state = StateOpened;
    const AVRational rate = streamFrameRate(stream);
    const AVRational base = stream->time_base;
    if (rate.num > 0 && rate.den > 0 && base.num > 0 && base.den > 0) {
        // One frame's length in ticks: 25 frames a second with a time base of 1/90000 give 1 *
        // 90000 / (25 * 1) = 3600. A base coarser than the frame rate would give 0, and a frame of
        // no length would never reach past its own timestamp, hence the minimum of 1.
        const std::int64_t ticks = (static_cast<std::int64_t>(rate.den) * base.den)
                                   / (static_cast<std::int64_t>(rate.num) * base.num);
        m_frameDuration = ticks > 0 ? ticks : 1;
    }
    return true;
}

// Works in any state, also half way through open() and when called twice: FFmpeg's free functions
// accept null and reset the pointers they are given.
void FFmpegVideo::close()
{
    freeFilterGraph();
    releaseScaler();
    // Nothing was made before FFmpeg was loaded: a decoder never opened
    // closes without loading it.
    if (FFmpegLibrary::loaded()) {
        if (m_format) {
            for (unsigned i = 0; i < m_format->nb_streams; ++i)
                m_format->streams[i]->discard = AVDISCARD_ALL;
            ff().avformat_close_input(&m_format);
        }
        ff().avcodec_free_context(&m_codec);
        ff().av_frame_free(&m_frame);
        ff().av_frame_free(&m_filtered);
        ff().av_packet_free(&m_packet);
    }
    // The decoder description belongs to FFmpeg, so it is forgotten and not freed.
    m_decoder = nullptr;
    m_videoStream = -1;
    m_audioStream = -1;
    // With Largest here no target counts as lying shortly after the last stop.
    m_lastStop = Largest;
    m_path.clear();
    m_result = Image();
}

QString FFmpegVideo::getFormat() const
{
    return m_decoder ? QString::fromUtf8(m_decoder->name) : QString();
}

double FFmpegVideo::frameRate() const
{
    if (!m_format || m_videoStream < 0)
        return 0.0;
    return rationalAsDouble(streamFrameRate(m_format->streams[m_videoStream]));
}

// The video stream's own duration comes first, the container's (in microseconds) second. 900000
// ticks of 1/90000 give 900000 * 1000 / 90000 = 10000 ms. av_rescale() reports overflow as the
// smallest 64-bit value, which becomes 0 here.
std::int64_t FFmpegVideo::duration() const
{
    if (!m_format)
        return 0;
    if (m_videoStream >= 0) {
        const AVStream* stream = m_format->streams[m_videoStream];
        if (stream->duration != AV_NOPTS_VALUE && stream->time_base.den > 0 && stream->time_base.num > 0) {
            const std::int64_t ms = ff().av_rescale(stream->duration, 1000LL * stream->time_base.num, stream->time_base.den);
            return ms == std::numeric_limits<std::int64_t>::min() ? 0 : ms;
        }
    }
    if (m_format->duration == AV_NOPTS_VALUE)
        return 0;
    const double ms = static_cast<double>(m_format->duration) / 1000.0;
    return ms < m_minimumDuration ? 0 : static_cast<std::int64_t>(ms);
}

double FFmpegVideo::bitrate() const
{
    // In thousands of bits a second: 128000 gives 128.0.
    return m_codec ? static_cast<double>(m_codec->bit_rate) / 1000.0 : 0.0;
}

FFmpegVideo::Size FFmpegVideo::frameSize() const
{
    return m_codec ? Size{m_codec->width, m_codec->height} : Size{0, 0};
}

double FFmpegVideo::frameCount() const
{
    if (!m_format || m_videoStream < 0)
        return 0.0;
    const AVStream* stream = m_format->streams[m_videoStream];
    if (stream->nb_frames != 0)
        return static_cast<double>(stream->nb_frames);
    // Without a count in the file the number is estimated and rounded to the nearest: 1990 ms at
    // 25 frames a second is 49.75, so 50.
    return std::floor(static_cast<double>(duration()) * frameRate() / 1000.0 + 0.5);
}

int FFmpegVideo::getPixelFormat() const
{
    return m_codec ? m_codec->pix_fmt : -1;
}

// A colour space named by the stream wins; otherwise the frame size decides. 720 x 480 gives
// SMPTE170M, 640 x 360 gives BT470BG and 1280 x 720 gives BT709. Without a codec the size counts
// as 0 x 0, which ends at BT470BG.
int FFmpegVideo::guessedColourspace() const
{
    if (m_codec && m_codec->colorspace != AVCOL_SPC_UNSPECIFIED)
        return m_codec->colorspace;
    const int width = m_codec ? m_codec->width : 0;
    const int height = m_codec ? m_codec->height : 0;
    if (height == 480 || height == 486)
        return AVCOL_SPC_SMPTE170M;
    if (height == 576)
        return AVCOL_SPC_BT470BG;
    if (height <= 576 && width < 1280)
        return AVCOL_SPC_BT470BG;
    return AVCOL_SPC_BT709;
}

int FFmpegVideo::mpeg2MatrixCoefficients() const
{
    const int space = guessedColourspace();
    // Values from 8 up are replaced by 2, FFmpeg's "unspecified": BT709 stays 1, while 9 becomes
    // 2.
    return space >= 8 ? 2 : space;
}

const int* FFmpegVideo::colourspaceCoefficients() const
{
    return ff().sws_getCoefficients(guessedColourspace());
}

bool FFmpegVideo::fullColourRange() const
{
    return !m_codec || m_codec->color_range == AVCOL_RANGE_JPEG;
}

void FFmpegVideo::releaseScaler()
{
    if (FFmpegLibrary::loaded()) {
        // sws_freeContext() takes the pointer by value and cannot reset it, hence the assignment
        // below. The scaled frame only points into m_outputBuffer, so freeing the frame does not
        // free the pixels.
        ff().sws_freeContext(m_scaler);
        ff().av_frame_free(&m_scaled);
        ff().av_freep(&m_outputBuffer);
    }
    m_scaler = nullptr;
    m_outputSize = Size{};
    m_scalerSourceWidth = 0;
    m_scalerSourceHeight = 0;
    m_scalerSourceFormat = -1;
    // The result referred to the buffer just freed.
    m_result = Image();
}

// Builds the scaler, the output frame and its buffer for one size and keeps them while the size
// stays the same. Output format and colour settings are read only while building, so a change to
// them takes effect after releaseScaler().
bool FFmpegVideo::prepareScaler(Size size)
{
    if (m_scaler && size == m_outputSize)
        return true;
    releaseScaler();
    if (!m_codec)
        return false;
    const AVPixelFormat format = outputPixelFormat(m_outputFormat);
    if (format == AV_PIX_FMT_NONE || !acceptableFrameSize(size.width, size.height)
        || !acceptableFrameSize(m_codec->width, m_codec->height))
        return false;
    m_scaled = ff().av_frame_alloc();
    // Alignment 1 means rows without padding: 320 x 240 in BGRA takes 320 * 4 * 240 = 307200
    // bytes. av_image_fill_arrays() below must get the same alignment, or the planes would not fit
    // the buffer.
    const int bytes = ff().av_image_get_buffer_size(format, size.width, size.height, 1);
    if (!m_scaled || bytes <= 0)
        return false;
    m_outputBuffer = static_cast<std::uint8_t*>(ff().av_malloc(static_cast<std::size_t>(bytes)));
    if (!m_outputBuffer
        || ff().av_image_fill_arrays(m_scaled->data, m_scaled->linesize, m_outputBuffer, format, size.width, size.height, 1)
               < 0) {
        releaseScaler();
        return false;
    }
    m_scaled->width = size.width;
    m_scaled->height = size.height;
    m_scaled->format = format;
    const int flags = SWS_BICUBIC | SWS_ACCURATE_RND
                      | (Image::isPacked(m_outputFormat) ? SWS_FULL_CHR_H_INT : 0);
    // The log callback is one for the whole process, so the filter is in place only while the
    // scaler is being made and the default returns right after, also when making it fails.
    ff().av_log_set_callback(filterLogMessage);
    m_scaler = ff().sws_getContext(m_codec->width, m_codec->height, m_codec->pix_fmt, size.width, size.height, format,
                              flags, nullptr, nullptr, nullptr);
    if (m_scaler && m_colourDetails) {
        const bool packed = Image::isPacked(m_outputFormat);
        // Source matrix and range come from the video; the output uses the ITU601 matrix, with
        // full range for packed formats and limited range for planar ones. Brightness 0 and 1 <<
        // 16 (1.0 in 16.16 fixed point) for contrast and saturation leave the picture unchanged.
        ff().sws_setColorspaceDetails(m_scaler, ff().sws_getCoefficients(guessedColourspace()),
                                 m_codec->color_range == AVCOL_RANGE_JPEG ? 1 : 0,
                                 ff().sws_getCoefficients(SWS_CS_ITU601), packed ? 1 : 0, 0, 1 << 16, 1 << 16);
    }
    ff().av_log_set_callback(ff().av_log_default_callback);
    if (!m_scaler) {
        releaseScaler();
        return false;
    }
    // deliverFrame() compares each frame with these three values to see whether the scaler still
    // fits.
    m_scalerSourceWidth = m_codec->width;
    m_scalerSourceHeight = m_codec->height;
    m_scalerSourceFormat = m_codec->pix_fmt;
    m_outputSize = size;
    return true;
}

// Scales the frame in m_frame into m_outputBuffer and hands it out as an Image over that buffer.
// The next delivery writes to the same memory, so a picture needed for longer has to be copied by
// whoever receives it.
bool FFmpegVideo::deliverFrame(Image& result, const FrameCallback& callback)
{
    if (!m_scaler || !m_frame->data[0])
        return false;
    // A stream may change its frame size or pixel format part way; the scaler
    // must read the frame as it is, never past its planes.
    if (m_frame->width != m_scalerSourceWidth || m_frame->height != m_scalerSourceHeight
        || m_frame->format != m_scalerSourceFormat) {
        if (!acceptableFrameSize(m_frame->width, m_frame->height))
            return false;
        const int flags = SWS_BICUBIC | SWS_ACCURATE_RND
                          | (Image::isPacked(m_outputFormat) ? SWS_FULL_CHR_H_INT : 0);
        ff().av_log_set_callback(filterLogMessage);
        SwsContext* scaler = ff().sws_getContext(m_frame->width, m_frame->height,
                                            static_cast<AVPixelFormat>(m_frame->format), m_outputSize.width,
                                            m_outputSize.height, outputPixelFormat(m_outputFormat), flags, nullptr,
                                            nullptr, nullptr);
        ff().av_log_set_callback(ff().av_log_default_callback);
        if (!scaler)
            return false;
        // The old scaler goes only once the new one exists, so a failure leaves a scaler that
        // matches the recorded source values.
        ff().sws_freeContext(m_scaler);
        m_scaler = scaler;
        m_scalerSourceWidth = m_frame->width;
        m_scalerSourceHeight = m_frame->height;
        m_scalerSourceFormat = m_frame->format;
    }
    ff().sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, m_frame->height, m_scaled->data, m_scaled->linesize);
    result = wrapPlanes(m_scaled->data, m_scaled->linesize, m_outputSize.width, m_outputSize.height, m_outputFormat);
    // decodeAt() with a callback and decodeRange() pass m_result itself as the result; only a
    // caller's own Image needs the second assignment.
    if (&result != &m_result)
        m_result = result;
    if (callback) {
        const std::int64_t timestamp = m_frame->best_effort_timestamp != AV_NOPTS_VALUE
                                           ? m_frame->best_effort_timestamp
                                           : frameTimestamp();
        callback(toMilliseconds(timestamp), result);
    }
    return true;
}

// The packet's decoding timestamp comes first, FFmpeg's best estimate second; the result may still
// be NoTimestamp. decodeFrames() measures positions with this value, whereas the callback's time
// prefers the best estimate.
std::int64_t FFmpegVideo::frameTimestamp() const
{
    return m_frame->pkt_dts != AV_NOPTS_VALUE ? m_frame->pkt_dts : m_frame->best_effort_timestamp;
}

std::int64_t FFmpegVideo::toMilliseconds(std::int64_t timestamp) const
{
    if (timestamp == AV_NOPTS_VALUE || !m_format || m_videoStream < 0)
        return 0;
    const AVRational base = m_format->streams[m_videoStream]->time_base;
    if (base.den <= 0)
        return 0;
    // 7200 ticks of 1/90000 give 7200 * 1000 / 90000 = 80 ms.
    return ff().av_rescale(timestamp, static_cast<std::int64_t>(base.num) * 1000, base.den);
}

bool FFmpegVideo::seek(std::int64_t timestamp)
{
    if (!m_format || !m_codec || m_videoStream < 0)
        return false;
    ++m_seekCount;
    if (ff().avformat_seek_file(m_format, m_videoStream, std::numeric_limits<std::int64_t>::min(), timestamp, Largest, 0)
        < 0) {
        // decodeFrames() refuses this state, so after a failed seek it gives nothing until a
        // seek() or open() succeeds.
        m_state = StateInvalid;
        return false;
    }
    m_state = StateDecoding;
    // Drops the frames from before the jump and also ends draining, after which the codec accepts
    // packets again. The held frame goes too, or it could pass for one at the new position.
    ff().avcodec_flush_buffers(m_codec);
    ff().av_frame_unref(m_frame);
    return true;
}

// Gives 1 for a frame in m_frame, 0 when the codec has none to give and a negative FFmpeg error
// otherwise. 0 covers both "needs input" and "finished"; the callers tell them apart by m_state.
int FFmpegVideo::receiveFrame()
{
    if (!m_codec || !m_frame)
        return -1;
    const int received = ff().avcodec_receive_frame(m_codec, m_frame);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
        return 0;
    if (received < 0)
        return received;
    ++m_decodedFrames;
    return 1;
}

// Sends one packet of the video stream and drops those of other streams on the way. It is called
// after receiveFrame() gave 0, when the codec has room for input.
bool FFmpegVideo::feedPacket()
{
    for (;;) {
        if (ff().av_read_frame(m_format, m_packet) < 0) {
            // The end of the file, or a file that cannot be read further:
            // either way the codec gives what it holds and decoding ends.
            m_state = StateDraining;
            // A null packet starts draining: the codec then gives the frames it held back for
            // reordering.
            return ff().avcodec_send_packet(m_codec, nullptr) >= 0;
        }
        if (m_packet->stream_index != m_videoStream) {
            ff().av_packet_unref(m_packet);
            continue;
        }
        const int sent = ff().avcodec_send_packet(m_codec, m_packet);
        // The codec keeps its own reference to the data, so the packet is released whether or not
        // it was accepted.
        ff().av_packet_unref(m_packet);
        return sent >= 0;
    }
}

bool FFmpegVideo::decodeAt(std::int64_t ms, Size size, const FrameCallback& callback)
{
    return decodeFrames(ms, ms, size, m_result, callback, nullptr);
}

bool FFmpegVideo::decodeAt(std::int64_t ms, Size size, Image& result)
{
    return decodeFrames(ms, ms, size, result, FrameCallback(), nullptr);
}

bool FFmpegVideo::decodeRange(std::int64_t startMs, std::int64_t endMs, Size size, const FrameCallback& callback,
                              const std::atomic<bool>* stop)
{
    return decodeFrames(startMs, endMs, size, m_result, callback, stop);
}

// A frame covers the ticks from its timestamp up to, but not including, timestamp +
// m_frameDuration, and decoding stops at the first frame whose end lies past endTicks. With equal
// start and end only that frame is delivered; a range delivers each one it receives. Example with
// 3600 ticks a frame: 100 ms is tick 9000, the frames at 0 and 3600 end too early, and the one at
// 7200 ends at 10800 and is taken.
bool FFmpegVideo::decodeFrames(std::int64_t startMs, std::int64_t endMs, Size size, Image& result,
                               const FrameCallback& callback, const std::atomic<bool>* stop)
{
    if (endMs < startMs || startMs < 0 || !isOpen() || !m_frame)
        return false;
    if (size.width < 0 || size.height < 0)
        size = Size{m_codec->width, m_codec->height};
    if (!prepareScaler(size))
        return false;

    const AVStream* stream = m_format->streams[m_videoStream];
    const AVRational base = stream->time_base;
    if (base.num <= 0 || base.den <= 0)
        return false;
    // Thousandths of a tick, divided by 1000 only below, so the result is cut down to the tick
    // that holds the time: 33 ms with a base of 1/25 is 825, hence tick 0.
    const std::int64_t startTicks = ff().av_rescale(startMs, base.den, base.num);
    if (startTicks == std::numeric_limits<std::int64_t>::min())
        return false;
    const std::int64_t streamStart = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // Times asked for count from the stream's start: 9000 ticks in a stream starting at 1800
    // become 10800.
    const std::int64_t target = saturatedAdd(startTicks / 1000, streamStart);
    // Largest as the end means up to the end of the stream, since a saturated sum never exceeds
    // it.
    std::int64_t endTicks = Largest;
    if (endMs != Largest) {
        const std::int64_t ticks = ff().av_rescale(endMs, base.den, base.num);
        endTicks = ticks == std::numeric_limits<std::int64_t>::min() ? Largest
                                                                      : saturatedAdd(ticks / 1000, streamStart);
    }
    const bool single = startMs == endMs;

    switch (m_state) {
    case StateDecoding:
    case StateDraining: {
        // Three seconds in ticks, 270000 for a base of 1/90000. A target up to that far after the
        // last stop is reached by decoding on; one further ahead, or before it, needs a seek.
        const std::int64_t window = ff().av_rescale(3, base.den, base.num);
        // Wider than 64 bits because m_lastStop may be Largest and a stream's start negative,
        // which would overflow the subtraction.
        __int128 ahead = static_cast<__int128>(target) - m_lastStop;
        if (ahead >= 0 && ahead <= window) {
            const std::int64_t held = m_frame->data[0] ? frameTimestamp() : NoTimestamp;
            if (held != NoTimestamp) {
                const std::int64_t heldEnd = saturatedAdd(held, m_frameDuration);
                // The frame of the last stop may serve again: if it covers 7200 to 10800 and tick
                // 9900 is wanted, it is delivered without any decoding. In a range that reaches
                // further, decoding goes on after it.
                if (heldEnd > target) {
                    if ((!single || heldEnd > endTicks) && !deliverFrame(result, callback))
                        return false;
                    if (heldEnd > endTicks)
                        return true;
                }
            }
        } else if (!seek(target)) {
            return false;
        }
        break;
    }
    case StateEnded:
        if (target >= m_lastStop)
            return false;
        if (!seek(target))
            return false;
        break;
    case StateOpened:
        // Up to 1000 ms a freshly opened file is decoded from its first packet, without a seek.
        if (startMs >= 1001) {
            if (!seek(target))
                return false;
        }
        m_state = StateDecoding;
        break;
    default:
        return false;
    }

    auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    for (;;) {
        // A request to stop counts as success; it is looked at once per round, so a frame already
        // being decoded is still finished.
        if (stopped())
            return true;
        const int received = receiveFrame();
        if (received == 0) {
            if (m_state == StateDecoding) {
                if (!feedPacket())
                    return false;
            } else if (m_state == StateDraining) {
                // The end of the stream also returns true, even if no frame reached the wanted
                // time.
                m_state = StateEnded;
                return true;
            } else if (ff().avcodec_send_packet(m_codec, nullptr) < 0) {
                return false;
            }
            continue;
        }
        if (received < 0)
            return false;
        std::int64_t timestamp = frameTimestamp();
        // While draining, a frame without a timestamp is taken for the last one and placed one
        // frame before the stream's end. Elsewhere the missing value is the smallest 64-bit
        // number, so such a frame does not reach the end tick.
        if (m_state == StateDraining && timestamp == NoTimestamp) {
            const std::int64_t length = stream->duration != AV_NOPTS_VALUE ? stream->duration : 0;
            timestamp = length - m_frameDuration;
        }
        const std::int64_t end = saturatedAdd(timestamp, m_frameDuration);
        if ((!single || end > endTicks) && !deliverFrame(result, callback))
            return false;
        if (end > endTicks) {
            m_lastStop = timestamp;
            return true;
        }
    }
}

// Needs a file just opened: after a decode or a seek the state is no longer StateOpened and the
// call is refused. It runs to the end of the stream or until stop is set, and each filtered frame
// replaces the one before in result.
bool FFmpegVideo::decodeFiltered(const QString& description, Image& result, const FrameCallback& callback,
                                 const std::atomic<bool>* stop)
{
    if (m_state != StateOpened || !isOpen() || !m_frame)
        return false;
    if (!buildFilterGraph(description.toLocal8Bit())) {
        freeFilterGraph();
        return false;
    }
    m_state = StateDecoding;
    auto fail = [this] {
        freeFilterGraph();
        return false;
    };
    while (!(stop && stop->load(std::memory_order_relaxed))) {
        const int received = receiveFrame();
        if (received == 0) {
            if (m_state == StateDecoding) {
                if (!feedPacket())
                    return fail();
            } else if (m_state == StateDraining) {
                m_state = StateEnded;
                break;
            } else if (ff().avcodec_send_packet(m_codec, nullptr) < 0) {
                return fail();
            }
            continue;
        }
        if (received < 0)
            return fail();
        // The buffer source takes the time from pts, which a decoder may leave unset.
        m_frame->pts = m_frame->best_effort_timestamp;
        if (!pushFiltered(m_frame, result, callback))
            return fail();
    }
    // A null frame tells the graph that the input has ended, so filters that hold frames back give
    // them up. The last picture outlives the graph, because m_filtered keeps its own reference.
    pushFiltered(nullptr, result, callback);
    freeFilterGraph();
    return true;
}

// Joins a buffer source, the described filters and a buffer sink. On failure the caller frees the
// graph, which also owns m_source and m_sink.
bool FFmpegVideo::buildFilterGraph(const QByteArray& description)
{
    freeFilterGraph();
    AVFilterInOut* outputs = ff().avfilter_inout_alloc();
    AVFilterInOut* inputs = ff().avfilter_inout_alloc();
    m_graph = ff().avfilter_graph_alloc();
    const AVFilter* source = ff().avfilter_get_by_name("buffer");
    const AVFilter* sink = ff().avfilter_get_by_name("buffersink");
    const AVPixelFormat format = outputPixelFormat(m_outputFormat);
    bool ok = outputs && inputs && m_graph && source && sink && format != AV_PIX_FMT_NONE;
    if (ok) {
        const AVStream* stream = m_format->streams[m_videoStream];
        // 0/1 stands for an unknown pixel shape and avoids passing on a zero denominator.
        const AVRational aspect = m_codec->sample_aspect_ratio.den != 0 ? m_codec->sample_aspect_ratio
                                                                        : AVRational{0, 1};
        char arguments[512];
        std::snprintf(arguments, sizeof arguments, "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d",
                      m_codec->width, m_codec->height, m_codec->pix_fmt, stream->time_base.num,
                      stream->time_base.den, aspect.num, aspect.den);
        ok = ff().avfilter_graph_create_filter(&m_source, source, "in", arguments, nullptr, m_graph) >= 0
             && ff().avfilter_graph_create_filter(&m_sink, sink, "out", nullptr, nullptr, m_graph) >= 0;
    }
    if (ok) {
        // What av_opt_set_int_list does, through the loaded functions.
        const AVPixelFormat formats[] = {format, AV_PIX_FMT_NONE};
        // The count leaves out the closing AV_PIX_FMT_NONE, so it is 1 here. Offering the sink a
        // single format makes the graph convert to it, and this has to be set before
        // avfilter_graph_config().
        const unsigned count = ff().av_int_list_length_for_size(sizeof formats[0], formats, std::uint64_t(AV_PIX_FMT_NONE));
        ok = ff().av_opt_set_bin(m_sink, "pix_fmts", reinterpret_cast<const std::uint8_t*>(formats),
                                 static_cast<int>(count * sizeof formats[0]), AV_OPT_SEARCH_CHILDREN)
             >= 0;
    }
    if (ok) {
        // The names look swapped because they are seen from the description: the source's output
        // feeds its open input "in", and its open output "out" feeds the sink.
        outputs->name = ff().av_strdup("in");
        outputs->filter_ctx = m_source;
        outputs->pad_idx = 0;
        outputs->next = nullptr;
        inputs->name = ff().av_strdup("out");
        inputs->filter_ctx = m_sink;
        inputs->pad_idx = 0;
        inputs->next = nullptr;
        ok = ff().avfilter_graph_parse_ptr(m_graph, description.constData(), &inputs, &outputs, nullptr) >= 0
             && ff().avfilter_graph_config(m_graph, nullptr) >= 0;
    }
    // Parsing takes entries off both lists and changes the pointers; what is left is freed here in
    // each case, and null is accepted.
    ff().avfilter_inout_free(&inputs);
    ff().avfilter_inout_free(&outputs);
    return ok;
}

// One frame in can give none, one or several out, so the sink is read until it asks for more input
// or reports the end. KEEP_REF leaves the caller's frame untouched, as the decoder goes on using
// m_frame.
bool FFmpegVideo::pushFiltered(AVFrame* frame, Image& result, const FrameCallback& callback)
{
    if (!m_source || ff().av_buffersrc_add_frame_flags(m_source, frame, AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
        return false;
    for (;;) {
        AVFrame* out = ff().av_frame_alloc();
        if (!out)
            return false;
        const int got = ff().av_buffersink_get_frame(m_sink, out);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) {
            ff().av_frame_free(&out);
            return true;
        }
        if (got < 0) {
            ff().av_frame_free(&out);
            return false;
        }
        // The previous frame stays alive until this one replaces it, so the
        // result never refers to freed pixels.
        ff().av_frame_free(&m_filtered);
        m_filtered = out;
        result = wrapPlanes(out->data, out->linesize, out->width, out->height, imageFormatOf(out->format));
        if (&result != &m_result)
            m_result = result;
        if (callback)
            callback(toMilliseconds(out->best_effort_timestamp), result);
    }
}

void FFmpegVideo::freeFilterGraph()
{
    if (FFmpegLibrary::loaded())
        ff().avfilter_graph_free(&m_graph);
    // Freeing the graph frees both filter contexts, so these pointers must not outlive it;
    // pushFiltered() tests m_source before using it.
    m_source = nullptr;
    m_sink = nullptr;
}
