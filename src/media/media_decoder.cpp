/*
 * Closes the previous clip and chooses 32-bit pictures before opening another, and decodes a time
 * range only with a clip open and a positive picture size.
 */
#include "media/media_decoder.h"

bool MediaDecoder::open(const QString& path)
{
    m_video.close();
    m_video.setOutputFormat(Image::FormatRgb32);
    return m_video.open(path);
}

bool MediaDecoder::decode(std::int64_t startMs, std::int64_t endMs, int width, int height,
                          const FrameCallback& callback, const std::atomic<bool>& cancel)
{
    if (!m_video.isOpen() || width <= 0 || height <= 0)
        return false;
    return m_video.decodeRange(startMs, endMs, FFmpegVideo::Size{width, height}, callback, &cancel);
}
