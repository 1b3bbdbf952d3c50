/*
 * Checks video decoding on generated clips whose frames carry their own index in their colours, so
 * a test can tell which frame came out for a requested time. Delivered collects what the decoder
 * hands to its callback, and frameIndexOf turns each image back into an index; at 10 frames a
 * second the expected index is the time in milliseconds divided by 100. Counters for seeks and
 * decoded frames show how a frame was reached, not just that it arrived. The later tests cover
 * still pictures, cover art, and refused or damaged files.
 */
#include "pellin_core/media/ffmpeg_audio.h"
#include "pellin_core/media/ffmpeg_video.h"
#include "support/temp_dir.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <QFile>

#include <atomic>
#include <limits>
#include <vector>

namespace FfmpegVideoTestFile {

using Size = FFmpegVideo::Size;
// Serves as the end of a range that is meant to run until the stream itself ends.
constexpr std::int64_t Forever = std::numeric_limits<std::int64_t>::max();

// The frame index a delivered frame shows (the red of its first and last rows).
int frameIndexOf(const Image& image)
{
    // -2 marks an image that cannot be read this way, -1 one whose red matches no digit. With
    // fewer than two rows the tens and the ones would come from the same row.
    if (image.isNull() || image.getFormat() != Image::FormatRgb32 || image.getHeight() < 2)
        return -2;
    // A pixel is stored blue, green, red and a fourth byte, so offset 2 is the red of the first
    // pixel.
    const int tens = TestMedia::digitOfRed(image.bits()[2]);
    // The same byte at the start of the last row: for an image of 32 x 24 that is 23 x 128 + 2 =
    // 2946. Frame 57 gives 5 in the first row and 7 here.
    const int ones = TestMedia::digitOfRed(image.bits()[(image.getHeight() - 1) * image.bytesPerLine() + 2]);
    return tens < 0 || ones < 0 ? -1 : tens * 10 + ones;
}

// Entries pile up over all calls that use the same object, so a test that wants the result of a
// single call makes a new one.
struct Delivered
{
    std::vector<std::int64_t> times;
    std::vector<int> frames;
    // The callback captures this object's address, so the object must outlive the decode call and
    // stay where it is.
    FFmpegVideo::FrameCallback callback()
    {
        return [this](std::int64_t ms, const Image& image) {
            times.push_back(ms);
            frames.push_back(frameIndexOf(image));
        };
    }
};

class FFmpegVideoTest : public ::testing::Test
{
protected:
    // Skipping or failing in SetUp keeps the test body from running, so the tests can take the
    // clip for granted.
    void SetUp() override
    {
        const QString missing = TestMedia::missingEncoder({"mpeg4"});
        if (!missing.isEmpty())
            GTEST_SKIP() << "no " << missing.toStdString() << " encoder in this FFmpeg";
        // 8 s at 10 fps, a key frame every second.
        ASSERT_TRUE(TestMedia::writeVideo(video(), TestMedia::VideoSpec{}));
    }
    QString video() const { return dir.file("clip.mp4"); }

