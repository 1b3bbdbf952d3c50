// Older project files through the real open path with the pass the
// application runs: a conversion that fails part-way fails the open with the
// archive error's own text, takes the edits of the steps before it along and
// leaves the file as it was; a database that stored no version is never
// converted.

#include "logged_messages.h"
#include "no_models.h"
#include "old_project_file.h"
#include "upgrade/layout_upgrade.h"
#include "upgrade/legacy_project_upgrade.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/programming/playback_group.h"
#include "model/programming/scene.h"
#include "project_file/project_session.h"

#include <QFile>

#include <vector>

namespace UpgradeOpenTestFile {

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

class UpgradeOpen : public OldProjectFile
{
protected:
    void SetUp() override
    {
        TestProject probe;
        QString error;
        ASSERT_TRUE(createProject(probe, TarnelProjectInitialiser(), error)) << error.toStdString();
        groupArray = PlaybackGroup::_getArrayId();
        groupCapacity = static_cast<std::uint32_t>(Archive::getArrayCapacity(groupArray, probe.getDatabaseId()));
        groupMember = Archive::getArrayName(groupArray, probe.getDatabaseId()) + QStringLiteral(".tarn");
        closeProject(probe);
        ASSERT_GT(groupCapacity, 0u);
    }

    // The pass as the application's open runs it, with its steps recorded
    // and the scenes the transaction holds when the playback groups are due.
    ProjectOpenHooks passHooks()
    {
        ProjectOpenHooks hooks;
        hooks.upgrade = [this](TarnelEditorProject& project, quint16 stored) {
            databaseId = project.getDatabaseId();
            version = stored;
            QStringList repairs;
            upgradeProject(stored, databaseId, *project.legacyData(), project.folderPath(), NoModels(),
                           loggedMessages(), repairs, [this](int step) {
                               steps.push_back(step);
                               if (step == 13)
                                   pendingScenes = countScenes(databaseId, true);
                           });
            return 0;
        };
        return hooks;
    }

    QByteArray fileBytes() const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    static std::uint32_t countScenes(Archive::DatabaseId db, bool pending)
    {
        std::uint32_t n = 0;
        for (auto it = Archive::ObjectIterator<Scene>::begin(db, pending); it.next();)
            ++n;
        return n;
    }

