#include "model/core/gui_features.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using TestBytes::Bytes;

TEST(GuiFeatures, DefaultStates)
{
    GuiFeatures features;
    ASSERT_EQ(features.getStates().size(), 52u);
    const GuiFeature disabled[] = {18, 20, 23, 28, 30, 31, 34, 35, 40, 41, 42, 43, 44, 45, 46, 50};
    const GuiFeature enabled[] = {14, 15, 19, 24, 27, 49};
    std::set<GuiFeature> fixed;
    for (GuiFeature id : disabled) {
        EXPECT_EQ(features.getState(id), GuiFeatures::Disabled) << id;
        EXPECT_FALSE(GuiFeatures::allowsAuto(id)) << id;
        fixed.insert(id);
    }
    for (GuiFeature id : enabled) {
        EXPECT_EQ(features.getState(id), GuiFeatures::Enabled) << id;
        EXPECT_FALSE(GuiFeatures::allowsAuto(id)) << id;
        fixed.insert(id);
    }
    for (GuiFeature id = 0; id < 52; ++id) {
        if (!fixed.count(id)) {
            EXPECT_EQ(features.getState(id), GuiFeatures::Auto) << id;
            EXPECT_TRUE(GuiFeatures::allowsAuto(id)) << id;
        }
    }
    EXPECT_EQ(features.getState(60), GuiFeatures::Disabled);
}

TEST(GuiFeatures, SetState)
{
    GuiFeatures features;
    features.setState(60, GuiFeatures::Enabled);
    EXPECT_EQ(features.getStates().size(), 52u);
    EXPECT_EQ(features.getState(60), GuiFeatures::Disabled);

    features.setState(33, GuiFeatures::Disabled);
    EXPECT_EQ(features.getState(33), GuiFeatures::Disabled);
    features.setState(33, GuiFeatures::Auto);
    EXPECT_EQ(features.getState(33), GuiFeatures::Auto);
    // Auto is never stored for a feature without it; a state outside the three is refused.
    features.setState(19, GuiFeatures::Auto);
    EXPECT_EQ(features.getState(19), GuiFeatures::Disabled);
    features.setState(5, static_cast<GuiFeatures::State>(7));
    EXPECT_EQ(features.getState(5), GuiFeatures::Auto);

    GuiFeatures other;
    EXPECT_NE(features, other);
    other.setState(33, GuiFeatures::Auto);
    other.setState(19, GuiFeatures::Disabled);
    EXPECT_EQ(features, other);
}

TEST(GuiFeatures, LoadsEntriesOverTheDefaults)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        std::map<GuiFeature, int> expected; // the states that differ from the defaults
        std::size_t size;
    };
    const Case cases[] = {
        {"no entries", Bytes().u8(0).data, {}, 52},
        {"Auto for a feature without it", Bytes().u8(2).u8(41).u8(1).u8(33).u8(1).data, {{41, 0}}, 52},
        {"replaced states", Bytes().u8(2).u8(14).u8(0).u8(0).u8(2).data, {{14, 0}, {0, 2}}, 52},
        {"an id beyond the table", Bytes().u8(1).u8(60).u8(2).data, {{60, 2}}, 53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same form at every archive version.
        for (quint16 version : {1, 791}) {
            GuiFeatures features;
            TestBytes::loadFrom(features, c.bytes, version);
            EXPECT_EQ(features.getStates().size(), c.size);
            GuiFeatures defaults;
            for (const auto& [id, state] : features.getStates()) {
                const auto expected = c.expected.find(id);
                EXPECT_EQ(state, expected != c.expected.end() ? expected->second : defaults.getState(id)) << id;
            }
        }
    }

    GuiFeatures features;
    EXPECT_THROW(TestBytes::loadFrom(features, Bytes().u8(3).u8(1).u8(1).data, 791), std::runtime_error);
}

TEST(GuiFeatures, SavesCountAndPairs)
{
    GuiFeatures features;
    features.setState(0, GuiFeatures::Enabled);
    const QByteArray bytes = TestBytes::saveToBytes(features);
    ASSERT_EQ(bytes.size(), 1 + 104);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), 52);
    for (int id = 0; id < 52; ++id) {
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[1 + 2 * id]), id);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[2 + 2 * id]), features.getState(id));
    }

    GuiFeatures binary;
    TestBytes::loadFrom(binary, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(binary, features);
    GuiFeatures text;
    TestBytes::textRoundTrip(features, text);
    EXPECT_EQ(text, features);
}

TEST(GuiFeatures, NeverHoldsMoreEntriesThanASaveCanCount)
{
    // Unknown ids are kept as read only while the count still fits one byte.
    Bytes bytes;
    bytes.u8(204);
    for (int id = 52; id < 256; ++id)
        bytes.u8(static_cast<std::uint8_t>(id)).u8(2);
    GuiFeatures features;
    TestBytes::loadFrom(features, bytes.data, 791);
    EXPECT_EQ(features.getStates().size(), GuiFeatures::MaxEntries);
    const QByteArray saved = TestBytes::saveToBytes(features);
    EXPECT_EQ(static_cast<std::uint8_t>(saved[0]), 255);
    EXPECT_EQ(saved.size(), 1 + 2 * 255);
}

TEST(GuiFeatures, CloneHasNoId)
{
    GuiFeatures features;
    features.setObjectId(2);
    features.setState(7, GuiFeatures::Enabled);
    const auto copy = features.clone();
    const auto* cloned = dynamic_cast<const GuiFeatures*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(*cloned, features);
}
