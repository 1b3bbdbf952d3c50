#include "project_resources_fixture.h"

#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "media/media_meta_data_provider.h"
#include "pellin_media/test_media.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonObject>
#include <QTest>

#include <future>
#include <thread>

namespace MediaMetaDataProviderTestFile {

using MediaTest::ProjectResourcesTest;
using R = TarnelProjectResourceManager;

TEST(MediaMetaDataTest, JsonRoundTripAndItsReadingRules)
{
    MediaMetaData data;
    data.format = QStringLiteral("mpeg4");
    data.frameRate = 25.0;
    data.duration = 12345;
    data.bitrate = 800.5;
    data.width = 640;
    data.height = 360;
    data.content = MediaMetaData::HasVideo | MediaMetaData::HasAudio;
    const QJsonDocument json = data.toJson();
    EXPECT_EQ(json.object().value("beatsPerMinute").toInt(-1), 0);
    EXPECT_EQ(MediaMetaData::fromJson(json), data);
    EXPECT_FALSE(MediaMetaData::fromJson(json).beatsPerMinute.has_value());
    EXPECT_EQ(data.resolutionString(), QStringLiteral("640x360"));
    EXPECT_TRUE(data.hasAudio() && data.hasVideo());
    EXPECT_FALSE(data.isSingleFrame());

    struct Case
    {
        const char* text;
        std::int64_t duration;
        bool null;
    };
    const Case cases[] = {
        {R"({"duration": 12345.9})", 12345, false},
        {R"({"duration": -7.8})", -7, false},
        {R"({"duration": 1e300})", 0, true},
        {R"({"format": "x", "content": 259})", 0, false},
        {R"([1, 2])", 0, true},
        {"", 0, true},
        {"{not json", 0, true},
    };
    for (const Case& c : cases) {
        const MediaMetaData read = MediaMetaData::fromJson(QJsonDocument::fromJson(c.text));
        EXPECT_EQ(read.duration, c.duration) << c.text;
        EXPECT_EQ(read.isNull(), c.null) << c.text;
    }
    EXPECT_EQ(MediaMetaData::fromJson(QJsonDocument::fromJson(R"({"format": "x", "content": 259})")).content, 3);
    EXPECT_EQ(MediaMetaData::fromJson(QJsonDocument::fromJson(R"({"beatsPerMinute": 120})")).beatsPerMinute, 120);
    EXPECT_TRUE(MediaMetaData::fromJson(QJsonDocument::fromJson("{}")).format.isNull());
}

class MediaMetaDataProviderTest : public ProjectResourcesTest
{
protected:
    void SetUp() override
    {
        ProjectResourcesTest::SetUp();
        if (!TestMedia::missingEncoder({"mpeg4"}).isEmpty())
            GTEST_SKIP() << "no mpeg4 encoder in this FFmpeg";
    }
    void TearDown() override
    {
        provider.deactivateProject();
        ProjectResourcesTest::TearDown();
    }
    // A clip whose resource file (in "resources") is made by `make`.
    Archive::ObjectId clipWith(const char* suffix, const std::function<bool(const QString&)>& make, QUuid* keyOut = nullptr)
    {
        const QUuid key = QUuid::createUuid();
        EXPECT_TRUE(make(resourceFile(key, suffix)));
        if (keyOut)
            *keyOut = key;
        return addClip("Clip", key, dir.file("imported") + "." + suffix);
    }
    void start()
    {
        activate();
        provider.activateProject(working);
    }
    // Asked from another thread, which waits for the job as a reader does.
    std::optional<MediaMetaData> askWaiting(Archive::ObjectId clipId)
    {
        return std::async(std::launch::async, [&] { return provider.getMetaData(clipId, true); }).get();
    }
    QString cacheFile(const QUuid& key, const char* suffix) const
    {
        return working + "/media_images/" + key.toString() + suffix;
    }

