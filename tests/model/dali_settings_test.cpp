/*
 * Covers three kinds of DALI settings: the mapping of bus groups to spaces and scene recall
 * targets, the project-wide test schedules, and the light value with its channels. Each is
 * exercised through its setters, then saved and compared with hand-built bytes, and loaded again
 * from them. Indexes out of range are ignored by the setters, whereas a stored list that is too
 * long makes the load fail. The light value is also loaded from its older layouts, which differ in
 * how channels are stored and in where the white-amber flag comes from.
 */
#include "archive/type_registry.h"
#include "model/core/dali_el.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/interfaces/dali_project_properties.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace DaliSettingsTestFile {

// One group mapping as stored: the space of the intensity master, then the array and id of the
// scene recall target. -1 in a field means that it is not set.
Bytes& mapping(Bytes& b, std::int32_t space, std::int32_t array, std::int32_t id)
{
    return b.tag(751).i32(space).i32(array).i32(id);
}


TEST(DaliIntegrationSettings, Mappings)
{
    DaliIntegrationSettings settings;
    EXPECT_EQ(settings.intensityMaster(7, 3), -1);
    // An interface has groups 0 to 15, so 16 is ignored. The call must not leave an empty entry
    // for interface 7 behind either.
    settings.setIntensityMaster(7, 16, 12);
    EXPECT_TRUE(settings.getGroupMappings().empty());

    settings.setIntensityMaster(7, 3, 12);
    ASSERT_EQ(settings.getGroupMappings().count(7), 1u);
    EXPECT_EQ(settings.intensityMaster(7, 3), 12);
    EXPECT_EQ(settings.intensityMaster(7, 2), -1);
    EXPECT_EQ(settings.intensityMaster(7, 16), -1);
    EXPECT_EQ(settings.sceneRecallTarget(7, 3), (std::pair<std::int32_t, std::int32_t>(-1, -1)));
    EXPECT_EQ(settings.mappingCount(), 1u);

    settings.setSceneRecallTarget(7, 4, 45, -1); // no id: not a mapping
    EXPECT_EQ(settings.mappingCount(), 1u);
    settings.setSceneRecallTarget(7, 4, 45, 12);
    settings.setSceneRecallTarget(8, 0, 46, 12);
    // Group 17 is ignored as well. That leaves three mappings: the master of 7/3 and the targets
    // of 7/4 and 8/0; a master and a target count as one each.
    settings.setSceneRecallTarget(8, 17, 46, 12);
    EXPECT_EQ(settings.sceneRecallTarget(8, 0), (std::pair<std::int32_t, std::int32_t>(46, 12)));
    EXPECT_EQ(settings.mappingCount(), 3u);

    // Deleting space 12 clears its master and its recall target, not the tag set's.
    DaliIntegrationSettings spaceGone = settings;
    // Id 12 is used three times, so the array has to tell the references apart: 45 goes with the
    // space, 46 with the tag set. A master always refers to a space. Each deletion works on its
    // own copy, so both start from the same three mappings.
    spaceGone.clearSpaceReferences(12);
    EXPECT_EQ(spaceGone.intensityMaster(7, 3), -1);
    EXPECT_EQ(spaceGone.sceneRecallTarget(7, 4), (std::pair<std::int32_t, std::int32_t>(-1, -1)));
    EXPECT_EQ(spaceGone.sceneRecallTarget(8, 0), (std::pair<std::int32_t, std::int32_t>(46, 12)));
    DaliIntegrationSettings tagSetGone = settings;
    tagSetGone.clearTagSetReferences(12);
    EXPECT_EQ(tagSetGone.mappingCount(), 2u);
    EXPECT_EQ(tagSetGone.sceneRecallTarget(8, 0), (std::pair<std::int32_t, std::int32_t>(-1, -1)));

    settings.removeInterface(8);
    // Removing an interface that has no entry changes nothing.
    settings.removeInterface(99);
    EXPECT_EQ(settings.getGroupMappings().size(), 1u);
}

