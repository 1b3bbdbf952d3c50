// Media decoding: stepping frame by frame through a clip as a render of a
// media effect does, and how long the metadata cache takes to answer the
// first questions about many clips of a freshly opened project.

#include "archive/access.h"
#include "archive/project_database.h"
#include "media/media_meta_data_provider.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/media_clip.h"
#include "pellin_core/media/ffmpeg_video.h"
#include "pellin_media/test_media.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// 10 s of 640 x 360 at 30 frames per second, made once.
struct Clip
{
    Clip()
    {
        TestMedia::VideoSpec spec;
        spec.width = 640;
        spec.height = 360;
        spec.framesPerSecond = 30;
        spec.frameCount = 300;
        spec.keyFrameInterval = 30;
        ok = TestMedia::writeVideo(path(), spec);
    }
    QString path() const { return dir.filePath(QStringLiteral("clip.mp4")); }
    // Set up before the constructor body runs, so path() already has a folder to write into. The
    // folder is deleted with the static clip at program exit.
    QTemporaryDir dir;
    bool ok = false;
};

// The clip is encoded on the first call, which decodeAtStepping makes before its timed loop, so no
// round pays for it.
const Clip& clip()
{
    static const Clip made;
    return made;
}

void decodeAtStepping(benchmark::State& state)
{
    if (!clip().ok) {
        state.SkipWithError("no mpeg4 encoder");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        // A new decoder each round makes opening the file part of the measured time and starts
        // every round at frame 0.
        FFmpegVideo decoder;
        decoder.open(clip().path());
        for (int frame = 0; frame < 300; ++frame) {
            // Integer milliseconds, rounded down: frames 1, 2 and 3 ask for 33, 66 and 100, and
            // the last one, 299, asks for 9966, still inside the 10 s clip.
            decoder.decodeAt(frame * 1000 / 30, FFmpegVideo::Size{170, 100}, FFmpegVideo::FrameCallback());
            benchmark::DoNotOptimize(decoder.resultImage().bits());
        }
        frames += 300;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(decodeAtStepping)->Unit(benchmark::kMillisecond);

// 100 clips, each with a resource file of its own (2 s of 320 x 180).
void firstAskMetaData(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString working = dir.filePath(QStringLiteral("working"));
    // mkpath makes both levels at once. QFile::copy creates no folders, so the copies below need
    // them in place.
    QDir().mkpath(working + QStringLiteral("/resources"));
    TestMedia::VideoSpec spec;
    spec.width = 320;
    spec.height = 180;
    spec.frameCount = 20;
    const QString source = dir.filePath(QStringLiteral("source.mp4"));
    if (!TestMedia::writeVideo(source, spec)) {
        state.SkipWithError("no mpeg4 encoder");
        return;
    }
    const Archive::DatabaseId db = Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever), Tarnel::projectArrayDefinitions());
    Archive::setCurrentDatabase(db);
    std::vector<Archive::ObjectId> clips;
    {
        Archive::EditContext edit;
        for (int i = 0; i < 100; ++i) {
            auto clip = std::make_shared<MediaClip>();
            clip->setResource(QUuid::createUuid());
            QFile::copy(source, working + QStringLiteral("/resources/") + clip->getResource().toString()
                                    + QStringLiteral(".mp4"));
            // Goes in as INVALID_OBJECT and comes back as the new clip's id, which the timed loop
            // asks with.
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(MediaClip::_getArrayId(), id, Archive::PointerBase(clip));
            clips.push_back(id);
        }
        TarnelProjectResourceManager::ensure()->initialise(working, db);
        edit.commit();
    }
    for (auto _ : state) {
        state.PauseTiming();
        // With this folder gone and a new provider below, a round cannot reuse what an earlier one
        // left there; every ask is a first ask.
        QDir(working + QStringLiteral("/media_images")).removeRecursively();
        MediaMetaDataProvider provider;
        provider.activateProject(working, db);
        state.ResumeTiming();
        for (const Archive::ObjectId id : clips)
            benchmark::DoNotOptimize(provider.getMetaData(id, false));
        // Timed on purpose: jobs still running when getMetaData returns count towards the result.
        provider.waitForJobs();
        state.PauseTiming();
        provider.deactivateProject();
        // The timer has to be running when a round ends, because the next PauseTiming, or the
        // library's own stop after the last round, expects it.
        state.ResumeTiming();
    }
    Archive::cleanupDatabase(db);
}
// Wall time, since the calling thread's CPU time would leave out work done on other threads.
BENCHMARK(firstAskMetaData)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Has to happen before the application object is built, which is when Qt picks its platform
    // plugin. A value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    av_log_set_level(AV_LOG_QUIET);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
