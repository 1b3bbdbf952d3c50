/*
 * Exercises two templates that stand for something in a project: a media clip and a static scene.
 * For clips, a metadata provider reads the length from the project's resource files, and a new
 * element loops over that length, or over one second when the provider knows nothing. The calls go
 * through the common base class, and the results are read from the element's own parameter record.
 */
#include "preset_template_support.h"

#include "media/media_meta_data_provider.h"
#include "media/project_resources_fixture.h"
#include "pellin_media/test_media.h"
#include "programming/presets/media_preset_template.h"
#include "programming/presets/static_scene_preset_template.h"

#include <gtest/gtest.h>

#include <future>

namespace PresetMediaTemplateTestFile {

using namespace PresetTemplates;
using namespace PresetTest;
using K = PropertyKind;

class MediaPresetTemplateTest : public MediaTest::ProjectResourcesTest
{
protected:
    void TearDown() override
    {
        // The provider lets go of the project before the base class tears it down.
        provider.deactivateProject();
        ProjectResourcesTest::TearDown();
    }

    MediaMetaDataProvider provider;
    TestLibrary library;
};

TEST_F(MediaPresetTemplateTest, AClipOfKnownLengthLoopsOverIt)
{
    // 100000 samples at 8000 Hz: 12.5 seconds of sound.
    const QUuid key = QUuid::createUuid();
    ASSERT_TRUE(TestMedia::writeWav(resourceFile(key, "wav"), 8000, 100000));
    const Archive::ObjectId clipId = addClip("Sound", key, dir.file("sound.wav"));
    activate();
    provider.activateProject(working);
    // Another thread waits for the decoding job, as a reader off the GUI thread does.
    const auto known = std::async(std::launch::async, [&] { return provider.getMetaData(clipId, true); }).get();
    ASSERT_TRUE(known);
    // Durations are in milliseconds: 100000 / 8000 * 1000 = 12500.
    ASSERT_EQ(known->duration, 12500);

    const QUuid clipUuid = QUuid::createUuid();
    MediaPresetTemplate preset(library, clipUuid, clipId, provider);
    AbstractPresetTemplate& face = preset;
    TimelineEl element;
    face.initialiseElement(element);
    ASSERT_EQ(element.getType(), TimelineElMedia);
    // The template was never added to the library, so it has no id to hand on and the element
    // carries 0xffff.
    EXPECT_EQ(element.getPresetTemplateKey(), 0xffff);
    const MediaParameters* record = element.parametersAs<MediaParameters>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->clipId, clipId);
    EXPECT_TRUE(record->timingFlag);
    // The loop time matches the played range, 12500 - 0.
    EXPECT_EQ(record->timing, 12500u);
    EXPECT_EQ(record->start, 0);
    EXPECT_EQ(record->end, 12500);
    EXPECT_EQ(face.getUuid(), clipUuid);
    // Sound alone has no thumbnail.
    EXPECT_TRUE(face.getIcon(element, QSize(64, 64)).isNull());
}

TEST_F(MediaPresetTemplateTest, WithoutMetadataASecondAndTheRowsClampAndRandomise)
{
    // No project is active here, so clip 77 has no metadata and the length falls back to 1000
    // milliseconds.
    MediaPresetTemplate preset(library, QUuid::createUuid(), 77, provider);
    AbstractPresetTemplate& face = preset;
    TimelineEl element;
    face.initialiseElement(element);
    // This refers to the element's own record: changes made through the template show here at
    // once, and writes made here bypass setValue.
    MediaParameters& record = *element.parametersAs<MediaParameters>();
    EXPECT_EQ(record.timing, 1000u);
    EXPECT_EQ(record.end, 1000);
    EXPECT_EQ(record.clipId, 77u);
    EXPECT_TRUE(face.getIcon(element, QSize(64, 64)).isNull());
    ASSERT_EQ(face.getProperties().size(), 3u);
    EXPECT_EQ(face.getProperties()[0].index(), 3u);

    struct Case
    {
        unsigned int asked;
        std::uint8_t stored;
    };
    // The stored value stays within 0 to 2. 3 comes down to 2, but 255 ends at 0, so this is more
    // than a plain upper limit.
    for (const Case& c : {Case{2, 2}, Case{3, 2}, Case{0, 0}, Case{255, 0}}) {
        face.setValue(element, key(K::Direction), QVariant(c.asked));
        EXPECT_EQ(record.direction, c.stored) << c.asked;
    }
    // Written directly, an out-of-range direction stays in the record, and getValue answers with
    // an invalid QVariant rather than passing it on.
    record.direction = 5;
    EXPECT_FALSE(face.getValue(element, key(K::Direction)).isValid());
    record.direction = 1;
    EXPECT_EQ(face.getValue(element, key(K::Direction)), QVariant(1u));
    face.setValue(element, key(K::ReflectHorizontally), QVariant(true));
    face.setValue(element, key(K::ReflectVertically), QVariant(false));
    EXPECT_EQ(face.getValue(element, key(K::ReflectHorizontally)), QVariant(1));
    EXPECT_EQ(face.getValue(element, key(K::ReflectVertically)), QVariant(0));
    EXPECT_FALSE(face.getValue(element, key(K::LoopTime)).isValid());

    // These values differ from the initial 0, 1000 and 1000, so a randomise that reset them would
    // be noticed.
    record.start = 10;
    record.end = 900;
    record.timing = 950;
    // One random draw could pass by luck, so the check is repeated thirty times.
    for (int i = 0; i < 30; ++i) {
        face.randomise(element);
        EXPECT_EQ(record.clipId, 77u);
        EXPECT_EQ(record.start, 10);
        EXPECT_EQ(record.end, 900);
        EXPECT_EQ(record.timing, 950u);
        EXPECT_LE(record.direction, 2);
    }
}

TEST(StaticScenePresetTemplate, PlaysItsLookAndOffersNothing)
{
    TestLibrary library;
    const QUuid uuid = QUuid::createUuid();
    StaticScenePresetTemplate preset(library, uuid, 41);
    AbstractPresetTemplate& face = preset;
    EXPECT_TRUE(face.getProperties().empty());
    TimelineEl element;
    face.initialiseElement(element);
    EXPECT_EQ(element.getType(), TimelineElScene);
    EXPECT_EQ(element.parametersAs<SceneParameters>()->sceneId, 41);
    EXPECT_FALSE(face.getValue(element, key(K::Colour)).isValid());
    // Comparing the serialised element catches a change to any field it writes out, not just to
    // the scene id.
    const QByteArray before = element.toByteArray();
    face.setValue(element, key(K::Colour), colour(1, 2, 3));
    face.randomise(element);
    EXPECT_EQ(element.toByteArray(), before);
    EXPECT_TRUE(face.getIcon(element, QSize(64, 64)).isNull());
    EXPECT_EQ(face.getUuid(), uuid);
}

} // namespace PresetMediaTemplateTestFile
