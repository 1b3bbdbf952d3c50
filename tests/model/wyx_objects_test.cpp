#include "archive/access.h"
#include "archive/database.h"
#include "archive/type_registry.h"
#include "model/core/media_clip.h"
#include "model/interfaces/dali_monitoring.h"
#include "model/media_playback/credentials.h"
#include "model/media_playback/media_resource.h"
#include "model/media_playback/media_resource_index.h"
#include "model/media_playback/media_resource_key.h"
#include "model/media_playback/override_properties.h"
#include "model/media_playback/panorama_content_instance.h"
#include "model/media_playback/panorama_view_state.h"
#include "model/media_playback/password_store.h"
#include "model/media_playback/project_view_state.h"
#include "model/media_playback/resource_manager.h"
#include "model/media_playback/schedule_view_state.h"
#include "model/media_playback/trigger_play_action.h"
#include "model/media_playback/wyx.h"

#include "stream_bytes.h"
#include "support/temp_dir.h"
#include "truncated_streams.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using TestBytes::Bytes;
using namespace Wyx;

namespace WyxObjectsTestFile {

// Saves, loads back (binary and text) and clones; each copy saves the same bytes.
template <class T>
void expectRoundTrips(const T& object, bool textForm = true)
{
    const QByteArray bytes = TestBytes::saveToBytes(object);
    T loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(TestBytes::saveToBytes(loaded), bytes) << typeid(T).name();
    T viaText;
    if (textForm) {
        TestBytes::textRoundTrip(object, viaText);
        EXPECT_EQ(TestBytes::saveToBytes(viaText), bytes) << typeid(T).name();
    } else {
        EXPECT_THROW(TestBytes::textRoundTrip(object, viaText), std::exception);
    }
    if constexpr (std::is_base_of_v<Archive::ObjectBase, T>) {
        std::unique_ptr<Archive::ObjectBase> copy = object.clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
        EXPECT_EQ(copy->getInstanceTag(), T::_getClassTag());
        EXPECT_EQ(TestBytes::saveToBytes(static_cast<const T&>(*copy)), bytes) << typeid(T).name();
    }
    TestBytes::expectEveryTruncationFails<T>(bytes, Archive::CurrentArchiveVersion);
}


TEST(WyxObjects, RegistryMakesEveryClass)
{
    for (std::uint32_t code : {350u, 351u, 352u, 353u, 355u, 363u, 377u, 379u, 381u, 382u, 404u, 405u}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::createObjectAs<Archive::ObjectBase>(code);
        EXPECT_EQ(object->getInstanceTag(), code);
        EXPECT_EQ(Archive::typeName(code), "Wyx");
    }
    EXPECT_EQ(Archive::createObjectAs<MediaResourceKey>(376)->values[0], 0xFFFFFFFFu);
    EXPECT_EQ(Archive::createObjectAs<Credentials>(511)->userName, "");
}

TEST(WyxObjects, EveryClassRoundTrips)
{
    Project project;
    project.textA = "a";
    project.uuidA = QUuid::createUuid();
    project.numberA = 7;
    project.name = "Show";
    project.pairSets[3] = {{1, 2}, {0, 9}};
    project.setText(4, 5, "five");
    expectRoundTrips(project);

    Panorama panorama;
    panorama.userObjectId = UserObjectId(2, "Wall");
    panorama.refText = "r";
    panorama.byteSetting = 9;
    expectRoundTrips(panorama);

    PanoramaContentInstance instance;
    instance.references = {1, 2, 3, 4};
    instance.contentUuid = QUuid::createUuid();
    instance.position = QPoint(-3, 8);
    instance.shortValues = {1, 2, 3, 65535};
    instance.numberA = -6;
    instance.flagA = true;
    // The text form of the archive has no element for an integer point.
    expectRoundTrips(instance, false);

    OverrideProperties overrides;
    overrides.refText = "o";
    overrides.byteD = 200;
    expectRoundTrips(overrides);

    ProjectViewState projectView;
    projectView.setValue(3, -9);
    expectRoundTrips(projectView);

    PanoramaViewState panoramaView;
    panoramaView.setTabs({1, 2});
    panoramaView.setZoomPercent(1, 150);
    expectRoundTrips(panoramaView);

    Wyx::ScheduleViewState scheduleView;
    scheduleView.location.timeZoneName = "Europe/Oslo";
    expectRoundTrips(scheduleView);

    MediaResource resource;
    resource.key = MediaResourceKey(1, 2, 3);
    resource.fileSuffix = "mov";
    expectRoundTrips(resource);

    User user;
    user.name = "Ann";
    user.data = QByteArray("\x01\x02", 2);
    expectRoundTrips(user);

    PasswordStore store;
    store.setCredentials(NodeKey(std::uint8_t(3), "A1"), Credentials("op", "pw"));
    expectRoundTrips(store);

    PlaylistDirectory directory;
    expectRoundTrips(directory);

    Playlist playlist;
    playlist.userObjectId = UserObjectId(1, "List"); // the text form keeps no null texts
    playlist.refText = "r";
    TriggerPlayAction trigger;
    trigger.targetName = "t";
    playlist.insertAction(trigger, Playlist::Main, 0);
    expectRoundTrips(playlist);
}

// Records of one family that share a registered name also survive the text form.
TEST(WyxObjects, SharedNamesInTheTextForm)
{
    DaliMonitoring record;
    record.ballasts[1] = std::make_unique<DaliMonitoring::EmergencyBallastData>();
    record.ballasts[2] = std::make_unique<DaliMonitoring::BallastData>();
    DaliMonitoring viaText;
    TestBytes::textRoundTrip(record, viaText);
    EXPECT_EQ(viaText.ballastsOfKind(1), std::set<std::uint8_t>{1});
    EXPECT_EQ(viaText.ballastsOfKind(0), std::set<std::uint8_t>{2});
    EXPECT_TRUE(Archive::typeNameIsShared(357));
    EXPECT_FALSE(Archive::typeNameIsShared(336));
}

TEST(WyxProject, StreamFormAndTexts)
{
    Project project;
    EXPECT_EQ(project.text(1, 2), "");
    project.setText(1, 2, "x");
    project.setText(1, 2, "y");
    EXPECT_EQ(project.text(1, 2), "y");
    EXPECT_EQ(project.pairTexts.size(), 1u);

    Project empty;
    Bytes expected;
    expected.nullStr().u32(0).u16(0).u16(0).u32(0).u32(0).u32(0).u16(0).u16(0).u32(0).u32(0).u32(0).nullStr();
    expected.tag(8).u32(0).tag(8).u32(0);
    EXPECT_EQ(TestBytes::saveToBytes(empty), expected.data);

    // A repeated key keeps the value read last.
    Bytes repeated;
    repeated.str("").u32(0).u16(0).u16(0).u32(0).u32(0).u32(0).u16(0).u16(0).u32(0).u32(0).u32(3).str("n");
    repeated.tag(8).u32(2).u32(1).tag(9).u32(1).u32(5).u32(6).u32(1).tag(9).u32(0);
    repeated.tag(8).u32(2).u32(1).u32(1).str("a").u32(1).u32(1).str("b");
    Project loaded;
    TestBytes::loadFrom(loaded, repeated.data, 791);
    EXPECT_TRUE(loaded.pairSets.at(1).empty());
    EXPECT_EQ(loaded.text(1, 1), "b");
    EXPECT_EQ(loaded.numberA, 3u);
}

TEST(WyxMediaResourceIndex, Orderings)
{
    MediaResourceIndex index;
    const MediaResourceKey a(1, 0, 0), b(0, 5, 0), c(0, 5, 1);
    index.add(a, 10, 7);
    index.add(b, 11, 7);
    index.add(c, 12, 3);
    index.add(a, 99, 3);
    EXPECT_EQ(index.size(), 3u);
    EXPECT_EQ(index.find(a), 10u);
    EXPECT_EQ(index.find(MediaResourceKey()), 0xFFFFFFFFu);
    EXPECT_EQ(index.resourcesOfClip(7), (std::vector<std::uint32_t>{10, 11}));
    EXPECT_TRUE(index.containsClip(3));

    index.setClip(c, 7);
    EXPECT_EQ(index.resourcesOfClip(7), (std::vector<std::uint32_t>{10, 11, 12}));
    EXPECT_FALSE(index.containsClip(3));
    index.setClip(MediaResourceKey(9, 9, 9), 1);
    EXPECT_EQ(index.size(), 3u);

    index.eraseKey(b);
    EXPECT_EQ(index.resourcesOfClip(7), (std::vector<std::uint32_t>{10, 12}));
    index.eraseClip(7);
    EXPECT_EQ(index.size(), 0u);
    EXPECT_FALSE(index.containsClip(7));

    MediaResource resource;
    resource.key = a;
    resource.clipId = 4;
    resource.setObjectId(8);
    index.add(resource);
    EXPECT_EQ(index.find(a), 8u);
    EXPECT_LT(MediaResourceKey(0, 0xFFFFFFFF, 0), MediaResourceKey(1, 0, 0));
}

// ---- objects read from a media database ----


const Archive::ArrayInitialiser* testMediaArrays()
{
    static const Archive::ArrayInitialiser table[] = {
        {MediaArrays::Project, Archive::StorageBinary, "project", 200},
        {MediaArrays::Panorama, Archive::StorageBinary, "panorama", 200},
        {MediaArrays::MediaClip, Archive::StorageBinary, "media_clip", 200},
        {MediaArrays::PanoramaContent, Archive::StorageBinary, "panorama_content", 5000},
        {MediaArrays::ResourceStore, Archive::StorageBinary, "resources", 1},
        {MediaArrays::User, Archive::StorageBinary, "user", 100},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

class MediaDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), testMediaArrays());
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    void add(Archive::ArrayId array, Archive::ObjectId id, std::shared_ptr<Archive::ObjectBase> object)
    {
        Archive::addObject(array, id, Archive::PointerBase(std::move(object)));
    }

