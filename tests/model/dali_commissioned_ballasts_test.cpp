#include "model/interfaces/dali_commissioned_ballasts.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace DaliCommissionedBallastsTestFile {

using Entry = DaliCommissionedBallasts::Entry;
using TestBytes::Bytes;

TEST(DaliCommissionedBallasts, SavesEachEntryAndReadsItBack)
{
    DaliCommissionedBallasts ballasts;
    ballasts.setEntries({{0, 7, 0x123456}, {63, 2000, 0xFFFFFE}});
    const QByteArray saved = TestBytes::saveToBytes(ballasts);
    EXPECT_EQ(saved, Bytes().u32(2).u8(0).u32(7).u32(0x123456).u8(63).u32(2000).u32(0xFFFFFE).data);
    DaliCommissionedBallasts binary;
    TestBytes::loadFrom(binary, saved, Archive::CurrentArchiveVersion);
    EXPECT_EQ(binary.entries(), ballasts.entries());
    DaliCommissionedBallasts text;
    TestBytes::textRoundTrip(ballasts, text);
    EXPECT_EQ(text.entries(), ballasts.entries());
}

// A count the bytes cannot hold fails the load before anything is allocated
// for it; a list cut short fails it too.
TEST(DaliCommissionedBallasts, ACountBeyondTheBytesFailsTheLoad)
{
    DaliCommissionedBallasts huge;
    EXPECT_THROW(TestBytes::loadFrom(huge, Bytes().u32(0xFFFFFFFFu).u8(1).u32(2).u32(3).data, 791),
                 std::runtime_error);
    DaliCommissionedBallasts cut;
    EXPECT_THROW(TestBytes::loadFrom(cut, Bytes().u32(2).u8(1).u32(2).u32(3).u8(4).data, 791), std::runtime_error);
}

// Only what a ballast can be is used: a short address of the bus, a random
// address of 24 bits that a ballast can hold, each address, fixture and
// random address once; a list longer than the bus is not used at all.
TEST(DaliCommissionedBallasts, OnlyEntriesThatCanBeBelievedAreTrusted)
{
    DaliCommissionedBallasts ballasts;
    ballasts.setEntries({{0, 1, 0x000001},
                         {64, 2, 0x000002},
                         {3, 3, 0x1000003},
                         {4, 4, 0xFFFFFF},
                         {5, 5, 0x555555},
                         {6, 6, 0x555555},
                         {7, 7, 0x000007},
                         {7, 8, 0x000008},
                         {9, 9, 0x000009},
                         {10, 9, 0x00000A},
                         {11, 11, 0xFFFFFE}});
    EXPECT_EQ(ballasts.trusted(), (std::vector<Entry>{{0, 1, 0x000001}, {11, 11, 0xFFFFFE}}));
    EXPECT_EQ(ballasts.untrustedCount(), 9u);

    std::vector<Entry> many;
    for (std::uint32_t i = 0; i < 65; ++i)
        many.push_back({std::uint8_t(i % 64), i, i});
    ballasts.setEntries(many);
    EXPECT_TRUE(ballasts.trusted().empty());
}

} // namespace DaliCommissionedBallastsTestFile