TEST(DaliIntegrationSettings, StreamForm)
{
    DaliIntegrationSettings settings;
    settings.setEnabled(true);
    settings.setIntensityMaster(2, 1, 5);
    settings.setSceneRecallTarget(2, 15, 46, 8);

    Bytes expected;
    expected.u8(1).tag(8).u32(1).u32(2).tag(34).u32(16);
    // All 16 mappings are written once an interface has an entry, set or not. Group 1 has just a
    // master (5, -1, -1), group 15 just a target (-1, 46, 8).
    for (int group = 0; group < 16; ++group)
        mapping(expected, group == 1 ? 5 : -1, group == 15 ? 46 : -1, group == 15 ? 8 : -1);
    EXPECT_EQ(TestBytes::saveToBytes(settings), expected.data);

    auto loaded = Archive::createObjectAs<DaliIntegrationSettings>(750);
    TestBytes::loadFrom(*loaded, expected.data, 791);
    EXPECT_EQ(TestBytes::saveToBytes(*loaded), expected.data);
    DaliIntegrationSettings text;
    TestBytes::textRoundTrip(settings, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), expected.data);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const DaliIntegrationSettings&>(*settings.clone())),
              expected.data);

    // Fewer stored mappings leave the rest unset; more than 16 have no place.
    Bytes shorter;
    // The object still holds interface 2 from the load above. Afterwards it has interface 4 alone,
    // so a load replaces the map instead of merging into it.
    mapping(shorter.u8(0).tag(8).u32(1).u32(4).tag(34).u32(1), 9, -1, -1);
    TestBytes::loadFrom(*loaded, shorter.data, 791);
    EXPECT_FALSE(loaded->isEnabled());
    EXPECT_EQ(loaded->intensityMaster(4, 0), 9);
    EXPECT_EQ(loaded->intensityMaster(4, 1), -1);
    EXPECT_EQ(loaded->getGroupMappings().count(2), 0u);
    Bytes longer;
    longer.u8(0).tag(8).u32(1).u32(4).tag(34).u32(17);
    for (int group = 0; group < 17; ++group)
        mapping(longer, 1, -1, -1);
    EXPECT_THROW(TestBytes::loadFrom(*loaded, longer.data, 791), std::exception);
}

TEST(DaliProjectProperties, TestSettings)
{
    DaliProjectProperties properties;
    DaliTestSchedule schedule;
    schedule.setDaily(3);
    properties.setTestSchedule(1, schedule);
    // There are two schedules, 0 and 1; an index of -1 is ignored, and schedule 0 keeps its
    // default.
    properties.setTestSchedule(-1, schedule);
    EXPECT_EQ(properties.testSchedule(0), DaliTestSchedule());
    EXPECT_EQ(properties.testSchedule(1), schedule);

    Bytes expected;
    // The properties are stored as nothing but their test settings: two flags, the default
    // schedule, then the daily one with its interval of 3 in 16 bits.
    expected.tag(206).u8(0).u8(0).tag(188).u8(0).u8(0).u8(2).u8(1).u8(0).u8(1).u8(0);
    expected.tag(188).u8(0).u8(0).u8(0).u16(3);
    EXPECT_EQ(TestBytes::saveToBytes(properties), expected.data);
    auto loaded = Archive::createObjectAs<DaliProjectProperties>(181);
    TestBytes::loadFrom(*loaded, expected.data, 791);
    EXPECT_EQ(loaded->getTestSettings(), properties.getTestSettings());
}