    Archive::DatabaseId db = Archive::NO_ID;
};


TEST(WyxMediaDatabase, ArrayTable)
{
    std::vector<std::pair<Archive::ArrayId, std::string>> arrays;
    for (const Archive::ArrayInitialiser* a = mediaArrayDefinitions(); a->arrayId != Archive::NO_ID; ++a)
        arrays.emplace_back(a->arrayId, a->name);
    const std::vector<std::pair<Archive::ArrayId, std::string>> expected = {
        {1, "project"}, {3, "media_clip"}, {5, "playlist"}, {6, "schedule"}, {8, "panorama_content"},
        {9, "media_resources"},
    };
    EXPECT_EQ(arrays, expected);
}

TEST_F(MediaDatabase, DisplayNamesAndCounts)
{
    EXPECT_EQ(User::countUnflaggedUsers(), 0u);
    {
        Archive::EditContext edit;
        auto named = std::make_shared<Project>();
        named->name = "Show";
        add(MediaArrays::Project, 0, named);
        add(MediaArrays::Project, 1, std::make_shared<Project>());
        auto panorama = std::make_shared<Panorama>();
        panorama->userObjectId = UserObjectId(7, "");
        add(MediaArrays::Panorama, 0, panorama);
        auto user = std::make_shared<User>();
        user->userNumber = 3;
        add(MediaArrays::User, 0, user);
        add(MediaArrays::User, 1, std::make_shared<User>());
        auto flagged = std::make_shared<User>();
        flagged->userFlag = 1;
        flagged->name = "Bo";
        add(MediaArrays::User, 2, flagged);
        edit.commit();
    }
    EXPECT_EQ(Project::displayName(0), "Show");
    EXPECT_EQ(Project::displayName(1), "");
    EXPECT_EQ(Project::displayName(0xFFFFFFFF), "");
    EXPECT_EQ(Panorama::displayName(0), "Panorama 7");
    EXPECT_EQ(Panorama::displayName(4), "");
    EXPECT_EQ(User::displayName(0), "User 3");
    EXPECT_EQ(User::displayName(1), "User 255");
    EXPECT_EQ(User::displayName(2, db), "Bo");
    EXPECT_EQ(User::displayName(9), "");
    EXPECT_EQ(User::displayName(0, 77), "");
    EXPECT_EQ(User::countUnflaggedUsers(), 2u);
    EXPECT_EQ(User::countUnflaggedUsers(77), 0u);
}

