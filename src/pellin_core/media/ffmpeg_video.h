#pragma once

// Decodes video files and still pictures with the FFmpeg libraries into
// frames at given times: one frame for a time (thumbnails, previews), every
// frame of a time range (rendering a clip into a frame array), or the whole
// stream through a filter graph. Media files are outside input: only local
// files are opened, frame sizes are checked before anything is allocated, and
// a damaged file ends a call with false instead of a crash or an endless loop.
//
// One object belongs to one thread at a time; callers make one per job.
// Delivered images refer to the decoder's own buffer without copying and stay
// valid until the next frame is delivered or the decoder is closed.

#include "pellin_core/image.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>

struct AVCodec;
struct AVCodecContext;
struct AVFilterContext;
struct AVFilterGraph;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVRational;
struct AVStream;
struct SwsContext;

class FFmpegVideo
{
public:
    // Frame time in milliseconds and the frame, valid for the call only.
    using FrameCallback = std::function<void(std::int64_t, const Image&)>;

    enum State : std::uint8_t {
        StateOpened = 0,
        StateDecoding = 1,
        StateDraining = 2, // the file's end was read; the codec gives its last frames
        StateEnded = 3,
        StateInvalid = 255, // constructed, or a seek failed
    };

    struct Size
    {
        int width = -1;
        int height = -1;
        bool operator==(const Size&) const = default;
    };

    // Stream parameters that replace what the file says (pixel format, size).
    struct ForcedParameters
    {
        int pixelFormat = -1;
        int width = 0;
        int height = 0;
    };

    // The largest frame side and area decoded or produced; larger ones are
    // refused before any frame is allocated.
    static constexpr int MaxFrameSide = 16384;
    static constexpr std::int64_t MaxFramePixels = 8192LL * 8192LL;

    FFmpegVideo();
    ~FFmpegVideo();
    FFmpegVideo(const FFmpegVideo&) = delete;
    FFmpegVideo& operator=(const FFmpegVideo&) = delete;

    // True when the file is ready for decoding; GIF pictures and audio-only
    // files (cover art is not video) are refused.
    bool open(const QString& path, const ForcedParameters* forced = nullptr);
    void close();
    bool isOpen() const { return m_format != nullptr && m_codec != nullptr; }

    // Safe on a closed decoder.
    QString getFormat() const;
    double frameRate() const;
    std::int64_t duration() const;
    double bitrate() const;
    Size frameSize() const;
    double frameCount() const;
    int getPixelFormat() const;
    int mpeg2MatrixCoefficients() const;
    const int* colourspaceCoefficients() const;
    bool fullColourRange() const;
    bool hasAudioStream() const { return m_audioStream >= 0; }
    State getState() const { return m_state; }
    // Where the last positioned decoding stopped, in stream ticks.
    std::int64_t lastStopTimestamp() const { return m_lastStop; }
    // Seeks done by positioned decoding since the file was opened.
    int seekCount() const { return m_seekCount; }
    // Frames taken from the codec since the file was opened.
    int decodedFrameCount() const { return m_decodedFrames; }

    // An Image format number: 4 (the default), 5, 25, 26 or 27.
    void setOutputFormat(int format) { m_outputFormat = format; }
    int getOutputFormat() const { return m_outputFormat; }
    void setColourDetails(bool on) { m_colourDetails = on; }

    // The one frame at that time, in the requested size (a negative side
    // means the decoder's own size), into the result image and the callback.
    bool decodeAt(std::int64_t ms, Size size, const FrameCallback& callback);
    bool decodeAt(std::int64_t ms, Size size, Image& result);
    // The frames from start to end; true also when stopped.
    bool decodeRange(std::int64_t startMs, std::int64_t endMs, Size size, const FrameCallback& callback,
                     const std::atomic<bool>* stop);
    // The whole stream from the start through a filter graph; only on a freshly
    // opened decoder.
    bool decodeFiltered(const QString& description, Image& result, const FrameCallback& callback,
                        const std::atomic<bool>* stop);
    const Image& resultImage() const { return m_result; }

    void releaseScaler();
    // Seeks the video stream to a timestamp in stream ticks; a failure leaves
    // the decoder unusable until it is opened again.
    bool seek(std::int64_t timestamp);
    // 1 for a frame, 0 when none is ready or at the end, negative on error.
    int receiveFrame();

    static double rationalAsDouble(const AVRational& rational);
    // The average frame rate of the stream, else its base rate; 0/1 when neither is known.
    static AVRational streamFrameRate(const AVStream* stream);

private:
    bool decodeFrames(std::int64_t startMs, std::int64_t endMs, Size size, Image& result,
                      const FrameCallback& callback, const std::atomic<bool>* stop);
    bool prepareScaler(Size size);
    bool deliverFrame(Image& result, const FrameCallback& callback);
    // Reads packets until one of the video stream is sent; false on a send error.
    bool feedPacket();
    std::int64_t frameTimestamp() const;
    std::int64_t toMilliseconds(std::int64_t timestamp) const;
    int guessedColourspace() const;
    bool buildFilterGraph(const QByteArray& description);
    bool pushFiltered(AVFrame* frame, Image& result, const FrameCallback& callback);
    void freeFilterGraph();

    QString m_path;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    const AVCodec* m_decoder = nullptr;
    int m_videoStream = -1;
    int m_audioStream = -1;
    AVFrame* m_frame = nullptr;
    int m_outputFormat = Image::FormatRgb32;
    bool m_colourDetails = true;
    AVFrame* m_scaled = nullptr;
    SwsContext* m_scaler = nullptr;
    Size m_outputSize;
    // What the scaler reads: a stream may change its frame size mid-way.
    int m_scalerSourceWidth = 0;
    int m_scalerSourceHeight = 0;
    int m_scalerSourceFormat = -1;
    std::uint8_t* m_outputBuffer = nullptr;
    std::int64_t m_frameDuration = 1;
    AVPacket* m_packet = nullptr;
    std::int64_t m_lastStop = std::numeric_limits<std::int64_t>::max();
    State m_state = StateInvalid;
    AVFilterContext* m_sink = nullptr;
    AVFilterContext* m_source = nullptr;
    AVFilterGraph* m_graph = nullptr;
    // The last frame out of the filter graph, held while the result refers to it.
    AVFrame* m_filtered = nullptr;
    Image m_result;
    double m_minimumDuration = 2.5e-5;
    int m_seekCount = 0;
    int m_decodedFrames = 0;
};