TEST(DaliEl, ChannelsAndLevels)
{
    DaliEl empty;
    // What a channel answers when it is not set. A value equal to its default is still different
    // from an unset channel: isLevelOnly looks at which channels are set.
    const std::uint8_t defaults[] = {0, 255, 255, 255, 128, 0, 0};
    for (std::uint8_t channel = 0; channel < 7; ++channel) {
        EXPECT_EQ(empty.channel(channel), defaults[channel]) << int(channel);
        EXPECT_EQ(DaliEl::defaultChannelValue(channel), defaults[channel]);
    }
    EXPECT_EQ(empty.getFadeTime(), 255);
    EXPECT_EQ(empty.outputLevel(DaliEl::Red, true), 0);
    EXPECT_FALSE(empty.isLevelOnly());

    DaliEl level;
    // 255 does not reach the output: outputLevel turns it into 254 when the second argument is
    // false and into 0 when it is true. The unset Red above, which defaults to 255, gives 0 in the
    // same way.
    level.setChannel(DaliEl::Level, 255);
    EXPECT_EQ(level.outputLevel(DaliEl::Level, false), 254);
    EXPECT_EQ(level.outputLevel(DaliEl::Level, true), 0);
    EXPECT_TRUE(level.isLevelOnly());
    level.setChannel(DaliEl::ColourTemperature, 40);
    EXPECT_FALSE(level.isLevelOnly());

    DaliEl other;
    other.setChannel(DaliEl::Level, 10);
    other.setChannel(DaliEl::White, 20);
    other.setFadeTime(4);
    other.setWhiteAmber(true);
    // Channels set in the other value win (Level goes from 255 to 10) or are added (White), and
    // channels it does not set stay (ColourTemperature 40). Fade time and white-amber flag are not
    // merged.
    level.mergeFrom(other);
    EXPECT_EQ(level.channel(DaliEl::Level), 10);
    EXPECT_EQ(level.channel(DaliEl::White), 20);
    EXPECT_EQ(level.channel(DaliEl::ColourTemperature), 40);
    EXPECT_EQ(level.getFadeTime(), 255);
    EXPECT_FALSE(level.isWhiteAmber());
}

TEST(DaliEl, StreamFormsByVersion)
{
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        std::map<std::uint8_t, std::uint8_t> channels;
        bool whiteAmber;
    };
    // Version 119 stores the level alone; from 120 a kind byte selects the channels: 0 fills
    // channel 0, 1 fills 1 to 3, 2 fills 0 and 4, and an unknown kind such as 9 fills none. From
    // 173 there is a map of channel and value. Before 195 the flag is not stored and follows from
    // channel 5 or 6 being present; from 195 it is a byte after the fade time, so channel 6 with a
    // 0 gives false.
    const Case cases[] = {
        {119, Bytes().u8(77).u8(3).data, {{0, 77}}, false},
        {120, Bytes().u8(0).u8(78).u8(3).data, {{0, 78}}, false},
        {150, Bytes().u8(1).u8(10).u8(20).u8(30).u8(3).data, {{1, 10}, {2, 20}, {3, 30}}, false},
        {172, Bytes().u8(2).u8(5).u8(6).u8(3).data, {{0, 5}, {4, 6}}, false},
        {172, Bytes().u8(9).u8(3).data, {}, false},
        {173, Bytes().tag(8).u32(1).u8(5).u8(1).u8(3).data, {{5, 1}}, true},
        {190, Bytes().tag(8).u32(2).u8(0).u8(9).u8(6).u8(8).u8(3).data, {{0, 9}, {6, 8}}, true},
        {194, Bytes().tag(8).u32(1).u8(2).tag(408).u8(44).u8(1).u8(3).data, {{2, 44}}, false},
        {195, Bytes().tag(8).u32(0).u8(3).u8(1).data, {}, true},
        {195, Bytes().tag(8).u32(1).u8(6).u8(8).u8(3).u8(0).data, {{6, 8}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        DaliEl value;
        value.setChannel(4, 4); // a load replaces the channels
        TestBytes::loadFrom(value, c.bytes, c.version);
        EXPECT_EQ(value.getChannels(), c.channels);
        EXPECT_EQ(value.getFadeTime(), 3);
        EXPECT_EQ(value.isWhiteAmber(), c.whiteAmber);
    }

    DaliEl value;
    // Red is set before Level, but the channels are written by number: Level (0) with 2, then Red
    // (1) with 1.
    value.setChannel(DaliEl::Red, 1);
    value.setChannel(DaliEl::Level, 2);
    value.setFadeTime(7);
    value.setWhiteAmber(true);
    const QByteArray bytes = Bytes().tag(8).u32(2).u8(0).u8(2).u8(1).u8(1).u8(7).u8(1).data;
    EXPECT_EQ(TestBytes::saveToBytes(value), bytes);
    DaliEl text;
    TestBytes::textRoundTrip(value, text);
    EXPECT_EQ(text, value);

    DaliEl bad;
    // The count promises almost 2^32 channels and no bytes follow, so the load has to throw.
    EXPECT_THROW(TestBytes::loadFrom(bad, Bytes().tag(8).u32(0xFFFFFFF0).data, 791), std::exception);
}

} // namespace DaliSettingsTestFile
