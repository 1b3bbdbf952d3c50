#include "model/programming/scenes.h"

#include "archive/binary_stream.h"
#include "archive/type_registry.h"
#include "legacy_load.h"
#include "model/legacy_streamed_data.h"
#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace StaticSceneTestFile {

// An empty look as stored at archive version v, inside its tag 173.
Bytes emptyLook(quint16 v, std::uint16_t fade)
{
    Bytes b;
    b.tag(173).tag(6).u32(0).u16(fade).u16(0).u16(1);
    if (v >= 184)
        b.u16(0).u16(1);
    if (v >= 112 && !(v >= 120 && v <= 124))
        b.tag(8).u32(0);
    b.tag(6).u32(0);
    if (v >= 62)
        b.tag(6).u32(0);
    if (v >= 502)
        b.tag(8).u32(0);
    return b;
}

// One DALI element under the key, in the element's form of version v (a level
// byte before 173, the channel map from 195 on).
Bytes daliMap(std::uint32_t key, quint16 v)
{
    Bytes b;
    b.tag(8).u32(1).u32(key).tag(275);
    if (v < 173)
        b.u8(0).u8(200).u8(4);
    else
        b.raw(TestBytes::saveToBytes(DaliEl()));
    return b;
}


TEST(StaticScene, NewSceneSavesItsDefaults)
{
    const StaticScene scene;
    // No user id, no playback group, setting 0, an empty look with fade time
    // 0, recordable.
    Look look;
    look.setFadeTime(0);
    Bytes expected;
    expected.tag(441).u32(0).nullStr().u32(0xFFFFFFFF).u16(0);
    expected.tag(173).raw(TestBytes::saveToBytes(look)).u8(1);
    EXPECT_EQ(TestBytes::saveToBytes(scene).toHex(), expected.data.toHex());
    EXPECT_EQ(StaticScene::_getArrayId(), 6u);
}

TEST(StaticScene, CurrentFormRoundTrips)
{
    StaticScene scene;
    scene.setUserNumber(5);
    scene.setUserName("Warm");
    scene.setPlaybackGroup(2);
    scene.setExtraSetting(-3);
    scene.setRecordable(false);
    scene.getLook().setFadeTime(250);
    scene.setObjectId(4);

    Bytes b;
    b.tag(441).u32(5).str("Warm").u32(2).u16(0xFFFD);
    b.raw(emptyLook(791, scene.getLook().fadeTime).data).u8(0);
    EXPECT_EQ(TestBytes::saveToBytes(scene).toHex(), b.data.toHex());

    StaticScene loaded;
    TestBytes::loadFrom(loaded, b.data, 791);
    EXPECT_EQ(loaded.getUserId(), scene.getUserId());
    EXPECT_EQ(loaded.getPlaybackGroup(), 2u);
    EXPECT_EQ(loaded.getExtraSetting(), -3);
    EXPECT_FALSE(loaded.isRecordable());
    EXPECT_EQ(loaded.getLook().getFadeTime(), 250);

    StaticScene text;
    TestBytes::textRoundTrip(scene, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), b.data);

    const std::unique_ptr<Archive::ObjectBase> copy = scene.clone();
    const auto* typed = dynamic_cast<const StaticScene*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(*typed), b.data);

    TestBytes::expectEveryTruncationFails<StaticScene>(b.data, 791);
    EXPECT_ANY_THROW(Archive::createObjectAs<StaticScene>(446));
}

