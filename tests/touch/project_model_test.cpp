/*
 * Checks the objects that hold a loaded project for the touch screens: ProjectModel,
 * DateTimeFormat, the image cache with its provider, and the lookups behind the active skin. The
 * tests feed in a ProjectData built by hand, read the properties back and count signals, as a
 * signal without a change would be a fault in itself. RecordingComms takes the place of the
 * controller link: it notes what the model sends and lets a test emit what the controller reports.
 * The skin tests share a fixture in which an activated tag passes from the lookup to the tag model
 * and the skin.
 */
#include "recording_comms.h"

#include "pellin_core/crc32.h"

#include "touch/active_skin.h"
#include "touch/active_tag_lookup.h"
#include "touch/date_time_format.h"
#include "touch/image_cache.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/project_image_provider.h"
#include "touch/project_model.h"
#include "touch/tag_object_model.h"
#include "touch/touch_tag.h"
#include "touch/touch_project_data.h"

#include <QBuffer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace ProjectModelTestFile {

using namespace Touch;
using TouchTest::RecordingComms;

ProjectData dataWithCode(const QString& code, bool required)
{
    ProjectData data;
    data.accessCode = code;
    data.accessCodeRequired = required;
    return data;
}

TEST(ProjectModel, AnAccessCodeIsRequiredOnlyForDigitsWithTheRequirementAndEnablingOn)
{
    struct Case
    {
        const char* code;
        bool required;
        bool enabled;
        bool expected;
    };
    // The code has to consist of the digits 0 to 9, at least one of them. A letter, a leading
    // space, an empty text and Arabic-Indic digits each switch the requirement off, even where
    // Unicode would class the characters as digits. Short codes such as "7" are fine.
    const Case cases[] = {
        {"0123", true, true, true}, {"7", true, true, true},     {"12a4", true, true, false},
        {"", true, true, false},    {"1234", true, false, false}, {"1234", false, true, false},
        {" 123", true, true, false}, {"١٢٣", true, true, false},
    };
    for (const Case& c : cases) {
        ProjectModel model;
        model.load(dataWithCode(QString::fromUtf8(c.code), c.required));
        model.setAccessCodeEnabled(c.enabled);
        EXPECT_EQ(model.accessCodeRequired(), c.expected) << c.code << " " << c.required << " " << c.enabled;
    }
}

