#pragma once

// Small media files made at test time with the FFmpeg libraries' own
// encoders and muxers (and Qt for still pictures), so the decoders are tested
// on real files whose every frame and sample is known.
//
// Video frames are grey, their two halves showing the frame's index, so a
// decoded frame names itself; audio is a sine whose samples are known.

#include <QString>

#include <cstdint>
#include <vector>

namespace TestMedia {

struct VideoSpec
{
    int width = 64;
    int height = 48;
    int framesPerSecond = 10;
    int frameCount = 80;
    bool withAudio = false;
    // A key frame every this many frames.
    int keyFrameInterval = 10;
};

// The luma level (limited range) that shows one decimal digit of a frame's
// index, and the digit back from a decoded 32-bit RGB pixel's red value (full
// range); -1 when no digit has that level. The upper half of frame i shows
// i / 10 % 10, the lower half i % 10.
int levelOfDigit(int digit);
int digitOfRed(int red);

// An MPEG-4 video in the container the suffix names (".mp4", ".avi",
// ".mkv"), with AAC sound when asked. False when an encoder is missing.
bool writeVideo(const QString& path, const VideoSpec& spec);
// Mono 16-bit PCM in a WAV file; the samples written come back in `samples`.
bool writeWav(const QString& path, int sampleRate, int sampleCount, std::vector<std::int16_t>* samples = nullptr);
// An MP3 (LAME) of that length with a PNG picture attached as cover art.
bool writeMp3WithCover(const QString& path, int milliseconds);
// Still pictures: PNG and BMP through Qt, a 1 x 1 GIF byte for byte.
bool writePicture(const QString& path, int width, int height, unsigned rgb);
bool writeGif(const QString& path);

// The name of the first encoder of these that is missing, else empty.
QString missingEncoder(const std::vector<const char*>& names);

} // namespace TestMedia