    TestSupport::TempDir dir;
};

TEST_F(FFmpegVideoTest, OpensAVideoAndAnswersItsQueries)
{
    FFmpegVideo decoder;
    // Before a file is opened the queries answer with fixed defaults, and decoding fails instead
    // of touching a stream that is not there. The full colour range is one such default: it turns
    // false below once the clip is open.
    EXPECT_EQ(decoder.getFormat(), QString());
    EXPECT_EQ(decoder.getPixelFormat(), -1);
    EXPECT_TRUE(decoder.fullColourRange());
    EXPECT_EQ(decoder.duration(), 0);
    EXPECT_FALSE(decoder.decodeAt(0, Size{}, FFmpegVideo::FrameCallback()));

    ASSERT_TRUE(decoder.open(video()));
    EXPECT_EQ(decoder.getState(), FFmpegVideo::StateOpened);
    EXPECT_EQ(decoder.getFormat(), QStringLiteral("mpeg4"));
    EXPECT_DOUBLE_EQ(decoder.frameRate(), 10.0);
    EXPECT_EQ(decoder.duration(), 8000);
    EXPECT_EQ(decoder.frameSize(), (Size{64, 48}));
    EXPECT_DOUBLE_EQ(decoder.frameCount(), 80.0);
    EXPECT_FALSE(decoder.hasAudioStream());
    EXPECT_GT(decoder.bitrate(), 0.0);
    EXPECT_EQ(decoder.mpeg2MatrixCoefficients(), 5); // small and unspecified: BT.470 BG
    EXPECT_FALSE(decoder.fullColourRange());
}

// The same clip in each container the program imports: a Matroska track
// without a default duration has no average frame rate, and its rate comes
// from the timestamps; counted as a rate of 0 the clip would be one still
// frame, and each frame would last one tick.
TEST(FFmpegVideoContainers, EveryContainerTellsItsRateAndShowsEachFrameForItsWholeTime)
{
    if (!TestMedia::missingEncoder({"mpeg4"}).isEmpty())
        GTEST_SKIP() << "no mpeg4 encoder";
    TestSupport::TempDir dir;
    TestMedia::VideoSpec spec;
    spec.frameCount = 30;
    for (const char* name : {"clip.mp4", "clip.avi", "clip.mkv"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(TestMedia::writeVideo(dir.file(name), spec));
        FFmpegVideo decoder;
        ASSERT_TRUE(decoder.open(dir.file(name)));
        EXPECT_DOUBLE_EQ(decoder.frameRate(), 10.0);
        EXPECT_EQ(decoder.duration(), 3000);
        EXPECT_DOUBLE_EQ(decoder.frameCount(), 30.0);
        // Steps of 30 ms fall at changing places within the 100 ms frames: 90 still shows frame 0,
        // 120 shows frame 1, and the last one, 2970, shows frame 29.
        for (std::int64_t ms = 0; ms < 3000; ms += 30) {
            Delivered got;
            ASSERT_TRUE(decoder.decodeAt(ms, Size{32, 24}, got.callback())) << ms;
            // Comparing the whole list also demands exactly one delivery per call.
            ASSERT_EQ(got.frames, std::vector<int>{static_cast<int>(ms / 100)}) << ms;
        }
        EXPECT_EQ(decoder.seekCount(), 0);
    }
}

TEST_F(FFmpegVideoTest, FirstSecondDecodesFromTheStartAndLaterTimesSeek)
{
    FFmpegVideo decoder;
    ASSERT_TRUE(decoder.open(video()));
    Delivered got;
    ASSERT_TRUE(decoder.decodeAt(0, Size{-1, 48}, got.callback()));
    EXPECT_EQ(decoder.seekCount(), 0);
    EXPECT_EQ(got.frames, std::vector<int>{0});
    EXPECT_EQ(got.times, std::vector<std::int64_t>{0});
    EXPECT_EQ(decoder.resultImage().getWidth(), 64); // a negative side: the codec's own size
    EXPECT_EQ(decoder.resultImage().getHeight(), 48);

    FFmpegVideo fresh;
    ASSERT_TRUE(fresh.open(video()));
    Delivered later;
    // The target lies beyond the first second, so a fresh decoder seeks once. The callback gets
    // frame 50 alone, so nothing decoded on the way to the target is delivered.
    ASSERT_TRUE(fresh.decodeAt(5000, Size{170, 100}, later.callback()));
    EXPECT_EQ(fresh.seekCount(), 1);
    EXPECT_EQ(later.frames, std::vector<int>{50});
    EXPECT_EQ(later.times, std::vector<std::int64_t>{5000});
    const Image& image = fresh.resultImage();
    EXPECT_EQ(image.getWidth(), 170);
    EXPECT_EQ(image.getHeight(), 100);
    EXPECT_EQ(image.getFormat(), Image::FormatRgb32);
    // 170 pixels of 4 bytes, with no padding at the end of a row.
    EXPECT_EQ(image.bytesPerLine(), 680);
}

TEST_F(FFmpegVideoTest, SteppingForwardDecodesEveryTimeExactlyWithoutSeeking)
{
    FFmpegVideo decoder;
    ASSERT_TRUE(decoder.open(video()));
    // Half the frame time, so each frame is asked for twice: 100 and 150 both show frame 1. The
    // 160 calls may decode just 80 frames, which means that the second request is answered from
    // the held frame.
    for (std::int64_t ms = 0; ms < 8000; ms += 50) {
        Delivered got;
        ASSERT_TRUE(decoder.decodeAt(ms, Size{32, 24}, got.callback())) << ms;
        ASSERT_EQ(got.frames, std::vector<int>{static_cast<int>(ms / 100)}) << ms;
    }
    EXPECT_EQ(decoder.seekCount(), 0);
    EXPECT_EQ(decoder.decodedFrameCount(), 80);
}

TEST_F(FFmpegVideoTest, TheSameTimeTwiceReDeliversTheHeldFrame)
{
    FFmpegVideo decoder;
    ASSERT_TRUE(decoder.open(video()));
    Delivered got;
    ASSERT_TRUE(decoder.decodeAt(2340, Size{32, 24}, got.callback()));
    const int decoded = decoder.decodedFrameCount();
    ASSERT_TRUE(decoder.decodeAt(2340, Size{32, 24}, got.callback()));
    // Frame 23 lasts from 2300 up to 2400, so 2399 still falls in it. The callback runs again
    // although nothing new is decoded.
    ASSERT_TRUE(decoder.decodeAt(2399, Size{32, 24}, got.callback()));
    EXPECT_EQ(decoder.decodedFrameCount(), decoded);
    EXPECT_EQ(got.frames, (std::vector<int>{23, 23, 23}));

    // A jump back seeks.
    const int seeks = decoder.seekCount();
    ASSERT_TRUE(decoder.decodeAt(700, Size{32, 24}, got.callback()));
    EXPECT_EQ(decoder.seekCount(), seeks + 1);
    EXPECT_EQ(got.frames.back(), 7);
}

TEST_F(FFmpegVideoTest, RangePastTheEndDeliversTheRestAndEnds)
{
    FFmpegVideo decoder;
    ASSERT_TRUE(decoder.open(video()));
    // Positions the decoder on frame 65 without delivering it to anyone, so that the range below
    // continues from a held frame.
    ASSERT_TRUE(decoder.decodeAt(6500, Size{32, 24}, FFmpegVideo::FrameCallback()));
    const std::int64_t stop = decoder.lastStopTimestamp();
    Delivered got;
    std::atomic<bool> never{false};
    ASSERT_TRUE(decoder.decodeRange(6600, 20000, Size{32, 24}, got.callback(), &never));
    EXPECT_EQ(decoder.getState(), FFmpegVideo::StateEnded);
    EXPECT_EQ(decoder.lastStopTimestamp(), stop); // reaching the end does not move it
    // Frame 65 was held and covers 6600 only up to its end; then 66..79.
    ASSERT_FALSE(got.frames.empty());
    EXPECT_EQ(got.frames.front(), 66);
    EXPECT_EQ(got.frames.back(), 79);
    // 79 - 66 + 1 = 14, so together with the first and last index no frame is missing.
    EXPECT_EQ(got.frames.size(), 14u);

    // Ended: a target at or after the last stop fails, an earlier one seeks.
    EXPECT_FALSE(decoder.decodeAt(7000, Size{32, 24}, FFmpegVideo::FrameCallback()));
    Delivered again;
    ASSERT_TRUE(decoder.decodeAt(1200, Size{32, 24}, again.callback()));
    EXPECT_EQ(again.frames, std::vector<int>{12});
}

TEST_F(FFmpegVideoTest, ARangeFromTheStartDeliversEveryFrameInOrder)
{
    FFmpegVideo decoder;
    ASSERT_TRUE(decoder.open(video()));
    Delivered got;
    // The range ends just before frame 10, which begins at 1000. A null stop flag is allowed and
    // means that the range runs to its end.
    ASSERT_TRUE(decoder.decodeRange(0, 999, Size{16, 16}, got.callback(), nullptr));
    EXPECT_EQ(got.frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(got.times.back(), 900);
    // The stream has more to give after this range, so the state is not StateEnded.
    EXPECT_EQ(decoder.getState(), FFmpegVideo::StateDecoding);
}

TEST_F(FFmpegVideoTest, AStopFlagAlreadySetPositionsAndDecodesNothing)
{
    FFmpegVideo decoder;
    ASSERT_TRUE(decoder.open(video()));
    std::atomic<bool> stop{true};
    Delivered got;
    // The flag is looked at after positioning and before the first frame, hence one seek and no
    // decoded frames. Being stopped counts as success, so a caller cannot tell it from a finished
    // range by the return value.
    ASSERT_TRUE(decoder.decodeRange(4000, 5000, Size{16, 16}, got.callback(), &stop));
    EXPECT_EQ(decoder.seekCount(), 1);
    EXPECT_EQ(decoder.decodedFrameCount(), 0);
    EXPECT_TRUE(got.frames.empty());
}

TEST_F(FFmpegVideoTest, FilteredDecodingRunsTheWholeStreamThroughTheGraph)
{
    FFmpegVideo decoder;
    ASSERT_TRUE(decoder.open(video()));
    Image result;
    Delivered got;
    // The graph shrinks the frames to 20 x 10, yet the index stays readable because it is held in
    // the first and last rows. The result image has the size the filter produced, not the 64 x 48
    // of the clip.
    ASSERT_TRUE(decoder.decodeFiltered(QStringLiteral("scale=20:10"), result, got.callback(), nullptr));
    EXPECT_EQ(got.frames.size(), 80u);
    EXPECT_EQ(got.frames.front(), 0);
    EXPECT_EQ(got.frames.back(), 79);
    EXPECT_EQ(result.getWidth(), 20);
    EXPECT_EQ(result.getHeight(), 10);
    EXPECT_EQ(decoder.getState(), FFmpegVideo::StateEnded);
    // Only a freshly opened decoder filters; a bad description fails cleanly.
    EXPECT_FALSE(decoder.decodeFiltered(QStringLiteral("null"), result, {}, nullptr));
    // Opening again makes the decoder fresh, so the next failure comes from the filter description
    // and not from the ended state.
    ASSERT_TRUE(decoder.open(video()));
    EXPECT_FALSE(decoder.decodeFiltered(QStringLiteral("no_such_filter"), result, {}, nullptr));
}

TEST_F(FFmpegVideoTest, UnsupportedOutputFormatsAndSizesDeliverNothing)
{
    FFmpegVideo decoder;
    ASSERT_TRUE(decoder.open(video()));
    // The refusals that follow must leave the decoder usable: the planar decode at the end runs on
    // the same one without opening the file again.
    decoder.setOutputFormat(Image::FormatGrayscale8);
    EXPECT_FALSE(decoder.decodeAt(0, Size{16, 16}, FFmpegVideo::FrameCallback()));
    decoder.setOutputFormat(Image::FormatRgb32);
    // At 4 bytes a pixel this would take 40,000,000,000 bytes, far more than a 32-bit size can
    // express.
    EXPECT_FALSE(decoder.decodeAt(0, Size{100000, 100000}, FFmpegVideo::FrameCallback()));
    EXPECT_FALSE(decoder.decodeAt(-1, Size{16, 16}, FFmpegVideo::FrameCallback()));
    // The end lies before the start.
    EXPECT_FALSE(decoder.decodeRange(500, 400, Size{16, 16}, {}, nullptr));
    decoder.setOutputFormat(Image::FormatYuv420Planar);
    Image planar;
    ASSERT_TRUE(decoder.decodeAt(0, Size{16, 16}, planar));
    EXPECT_EQ(planar.getPlaneCount(), 3);
    EXPECT_NEAR(planar.bits(0)[0], TestMedia::levelOfDigit(0), 3); // limited range kept
    // 128 is the neutral chroma value, as expected of a grey frame.
    EXPECT_NEAR(planar.bits(1)[0], 128, 3);
}

TEST_F(FFmpegVideoTest, VideoWithSoundKnowsItsAudioStream)
{
    const QString missing = TestMedia::missingEncoder({"aac"});
    if (!missing.isEmpty())
        GTEST_SKIP() << "no " << missing.toStdString() << " encoder";
    TestMedia::VideoSpec spec;
    spec.frameCount = 20;
    spec.withAudio = true;
    ASSERT_TRUE(TestMedia::writeVideo(dir.file("sound.mp4"), spec));
    FFmpegVideo decoder;
    ASSERT_TRUE(decoder.open(dir.file("sound.mp4")));
    EXPECT_TRUE(decoder.hasAudioStream());
    Delivered got;
    // The sound stream in the same file must not disturb the frame count: 1500 ms is still frame
    // 15.
    ASSERT_TRUE(decoder.decodeAt(1500, Size{8, 8}, got.callback()));
    EXPECT_EQ(got.frames, std::vector<int>{15});
}

// Sets up nothing but the directory, so a test that depends on an optional encoder has to check
// for it itself.
class FFmpegPictureTest : public ::testing::Test
{
protected:
    TestSupport::TempDir dir;
};

TEST_F(FFmpegPictureTest, PngAndBmpOpenAsPicturesAndGifDoesNot)
{
    for (const char* name : {"still.png", "still.bmp"}) {
        ASSERT_TRUE(TestMedia::writePicture(dir.file(name), 40, 30, 0x2080C0)) << name;
        FFmpegVideo decoder;
        ASSERT_TRUE(decoder.open(dir.file(name))) << name;
        EXPECT_EQ(decoder.frameSize(), (Size{40, 30})) << name;
        Image picture;
        // Negative sides ask for the picture's own size, so no scaling blurs the colours checked
        // below.
        ASSERT_TRUE(decoder.decodeAt(0, Size{-1, -1}, picture)) << name;
        ASSERT_EQ(picture.getWidth(), 40);
        // Row 10, column 5, at 4 bytes a pixel. The colour 0x2080C0 is red 0x20, green 0x80 and
        // blue 0xC0, and blue comes first in memory; the tolerance of 2 allows for rounding in
        // colour conversion.
        const std::uint8_t* pixel = picture.bits() + 10 * picture.bytesPerLine() + 4 * 5;
        EXPECT_NEAR(pixel[0], 0xC0, 2) << name; // blue
        EXPECT_NEAR(pixel[1], 0x80, 2) << name;
        EXPECT_NEAR(pixel[2], 0x20, 2) << name;
    }
    // A name with a sequence pattern is a plain name.
    ASSERT_TRUE(TestMedia::writePicture(dir.file("frame%d.png"), 8, 8, 0xFFFFFF));
    EXPECT_TRUE(FFmpegVideo().open(dir.file("frame%d.png")));

    ASSERT_TRUE(TestMedia::writeGif(dir.file("still.gif")));
    EXPECT_FALSE(FFmpegVideo().open(dir.file("still.gif")));
}

TEST_F(FFmpegPictureTest, Mp3CoverArtIsNotVideo)
{
    const QString missing = TestMedia::missingEncoder({"libmp3lame"});
    if (!missing.isEmpty())
        GTEST_SKIP() << "no " << missing.toStdString() << " encoder";
    ASSERT_TRUE(TestMedia::writeMp3WithCover(dir.file("song.mp3"), 1500));
    FFmpegVideo video;
    // FFmpeg presents an embedded cover as a video stream, so the decoder has to tell it from real
    // video. The same file must still open as audio.
    EXPECT_FALSE(video.open(dir.file("song.mp3")));
    FFmpegAudio audio;
    ASSERT_TRUE(audio.open(dir.file("song.mp3")));
    // FFmpeg has more than one MP3 decoder, with names such as mp3 and mp3float, so just the
    // beginning is compared.
    EXPECT_TRUE(audio.getFormat().startsWith(QStringLiteral("mp3"))) << audio.getFormat().toStdString();
    // MP3 stores sound in whole frames and the encoder adds padding, so the length is not exactly
    // what was asked for.
    EXPECT_NEAR(static_cast<double>(audio.getDuration()), 1500.0, 80.0);
}

TEST_F(FFmpegPictureTest, HostilePicturesAndMissingFilesAreRefused)
{
    FFmpegVideo decoder;
    EXPECT_FALSE(decoder.open(dir.file("missing.mp4")));
    EXPECT_FALSE(decoder.open(QString()));
    // A BMP whose header claims 60000 x 60000 pixels and holds a few bytes.
    QByteArray bmp("BM");
    // BMP fields are little-endian: 60000 is 0xEA60 and is written as 60 EA 00 00.
    auto u32 = [&bmp](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&bmp](quint16 v) {
        bmp.append(static_cast<char>(v & 0xFF));
        bmp.append(static_cast<char>(v >> 8));
    };
    // The file size: 14 bytes of file header, 40 of picture header and 64 of pixel data. It
    // matches what is written, so the dimensions are what does not fit.
    u32(54 + 64);
    u32(0);
    // The pixel data begins right after the two headers.
    u32(54);
    u32(40);
    // Width and height; at 24 bits a pixel they call for about 10.8 GB, against the 64 bytes
    // present.
    u32(60000);
    u32(60000);
    u16(1);
    u16(24);
    u32(0);
    u32(0);
    u32(0);
    u32(0);
    u32(0);
    u32(0);
    bmp.append(QByteArray(64, '\x7f'));
    QFile file(dir.file("huge.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bmp);
    file.close();
    // Refusing the file at once and opening it but failing to decode are both accepted; handing
    // out a picture is not.
    if (decoder.open(dir.file("huge.bmp")))
        EXPECT_FALSE(decoder.decodeAt(0, Size{-1, -1}, FFmpegVideo::FrameCallback()));
    // A playlist naming a network stream: only local files are ever opened.
    QFile playlist(dir.file("list.m3u8"));
    ASSERT_TRUE(playlist.open(QIODevice::WriteOnly));
    playlist.write("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\nhttp://127.0.0.1:9/segment.ts\n#EXT-X-ENDLIST\n");
    playlist.close();
    EXPECT_FALSE(decoder.open(dir.file("list.m3u8")));
    EXPECT_FALSE(FFmpegAudio().open(dir.file("list.m3u8")));
    // Text is no media.
    QFile text(dir.file("notes.mp4"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a video\n");
    text.close();
    EXPECT_FALSE(decoder.open(dir.file("notes.mp4")));
}

// Every prefix of a small video, and copies with garbled bytes: opening and
// decoding end with an answer, never a crash or an endless loop.
TEST(FFmpegVideoHostileTest, TruncatedAndGarbledVideosEndCleanly)
{
    if (!TestMedia::missingEncoder({"mpeg4"}).isEmpty())
        GTEST_SKIP() << "no mpeg4 encoder";
    TestSupport::TempDir dir;
    // 12 frames with a key frame at 0, 4 and 8: small enough to try hundreds of variants, yet with
    // several places to seek to.
    TestMedia::VideoSpec spec;
    spec.width = 32;
    spec.height = 16;
    spec.frameCount = 12;
    spec.keyFrameInterval = 4;
    for (const char* name : {"small.mp4", "small.avi", "small.mkv"}) {
        ASSERT_TRUE(TestMedia::writeVideo(dir.file(name), spec)) << name;
        QFile source(dir.file(name));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray whole = source.readAll();
        // The name keeps its extension, so a damaged copy is offered as the same kind of file as
        // its source.
        const QString cut = dir.file(QStringLiteral("cut_") + QLatin1String(name));
        // About 100 positions per file; one of 5000 bytes steps by 50. Without the minimum of 1, a
        // file under 100 bytes would give a step of 0 and the loops would not advance.
        const int step = std::max<int>(1, static_cast<int>(whole.size() / 100));
        auto tryFile = [&](const QByteArray& bytes) {
            QFile target(cut);
            ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
            target.write(bytes);
            target.close();
            FFmpegVideo decoder;
            if (!decoder.open(cut))
                return;
            int frames = 0;
            decoder.decodeRange(0, Forever, Size{8, 8}, [&](std::int64_t, const Image&) { ++frames; }, nullptr);
            // The clip has 12 frames, so 64 leaves room for extra ones conjured up by damaged data
            // and still catches a decoder that keeps delivering.
            EXPECT_LE(frames, 64);
            // Two more requests after the range, the second for an earlier time and at the codec's
            // own size. Their results are ignored because damaged data may rightly give either
            // answer; it matters that the calls return.
            decoder.decodeAt(600, Size{8, 8}, FFmpegVideo::FrameCallback());
            decoder.decodeAt(100, Size{-1, -1}, FFmpegVideo::FrameCallback());
        };
        for (qsizetype length = 0; length < whole.size(); length += step)
            tryFile(whole.left(length));
        for (qsizetype at = 0; at < whole.size(); at += step) {
            QByteArray garbled = whole;
            // XOR with a value other than zero changes each byte touched, and the minimum keeps
            // the run of eight within the file.
            for (qsizetype i = at; i < std::min<qsizetype>(at + 8, garbled.size()); ++i)
                garbled[i] = static_cast<char>(garbled[i] ^ 0x5A);
            tryFile(garbled);
        }
    }
}

} // namespace FfmpegVideoTestFile