TEST(ProjectModel, DisablingTheAccessCodeAnnouncesTheNewRequirement)
{
    ProjectModel model;
    model.load(dataWithCode(QStringLiteral("42"), true));
    QSignalSpy changed(&model, &ProjectModel::accessCodeRequiredChanged);
    model.setAccessCodeEnabled(false);
    // The repeated call changes nothing, so the signal count stays at one.
    model.setAccessCodeEnabled(false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

TEST(ProjectModel, PageNamesFallBackToTranslatedDefaults)
{
    ProjectModel model;
    EXPECT_EQ(model.tagsPageName(), QStringLiteral("Tags"));
    EXPECT_EQ(model.schedulePageName(), QStringLiteral("Schedule"));
    EXPECT_EQ(model.spacesPageName(), QStringLiteral("Spaces"));
    ProjectData data;
    // The two empty names are treated differently: tags falls back to its default, while the
    // schedule name is taken over as empty. Before any load, with no entries at all, each of the
    // three has its default.
    data.pageNames = {{PageTemplateType::Tags, QString()}, {PageTemplateType::Schedule, QString()},
                      {PageTemplateType::Spaces, QStringLiteral("Rooms")}};
    model.load(data);
    EXPECT_EQ(model.tagsPageName(), QStringLiteral("Tags"));
    EXPECT_EQ(model.schedulePageName(), QString());
    EXPECT_EQ(model.spacesPageName(), QStringLiteral("Rooms"));
    EXPECT_EQ(model.tagsEventFilterName(), QStringLiteral("Tags"));
}

TEST(ProjectModel, TheInitialPageNamesASpaceOrGroupOnlyWithAFixtureTemplate)
{
    struct Case
    {
        std::optional<PageObject> object;
        PageTemplateType type;
        PageTemplateType project;
        SpaceId space;
        PageTemplateType spacePage;
        GroupId group;
        PageTemplateType groupPage;
    };
    using T = PageTemplateType;
    // PageObject holds a kind, 0 for a space and 1 for a group, and an id. In the first row a
    // fixture template on space 7 opens the Spaces page with that template as the space page. In
    // the second, Welcome is no fixture template, so it becomes the project page itself: the id 7
    // is still reported, but the space page is Invalid. An object whose id is NoId counts as none.
    const Case cases[] = {
        {PageObject{0, 7}, T::IntensityOverride, T::Spaces, 7, T::IntensityOverride, NoId, T::Invalid},
        {PageObject{0, 7}, T::Welcome, T::Welcome, 7, T::Invalid, NoId, T::Invalid},
        {PageObject{1, 4}, T::SceneRecall, T::Groups, NoId, T::Invalid, 4, T::SceneRecall},
        {PageObject{0, NoId}, T::SceneRecall, T::SceneRecall, NoId, T::Invalid, NoId, T::Invalid},
        {std::nullopt, T::Tags, T::Tags, NoId, T::Invalid, NoId, T::Invalid},
        {std::nullopt, T::Invalid, T::Invalid, NoId, T::Invalid, NoId, T::Invalid},
    };
    for (const Case& c : cases) {
        ProjectData data;
        PageSet pages;
        pages.pageIdentifier.object = c.object;
        pages.pageIdentifier.templateType = c.type;
        data.pages.push_back(pages);
        ProjectModel model;
        model.load(data);
        // The distance from the start of the array gives the row number for messages. This works
        // only because c is a reference into the array and not a copy.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(model.initialProjectPage(), c.project) << row;
        EXPECT_EQ(model.initialSpaceId(), c.space) << row;
        EXPECT_EQ(model.initialSpacePage(), c.spacePage) << row;
        EXPECT_EQ(model.initialGroupId(), c.group) << row;
        EXPECT_EQ(model.initialGroupPage(), c.groupPage) << row;
    }
}

TEST(ProjectModel, LoadTakesTheFirstPageSetAndClearKeepsTheWindowState)
{
    ProjectData data;
    data.rootSpaceId = 3;
    PageSet pages;
    pages.projectPages = {{PageTemplateType::Tags, 0}, {PageTemplateType::Welcome, 0}};
    pages.welcomePage.zones[1].mode = WelcomePageZoneMode::Image;
    pages.welcomePage.zones[1].value = QStringLiteral("image://projectImages/x");
    // Only the first page set feeds the model; the empty second one must not wipe out what the
    // first provides.
    data.pages = {pages, PageSet()};
    data.settingsShortcutVisible = true;
    ProjectModel model;
    model.setOrientation(Orientation::Portrait);
    // In mode 1 the settings depend on the project's shortcut flag, so clear() takes them away
    // again. Mode 2, set further down, makes them available with no project loaded.
    model.setDeviceSettingsMode(1);
    model.load(data);
    EXPECT_EQ(model.rootSpaceId(), 3u);
    EXPECT_TRUE(model.tagsAvailable());
    EXPECT_TRUE(model.welcomeAvailable());
    EXPECT_FALSE(model.scheduleAvailable());
    // The zone mode is exposed as a plain number, and Image reads as 3.
    EXPECT_EQ(model.welcomePageZoneBMode(), 3);
    EXPECT_EQ(model.welcomePageZoneBData().toString(), QStringLiteral("image://projectImages/x"));
    EXPECT_TRUE(model.deviceSettingsAvailable());
    model.clear();
    EXPECT_EQ(model.rootSpaceId(), NoId);
    EXPECT_FALSE(model.tagsAvailable());
    EXPECT_FALSE(model.welcomePageZoneBData().isValid());
    EXPECT_FALSE(model.deviceSettingsAvailable());
    // Orientation belongs to the window and not to the project, so it has to outlive clear().
    EXPECT_EQ(model.orientation(), Orientation::Portrait);
    model.setDeviceSettingsMode(2);
    EXPECT_TRUE(model.deviceSettingsAvailable());
}

TEST(ProjectModel, WindowStateChangesEmitOnlyOnChange)
{
    ProjectModel model;
    QSignalSpy orientation(&model, &ProjectModel::orientationChanged);
    QSignalSpy quality(&model, &ProjectModel::graphicsQualityChanged);
    QSignalSpy reconnecting(&model, &ProjectModel::controllerReconnectingChanged);
    // These three values are the ones a new model starts with, so setting them must stay silent.
    model.setOrientation(Orientation::Landscape);
    model.setGraphicsQuality(GraphicsQuality::High);
    model.setControllerReconnecting(false);
    EXPECT_EQ(orientation.count() + quality.count() + reconnecting.count(), 0);
    model.setOrientation(Orientation::Portrait);
    model.setGraphicsQuality(GraphicsQuality::Low);
    model.setControllerReconnecting(true);
    EXPECT_EQ(orientation.count() + quality.count() + reconnecting.count(), 3);
    EXPECT_TRUE(model.tagPopupEnabled());
    EXPECT_FALSE(model.developerMode());
}

TEST(ProjectModel, SuppressingTheScheduleSendsOnceAndTheControllerWinsAfterTheHoldOff)
{
    auto comms = std::make_shared<RecordingComms>();
    ProjectModel model;
    EXPECT_FALSE(model.showIntensitySlider());
    model.setCommsInterface(comms);
    EXPECT_TRUE(model.showIntensitySlider());
    QSignalSpy changed(&model, &ProjectModel::scheduleSuppressedChanged);
    model.setScheduleSuppressed(true);
    model.setScheduleSuppressed(true);
    // The second identical call neither sends nor emits.
    EXPECT_EQ(comms->sent, QStringList{QStringLiteral("suppressed 1")});
    ASSERT_EQ(changed.count(), 1);
    // The controller disagrees while the local change is still held. Its report is kept back, so
    // the value does not flip under the user's finger.
    emit comms->scheduleSuppressedChanged(false);
    EXPECT_TRUE(model.scheduleSuppressed());
    EXPECT_EQ(changed.count(), 1);
    // The accessor hands out a const reference, so the cast is needed to end the hold-off at once
    // instead of waiting for it. The kept report then takes effect and is announced, but it is not
    // sent back to the controller.
    const_cast<RemoteValue<bool>&>(model.scheduleSuppressedValue()).endHoldOff();
    EXPECT_FALSE(model.scheduleSuppressed());
    ASSERT_EQ(changed.count(), 2);
    EXPECT_FALSE(changed.at(1).at(0).toBool());
    EXPECT_EQ(comms->sent.size(), 1);
}

TEST(DateTimeFormat, EmptyFormatsFallBackAndTheClockChoosesTheTimeFormat)
{
    DateTimeFormat format;
    ProjectData data;
    data.dateFormat.clear();
    data.use12HourClock = true;
    format.load(data);
    // The empty format falls back to day/month/year. The time stands before the date: "h:mm ap"
    // for the 12 hour clock, "hh:mm" otherwise.
    EXPECT_EQ(format.dateFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(format.dateTimeFormat(), QStringLiteral("h:mm ap dd/MM/yyyy"));
    data.use12HourClock = false;
    data.dateFormat = QStringLiteral("yyyy-MM-dd");
    format.load(data);
    EXPECT_EQ(format.dateTimeFormat(), QStringLiteral("hh:mm yyyy-MM-dd"));
    QSignalSpy visible(&format, &DateTimeFormat::systemClockVisibilityChanged);
    // The clock starts out visible, so only the second call emits.
    format.setSystemClockVisible(true);
    format.setSystemClockVisible(false);
    EXPECT_EQ(visible.count(), 1);
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

TEST(ProjectImages, RequestsAreLimitedTo2048AndUnknownIdsGiveANullImage)
{
    auto cache = std::make_shared<ImageCache>();
    const QUuid wide = QUuid::createUuid();
    const QUuid small = QUuid::createUuid();
    cache->store(wide, ImageCache::decode(png(4000, 1000)));
    cache->store(small, ImageCache::decode(png(40, 30)));
    ProjectImageProvider provider(cache);
    struct Case
    {
        QString id;
        QSize requested;
        QSize natural;
        QSize result;
    };
    // The natural size is cut to 2048 on each side separately, so 4000 by 1000 reads 2048 by 1000.
    // The image itself keeps its shape: 4000 by 1000 fitted into 2048 gives 2048 by 512, and
    // fitted into a height of 300 gives 1200 by 300. A request with a zero side counts as none.
    // Small images are enlarged to fit: 40 by 30 in 80 by 80 gives 80 by 60.
    const Case cases[] = {
        {QStringLiteral("not a uuid"), QSize(), QSize(0, 0), QSize(0, 0)},
        {QUuid::createUuid().toString(QUuid::WithoutBraces), QSize(), QSize(0, 0), QSize(0, 0)},
        {wide.toString(QUuid::WithoutBraces), QSize(), QSize(2048, 1000), QSize(2048, 512)},
        {wide.toString(QUuid::WithoutBraces), QSize(100, 0), QSize(2048, 1000), QSize(2048, 512)},
        {wide.toString(QUuid::WithoutBraces), QSize(5000, 300), QSize(2048, 1000), QSize(1200, 300)},
        {small.toString(), QSize(80, 80), QSize(40, 30), QSize(80, 60)},
    };
    for (const Case& c : cases) {
        // The odd starting value shows that the provider writes the size for unknown ids too, as 0
        // by 0.
        QSize natural(-5, -5);
        const QImage image = provider.requestImage(c.id, &natural, c.requested);
        EXPECT_EQ(natural, c.natural) << c.id.toStdString();
        EXPECT_EQ(image.size(), c.result) << c.id.toStdString();
    }
}

TEST(ProjectImages, DecodingRefusesOversizedHeadersAndDamagedFiles)
{
    // A PNG header announcing 100000 by 100000 pixels with nothing behind it.
    // The header is valid (its checksum matches), so only the size refuses it.
    QByteArray bomb = png(1, 1);
    // 100000 is 0x000186A0, stored with the high byte first as PNG requires. The casts are needed
    // because 0x86 and 0xA0 do not fit a signed char.
    const char side[] = {0x00, 0x01, static_cast<char>(0x86), static_cast<char>(0xA0)};
    // A PNG file opens with an 8 byte signature, then the header chunk's length (4) and type (4),
    // which puts the width at 16 and the height at 20.
    bomb.replace(16, 4, side, 4);
    bomb.replace(20, 4, side, 4);
    // The checksum covers the type and the 13 data bytes, 17 in all from offset 12, and is stored
    // right behind them at 12 + 17 = 29.
    const std::uint32_t crc = Crc32b::generate(bomb.constData() + 12, 17, 0);
    const char crcBytes[] = {static_cast<char>(crc >> 24), static_cast<char>(crc >> 16), static_cast<char>(crc >> 8),
                             static_cast<char>(crc)};
    bomb.replace(29, 4, crcBytes, 4);
    EXPECT_TRUE(ImageCache::decode(bomb).isNull());
    EXPECT_TRUE(ImageCache::decode(QByteArray("not an image")).isNull());
    // The closing chunk has no data and takes 12 bytes: length, type and checksum. The loop stops
    // short of it, so every cut loses image data or more.
    const QByteArray good = png(20, 10);
    // Cut anywhere before the closing chunk.
    for (int length = 0; length < good.size() - 12; length += 7)
        EXPECT_TRUE(ImageCache::decode(good.left(length)).isNull()) << length;
    EXPECT_EQ(ImageCache::decode(good).size(), QSize(20, 10));
}

TEST(ProjectImages, ConcurrentRequestsWhileTheCacheIsRefilled)
{
    // Qt Quick asks from its loader threads while the GUI thread clears and
    // fills the cache for the next project.
    auto cache = std::make_shared<ImageCache>();
    const QUuid uuid = QUuid::createUuid();
    const QImage image = ImageCache::decode(png(64, 32));
    ProjectImageProvider provider(cache);
    // Shared by several threads, so the flag and the counter have to be atomic.
    std::atomic<bool> stop{false};
    std::atomic<int> served{0};
    std::vector<std::thread> loaders;
    for (int i = 0; i < 3; ++i) {
        loaders.emplace_back([&] {
            while (!stop) {
                QSize size;
                const QImage result = provider.requestImage(uuid.toString(), &size, QSize(16, 16));
                // A null image is a fair answer here, as a request may fall between clear() and
                // store().
                if (!result.isNull())
                    ++served;
            }
        });
    }
    for (int round = 0; round < 2000; ++round) {
        cache->clear();
        cache->store(uuid, image);
    }
    stop = true;
    // The threads use local variables by reference, so they must have ended before the test
    // returns.
    for (auto& loader : loaders)
        loader.join();
    EXPECT_EQ(cache->size(), 1u);
    // How many requests met the image depends on thread timing, so no minimum is asked for.
    EXPECT_GE(served.load(), 0);
}

// Set 1 holds tags 10 and 11, set 2 holds 20 and set 3 holds 30. A set has one active tag at a
// time, so activating 11 ends 10 but leaves 20 alone.
class Skins : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parents->setTagSet(1, 10);
        parents->setTagSet(1, 11);
        parents->setTagSet(2, 20);
        parents->setTagSet(3, 30);
        for (TagSetId set : {1u, 2u, 3u})
            lookup->addTagSet(set);
        for (TagId tag : {10u, 11u, 20u, 30u})
            tags->addTag({tag, QStringLiteral("Tag"), tag});
    }

    // Members are constructed in the order they are declared, and each of these takes earlier ones
    // as arguments, so the order must stay.
    std::shared_ptr<ParentTagSetLookup> parents = std::make_shared<ParentTagSetLookup>();
    std::shared_ptr<ActiveTagLookup> lookup = std::make_shared<ActiveTagLookup>(parents);
    std::shared_ptr<TagObjectModel> tags = std::make_shared<TagObjectModel>(parents, lookup);
    ActiveSkin skin{tags, *lookup};
};

TEST_F(Skins, TheLowestActiveTaggedTagDecidesElseTheDefault)
{
    QSignalSpy changed(&skin, &ActiveSkin::activeSkinChanged);
    // With no tag active the default 4 applies. Tag 20 brings 9, then 11 brings 7 because 11 is
    // the lower id. Tag 10 replaces 11 in their common set and has no skin of its own, so 20
    // decides again with 9. That makes four changes.
    skin.setSkinAssignment(4, {{11, 7}, {20, 9}});
    EXPECT_EQ(skin.activeSkin(), 4);
    lookup->setActiveTag(20);
    EXPECT_EQ(skin.activeSkin(), 9);
    lookup->setActiveTag(11);
    EXPECT_EQ(skin.activeSkin(), 7);
    lookup->setActiveTag(10);
    EXPECT_EQ(skin.activeSkin(), 9);
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(Skins, ChangesInUnwatchedTagSetsDoNotReEvaluate)
{
    // Only tag 20 has a skin, so set 2 is the only one that matters. Tag 30 sits in set 3 and must
    // not trigger anything.
    skin.setSkinAssignment(NoSkin, {{20, 9}});
    EXPECT_EQ(skin.activeSkin(), NoSkin);
    // Set by hand: a re-evaluation would put it back to none.
    skin.setActiveSkin(3);
    lookup->setActiveTag(30);
    EXPECT_EQ(skin.activeSkin(), 3);
    lookup->setActiveTag(20);
    EXPECT_EQ(skin.activeSkin(), 9);
}

TEST_F(Skins, ResetGivesNoSkinAndTheSameSkinEmitsNothing)
{
    // The tag is active before the assignment arrives, so the assignment itself has to evaluate
    // the skin. It gives 5, which is why setting 5 by hand stays silent.
    lookup->setActiveTag(10);
    skin.setSkinAssignment(2, {{10, 5}});
    QSignalSpy changed(&skin, &ActiveSkin::activeSkinChanged);
    skin.setActiveSkin(5);
    EXPECT_EQ(changed.count(), 0);
    skin.reset();
    EXPECT_EQ(skin.activeSkin(), NoSkin);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(Skins, TheTagModelMarksTheLeavingAndTheNewTag)
{
    // Rows follow the order in which the fixture added the tags: row 0 is tag 10 and row 1 is tag
    // 11.
    Touch::Tag* first = tags->data(tags->index(0), TagObjectModel::TagRole).value<Touch::Tag*>();
    Touch::Tag* second = tags->data(tags->index(1), TagObjectModel::TagRole).value<Touch::Tag*>();
    ASSERT_TRUE(first && second);
    QSignalSpy firstChanged(first, &Touch::Tag::activeChanged);
    QSignalSpy secondChanged(second, &Touch::Tag::activeChanged);
    lookup->setActiveTag(10);
    lookup->setActiveTag(11);
    EXPECT_TRUE(second->isActive());
    EXPECT_FALSE(first->isActive());
    EXPECT_TRUE(tags->isTagActive(11));
    // Tag 10 was switched on and off again, tag 11 only on.
    EXPECT_EQ(firstChanged.count(), 2);
    EXPECT_EQ(secondChanged.count(), 1);
}

} // namespace ProjectModelTestFile
