/*
 * Checks audio decoding on files generated in a temporary directory: samples read back from a WAV,
 * seeking and following a clock, the choice of duration, sound taken from a video, and files that
 * hold no sound or are damaged. The fixture writes a one-second 8000 Hz mono tone and keeps its
 * samples, so a test can turn a time into a sample index and compare exactly. A seek is first
 * recorded as pending and carried out by the next read, so the tests check the pending state
 * between the two calls.
 */
#include "pellin_core/media/ffmpeg_audio.h"
#include "support/temp_dir.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <cstring>
#include <vector>

namespace FfmpegAudioTestFile {

class FFmpegAudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can rely on the file
        // and the samples.
        ASSERT_TRUE(TestMedia::writeWav(wav(), 8000, 8000, &samples));
    }
    QString wav() const { return dir.file("tone.wav"); }

    TestSupport::TempDir dir;
    std::vector<std::int16_t> samples;
};

TEST_F(FFmpegAudioTest, WavDecodesToTheSamplesWritten)
{
    FFmpegAudio audio;
    EXPECT_EQ(audio.getFormat(), QString());
    EXPECT_EQ(audio.getDuration(), 0);
    ASSERT_TRUE(audio.open(wav()));
    EXPECT_EQ(audio.getFormat(), QStringLiteral("pcm_s16le"));
    EXPECT_EQ(audio.getSampleRate(), 8000);
    EXPECT_EQ(audio.getChannelCount(), 1);
    EXPECT_EQ(audio.getDuration(), 1000);

    // Room for 100 samples more than the file holds: the read asks for 16200 bytes and must report
    // 16000, which shows that it stops at the end of the sound.
    std::vector<std::int16_t> read(samples.size() + 100);
    const int bytes = audio.read(reinterpret_cast<char*>(read.data()), static_cast<int>(read.size() * 2));
    ASSERT_EQ(bytes, static_cast<int>(samples.size() * 2));
    read.resize(samples.size());
    EXPECT_EQ(read, samples);
    EXPECT_EQ(audio.read(reinterpret_cast<char*>(read.data()), 2), 0); // at the end
}

TEST_F(FFmpegAudioTest, ReadingNothingStillCarriesOutAPendingSeek)
{
    FFmpegAudio audio;
    ASSERT_TRUE(audio.open(wav()));
    audio.seekTo(500);
    ASSERT_TRUE(audio.isSeekPending());
    char byte = 0;
    // A zero-byte read carries out the seek but decodes no frame. The next read then starts at 500
    // ms, which at 8000 Hz is sample 4000, and its 8 bytes are four 16-bit samples.
    EXPECT_EQ(audio.read(&byte, 0), 0);
    EXPECT_FALSE(audio.isSeekPending());
    EXPECT_EQ(audio.decodedFrameCount(), 0);
    std::vector<std::int16_t> read(4);
    ASSERT_EQ(audio.read(reinterpret_cast<char*>(read.data()), 8), 8);
    EXPECT_EQ(audio.lastDecodedTime(), 500);
    EXPECT_EQ(read, std::vector<std::int16_t>(samples.begin() + 4000, samples.begin() + 4004));
}

TEST_F(FFmpegAudioTest, FollowSeeksAtOnceOnALargeDriftAndOnASteadyOne)
{
    FFmpegAudio audio;
    ASSERT_TRUE(audio.open(wav()));
    std::vector<char> buffer(64);
    ASSERT_EQ(audio.read(buffer.data(), 64), 64);
    const std::int32_t decoded = audio.lastDecodedTime();
    ASSERT_EQ(decoded, 0);

    // A drift of 250 ms is enough for a seek on the first call, while the 150 ms further down has
    // to persist for ten calls in a row.
    audio.follow(decoded + 250);
    EXPECT_TRUE(audio.isSeekPending());
    EXPECT_EQ(audio.pendingSeek(), decoded + 250);
    audio.follow(decoded + 260); // pending: only the time changes
    EXPECT_EQ(audio.pendingSeek(), decoded + 260);
    ASSERT_EQ(audio.read(buffer.data(), 64), 64);

    // The read above has carried out the pending seek, so the loop starts with none: calls 1 to 9
    // must leave it so and call 10 must request one.
    const std::int32_t now = audio.lastDecodedTime();
    for (int call = 1; call <= 10; ++call) {
        audio.follow(now + 150);
        EXPECT_EQ(audio.isSeekPending(), call == 10) << call;
    }
}