    MediaMetaDataProvider provider;
};

TEST_F(MediaMetaDataProviderTest, VideoIsDecodedOnceAndCachedInTwoFiles)
{
    QUuid key;
    const Archive::ObjectId clipId =
        clipWith("mp4", [](const QString& path) { return TestMedia::writeVideo(path, TestMedia::VideoSpec{}); }, &key);
    start();
    const std::optional<MediaMetaData> data = askWaiting(clipId);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->format, QStringLiteral("mpeg4"));
    EXPECT_EQ(data->content, MediaMetaData::HasVideo);
    EXPECT_EQ(data->duration, 8000);
    EXPECT_DOUBLE_EQ(data->frameRate, 10.0);
    EXPECT_EQ(data->resolutionString(), QStringLiteral("64x48"));
    EXPECT_EQ(data->sampleRate, 0);
    provider.waitForJobs();
    ASSERT_TRUE(provider.getIcon(clipId, false));

    const QImage thumbnail(cacheFile(key, "_thumbnail.png"));
    ASSERT_EQ(thumbnail.size(), QSize(100, 100));
    // The middle frame (40) shows 4 in its upper half and 0 in its lower.
    EXPECT_EQ(TestMedia::digitOfRed(qRed(thumbnail.pixel(50, 10))), 4);
    EXPECT_EQ(TestMedia::digitOfRed(qRed(thumbnail.pixel(50, 90))), 0);
    QFile info(cacheFile(key, "_clipinfo.json"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(info.readAll()).object();
    EXPECT_EQ(json.value("beatsPerMinute").toInt(-1), 0);
    EXPECT_EQ(json.value("content").toInt(), 2);

    // The next activation trusts the files: a changed value there is what it reads.
    provider.deactivateProject();
    QJsonObject edited = json;
    edited.insert("frameRate", 42.0);
    info.close();
    ASSERT_TRUE(info.open(QIODevice::WriteOnly | QIODevice::Truncate));
    info.write(QJsonDocument(edited).toJson());
    info.close();
    provider.activateProject(working);
    const std::optional<MediaMetaData> cached = provider.getMetaData(clipId, false);
    ASSERT_TRUE(cached);
    EXPECT_DOUBLE_EQ(cached->frameRate, 42.0);
}

TEST_F(MediaMetaDataProviderTest, TheGuiThreadNeverWaitsAndIsToldWhenTheJobIsDone)
{
    const Archive::ObjectId clipId =
        clipWith("mp4", [](const QString& path) { return TestMedia::writeVideo(path, TestMedia::VideoSpec{}); });
    start();
    // A receiver on this thread gets the pool's signal as a queued call.
    QObject receiver;
    std::vector<Archive::ObjectId> told;
    QObject::connect(&provider, &MediaMetaDataProvider::metaDataChanged, &receiver,
                     [&told](Archive::ObjectId id) { told.push_back(id); });
    QElapsedTimer timer;
    timer.start();
    const std::optional<MediaMetaData> first = provider.getMetaData(clipId, true);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_FALSE(first && first->isNull());
    ASSERT_TRUE(QTest::qWaitFor([&told] { return !told.empty(); }, 20000));
    EXPECT_EQ(told, std::vector<Archive::ObjectId>{clipId});
    EXPECT_TRUE(provider.getMetaData(clipId, true));
}

TEST_F(MediaMetaDataProviderTest, AudioOnlyFilesHaveNoThumbnailAndVideosWithSoundAreContentThree)
{
    QUuid wavKey;
    const Archive::ObjectId wav = clipWith(
        "wav", [](const QString& path) { return TestMedia::writeWav(path, 8000, 8000); }, &wavKey);
    Archive::ObjectId sound = Archive::INVALID_OBJECT;
    if (TestMedia::missingEncoder({"aac"}).isEmpty()) {
        TestMedia::VideoSpec spec;
        spec.frameCount = 20;
        spec.withAudio = true;
        sound = clipWith("mp4", [&](const QString& path) { return TestMedia::writeVideo(path, spec); });
    }
    start();
    const std::optional<MediaMetaData> audio = askWaiting(wav);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->content, MediaMetaData::HasAudio);
    EXPECT_EQ(audio->format, QStringLiteral("pcm_s16le"));
    EXPECT_EQ(audio->sampleRate, 8000);
    EXPECT_EQ(audio->duration, 1000);
    EXPECT_EQ(audio->width, 0);
    EXPECT_DOUBLE_EQ(audio->frameRate, 0.0);
    provider.waitForJobs();
    EXPECT_FALSE(provider.getIcon(wav, false));
    EXPECT_TRUE(QFileInfo::exists(cacheFile(wavKey, "_clipinfo.json")));
    EXPECT_FALSE(QFileInfo::exists(cacheFile(wavKey, "_thumbnail.png")));
    if (sound != Archive::INVALID_OBJECT) {
        const std::optional<MediaMetaData> video = askWaiting(sound);
        ASSERT_TRUE(video);
        EXPECT_EQ(video->content, MediaMetaData::HasVideo | MediaMetaData::HasAudio);
        EXPECT_EQ(video->sampleRate, 0);
    }
}

TEST_F(MediaMetaDataProviderTest, DamagedCacheFilesAreWorkedOutAgain)
{
    QUuid key;
    const Archive::ObjectId clipId =
        clipWith("png", [](const QString& path) { return TestMedia::writePicture(path, 30, 20, 0x336699); }, &key);
    writeFile(cacheFile(key, "_clipinfo.json"), "{\"format\": \"trunc");
    writeFile(cacheFile(key, "_thumbnail.png"), "not a picture");
    start();
    const std::optional<MediaMetaData> data = askWaiting(clipId);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->format, QStringLiteral("png"));
    EXPECT_EQ(data->resolutionString(), QStringLiteral("30x20"));
    EXPECT_TRUE(data->isSingleFrame());
    provider.waitForJobs();
    EXPECT_EQ(QImage(cacheFile(key, "_thumbnail.png")).size(), QSize(100, 100));
    QFile info(cacheFile(key, "_clipinfo.json"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    EXPECT_EQ(MediaMetaData::fromJson(QJsonDocument::fromJson(info.readAll())), *data);
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(working + "/media_images").entryList(QDir::Files).size(), 2);
}

TEST_F(MediaMetaDataProviderTest, MissingFilesAndTheInvalidIdGiveNothing)
{
    const QUuid key = QUuid::createUuid();
    const Archive::ObjectId clipId = addClip("Lost", key, dir.file("lost.mp4"));
    writeFile(dir.file("notes.mp4"), "text, not media");
    const Archive::ObjectId textId = addClip("Text", QUuid::createUuid(), dir.file("notes.mp4"));
    start();
    EXPECT_FALSE(provider.getMetaData(Archive::INVALID_OBJECT, true));
    EXPECT_FALSE(provider.hasEntry(Archive::INVALID_OBJECT));

    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(askWaiting(clipId));
    EXPECT_GE(timer.elapsed(), 1900); // the bounded wait
    timer.restart();
    EXPECT_FALSE(askWaiting(clipId));
    EXPECT_LT(timer.elapsed(), 500); // the entry exists now

    EXPECT_FALSE(askWaiting(textId)); // neither decoder opens it
    provider.waitForJobs();
    EXPECT_FALSE(QDir(working + "/media_images").exists());
    provider.deactivateProject();
    EXPECT_FALSE(provider.hasEntry(clipId));
}

TEST_F(MediaMetaDataProviderTest, RekeyingDeletesTheOldFilesOnlyWhenNoClipUsesTheOldKey)
{
    QUuid key;
    const Archive::ObjectId first =
        clipWith("png", [](const QString& path) { return TestMedia::writePicture(path, 8, 8, 0x808080); }, &key);
    const Archive::ObjectId second = addClip("Same", key, dir.file("imported.png"));
    const QUuid other = QUuid::createUuid();
    ASSERT_TRUE(TestMedia::writePicture(resourceFile(other, "bmp"), 12, 12, 0x102030));
    start();
    ASSERT_TRUE(askWaiting(first));
    ASSERT_TRUE(askWaiting(second));
    provider.waitForJobs();
    ASSERT_TRUE(QFileInfo::exists(cacheFile(key, "_clipinfo.json")));

    // Re-keys a clip as the program's editing does: the object, its use count
    // and the change handler.
    auto rekey = [&](Archive::ObjectId clipId) {
        Archive::PointerBase before;
        Archive::PointerBase after;
        edit([&] {
            before = Archive::getFromContext(MediaClip::_getArrayId(), clipId);
            Archive::editObject<MediaClip>(clipId)->setResource(other);
            R* index = R::ensure();
            index->resources().addReference(key, R::MediaClipBit, false);
            index->resources().addReference(other, R::MediaClipBit, true);
        });
        after = Archive::get(MediaClip::_getArrayId(), clipId);
        auto changes = std::make_shared<Archive::ArrayChangeSet>();
        changes->insert(Archive::ArrayObjectChange{clipId, after, before});
        provider.onMediaClipArrayChanged(Archive::ArrayChangeSignal(db, MediaClip::_getArrayId(), changes));
    };
    rekey(first);
    EXPECT_TRUE(QFileInfo::exists(cacheFile(key, "_clipinfo.json")));
    EXPECT_TRUE(QFileInfo::exists(cacheFile(key, "_thumbnail.png")));
    provider.waitForJobs(); // the re-keyed entry reloads for the new key
    const std::optional<MediaMetaData> reloaded = provider.getMetaData(first, false);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->resolutionString(), QStringLiteral("12x12"));

