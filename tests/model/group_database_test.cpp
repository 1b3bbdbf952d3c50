/*
 * Runs the group operations against real archive databases through DatabaseGroupContext, which
 * turns group and fixture ids into stored objects. Each test starts with an empty database made
 * current by SetUp, fills it inside an EditContext and then asks Group questions that need
 * look-ups. The answers depend on which database is read and on the calling thread's pending
 * edits.
 */
#include "archive/access.h"
#include "model/core/group.h"
#include "model/programming/database_group_context.h"
#include "model/programming/fixtures.h"

#include <gtest/gtest.h>

namespace GroupDatabaseTestFile {

// Describes the two object arrays the tests need. The table is static because callers receive a
// bare pointer to it, and the NO_ID row marks its end since no length is passed along.
const Archive::ArrayInitialiser* projectArrays()
{
    static const Archive::ArrayInitialiser table[] = {
        {Fixture::_getArrayId(), Archive::StorageBinary, "fixture", 2000},
        {Group::_getArrayId(), Archive::StorageBinary, "group", 1867},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

class GroupDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The database must exist and be current before a test body runs, because addGroup names
        // no database.
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), projectArrays());
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    // Stores a group under a chosen id; callers open an EditContext first. Keys go in through
    // insertKey without asking canInsertKey, so members may name groups that are not stored.
    void addGroup(Archive::ObjectId id, std::initializer_list<FixOrGroupKey> keys, bool modelGroup = false)
    {
        auto group = std::make_shared<Group>();
        for (const FixOrGroupKey& key : keys)
            group->insertKey(key);
        if (modelGroup)
            group->setDefaultGroup(FixtureModelKey(1, 2, 3));
        Archive::ObjectId wanted = id;
        Archive::addObject(Group::_getArrayId(), wanted, Archive::PointerBase(group));
    }

    Archive::DatabaseId db = Archive::NO_ID;
};


// The group operations read the current database as the calling thread sees it.
TEST_F(GroupDatabase, OperationsReadTheCurrentDatabase)
{
    {
        Archive::EditContext edit;
        // The chain is 10, 11, 12, but no group 12 is stored yet. The key in group 11 is enough
        // for containsGroup to find it.
        addGroup(10, {FixOrGroupKey::makeGroup(11), FixOrGroupKey::makeFixture(5)});
        addGroup(11, {FixOrGroupKey::makeGroup(12)});
        addGroup(20, {}, true);
        auto fixture = std::make_shared<Fixture>();
        fixture->setElementIds({100, 101});
        Archive::ObjectId fixtureId = 5;
        Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture));
        edit.commit();
    }
    const DatabaseGroupContext groups;

    EXPECT_TRUE(Group::isDefaultGroup(20, groups));
    EXPECT_FALSE(Group::isUserGroup(20, groups));
    EXPECT_TRUE(Group::isUserGroup(10, groups));
    EXPECT_TRUE(Group::isUserGroup(30, groups)); // no such group

    const Archive::ConstObjectPtr<Group> group10(10, 0);
    ASSERT_TRUE(group10);
    EXPECT_TRUE(group10->containsGroup(12, groups));
    Pellin::Bitvector elements = Pellin::makeBitvector(2000);
    group10->getFixtureElementIds(elements, groups);
    // Both elements come from fixture 5; the missing group 12 adds nothing.
    EXPECT_EQ(elements.count(), 2u);
    EXPECT_TRUE(elements.test(100));

    // This group is not in the database. Its id alone lets the check see that 10 already leads to
    // 12, so that inserting 10 would close a loop.
    Group group12;
    group12.setObjectId(12);
    EXPECT_FALSE(group12.canInsertKey(FixOrGroupKey::makeGroup(10), groups));

    // A pending edit of this thread counts before it is committed.
    Archive::EditContext edit;
    // Group 12 now exists for this thread, which extends the chain to 40 until the cancel takes it
    // away.
    addGroup(12, {FixOrGroupKey::makeGroup(40)});
    EXPECT_TRUE(group10->containsGroup(40, groups));
    edit.cancel();
    EXPECT_FALSE(group10->containsGroup(40, groups));
}

TEST_F(GroupDatabase, NoDatabaseMeansNoGroups)
{
    Archive::setCurrentDatabase(Archive::NO_ID);
    const DatabaseGroupContext groups;
    EXPECT_FALSE(Group::isDefaultGroup(20, groups));
    EXPECT_TRUE(Group::isUserGroup(20, groups));
    Group group;
    // With no groups to look up, no path back to this group can be found, so the key is accepted.
    EXPECT_TRUE(group.canInsertKey(FixOrGroupKey::makeGroup(10), groups));
}

// A context names its database: a look-up reads that one whatever is current.
TEST_F(GroupDatabase, AContextReadsItsOwnDatabase)
{
    {
        Archive::EditContext edit;
        addGroup(20, {}, true);
        edit.commit();
    }
    const Archive::DatabaseId other = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), projectArrays());
    Archive::setCurrentDatabase(other);
    // Group 20 is stored in db alone, so the default context, with the empty database current,
    // does not find it.
    EXPECT_TRUE(Group::isDefaultGroup(20, DatabaseGroupContext(db)));
    EXPECT_FALSE(Group::isDefaultGroup(20, DatabaseGroupContext()));
    Archive::cleanupDatabase(other);
    // A context whose database is gone answers as if the group were missing.
    EXPECT_FALSE(Group::isDefaultGroup(20, DatabaseGroupContext(other)));
}

} // namespace GroupDatabaseTestFile
