// The stale fixture members of a user group stored by an older version, read
// through the real open path and then judged as the group conversion judges
// them: whole fixtures that are gone or now addressed as elements leave.

#include "upgrade/group_upgrade.h"
#include "old_project_file.h"

#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/programming/fixture.h"
#include "project_file/project_session.h"

#include <vector>

namespace GroupMemberOpenTestFile {

using namespace UpgradeTest;
using ProjectFileTest::TestProject;

constexpr quint16 Version = 600;

// A user group of version 600: number and name, colour byte, the model key of
// no model (a user group), then its member keys.
QByteArray storedGroup(const std::vector<FixOrGroupKey>& members)
{
    TestBytes::Bytes b;
    b.tag(441).u32(1).str(QStringLiteral("Stage"));
    b.u8(0);
    b.tag(421).u16(0x7FFF).u16(1023).u16(127);
    b.tag(6).u32(static_cast<std::uint32_t>(members.size()));
    for (const FixOrGroupKey& key : members)
        b.tag(127).u64(key.toUInt64());
    return b.data;
}

class GroupMemberFile : public OldProjectFile
{
};

TEST_F(GroupMemberFile, GoneAndElementFixturesLeaveAStoredUserGroup)
{
    const std::vector<FixOrGroupKey> stored{
        FixOrGroupKey::makeFixture(4),        FixOrGroupKey::makeElementByIndex(9, 2), FixOrGroupKey::makeGroup(3),
        FixOrGroupKey::makeFixture(5),        FixOrGroupKey::makeFixture(77), // no such fixture
    };
    makeOldFile([&](const QString& folder) {
        writeMember(folder + QStringLiteral("/fixture.tarn"), Version,
                    {{4, {Fixture::_getClassTag(), storedFixture(Version, 4, 1)}},
                     {5, {Fixture::_getClassTag(), storedFixture(Version, 5, Fixture::NotDali)}}});
        writeMember(folder + QStringLiteral("/group.tarn"), Version, {{20, {Group::_getClassTag(), storedGroup(stored)}}});
    });
    std::vector<FixOrGroupKey> asRead;
    ProjectOpenHooks hooks;
    hooks.upgrade = [&](TarnelEditorProject& project, quint16 version) {
        EXPECT_EQ(version, Version);
        const Archive::DatabaseId db = project.getDatabaseId();
        const auto group = Archive::editObject<Group>(20, db);
        EXPECT_TRUE(group);
        if (!group)
            return 0;
        asRead = group->getMembers();
        group->removeKeys(LegacyUpgrade::StaleFixtureMember(db));
        return 0;
    };
    TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
    const Archive::DatabaseId db = opened.getDatabaseId();
    EXPECT_EQ(asRead, stored);
    ASSERT_TRUE(Archive::findObject<Fixture>(4, db));
    EXPECT_EQ(Archive::findObject<Fixture>(4, db)->getDaliColourKind(), 1);
    const auto group = Archive::findObject<Group>(20, db);
    ASSERT_TRUE(group);
    const std::vector<FixOrGroupKey> expected{FixOrGroupKey::makeElementByIndex(9, 2), FixOrGroupKey::makeGroup(3),
                                              FixOrGroupKey::makeFixture(5)};
    EXPECT_EQ(group->getMembers(), expected);
}

} // namespace GroupMemberOpenTestFile
