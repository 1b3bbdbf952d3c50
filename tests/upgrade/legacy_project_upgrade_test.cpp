// The whole pass: its steps in their fixed order for every older version,
// and a failing step that takes the edits of every earlier step with it.

#include "upgrade/layout_upgrade.h"
#include "upgrade/legacy_project_upgrade.h"
#include "upgrade_project.h"

#include "model/core/space.h"
#include "model/programming/playback_group.h"
#include "model/programming/scene.h"
#include "project_file/project_session.h"
#include "support/temp_dir.h"

#include <QFile>

#include <vector>

namespace {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

class NoModels : public PowerSupplyModels
{
public:
    std::optional<QString> modelIdentifier(const QString&) const override { return std::nullopt; }
};

TEST_F(UpgradeProject, TheStepsRunInTheirOrderForEveryOlderVersion)
{
    const std::vector<int> expected{2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 17, 18,
                                    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 38, 39, 40, 41, 42};
    for (const ArchiveVersion version : {ArchiveVersion(1), ArchiveVersion(61), ArchiveVersion(149),
                                         ArchiveVersion(299), ArchiveVersion(501), ArchiveVersion(737),
                                         ArchiveVersion(Archive::CurrentArchiveVersion - 1)}) {
        std::vector<int> seen;
        QStringList repairs;
        Archive::EditContext transaction(db);
        upgradeProject(version, db, legacy, NoModels(), repairs, [&](int step) { seen.push_back(step); });
        EXPECT_EQ(seen, expected) << version;
    }
}

TEST_F(UpgradeProject, AFailingStepDiscardsTheEditsOfEveryEarlierStep)
{
    // A space without a scene (step 5 adds one at 356), and a full playback
    // group array (step 13 cannot add "A" to "H").
    edit([&] { add(std::make_shared<Space>()); });
    for (bool full = false; !full;) {
        Archive::EditContext transaction(db);
        try {
            add(std::make_shared<PlaybackGroup>());
            transaction.commit();
        } catch (const Archive::archive_exception&) {
            full = true;
        }
    }
    const auto before = snapshot();
    const auto scenesBefore = count<Scene>();
    QStringList repairs;
    std::vector<int> seen;
    {
        Archive::EditContext transaction(db);
        try {
            upgradeProject(356, db, legacy, NoModels(), repairs, [&](int step) { seen.push_back(step); });
            ADD_FAILURE() << "the full array did not stop the pass";
        } catch (const Archive::archive_exception& failure) {
            EXPECT_TRUE(QString::fromLatin1(failure.what()).startsWith(QStringLiteral("Archive error")))
                << failure.what();
        }
        // Step 5 had added the space's scene inside the transaction.
        std::uint32_t pending = 0;
        for (auto it = Archive::ObjectIterator<Scene>::begin(db, true); it.next();)
            ++pending;
        EXPECT_EQ(pending, scenesBefore + 1);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 13);
    EXPECT_EQ(count<Scene>(), scenesBefore);
    EXPECT_EQ(snapshot(), before);
}

TEST(LegacyProjectOpen, AConvertedProjectOpensModifiedAndAnUnconvertedOneDoesNot)
{
    TestSupport::TempDir temp;
    const QString path = temp.file(QStringLiteral("old.kivorra"));
    {
        ProjectFileTest::TestProject project;
        QString error;
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        ASSERT_TRUE(saveProject(project, path, error)) << error.toStdString();
    }
    {
        ProjectFileTest::TestProject current;
        QString error;
        ASSERT_TRUE(openProject(current, path, {}, error, nullptr)) << error.toStdString();
        EXPECT_FALSE(current.isModified());
        ProjectFileTest::setMemberVersions(current.folderPath() + QStringLiteral("/archive.tarn"), 790);
        ASSERT_TRUE(current.save(path, nullptr));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();

    ProjectOpenHooks hooks;
    hooks.upgrade = [](TarnelEditorProject& project, quint16 version) {
        QStringList repairs;
        upgradeProject(version, project.getDatabaseId(), *project.legacyData(), NoModels(), repairs);
        return 0;
    };
    ProjectFileTest::TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
    EXPECT_TRUE(opened.isModified());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored);
}

} // namespace
