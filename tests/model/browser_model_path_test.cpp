/*
 * Checks a path of fixture and group keys held as consecutive eight-byte records: appending,
 * reading and dropping keys, comparing, saving and loading. Reads outside the path give a null key
 * instead of failing. Finding the first user group needs a GroupContext, because a group that
 * belongs to a fixture model is recognised by looking the group up.
 */
#include "model/core/browser_model_path.h"
#include "model/core/group_context.h"
#include "model/core/group.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <map>

namespace BrowserModelPathTestFile {

// Knows only the groups a test puts into the map; any other id gives null.
class Groups : public GroupContext
{
public:
    std::shared_ptr<const Group> findGroup(Archive::ObjectId id) const override
    {
        auto it = groups.find(id);
        return it == groups.end() ? nullptr : it->second;
    }
    std::vector<std::uint32_t> getFixtureElementIds(Archive::ObjectId) const override { return {}; }

    std::map<Archive::ObjectId, std::shared_ptr<const Group>> groups;
};


TEST(BrowserModelPath, KeysInPathOrder)
{
    BrowserModelPath path;
    EXPECT_EQ(path.getLength(), 0u);
    EXPECT_TRUE(path.at(0).isNull());
    EXPECT_TRUE(path.back().isNull());

    // Two different id bytes make the byte order visible: the eight bytes of this key are 03, then
    // 01 02, then five zeros.
    const FixOrGroupKey group = FixOrGroupKey::makeGroup(0x0102);
    const FixOrGroupKey fixture = FixOrGroupKey::makeFixture(9);
    path.append(group);
    path.append(fixture);
    EXPECT_EQ(path.getLength(), 2u);
    // Native key layout: kind, id most significant byte first.
    EXPECT_EQ(path.bytes().toHex(), QByteArray("03010200000000000100090000000000"));
    EXPECT_EQ(path.at(0), group);
    EXPECT_EQ(path.at(1), fixture);
    EXPECT_TRUE(path.at(2).isNull());
    EXPECT_EQ(path.back(), fixture);
    EXPECT_TRUE(path.contains(group));
    EXPECT_FALSE(path.contains(FixOrGroupKey::makeGroup(0x0103)));

    BrowserModelPath other;
    other.append(group);
    EXPECT_NE(path, other);
    path.dropLast(1);
    EXPECT_EQ(path, other);
    // Dropping more keys than the path holds empties it.
    path.dropLast(5);
    EXPECT_EQ(path.getLength(), 0u);
}

TEST(BrowserModelPath, FirstUserAndPixtureGroups)
{
    Groups context;
    auto modelGroup = std::make_shared<Group>();
    modelGroup->setDefaultGroup(FixtureModelKey(1, 1, 1));
    context.groups[30] = modelGroup;

    BrowserModelPath path;
    EXPECT_TRUE(path.getFirstUserGroupInPath(context).isNull());
    path.append(FixOrGroupKey::makeGroup(1));  // a system group
    path.append(FixOrGroupKey::makeGroup(30)); // a fixture-model group
    path.append(FixOrGroupKey::makeFixture(31));
    EXPECT_TRUE(path.getFirstUserGroupInPath(context).isNull());
    EXPECT_TRUE(path.getFirstPixtureGroupInPath().isNull());
    path.append(FixOrGroupKey::make(FixOrGroupKey::PixtureGroup, 4));
    // Groups 31 and 32 are not in the context and still count as user groups. Fixture 31 above has
    // the same id but another kind, so it was passed over.
    path.append(FixOrGroupKey::makeGroup(31));
    path.append(FixOrGroupKey::makeGroup(32));
    EXPECT_EQ(path.getFirstUserGroupInPath(context), FixOrGroupKey::makeGroup(31));
    EXPECT_EQ(path.getFirstPixtureGroupInPath(), FixOrGroupKey::make(FixOrGroupKey::PixtureGroup, 4));
}

TEST(BrowserModelPath, StreamForm)
{
    BrowserModelPath path;
    path.append(FixOrGroupKey::makeGroup(7));
    BrowserModelPath loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(path), Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded, path);
    BrowserModelPath text;
    TestBytes::textRoundTrip(path, text);
    EXPECT_EQ(text, path);

    // Stored data with a partial key at its end keeps the whole keys.
    BrowserModelPath partial;
    // The length is 11 bytes: 8 for the key of group 7 and 3 left over, which are dropped on
    // loading.
    TestBytes::loadFrom(partial, TestBytes::Bytes().u32(11).raw(QByteArray::fromHex("0300070000000000010203")).data,
                        791);
    EXPECT_EQ(partial, path);
}

} // namespace BrowserModelPathTestFile
