#include "upgrade/group_upgrade.h"
#include "upgrade_project.h"

#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_sampler.h"

namespace {

using namespace UpgradeTest;
using LegacyUpgrade::StaleFixtureMember;

class GroupUpgrade : public UpgradeProject
{
protected:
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
    Group group;
    group.insertKey(FixOrGroupKey::makeFixture(4));
    group.insertKey(FixOrGroupKey::makeElementByIndex(9, 2));
    group.insertKey(FixOrGroupKey::makeGroup(3));
    group.insertKey(FixOrGroupKey::makeFixture(5));
    group.insertKey(FixOrGroupKey::makeFixture(77)); // no such fixture
    group.insertKey(FixOrGroupKey::makeFixture(0xFFFF)); // beyond the fixture array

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
    const std::int32_t index = committed<Group>(groupId)->getPixelMatrixId();
    EXPECT_TRUE(committed<PixelMatrix>(index));
    EXPECT_TRUE(committed<FixtureSampler>(index));
}

TEST_F(GroupUpgrade, AGroupThatIsNoSpaceGroupStaysUnchangedButTheObjectsAreAdded)
{
    const auto matricesBefore = count<PixelMatrix>();
    Group group;
    const QByteArray before = bytesOf(group);
    edit([&] { LegacyUpgrade::createSpaceGroupSampler(db, group); });
    EXPECT_EQ(bytesOf(group), before);
    EXPECT_EQ(count<PixelMatrix>(), matricesBefore + 1);
}

} // namespace