    rekey(second);
    EXPECT_FALSE(QFileInfo::exists(cacheFile(key, "_clipinfo.json")));
    EXPECT_FALSE(QFileInfo::exists(cacheFile(key, "_thumbnail.png")));
    EXPECT_FALSE(provider.hasEntry(second));
    const std::optional<MediaMetaData> again = askWaiting(second);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->resolutionString(), QStringLiteral("12x12"));
}

// A job still at work on a key when a re-key deletes that key's files: it
// neither writes them again nor gives the clip the old file's facts.
TEST_F(MediaMetaDataProviderTest, ALateJobForADeletedKeyWritesNothing)
{
    QUuid key;
    const Archive::ObjectId clipId =
        clipWith("png", [](const QString& path) { return TestMedia::writePicture(path, 8, 8, 0x808080); }, &key);
    const QString oldFile = resourceFile(key, "png");
    const QUuid other = QUuid::createUuid();
    ASSERT_TRUE(TestMedia::writePicture(resourceFile(other, "bmp"), 12, 12, 0x102030));
    start();
    ASSERT_TRUE(askWaiting(clipId));
    provider.waitForJobs();

    Archive::PointerBase before;
    edit([&] {
        before = Archive::getFromContext(MediaClip::_getArrayId(), clipId);
        Archive::editObject<MediaClip>(clipId)->setResource(other);
        R* index = R::ensure();
        index->resources().addReference(key, R::MediaClipBit, false);
        index->resources().addReference(other, R::MediaClipBit, true);
    });
    auto changes = std::make_shared<Archive::ArrayChangeSet>();
    changes->insert(Archive::ArrayObjectChange{clipId, Archive::get(MediaClip::_getArrayId(), clipId), before});
    provider.onMediaClipArrayChanged(Archive::ArrayChangeSignal(db, MediaClip::_getArrayId(), changes));
    ASSERT_FALSE(QFileInfo::exists(cacheFile(key, "_clipinfo.json")));

    provider.executeMetaDataRequest(MediaMetaDataProvider::MetaDataRequest{clipId, key, oldFile});
    EXPECT_FALSE(QFileInfo::exists(cacheFile(key, "_clipinfo.json")));
    EXPECT_FALSE(QFileInfo::exists(cacheFile(key, "_thumbnail.png")));
    const std::optional<MediaMetaData> now = askWaiting(clipId);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->resolutionString(), QStringLiteral("12x12"));
}

// Many readers on many threads at once, while clips are asked about the
// first time: one job per clip and every reader gets the same answer.
TEST_F(MediaMetaDataProviderTest, ConcurrentReadersOnManyThreadsAgree)
{
    std::vector<Archive::ObjectId> clips;
    for (int i = 0; i < 4; ++i)
        clips.push_back(clipWith("png", [i](const QString& path) {
            return TestMedia::writePicture(path, 10 + i, 10, 0x404040);
        }));
    start();
    std::vector<std::thread> threads;
    std::atomic<int> answered{0};
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t i = 0; i < clips.size(); ++i) {
                const auto data = provider.getMetaData(clips[(i + t) % clips.size()], true);
                if (data && data->width == 10 + static_cast<int>((i + t) % clips.size()))
                    ++answered;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(answered.load(), 24);
}

} // namespace MediaMetaDataProviderTestFile
