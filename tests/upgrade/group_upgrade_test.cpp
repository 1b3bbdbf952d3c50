/*
 * Checks the upgrade steps for groups: removing stale fixture members, turning user groups into
 * space groups, adding pixel matrices and samplers, and converting old model and element keys.
 * Tests call either a single helper or fixupGroups with a version number. Where a version limit is
 * tested on one object, the newer version runs first and must change nothing, and the older one
 * then makes the change. GroupsBySpace adds fixtures placed in spaces, which the conversion to
 * space groups reads.
 */
#include "upgrade/group_upgrade.h"
#include "upgrade_project.h"

#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_sampler.h"

namespace GroupUpgradeTestFile {

using namespace UpgradeTest;
using LegacyUpgrade::StaleFixtureMember;

class GroupUpgrade : public UpgradeProject
{
protected:
    // Takes a fixed id because group keys name their fixture by number. An elementByte other than
    // NotDali makes the fixture one that is addressed as an element.
    void addFixture(Archive::ObjectId id, std::uint8_t elementByte)
    {
        edit([&] {
            auto fixture = std::make_shared<Fixture>();
            fixture->setDaliColourKind(elementByte);
            add(fixture, id);
        });
    }
};

TEST_F(GroupUpgrade, WholeFixturesThatAreGoneOrNowElementsLeaveAUserGroup)
{
    addFixture(4, 1);
    addFixture(5, Fixture::NotDali);
    // A local group that is never added to the project. The database is needed for looking up the
    // fixtures its keys name.
    Group group;
    group.insertKey(FixOrGroupKey::makeFixture(4));
    group.insertKey(FixOrGroupKey::makeElementByIndex(9, 2));
    group.insertKey(FixOrGroupKey::makeGroup(3));
    group.insertKey(FixOrGroupKey::makeFixture(5));
    group.insertKey(FixOrGroupKey::makeFixture(77)); // no such fixture
    group.insertKey(FixOrGroupKey::makeFixture(0xFFFF)); // beyond the fixture array

    // Keys 4 (now an element), 77 and 0xFFFF leave. The element key of 9 stays although this test
    // adds no such fixture, since the check concerns keys of whole fixtures. The remaining keys
    // keep their order.
    group.removeKeys(StaleFixtureMember(db));

    const std::vector<FixOrGroupKey> expected{FixOrGroupKey::makeElementByIndex(9, 2), FixOrGroupKey::makeGroup(3),
                                              FixOrGroupKey::makeFixture(5)};
    EXPECT_EQ(group.getMembers(), expected);
}

TEST_F(GroupUpgrade, ASpaceGroupGetsAPixelMatrixAndASamplerOfOneId)
{
    const auto matricesBefore = count<PixelMatrix>();
    const auto samplersBefore = count<FixtureSampler>();
    Archive::ObjectId groupId = -1;
    edit([&] {
        auto group = std::make_shared<Group>();
        group->setSpaceGroup(0);
        groupId = add(group);
    });
    edit([&] { LegacyUpgrade::createSpaceGroupSampler(db, *Archive::editObject<Group>(groupId, db)); });

    ASSERT_EQ(count<PixelMatrix>(), matricesBefore + 1);
    ASSERT_EQ(count<FixtureSampler>(), samplersBefore + 1);
    // One id has to find both new objects, as the group stores no separate id for its sampler.
    const std::int32_t index = committed<Group>(groupId)->getPixelMatrixId();
    EXPECT_TRUE(committed<PixelMatrix>(index));
    EXPECT_TRUE(committed<FixtureSampler>(index));
}

TEST_F(GroupUpgrade, AGroupThatIsNoSpaceGroupStaysUnchangedButTheObjectsAreAdded)
{
    const auto matricesBefore = count<PixelMatrix>();
    Group group;
    const QByteArray before = bytesOf(group);
    // The helper adds its objects whatever kind of group it is given, so a caller has to check the
    // kind first.
    edit([&] { LegacyUpgrade::createSpaceGroupSampler(db, group); });
    EXPECT_EQ(bytesOf(group), before);
    EXPECT_EQ(count<PixelMatrix>(), matricesBefore + 1);
}

// Fixtures 10 and 11 stand in space 4, fixture 12 in space 5, fixture 13 in
// spaces 4 and 5; fixture 14 has no instance.
class GroupsBySpace : public GroupUpgrade
{
protected:
    void SetUp() override
    {
        // Has to come first, since the fixtures and instances below are added to the project it
        // prepares.
        GroupUpgrade::SetUp();
        for (Archive::ObjectId id = 10; id <= 14; ++id)
            addFixture(id, Fixture::NotDali);
        edit([&] {
            place(10, 4);
            place(11, 4);
            place(12, 5);
            place(13, 4);
            place(13, 5);
        });
    }