    Archive::ArrayId groupArray = 0;
    std::uint32_t groupCapacity = 0;
    QString groupMember;
    Archive::DatabaseId databaseId = Archive::NO_ID;
    quint16 version = 0;
    std::vector<int> steps;
    std::uint32_t pendingScenes = 0;
};

// A version-356 project with a space (its scene is added early in the pass)
// and a playback-group array already full (the groups "A" to "H" cannot be
// added later on).
TEST_F(UpgradeOpen, AFailingStepFailsTheOpenWithItsArchiveErrorAndKeepsNothing)
{
    makeOldFile([&](const QString& folder) {
        writeMember(folder + QStringLiteral("/space.tarn"), 356,
                    {{0, {Space::_getClassTag(), storedSpace(1, QStringLiteral("Hall"))}}});
        std::vector<std::pair<std::uint32_t, std::pair<std::uint32_t, QByteArray>>> groups;
        for (std::uint32_t id = 0; id < groupCapacity; ++id) {
            PlaybackGroup group;
            group.setUserNumber(id + 100);
            groups.push_back({id, {PlaybackGroup::_getClassTag(), saved(group)}});
        }
        writeMember(folder + QLatin1Char('/') + groupMember, 356, groups);
    });
    const QByteArray stored = fileBytes();
    ASSERT_FALSE(stored.isEmpty());

    QString error;
    {
        TestProject opened;
        EXPECT_FALSE(openProject(opened, path, passHooks(), error, nullptr));
        EXPECT_EQ(version, 356);
        const std::vector<int> expectedSteps{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        EXPECT_EQ(steps, expectedSteps);
        // The space's scene was in the transaction when the pass failed.
        EXPECT_EQ(pendingScenes, 1u);
        EXPECT_EQ(error, QStringLiteral("Archive error 16 (ObjId 4294967295, ArrayId %1, dbId %2)")
                             .arg(groupArray)
                             .arg(databaseId));
        EXPECT_EQ(opened.getDatabaseId(), Archive::NO_ID);
        EXPECT_EQ(fileBytes(), stored);
    }

    // Read again without the conversion: the file holds what was written.
    TestProject asStored;
    ASSERT_TRUE(openProject(asStored, path, {}, error, nullptr)) << error.toStdString();
    EXPECT_EQ(countScenes(asStored.getDatabaseId(), false), 0u);
    EXPECT_EQ(Archive::getArrayObjectCount(groupArray, asStored.getDatabaseId()), groupCapacity);
}

// One group short of full: the same file converts, with its space's scene
// and the eight groups.
TEST_F(UpgradeOpen, WithRoomForTheGroupsTheSameFileConverts)
{
    makeOldFile([&](const QString& folder) {
        writeMember(folder + QStringLiteral("/space.tarn"), 356,
                    {{0, {Space::_getClassTag(), storedSpace(1, QStringLiteral("Hall"))}}});
        std::vector<std::pair<std::uint32_t, std::pair<std::uint32_t, QByteArray>>> groups;
        for (std::uint32_t id = 8; id < groupCapacity; ++id) {
            PlaybackGroup group;
            group.setUserNumber(id + 100);
            groups.push_back({id, {PlaybackGroup::_getClassTag(), saved(group)}});
        }
        writeMember(folder + QLatin1Char('/') + groupMember, 356, groups);
    });
    TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, passHooks(), error, nullptr)) << error.toStdString();
    EXPECT_EQ(steps.size(), 42u);
    EXPECT_TRUE(opened.isModified());
    EXPECT_EQ(countScenes(opened.getDatabaseId(), false), 1u);
    EXPECT_EQ(Archive::getArrayObjectCount(groupArray, opened.getDatabaseId()), groupCapacity);
}

// A database folder without members stored no version (0): the open neither
// offers the backup nor converts, and the project opens unchanged.
TEST_F(UpgradeOpen, ADatabaseOfVersionZeroIsNotConverted)
{
    makeOldFile([](const QString&) {});
    bool asked = false;
    ProjectOpenHooks hooks = passHooks();
    hooks.beforeUpgrade = [&](TarnelEditorProject&, quint16) {
        asked = true;
        return true;
    };
    TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
    EXPECT_FALSE(asked);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(version, 0);
    EXPECT_FALSE(opened.isModified());
}

// A file of 522, the last without playback groups, gains "A" to "H"
// numbered 1 to 8; one of 523 gains none.
TEST_F(UpgradeOpen, AVersion522FileGainsThePlaybackGroupsAndA523FileNone)
{
    for (const quint16 stored : {quint16(522), quint16(523)}) {
        SCOPED_TRACE(stored);
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/space.tarn"), stored,
                        {{0, {Space::_getClassTag(), storedSpace(1, QStringLiteral("Hall"))}}});
        });
        TestProject opened;
        QString error;
        ASSERT_TRUE(openProject(opened, path, passHooks(), error, nullptr)) << error.toStdString();
        EXPECT_EQ(version, stored);
        std::vector<std::pair<std::uint32_t, QString>> groups;
        for (auto it = Archive::ObjectIterator<PlaybackGroup>::begin(opened.getDatabaseId()); it.next();)
            groups.emplace_back(it->getUserNumber(), it->getUserName());
        if (stored == 522) {
            const std::vector<std::pair<std::uint32_t, QString>> expected{
                {1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}, {6, "F"}, {7, "G"}, {8, "H"}};
            EXPECT_EQ(groups, expected);
        } else {
            EXPECT_TRUE(groups.empty());
        }
    }
}

} // namespace UpgradeOpenTestFile
