#include "model/core/space.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace SpaceTestFile {

Bytes spaceBytes(std::uint8_t type, std::uint32_t pointCount = 2)
{
    Bytes b;
    b.tag(441).u32(3).str("Lobby").u32(0xFF00AA00);
    b.tag(445).u32(7).f64(1.5).f64(-2.5);
    b.tag(6).u32(pointCount);
    for (std::uint32_t i = 0; i < pointCount; ++i)
        b.f64(10.0 * i).f64(20.0 * i);
    return b.u8(type).u32(12);
}


TEST(Space, FreshSpace)
{
    const Space space;
    EXPECT_EQ(space.getLocation().spaceId, 0xFFFFFFFFu);
    EXPECT_EQ(space.getLocation().position, QPointF(0, 0));
    EXPECT_EQ(space.getFixtureSampler(), 0xFFFFFFFFu);
    EXPECT_EQ(space.getType(), SpaceTypeDependent);
    EXPECT_EQ(space.getColour(), 0u);

    // An empty outline is the vector tag with count 0.
    Bytes expected;
    expected.tag(441).u32(0).nullStr().u32(0).tag(445).u32(0xFFFFFFFF).f64(0).f64(0).tag(6).u32(0).u8(0).u32(
        0xFFFFFFFF);
    EXPECT_EQ(TestBytes::saveToBytes(space).toHex(), expected.data.toHex());
    Space loaded;
    TestBytes::loadFrom(loaded, expected.data, 791);
    EXPECT_TRUE(loaded.getOutline().empty());
}

TEST(Space, TopLevelSpaceOfOldArchivesIsDependent)
{
    struct Case
    {
        quint16 version;
        std::uint32_t objectId;
        SpaceType loaded;
    };
    const Case cases[] = {
        {551, 0, SpaceTypeDependent},   {552, 0, SpaceTypeIndependent}, {551, 3, SpaceTypeIndependent},
        {552, 3, SpaceTypeIndependent}, {300, 0, SpaceTypeDependent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " space " << c.objectId);
        Space space;
        TestBytes::loadFrom(space, spaceBytes(SpaceTypeIndependent).data, c.version, c.objectId);
        EXPECT_EQ(space.getType(), c.loaded);
        EXPECT_EQ(space.getUserNumber(), 3u);
        EXPECT_EQ(space.getUserName(), "Lobby");
        EXPECT_EQ(space.getColour(), 0xFF00AA00u);
        EXPECT_EQ(space.getLocation().spaceId, 7u);
        EXPECT_EQ(space.getLocation().position, QPointF(1.5, -2.5));
        EXPECT_EQ(space.getOutline(), (std::vector<QPointF>{{0, 0}, {10, 20}}));
        EXPECT_EQ(space.getFixtureSampler(), 12u);
    }
    // Without an object id from the array reader the stored type stands.
    Space space;
    TestBytes::loadFrom(space, spaceBytes(SpaceTypeIndependentExceptOff).data, 500);
    EXPECT_EQ(space.getType(), SpaceTypeIndependentExceptOff);
}

TEST(Space, RoundTripsAndClones)
{
    Space space;
    TestBytes::loadFrom(space, spaceBytes(SpaceTypeIndependentExceptOff, 5).data, 791, 4);
    space.setObjectId(4);
    space.setUserName("Two\nlines");
    EXPECT_EQ(space.getUserName(), "Two lines");
    const QByteArray saved = TestBytes::saveToBytes(space);

    const auto copy = space.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const Space&>(*copy)), saved);

    Space text;
    TestBytes::textRoundTrip(space, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), saved);
    EXPECT_EQ(text.getOutline().size(), 5u);
}

TEST(Space, AnOutlineCountBeyondTheDataIsAStreamError)
{
    // Claim a billion points with two actually present.
    Bytes bad;
    bad.tag(441).u32(3).str("Lobby").u32(0).tag(445).u32(7).f64(0).f64(0).tag(6).u32(1000000000).f64(1).f64(2);
    Space space;
    EXPECT_THROW(TestBytes::loadFrom(space, bad.data, 791), std::runtime_error);
}

} // namespace SpaceTestFile