TEST_F(MediaDatabase, MediaResources)
{
    TestSupport::TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("clips"));
    for (const char* name : {"clips/intro.final.mov", "clips/plain"}) {
        QFile file(dir.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    const QUuid movKey = QUuid::createUuid();
    const QUuid plainKey = QUuid::createUuid();
    auto store = std::make_shared<Wyx::ResourceManager>();
    {
        // Relative paths, as a project's resources are stored.
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        EXPECT_EQ(store->registerResource(1, movKey, "clips/intro.final.mov").status, ::ResourceManager::Added);
        EXPECT_EQ(store->registerResource(1, plainKey, "clips/plain").status, ::ResourceManager::Added);
        QDir::setCurrent(before);
    }
    {
        Archive::EditContext edit;
        add(MediaArrays::ResourceStore, 0, store);
        auto mov = std::make_shared<MediaClip>();
        mov->setResource(movKey);
        add(MediaArrays::MediaClip, 0, mov);
        auto plain = std::make_shared<MediaClip>();
        plain->setResource(plainKey);
        add(MediaArrays::MediaClip, 1, plain);
        add(MediaArrays::MediaClip, 2, std::make_shared<MediaClip>());
        auto normal = std::make_shared<PanoramaContentInstance>();
        normal->contentKind = 17;
        normal->references = {1, 2, 3, 4};
        add(MediaArrays::PanoramaContent, 0, normal);
        auto fourth = std::make_shared<PanoramaContentInstance>();
        fourth->contentKind = 252;
        fourth->references = {1, 2, 3, 4};
        add(MediaArrays::PanoramaContent, 1, fourth);
        edit.commit();
    }

    const MediaResourceKey key(1, 2, 3);
    const MediaResource made(key, 0, 0, -15);
    EXPECT_EQ(made.contentKind, 17u);
    EXPECT_EQ(made.contentRef, 3u);
    EXPECT_EQ(made.fileSuffix, "mov");
    EXPECT_EQ(made.scaledValue, 0xFFFFFFFFu) << "-15 / 10 truncates to -1";
    EXPECT_FALSE(made.resourceUuid.isNull());
    EXPECT_NE(MediaResource(key, 0, 0, 19).resourceUuid, made.resourceUuid);
    EXPECT_EQ(MediaResource(key, 0, 0, 19).scaledValue, 1u);

    EXPECT_EQ(MediaResource(key, 1, 0, 0).fileSuffix, "clips/plain");
    EXPECT_EQ(MediaResource(key, 2, 0, 0).fileSuffix, "");

    const MediaResource viaFourth(key, 0, 1, 0);
    EXPECT_EQ(viaFourth.contentKind, 252u);
    EXPECT_EQ(viaFourth.contentRef, 4u);
    EXPECT_EQ(viaFourth.fileSuffix, "");

    const MediaResource absent(key, 0, 9, 0);
    EXPECT_EQ(absent.contentKind, 254u);
    EXPECT_EQ(absent.fileSuffix, "");

    MediaResource updated = made;
    updated.update(2, 100);
    EXPECT_EQ(updated.clipId, 2u);
    EXPECT_EQ(updated.scaledValue, 10u);
    EXPECT_EQ(updated.fileSuffix, "");
    EXPECT_EQ(updated.contentRef, 3u);
    EXPECT_NE(updated.resourceUuid, made.resourceUuid);
    updated.update(0, 0);
    EXPECT_EQ(updated.fileSuffix, "mov");
    MediaResource kept = viaFourth;
    kept.fileSuffix = "keep";
    kept.update(0, 0);
    EXPECT_EQ(kept.fileSuffix, "keep");

    Bytes expected;
    expected.tag(376).u32(1).u32(2).u32(3).u32(0).u32(17).u32(3);
    const QByteArray bytes = TestBytes::saveToBytes(made);
    EXPECT_EQ(bytes.left(expected.data.size()), expected.data);
}

TEST(WyxMediaResource, WithoutDatabase)
{
    const MediaResource made(MediaResourceKey(), 0, 0, 5);
    EXPECT_EQ(made.contentKind, 254u);
    EXPECT_FALSE(made.resourceUuid.isNull());
}

// ---- panoramas, overrides, view states ----

TEST(WyxPanorama, Versions)
{
    const auto tail = [](Bytes& b, std::uint32_t numberA) -> Bytes& {
        return b.i32(640).i32(480).u32(5).u32(0).u16(0).u16(0).u32(0).u32(0).str("t").u8(2).u8(0).u32(0xFF00FF00)
            .u32(numberA).u32(6);
    };
    Bytes v250;
    v250.str("Hall").u32(4);
    tail(v250, 0);
    Panorama old;
    TestBytes::loadFrom(old, v250.data, 250);
    EXPECT_EQ(old.userObjectId, UserObjectId(4, "Hall"));
    EXPECT_EQ(old.size, QSize(640, 480));
    EXPECT_EQ(old.numberA, 1u) << "a stored 0 loads as 1";
    EXPECT_FALSE(old.flagA);

    Bytes v300;
    v300.tag(441).u32(4).str("Hall");
    tail(v300, 30);
    Panorama current;
    TestBytes::loadFrom(current, v300.data, 300);
    EXPECT_EQ(current.userObjectId, UserObjectId(4, "Hall"));
    EXPECT_EQ(current.numberA, 30u);
    EXPECT_EQ(TestBytes::saveToBytes(current), v300.data);
    EXPECT_EQ(Panorama().colour, 0xFFA0A0A4u);
}

TEST(WyxPanoramaContentInstance, Versions)
{
    Bytes v151;
    v151.u32(1).u32(2).u32(3).u32(4).u8(252).i32(5).i32(-6).u16(1).u16(2).u16(3).u16(4).i32(-1);
    PanoramaContentInstance old;
    old.flagA = true;
    old.contentUuid = QUuid::createUuid();
    TestBytes::loadFrom(old, v151.data, 151);
    EXPECT_TRUE(old.contentUuid.isNull());
    EXPECT_FALSE(old.flagA);
    EXPECT_EQ(old.position, QPoint(5, -6));
    EXPECT_EQ(old.contentKind, 252);

    Bytes v299;
    v299.u32(1).u32(2).u32(3).u32(4).u32(9).u16(0).u16(0).u32(0).u32(0).u8(1).i32(0).i32(0).u16(0).u16(0).u16(0)
        .u16(0).i32(0);
    PanoramaContentInstance middle;
    TestBytes::loadFrom(middle, v299.data, 299);
    EXPECT_FALSE(middle.contentUuid.isNull());
    EXPECT_FALSE(middle.flagA);
}

TEST(WyxOverrideProperties, Versions)
{
    Bytes v169;
    v169.u8(1).u8(2).u32(3).u32(4).u8(0);
    OverrideProperties old;
    TestBytes::loadFrom(old, v169.data, 169);
    EXPECT_EQ(old.byteC, 10);
    EXPECT_EQ(old.numberB, 4u);
    EXPECT_FALSE(old.flagA);
    EXPECT_EQ(old.refId, 0xFFFFFFFFu);
    EXPECT_EQ(old.colour, 0xFF000000u);

    Bytes v190;
    v190.u8(1).u8(2).u8(3).u32(4).u32(5).u8(1).u32(6).u32(0).u16(0).u16(0).u32(0).u32(0).str("r").u8(77);
    OverrideProperties middle;
    TestBytes::loadFrom(middle, v190.data, 190);
    EXPECT_EQ(middle.byteC, 3);
    EXPECT_EQ(middle.refText, "r");
    EXPECT_EQ(middle.byteD, 77);
    EXPECT_EQ(middle.colour, 0xFF000000u);

    Bytes current;
    current.u8(1).u8(2).u8(3).u32(4).u32(5).u8(1).u32(6).u32(0).u16(0).u16(0).u32(0).u32(0).str("r").u32(0xFF112233)
        .u8(77);
    OverrideProperties latest;
    TestBytes::loadFrom(latest, current.data, 196);
    EXPECT_EQ(latest.colour, 0xFF112233u);
    EXPECT_EQ(latest.byteD, 77);
    EXPECT_EQ(TestBytes::saveToBytes(latest), current.data);
}

TEST(WyxProjectViewState, Values)
{
    ProjectViewState state;
    EXPECT_EQ(state.value(4), -1);
    state.setValue(4, 10);
    state.setValue(4, 11);
    EXPECT_EQ(state.value(4), 11);
    EXPECT_EQ(state.values.size(), 1u);
    EXPECT_EQ(TestBytes::saveToBytes(state), Bytes().tag(8).u32(1).u16(4).i32(11).u16(1).u8(1).data);
}

// ---- users and the password store ----

TEST(WyxUser, OlderData)
{
    Bytes v188;
    v188.str("Ann").u8(3).u8(1).str("old text");
    User old;
    TestBytes::loadFrom(old, v188.data, 188);
    EXPECT_EQ(old.name, "Ann");
    EXPECT_EQ(old.userFlag, 1);
    EXPECT_TRUE(old.data.isEmpty());
    EXPECT_EQ(TestBytes::saveToBytes(old), Bytes().str("Ann").u8(3).u8(1).u32(0xFFFFFFFF).data);
}

TEST(WyxPasswordStore, OldFormBecomesAdminCredentials)
{
    Bytes v366;
    v366.tag(8).u32(2);
    v366.tag(380).u8(3).str("A1").str("first");
    v366.tag(380).u8(116).str("B2").str("second");
    PasswordStore store;
    TestBytes::loadFrom(store, v366.data, 366);
    const NodeKey a(std::uint8_t(3), "A1");
    const NodeKey b(std::uint8_t(116), "B2");
    ASSERT_EQ(store.getEntries().size(), 2u);
    EXPECT_EQ(store.credentials(a), Credentials("admin", "first"));
    EXPECT_EQ(store.credentials(b), Credentials("admin", "second"));
    EXPECT_EQ(store.credentials(NodeKey(std::uint8_t(3), "a1")), Credentials());

    Bytes current;
    current.tag(8).u32(2);
    current.tag(380).u8(0).u8(3).str("A1").tag(511).str("admin").str("first");
    current.tag(380).u8(0).u8(116).str("B2").tag(511).str("admin").str("second");
    EXPECT_EQ(TestBytes::saveToBytes(store), current.data);
    TestBytes::expectEveryTruncationFails<PasswordStore>(v366.data, 366);

    store.setCredentials(a, Credentials("op", "new"));
    EXPECT_EQ(store.credentials(a), Credentials("op", "new"));
    EXPECT_EQ(store.getEntries().size(), 2u);

    PasswordStore reloaded;
    TestBytes::loadFrom(reloaded, current.data, 791);
    EXPECT_EQ(reloaded.credentials(b), Credentials("admin", "second"));
    PasswordStore huge;
    EXPECT_THROW(TestBytes::loadFrom(huge, Bytes().tag(8).u32(0x7FFFFFFF).data, 791), std::exception);
}

} // namespace WyxObjectsTestFile
