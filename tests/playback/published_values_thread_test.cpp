// The channel values the engine publishes for readers on other threads: what
// a publication stores, replaces and drops, and a reader reading on while
// publications follow one another, universes coming, going and changing
// size between them. Run under the thread sanitizer too, which reports a
// value or a universe changed while a reader reads it unordered.

#include "output/published_channel_values.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace PublishedValuesThreadTestFile {
namespace {

constexpr std::uint32_t Kept = 1;
constexpr std::uint32_t Coming = 2;
constexpr std::int32_t OwnPort = -1; // a DMX port without universe object

std::vector<OutputChannel> constants(std::size_t count, std::uint8_t first)
{
    std::vector<OutputChannel> channels(count);
    for (std::size_t i = 0; i < count; ++i)
        channels[i].setConstant(static_cast<std::uint8_t>(first + i));
    return channels;
}

std::uint8_t read(const PublishedChannelValues& values, std::uint32_t universe, std::uint32_t channel)
{
    std::uint8_t value = 0;
    EXPECT_TRUE(values.get(universe, channel, value)) << "universe " << universe << " channel " << channel;
    return value;
}

TEST(PublishedValuesThread, EachPublicationReplacesTheLastOnesUniversesAndValues)
{
    PublishedChannelValues values;
    {
        PublishedChannelValues::Publication publication(values);
        publication.store(static_cast<std::int32_t>(Kept), constants(4, 10));
        publication.store(OwnPort, constants(4, 50));
    }
    EXPECT_EQ(read(values, Kept, 0), 10);
    EXPECT_EQ(read(values, Kept, 3), 13);
    std::uint8_t value = 7;
    EXPECT_FALSE(values.get(Kept, 4, value));
    EXPECT_FALSE(values.get(Coming, 0, value));
    EXPECT_FALSE(values.get(static_cast<std::uint32_t>(OwnPort), 0, value));

    // The same universe again with one value changed, and a new one.
    {
        PublishedChannelValues::Publication publication(values);
        std::vector<OutputChannel> kept = constants(4, 10);
        kept[2].setConstant(200);
        publication.store(static_cast<std::int32_t>(Kept), kept);
        publication.store(static_cast<std::int32_t>(Coming), constants(2, 30));
    }
    EXPECT_EQ(read(values, Kept, 1), 11);
    EXPECT_EQ(read(values, Kept, 2), 200);
    EXPECT_EQ(read(values, Coming, 1), 31);

    // The kept universe grows; the other is not stored again and is gone.
    {
        PublishedChannelValues::Publication publication(values);
        publication.store(static_cast<std::int32_t>(Kept), constants(6, 100));
    }
    EXPECT_EQ(read(values, Kept, 2), 102);
    EXPECT_EQ(read(values, Kept, 5), 105);
    EXPECT_FALSE(values.get(Coming, 0, value));

    // And shrinks: the channels past its new end are no longer read.
    {
        PublishedChannelValues::Publication publication(values);
        publication.store(static_cast<std::int32_t>(Kept), constants(3, 0));
    }
    EXPECT_EQ(read(values, Kept, 2), 2);
    EXPECT_FALSE(values.get(Kept, 3, value));
}

TEST(PublishedValuesThread, AReaderThatNeverRestsReadsWhatSomePublicationStored)
{
    // Publication n stores the kept universe with 8 + n % 4 channels of
    // value n each, and the coming one on every other publication only.
    constexpr int Publications = 250;
    PublishedChannelValues values;
    const auto publish = [&](int n) {
        PublishedChannelValues::Publication publication(values);
        std::vector<OutputChannel> channels(8 + static_cast<std::size_t>(n % 4));
        for (OutputChannel& channel : channels)
            channel.setConstant(static_cast<std::uint8_t>(n));
        publication.store(static_cast<std::int32_t>(Kept), channels);
        if (n % 2 == 0)
            publication.store(static_cast<std::int32_t>(Coming), channels);
    };
    publish(0);
    std::atomic<bool> done{false};
    std::atomic<int> published{0};
    bool sound = true;
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done.load()) {
            // Read before the channel: every value seen since was stored by
            // this publication or a later one.
            const int atLeast = published.load();
            for (std::uint32_t channel = 0; channel < 12; ++channel) {
                std::uint8_t value = 0;
                const bool found = values.get(Kept, channel, value);
                sound = sound && (found || channel >= 8) && (!found || (value >= atLeast && value < Publications));
                values.get(Coming, channel, value);
                ++reads;
            }
        }
    });
    while (reads.load() == 0)
        std::this_thread::yield();
    for (int n = 1; n < Publications; ++n) {
        publish(n);
        published = n;
    }
    done = true;
    reader.join();
    EXPECT_TRUE(sound);
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(read(values, Kept, 0), Publications - 1);
}

} // namespace
} // namespace PublishedValuesThreadTestFile
