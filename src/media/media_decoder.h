#pragma once

// The media decoder the timeline builder renders clips with: a clip's
// duration and frame rate, and its frames over a time range scaled to a
// pixel matrix's size, as 32-bit pictures. A thin object over `FFmpegVideo`,
// which opens local files only.

#include "pellin_core/image.h"
#include "pellin_core/media/ffmpeg_video.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

class MediaDecoder
{
public:
    // Presentation time in milliseconds and the frame, valid for the call only.
    using FrameCallback = std::function<void(std::int64_t, const Image&)>;

    bool open(const QString& path);
    bool isOpen() const { return m_video.isOpen(); }
    std::int64_t durationMs() const { return m_video.duration(); }
    double frameRate() const { return m_video.frameRate(); }
    // The frames from startMs to endMs, scaled to width x height, in
    // presentation order until the end, the clip's end or the cancel flag.
    bool decode(std::int64_t startMs, std::int64_t endMs, int width, int height, const FrameCallback& callback,
                const std::atomic<bool>& cancel);

private:
    FFmpegVideo m_video;
};
