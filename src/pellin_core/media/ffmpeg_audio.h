#pragma once

// Decodes the first audio stream of a media file with the FFmpeg libraries:
// its codec, sample rate and duration, and its samples resampled to signed
// 16-bit interleaved, with seeking and a drift window that keeps the decoded
// position near a wanted play time. Media files are outside input: only
// local files are opened and a damaged file ends reading, never the program.
//
// One object belongs to one thread at a time.

#include <QString>

#include <array>
#include <cstdint>
#include <limits>

struct AVChannelLayout;
struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

class FFmpegAudio
{
public:
    // "No time": no seek pending, nothing decoded, no frame.
    static constexpr std::int32_t NoTime = std::numeric_limits<std::int32_t>::max();
    // More channels than any real file has are refused before anything is allocated.
    static constexpr int MaxChannels = 64;

    FFmpegAudio();
    ~FFmpegAudio();
    FFmpegAudio(const FFmpegAudio&) = delete;
    FFmpegAudio& operator=(const FFmpegAudio&) = delete;

    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_stream >= 0; }

    // The decoder's name; empty when closed.
    QString getFormat() const;
    int getSampleRate() const;
    int getChannelCount() const;
    // Milliseconds.
    std::int64_t getDuration() const;
    // The container's duration (microseconds) when it is a millisecond or
    // more, else the stream's (in its time base); 0 without either.
    static std::int64_t durationFrom(std::int64_t containerUs, std::int64_t streamDuration, int timeBaseNum,
                                     int timeBaseDen);

    // Asks for a seek, carried out by the next read.
    void seekTo(std::int32_t ms);
    // Keeps the decoding near the wanted play time: a seek when it drifts away.
    void follow(std::int32_t wantedMs);
    // Fills up to length bytes with signed 16-bit interleaved samples; the
    // number of bytes written (fewer at the end of the stream).
    int read(char* buffer, int length);

    bool isSeekPending() const { return m_pendingSeek != NoTime; }
    std::int32_t pendingSeek() const { return m_pendingSeek; }
    std::int32_t lastDecodedTime() const { return m_lastDecoded; }
    // Frames taken from the codec since the file was opened.
    int decodedFrameCount() const { return m_decodedFrames; }

private:
    // The frame's time in ms, 0 without a usable timestamp, NoTime when no frame.
    std::int32_t decodeFrame();
    std::int32_t decodeAndResample();
    void clearWindow();

    int m_stream = -1;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    const AVCodec* m_decoder = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    std::int32_t m_pendingSeek = NoTime;
    std::int32_t m_lastDecoded = NoTime;
    std::int64_t m_nextTimestamp = std::numeric_limits<std::int64_t>::min();
    bool m_flushPending = false;
    // The file's end was read; the codec gives the frames it still holds.
    bool m_draining = false;
    SwrContext* m_resampler = nullptr;
    std::uint8_t* m_buffer = nullptr;
    int m_capacity = 0;
    int m_readPosition = 0;
    int m_fill = 0;
    // What the resampler was set up for.
    AVChannelLayout* m_inputLayout = nullptr;
    int m_inputRate = 0;
    int m_inputFormat = -1;
    std::array<std::int32_t, 10> m_window{};
    int m_windowIndex = 0;
    std::int64_t m_windowSum = 0;
    bool m_windowFull = false;
    int m_decodedFrames = 0;
};
