/*
 * Covers the default values, type names, preset identifiers and stream layouts of a scene. The
 * stream tests join two byte blocks, the tags and the body, in the order that the archive version
 * calls for, and check each loaded scene against one shared set of values. Whatever version was
 * read, saving must give the current layout.
 */
#include "model/programming/scenes.h"

#include "archive/type_registry.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace SceneTestFile {

Bytes tagBits()
{
    // Tags 1 and 9 of a 10-bit set.
    Bytes b;
    // Bits are counted from the lowest bit of each byte: 0x02 in the first byte is tag 1, and 0x02
    // in the second is tag 8 + 1 = 9.
    return b.tag(24).u32(10).u8(0x02).u8(0x02);
}

Bytes sceneBody()
{
    // The tags are left out because their place depends on the version. Visibility is stored as 0,
    // unlike the default of a new scene, so the field must really be read.
    Bytes b;
    b.tag(441).u32(12).str("Welcome").u8(Scene::Timeline);
    b.tag(445).u32(4).f64(2.5).f64(-1);
    return b.u32(77).u8(0);
}

void expectLoaded(const Scene& scene)
{
    EXPECT_EQ(scene.getUserNumber(), 12u);
    EXPECT_EQ(scene.getUserName(), "Welcome");
    EXPECT_EQ(scene.getType(), Scene::Timeline);
    EXPECT_EQ(scene.getLocation().spaceId, 4u);
    EXPECT_EQ(scene.getLocation().position, QPointF(2.5, -1));
    EXPECT_EQ(scene.getContentId(), 77u);
    EXPECT_FALSE(scene.isVisible());
    // The size counts all the bits of the set, while count() below gives only those that are on.
    EXPECT_EQ(scene.getTags().size(), 10u);
    EXPECT_TRUE(scene.isTagged(1));
    EXPECT_TRUE(scene.isTagged(9));
    EXPECT_EQ(scene.getTags().count(), 2u);
}


TEST(Scene, NewSceneSavesItsDefaults)
{
    const Scene scene;
    // No tags, no user id, no type, no place, no content, visible.
    Bytes expected;
    expected.tag(24).u32(0).tag(441).u32(0).nullStr().u8(Scene::NoType);
    expected.tag(445).u32(0xFFFFFFFF).f64(0).f64(0).u32(Scene::NoContent).u8(1);
    EXPECT_EQ(TestBytes::saveToBytes(scene).toHex(), expected.data.toHex());
    EXPECT_FALSE(scene.hasKnownType());
    EXPECT_EQ(Scene::_getArrayId(), 48u);
}

TEST(Scene, TypeNames)
{
    EXPECT_EQ(Scene::getTypeName(0), "Static");
    EXPECT_EQ(Scene::getTypeName(1), "Dynamic");
    EXPECT_EQ(Scene::getTypeName(2), "Timeline");
    // A type without a name gives an empty string, including 255 at the end of the range.
    EXPECT_TRUE(Scene::getTypeName(3).isEmpty());
    EXPECT_TRUE(Scene::getTypeName(255).isEmpty());
    Scene scene;
    for (std::uint8_t type : {0, 1, 2}) {
        scene.setType(type);
        EXPECT_TRUE(scene.hasKnownType());
    }
    // This variant can be stored as a type but does not count as a known one.
    scene.setType(Scene::StaticVariant);
    EXPECT_FALSE(scene.hasKnownType());
}

TEST(Scene, PresetUuid)
{
    const QUuid uuid = Scene::presetUuid(258);
    // The id fills the end of the UUID: 258 is 0x102. The leading 0x30 is 48, the same number as
    // the scene array id.
    EXPECT_EQ(uuid, QUuid("{00000030-0000-8000-8000-000000000102}"));
    EXPECT_EQ(Scene::idFromPresetUuid(uuid), 258u);
    // A UUID that is not a preset gives 0xFFFFFFFF. That value therefore cannot serve as a real
    // id, and the round trips below stop at 0xFFFFFFFE.
    EXPECT_EQ(Scene::idFromPresetUuid(QUuid()), 0xFFFFFFFFu);
    for (std::uint32_t id : {0u, 1u, 0x12345678u, 0xFFFFFFFEu})
        EXPECT_EQ(Scene::idFromPresetUuid(Scene::presetUuid(id)), id) << id;
    EXPECT_EQ(Scene::presetUuid(0xDEADBEEF).toString(), "{00000030-0000-8000-8000-0000deadbeef}");
    // Only the first four bytes are tested.
    EXPECT_EQ(Scene::idFromPresetUuid(QUuid("{00000030-1111-2222-3333-444400000005}")), 5u);
    EXPECT_EQ(Scene::idFromPresetUuid(QUuid("{00000031-0000-8000-8000-000000000102}")), 0xFFFFFFFFu);
}

TEST(Scene, StreamsOfEveryVersion)
{
    // From version 612 on the tags come first; before it they come last.
    Bytes current = tagBits();
    current.raw(sceneBody().data);
    Bytes old = sceneBody();
    old.raw(tagBits().data);

    struct Case
    {
        quint16 version;
        QByteArray bytes;
    };
    // 612 and 611 lie on either side of the change in order; 791 and 600 show that it holds
    // further away.
    for (const Case& c : {Case{612, current.data}, Case{791, current.data}, Case{611, old.data},
                          Case{600, old.data}}) {
        SCOPED_TRACE(c.version);
        Scene scene;
        TestBytes::loadFrom(scene, c.bytes, c.version);
        expectLoaded(scene);
        // Even a scene read from the old order is saved with its tags first.
        EXPECT_EQ(TestBytes::saveToBytes(scene).toHex(), current.data.toHex());
        TestBytes::expectEveryTruncationFails<Scene>(c.bytes, c.version);
    }

    Scene scene;
    TestBytes::loadFrom(scene, current.data, Archive::CurrentArchiveVersion);
    // A real id on the source makes the clone's invalid id below a meaningful check.
    scene.setObjectId(9);
    const std::unique_ptr<Archive::ObjectBase> copy = scene.clone();
    // The clone comes back as a base pointer; the cast proves that it is a scene before its fields
    // are read.
    const auto* typed = dynamic_cast<const Scene*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->getObjectId(), Archive::INVALID_OBJECT);
    expectLoaded(*typed);

    Scene text;
    TestBytes::textRoundTrip(scene, text);
    expectLoaded(text);

    // A scene is created only from a scene code where a scene is expected.
    EXPECT_ANY_THROW(Archive::createObjectAs<Scene>(673));
}

} // namespace SceneTestFile