    // Calls add without an edit of its own, so it must run inside one, as in SetUp. Calling it
    // twice for a fixture gives that fixture two instances, which is how 13 comes to stand in two
    // spaces.
    void place(Archive::ObjectId fixtureId, std::uint32_t spaceId)
    {
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(fixtureId);
        SpaceLocation location;
        location.spaceId = spaceId;
        instance->setLocation(location);
        add(instance);
    }

    Archive::ObjectId addGroup(const std::vector<FixOrGroupKey>& members)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto group = std::make_shared<Group>();
            for (const auto& key : members)
                group->insertKey(key);
            id = add(group);
        });
        return id;
    }
};

TEST_F(GroupsBySpace, AUserGroupOfOneSpaceBecomesItsSpaceGroupAndOthersGoAt695)
{
    // Both members stand in space 4. The element key counts through its fixture 11, just like a
    // key of the whole fixture.
    const auto oneSpace = addGroup({FixOrGroupKey::makeFixture(10), FixOrGroupKey::makeElementByIndex(11, 0)});
    const auto twoSpaces = addGroup({FixOrGroupKey::makeFixture(10), FixOrGroupKey::makeFixture(12)});
    // A single member is not enough for a match: fixture 13 itself stands in spaces 4 and 5.
    const auto mixedFixture = addGroup({FixOrGroupKey::makeFixture(13)});
    const auto withoutInstance = addGroup({FixOrGroupKey::makeFixture(14)});
    const auto withGroup = addGroup({FixOrGroupKey::makeFixture(10), FixOrGroupKey::makeGroup(1)});
    const auto empty = addGroup({});
    // Taken after the groups are added, so the difference of one below comes from the upgrade and
    // shows that a single group was converted.
    const auto samplersBefore = count<FixtureSampler>();

    edit([&] { LegacyUpgrade::fixupGroups(695, db); });

    const auto group = committed<Group>(oneSpace);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isSpaceGroup());
    EXPECT_EQ(group->getSpaceId(), 4);
    EXPECT_TRUE(committed<FixtureSampler>(group->getPixelMatrixId()));
    EXPECT_TRUE(committed<PixelMatrix>(group->getPixelMatrixId()));
    EXPECT_EQ(count<FixtureSampler>(), samplersBefore + 1);
    // None of these has exactly one space: two spaces, a fixture in both, a fixture without an
    // instance, a nested group, and no members at all.
    for (const auto gone : {twoSpaces, mixedFixture, withoutInstance, withGroup, empty})
        EXPECT_FALSE(committed<Group>(gone)) << gone;
}

