// FFmpeg's libraries are loaded by the first file a decoder opens, not
// before: decoders made and closed without opening anything leave them
// unloaded (in a process of its own, which has opened nothing before), and
// an opened file finds every function the decoders call.

#include "pellin_core/media/ffmpeg_audio.h"
#include "pellin_core/media/ffmpeg_library.h"
#include "pellin_core/media/ffmpeg_video.h"
#include "support/temp_dir.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace FfmpegLibraryTestFile {

TEST(FFmpegLibraryDeathTest, DecodersNeverOpenedLeaveFFmpegUnloaded)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                FFmpegVideo video;
                FFmpegAudio audio;
                video.close();
                audio.close();
                // An empty name is refused before anything is loaded.
                if (video.open(QString()) || audio.open(QString()))
                    std::_Exit(2);
            }
            std::_Exit(FFmpegLibrary::loaded() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(FFmpegLibrary, TheFirstOpenedFileLoadsEveryFunction)
{
    const QString missing = TestMedia::missingEncoder({"mpeg4"});
    if (!missing.isEmpty())
        GTEST_SKIP() << "no " << missing.toStdString() << " encoder in this FFmpeg";
    TestSupport::TempDir dir;
    ASSERT_TRUE(TestMedia::writeVideo(dir.file("clip.mp4"), TestMedia::VideoSpec{}));
    FFmpegVideo video;
    ASSERT_TRUE(video.open(dir.file("clip.mp4")));
    const FFmpegLibrary::Functions* loaded = FFmpegLibrary::loaded();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, FFmpegLibrary::functions());
#define PELLIN_FFMPEG_FOUND(library, name) EXPECT_NE(loaded->name, nullptr) << #name;
    PELLIN_FFMPEG_FUNCTIONS(PELLIN_FFMPEG_FOUND)
#undef PELLIN_FFMPEG_FOUND
}

} // namespace FfmpegLibraryTestFile
