// Files holding as many tag sets as the tag-set array takes, and one more.
// The conversion refuses a database holding more sets than the array takes
// (tested on the check itself); a file cannot bring one in: the open reads no
// slot beyond the array's capacity and refuses the file with an error.

#include "upgrade/schedule_upgrade.h"
#include "old_project_file.h"

#include "archive/typed_access.h"
#include "model/core/hardware_input_tag_set.h"

namespace TagSetCapacityTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;
using ProjectFileTest::TestProject;

QByteArray saved(const Archive::ObjectBase& object)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    object.save(out);
    return buffer.data();
}

class TagSetFile : public OldProjectFile
{
protected:
    // Hardware-input sets leave every project, so the conversion changes them
    // whatever the version.
    void makeFile(std::uint32_t sets)
    {
        makeOldFile([&](const QString& folder) {
            std::vector<std::pair<std::uint32_t, std::pair<std::uint32_t, QByteArray>>> members;
            const HardwareInputTagSet set;
            for (std::uint32_t i = 0; i < sets; ++i)
                members.push_back({i, {HardwareInputTagSet::_getClassTag(), saved(set)}});
            writeMember(folder + QStringLiteral("/project_condition.tarn"), Archive::CurrentArchiveVersion - 1,
                        members);
        });
    }
};

TEST_F(TagSetFile, FortySetsAreReadAndConverted)
{
    makeFile(40);
    std::uint32_t before = 0;
    ProjectOpenHooks hooks;
    hooks.upgrade = [&](TarnelEditorProject& project, quint16 stored) {
        before = Archive::getArrayObjectCount(TagSet::_getArrayId(), project.getDatabaseId());
        fixupTagSets(stored, project.getDatabaseId());
        return 0;
    };
    TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
    EXPECT_EQ(before, 40u);
    EXPECT_EQ(Archive::getArrayObjectCount(TagSet::_getArrayId(), opened.getDatabaseId()), 0u);
}

TEST_F(TagSetFile, AFortyFirstSetMakesTheOpenRefuseTheFile)
{
    makeFile(41);
    bool converted = false;
    ProjectOpenHooks hooks;
    hooks.upgrade = [&](TarnelEditorProject&, quint16) {
        converted = true;
        return 0;
    };
    TestProject opened;
    QString error;
    EXPECT_FALSE(openProject(opened, path, hooks, error, nullptr));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(converted);
}

} // namespace TagSetCapacityTestFile