TEST_F(FFmpegAudioTest, DurationFallsBackToTheStream)
{
    struct Case
    {
        // Microseconds, while the expected result is in milliseconds.
        std::int64_t containerUs;
        // Counted in units of num/den seconds: 22050 units of 1/44100 s are 500 ms.
        std::int64_t streamDuration;
        int num, den;
        std::int64_t expected;
    };
    const Case cases[] = {
        {2'500'000, 99, 1, 1000, 2500},          // the container's own
        {1'000, 99, 1, 1000, 1},                 // 1 ms is enough
        {999, 44100, 1, 44100, 1000},            // below a millisecond: the stream's
        {Case{}.containerUs, 22050, 1, 44100, 500},
        {-9'223'372'036'854'775'807 - 1, 48000, 1, 48000, 1000}, // unknown
        {0, 100, 0, 1000, 0},                    // a time base with a zero part
        {0, 100, 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FFmpegAudio::durationFrom(c.containerUs, c.streamDuration, c.num, c.den), c.expected)
            << c.containerUs << " " << c.streamDuration;
}

TEST_F(FFmpegAudioTest, VideoWithSoundDecodesItsFirstAudioStream)
{
    // An empty answer means that both encoders are present.
    if (!TestMedia::missingEncoder({"mpeg4", "aac"}).isEmpty())
        GTEST_SKIP() << "no mpeg4 or aac encoder";
    TestMedia::VideoSpec spec;
    spec.frameCount = 20;
    spec.withAudio = true;
    ASSERT_TRUE(TestMedia::writeVideo(dir.file("clip.mp4"), spec));
    FFmpegAudio audio;
    ASSERT_TRUE(audio.open(dir.file("clip.mp4")));
    EXPECT_EQ(audio.getFormat(), QStringLiteral("aac"));
    EXPECT_EQ(audio.getSampleRate(), 44100);
    EXPECT_EQ(audio.getChannelCount(), 2);
    // Float planar samples come out signed 16-bit interleaved: a sine of
    // amplitude 0.5 has a root mean square near 0.354 x 32768 on both channels.
    std::vector<std::int16_t> read(44100);
    const int bytes = audio.read(reinterpret_cast<char*>(read.data()), static_cast<int>(read.size() * 2));
    ASSERT_EQ(bytes, static_cast<int>(read.size() * 2));
    double squares[2] = {0, 0};
    // Starting at 8192 leaves out the first 4096 samples of each channel, so the onset of the
    // encoded sound does not count. The start is even, so i % 2 still selects the channel, and
    // 17954 samples remain for each.
    for (std::size_t i = 8192; i < read.size(); ++i)
        squares[i % 2] += static_cast<double>(read[i]) * read[i];
    for (double sum : squares)
        EXPECT_NEAR(std::sqrt(sum / ((read.size() - 8192) / 2)), 11585, 1500);
}

TEST_F(FFmpegAudioTest, FilesWithoutSoundAreRefused)
{
    FFmpegAudio audio;
    EXPECT_FALSE(audio.open(dir.file("missing.wav")));
    ASSERT_TRUE(TestMedia::writePicture(dir.file("still.png"), 8, 8, 0));
    EXPECT_FALSE(audio.open(dir.file("still.png")));
    EXPECT_FALSE(audio.isOpen());
    char buffer[8];
    EXPECT_EQ(audio.read(buffer, 8), 0);
}

TEST(FFmpegAudioHostileTest, TruncatedAndGarbledFilesEndCleanly)
{
    TestSupport::TempDir dir;
    std::vector<QString> files{dir.file("tone.wav")};
    ASSERT_TRUE(TestMedia::writeWav(files[0], 8000, 4000));
    if (TestMedia::missingEncoder({"libmp3lame"}).isEmpty()) {
        files.push_back(dir.file("song.mp3"));
        ASSERT_TRUE(TestMedia::writeMp3WithCover(files.back(), 600));
    }
    for (const QString& name : files) {
        QFile source(name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray whole = source.readAll();
        // About 120 cut points per file; a file of 6000 bytes steps by 50. The minimum of 1 keeps
        // the loops below advancing when the file has fewer than 120 bytes.
        const int step = std::max<int>(1, static_cast<int>(whole.size() / 120));
        // The assertion inside returns from the lambda alone, so the loops go on with the next
        // variant. A refused file is an acceptable outcome.
        auto tryFile = [&](const QByteArray& bytes) {
            QFile target(dir.file("cut"));
            ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
            target.write(bytes);
            target.close();
            FFmpegAudio audio;
            if (!audio.open(dir.file("cut")))
                return;
            std::vector<char> buffer(1 << 16);
            qint64 total = 0;
            for (int i = 0; i < 64; ++i) {
                const int got = audio.read(buffer.data(), static_cast<int>(buffer.size()));
                total += got;
                if (got < static_cast<int>(buffer.size()))
                    break;
            }
            // 64 full reads of 64 KiB make exactly 1 << 22 bytes, so this fails precisely when no
            // read came up short, that is, when the sound did not end.
            EXPECT_LT(total, qint64(1) << 22);
            audio.seekTo(100);
            audio.read(buffer.data(), 256);
        };
        for (qsizetype length = 0; length < whole.size(); length += step)
            tryFile(whole.left(length));
        for (qsizetype at = 0; at < whole.size(); at += step) {
            QByteArray garbled = whole;
            // Inverting the bits changes each byte touched, whatever its value; the minimum stops
            // the run of six at the end of the file.
            for (qsizetype i = at; i < std::min<qsizetype>(at + 6, garbled.size()); ++i)
                garbled[i] = static_cast<char>(~garbled[i]);
            tryFile(garbled);
        }
    }
}

} // namespace FfmpegAudioTestFile
