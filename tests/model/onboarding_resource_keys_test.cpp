/*
 * Checks three small project records: the lists of ignored and completed suggestions, the table
 * from resource key to path, and the Ethernet API settings. Each is compared with bytes written
 * out by hand or reloaded from what it saved, in binary and in text form. Older archive versions
 * are fed in where the meaning of the stored data depends on them.
 */
#include "model/core/onboarding_state.h"
#include "model/core/resource_keys.h"
#include "model/core/simple_ethernet_api_settings.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace OnboardingResourceKeysTestFile {

const QUuid a("{00000000-0000-0000-0000-00000000000a}");
const QUuid b("{00000000-0000-0000-0000-00000000000b}");
const QUuid c("{00000000-0000-0000-0000-00000000000c}");


TEST(OnboardingState, ListsKeepEachSuggestionOnceInOrder)
{
    OnboardingState state;
    state.setSuggestionIgnored(a, true);
    state.setSuggestionIgnored(a, true);
    EXPECT_EQ(state.getIgnoredSuggestions().size(), 1u);
    state.setSuggestionIgnored(c, false); // not listed: nothing changes
    EXPECT_EQ(state.getIgnoredSuggestions().size(), 1u);

    state.setSuggestionMarkedAsDone(a, true);
    state.setSuggestionMarkedAsDone(b, true);
    state.setSuggestionMarkedAsDone(c, true);
    // Taken from the middle of the list; the remaining two must keep their order.
    state.setSuggestionMarkedAsDone(b, false);
    EXPECT_EQ(state.getDoneSuggestions(), (std::vector<QUuid>{a, c}));
    EXPECT_TRUE(state.isSuggestionIgnored(a));
    EXPECT_FALSE(state.isSuggestionIgnored(b));
    EXPECT_TRUE(state.isSuggestionMarkedAsDone(c));

    Bytes expected;
    // The ignored list is stored before the completed one, each with tag 6 and a count, and each
    // identifier as its 16 raw bytes.
    expected.tag(6).u32(1).raw(a.toRfc4122());
    expected.tag(6).u32(2).raw(a.toRfc4122()).raw(c.toRfc4122());
    EXPECT_EQ(TestBytes::saveToBytes(state).toHex(), expected.data.toHex());

    OnboardingState loaded;
    // Fills the list beforehand, so a load that added to it instead of replacing it would leave b
    // behind.
    loaded.setSuggestionIgnored(b, true);
    TestBytes::loadFrom(loaded, expected.data, 791);
    EXPECT_EQ(loaded.getIgnoredSuggestions(), (std::vector<QUuid>{a}));
    EXPECT_EQ(loaded.getDoneSuggestions(), (std::vector<QUuid>{a, c}));

    OnboardingState text;
    TestBytes::textRoundTrip(state, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), expected.data);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const OnboardingState&>(*state.clone())), expected.data);
}

TEST(ResourceKeys, LegacyTable)
{
    ResourceKeys keys;
    TestBytes::loadFrom(keys, Bytes().u32(99).tag(8).u32(0).data, 50);
    EXPECT_TRUE(keys.getPaths().empty());

    // A repeated key keeps its later text.
    const QByteArray stored =
        Bytes().u32(0).tag(8).u32(4).u32(3).str("a.png").u32(5).str("b.mov").u32(3).str("c.png").u32(7).str("b.mov").data;
    // Key 3 occurs twice, first with a.png and then with c.png. The object from the empty load
    // above is reused.
    TestBytes::loadFrom(keys, stored, 61);
    EXPECT_EQ(keys.getResourcePath(3), "c.png");
    // An unknown key gives an empty path, not an error.
    EXPECT_EQ(keys.getResourcePath(4), "");
    EXPECT_EQ(keys.getResourcePath(0xFFFFFFFF), "");
    // The reverse lookup returns all keys that share a path and is case-sensitive.
    EXPECT_EQ(keys.getResourceKeys("b.mov"), (std::set<std::uint32_t>{5, 7}));
    EXPECT_TRUE(keys.getResourceKeys("B.MOV").empty());

    // What is written loads back.
    ResourceKeys again;
    TestBytes::loadFrom(again, TestBytes::saveToBytes(keys), 791);
    EXPECT_EQ(again.getPaths(), keys.getPaths());
    ResourceKeys text;
    TestBytes::textRoundTrip(keys, text);
    EXPECT_EQ(text.getPaths(), keys.getPaths());
}

TEST(SimpleEthernetApiSettings, ZeroPortsOfSomeVersionsMeanTheDefault)
{
    SimpleEthernetApiSettings fresh;
    EXPECT_FALSE(fresh.enabled);
    EXPECT_EQ(fresh.listenPort, 1025);
    EXPECT_EQ(fresh.feedbackPort, 1025);

    const QByteArray zeroPorts = Bytes().u8(1).u16(0).u8(1).u32(0x0100A8C0).u16(0).data;
    struct Case
    {
        quint16 version;
        std::uint16_t port;
    };
    // The versions sit on the edges of the ranges: a stored 0 becomes 1025 at 552 and from 580 to
    // 609, but stays 0 from 553 to 579 and from 610 on.
    const Case cases[] = {{552, 1025}, {553, 0}, {579, 0}, {580, 1025}, {590, 1025}, {609, 1025}, {610, 0}, {612, 0}};
    // Within this loop c is the table row and hides the identifier of the same name above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SimpleEthernetApiSettings settings;
        TestBytes::loadFrom(settings, zeroPorts, c.version);
        EXPECT_TRUE(settings.enabled);
        EXPECT_TRUE(settings.sendFeedback);
        EXPECT_EQ(settings.feedbackAddress, 0x0100A8C0u);
        EXPECT_EQ(settings.listenPort, c.port);
        EXPECT_EQ(settings.feedbackPort, c.port);
    }

    SimpleEthernetApiSettings settings;
    settings.listenPort = 4000;
    // Only the listening port was changed, so the feedback port is written with its default of
    // 1025.
    const QByteArray expected = Bytes().u8(0).u16(4000).u8(0).u32(0).u16(1025).data;
    EXPECT_EQ(TestBytes::saveToBytes(settings), expected);
    SimpleEthernetApiSettings text;
    TestBytes::textRoundTrip(settings, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), expected);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const SimpleEthernetApiSettings&>(*settings.clone())), expected);
}

} // namespace OnboardingResourceKeysTestFile