TEST(StaticScene, OldForms)
{
    // Version 80: name and number, the playback group, the look, then its skew steps and group size.
    {
        Bytes b;
        b.str("Old").u16(9).u32(3).raw(emptyLook(80, 100).data).u16(4).u16(2);
        StaticScene scene;
        scene.setRecordable(true);
        TestBytes::loadFrom(scene, b.data, 80);
        EXPECT_EQ(scene.getUserNumber(), 9u);
        EXPECT_EQ(scene.getUserName(), "Old");
        EXPECT_EQ(scene.getPlaybackGroup(), 3u);
        EXPECT_EQ(scene.getLook().skewSteps, 4);
        EXPECT_EQ(scene.getLook().skewGroupSize, 2);
        EXPECT_TRUE(scene.isRecordable());
        TestBytes::expectEveryTruncationFails<StaticScene>(b.data, 80);
    }
    // Versions before 11 have no playback group; up to 18 a value follows it.
    {
        Bytes b;
        b.str("A").u16(1).u32(77).raw(emptyLook(10, 100).data).u16(0).u16(1);
        StaticScene scene;
        TestBytes::loadFrom(scene, b.data, 10);
        EXPECT_EQ(scene.getPlaybackGroup(), 0xFFFFFFFFu);
        Bytes b18;
        b18.str("A").u16(1).u32(6).u32(77).raw(emptyLook(18, 100).data).u16(0).u16(1);
        TestBytes::loadFrom(scene, b18.data, 18);
        EXPECT_EQ(scene.getPlaybackGroup(), 6u);
    }
    // Version 200: the DALI map follows the look and goes to the load record; no
    // skew values and no recordable flag.
    {
        Bytes b;
        b.str("Mid").u16(2).u32(1).raw(emptyLook(200, 100).data).raw(daliMap(12, 200).data);
        auto record = std::make_shared<LegacyStreamedData>();
        StaticScene scene;
        TestBytes::loadWithLegacy(scene, b.data, 200, 31, record);
        EXPECT_TRUE(scene.isRecordable());
        ASSERT_EQ(record->getStaticSceneDaliElements().count(31), 1u);
        EXPECT_EQ(record->getStaticSceneDaliElements().at(31).count(12), 1u);
        // Without a load record the map is read and dropped.
        StaticScene plain;
        TestBytes::loadFrom(plain, b.data, 200);
        TestBytes::expectEveryTruncationFails<StaticScene>(b.data, 200);
    }
    // Version 150: the DALI map, then the old skew values.
    {
        Bytes b;
        b.str("Mid").u16(2).u32(1).raw(emptyLook(150, 100).data).raw(daliMap(1, 150).data).u16(3).u16(5);
        StaticScene scene;
        TestBytes::loadFrom(scene, b.data, 150);
        EXPECT_EQ(scene.getLook().skewSteps, 3);
        EXPECT_EQ(scene.getLook().skewGroupSize, 5);
    }
    // Version 400: user id record, extra setting, DALI map and the recordable flag;
    // a scene read again replaces its entry.
    {
        Bytes b;
        b.tag(441).u32(6).str("New").u32(1).u16(7).raw(emptyLook(400, 100).data).raw(daliMap(40, 400).data).u8(0);
        auto record = std::make_shared<LegacyStreamedData>();
        StaticScene scene;
        TestBytes::loadWithLegacy(scene, Bytes().tag(441).u32(6).str("New").u32(1).u16(7).raw(emptyLook(400, 100).data)
                                  .raw(daliMap(39, 400).data).u8(0).data,
                       400, 8, record);
        TestBytes::loadWithLegacy(scene, b.data, 400, 8, record);
        EXPECT_EQ(scene.getExtraSetting(), 7);
        EXPECT_FALSE(scene.isRecordable());
        const auto& table = record->getStaticSceneDaliElements().at(8);
        EXPECT_EQ(table.size(), 1u);
        EXPECT_EQ(table.count(40), 1u);
    }
    // Version 376: no extra setting yet.
    {
        Bytes b;
        b.tag(441).u32(6).str("New").u32(1).raw(emptyLook(376, 100).data).raw(daliMap(40, 400).data).u8(1);
        StaticScene scene;
        TestBytes::loadFrom(scene, b.data, 376);
        EXPECT_EQ(scene.getExtraSetting(), 0);
    }
}

} // namespace StaticSceneTestFile