TEST_F(GroupsBySpace, From696UserGroupsStayUserGroups)
{
    const auto oneSpace = addGroup({FixOrGroupKey::makeFixture(10)});
    // The empty group is the sharper check, as 695 deletes such a group and 696 must keep it.
    const auto empty = addGroup({});
    const auto before = snapshot();
    edit([&] { LegacyUpgrade::fixupGroups(696, db); });
    EXPECT_TRUE(committed<Group>(oneSpace)->isUserGroup());
    EXPECT_TRUE(committed<Group>(empty));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(GroupsBySpace, ASpaceGroupWithoutAPixelMatrixGetsOneUpTo730)
{
    Archive::ObjectId id = -1;
    edit([&] {
        auto group = std::make_shared<Group>();
        group->setSpaceGroup(4);
        id = add(group);
    });
    // Order matters: once 730 has given the group a matrix, a run at 731 could no longer show that
    // it adds none. A negative id means that the group has no matrix.
    edit([&] { LegacyUpgrade::fixupGroups(731, db); });
    EXPECT_LT(committed<Group>(id)->getPixelMatrixId(), 0);
    edit([&] { LegacyUpgrade::fixupGroups(730, db); });
    EXPECT_TRUE(committed<PixelMatrix>(committed<Group>(id)->getPixelMatrixId()));
}

TEST_F(GroupsBySpace, DefaultGroupsTakeTheConvertedModelKeyUpTo272)
{
    const FixtureModelKey old(0, 12, 7);
    FixtureModelKey converted = old;
    // Converts the key in place, hence the copy. The assertion makes sure that this key is one the
    // conversion accepts, or the check at 272 would prove nothing.
    ASSERT_TRUE(converted.upgradeLegacyKey());
    Archive::ObjectId id = -1;
    edit([&] {
        auto group = std::make_shared<Group>();
        group->setDefaultGroup(old);
        id = add(group);
    });
    edit([&] { LegacyUpgrade::fixupGroups(273, db); });
    EXPECT_EQ(*committed<Group>(id)->getFixtureModelKey(), old);
    edit([&] { LegacyUpgrade::fixupGroups(272, db); });
    EXPECT_EQ(*committed<Group>(id)->getFixtureModelKey(), converted);
}

TEST_F(GroupUpgrade, GroupZeroLosesAMissingGroupThreeUpTo306)
{
    edit([&] {
        // The loaded project may or may not hold group 3. It has to be gone before the key is
        // inserted, so that group 0 names a group that does not exist.
        if (committed<Group>(3))
            Archive::removeObject(Group::_getArrayId(), Archive::getFromContext(Group::_getArrayId(), 3, db), db);
        Archive::editObject<Group>(0, db)->insertKey(FixOrGroupKey::makeGroup(3));
    });
    edit([&] { LegacyUpgrade::removeMissingGroupThree(307, db); });
    EXPECT_TRUE(committed<Group>(0)->contains(FixOrGroupKey::makeGroup(3)));
    // At 307 the dangling key stayed. At 306 it is removed.
    edit([&] { LegacyUpgrade::removeMissingGroupThree(306, db); });
    EXPECT_FALSE(committed<Group>(0)->contains(FixOrGroupKey::makeGroup(3)));
}

TEST_F(GroupUpgrade, ElementMembersTakeTheElementByteOfTheirFixtureInPlaceUpTo149)
{
    addFixture(20, 3);
    addFixture(21, Fixture::NotDali);
    Archive::ObjectId id = -1;
    edit([&] {
        auto group = std::make_shared<Group>();
        group->setSpaceGroup(0);
        group->insertKey(FixOrGroupKey::makeFixture(7));
        group->insertKey(FixOrGroupKey::makeElementByIndex(20, 0));
        group->insertKey(FixOrGroupKey::makeElementByIndex(99, 1)); // the fixture is gone
        // Already holds the byte of its fixture, so the step must leave it as it is.
        group->insertKey(FixOrGroupKey::makeElementByIndex(21, Fixture::NotDali));
        id = add(group);
    });
    const auto before = snapshot();
    edit([&] { LegacyUpgrade::rekeyElementMembers(150, db); });
    EXPECT_EQ(snapshot(), before);

    // Key by key: whole fixture 7 is not touched, element 0 of fixture 20 becomes 3, element 1 of
    // the missing fixture 99 becomes NotDali, and 21 stays. The comparison covers the order too,
    // so removing a key and appending its replacement would fail.
    edit([&] { LegacyUpgrade::rekeyElementMembers(149, db); });
    const std::vector<FixOrGroupKey> expected{
        FixOrGroupKey::makeFixture(7), FixOrGroupKey::makeElementByIndex(20, 3),
        FixOrGroupKey::makeElementByIndex(99, Fixture::NotDali),
        FixOrGroupKey::makeElementByIndex(21, Fixture::NotDali)};
    EXPECT_EQ(committed<Group>(id)->getMembers(), expected);
}

} // namespace GroupUpgradeTestFile
