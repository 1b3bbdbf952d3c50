// The scene and static scene every space of an older project gets, made
// directly by the conversion, compared with what the static-scene operation
// and a plain scene creation make when run at the same point of the open: the
// usage records are not built until the project is activated, so the
// operation takes no user number and counts no feature, and both ways leave
// the same project.

#include "upgrade/layout_upgrade.h"
#include "old_project_file.h"

#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "operations/static_scene_operations.h"
#include "operations/static_scene_undo_data.h"

namespace SpaceSceneTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;
using ProjectFileTest::TestProject;
using TestBytes::Bytes;

class SpaceScenes : public OldProjectFile
{
protected:
    using Snapshot = std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray>;

    void makeFile(quint16 version)
    {
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/space.tarn"), version,
                        {{0, {Space::_getClassTag(), storedSpace(1, QStringLiteral("Hall"))}},
                         {3, {Space::_getClassTag(), storedSpace(4, QStringLiteral("Foyer"))}}});
        });
    }

    Snapshot openWith(const std::function<void(quint16, Archive::DatabaseId)>& upgrade)
    {
        ProjectOpenHooks hooks;
        if (upgrade) {
            hooks.upgrade = [&](TarnelEditorProject& project, quint16 stored) {
                upgrade(stored, project.getDatabaseId());
                return 0;
            };
        }
        TestProject opened;
        QString error;
        EXPECT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        db = opened.getDatabaseId();
        // The project properties carry what differs from one open to the next.
        Snapshot objects = ProjectFileTest::snapshot(db);
        objects.erase({0, 0});
        return objects;
    }

    // The scenes of a snapshot's project, opened again for a look.
    static std::size_t countIn(const Snapshot& snapshot, Archive::ArrayId array)
    {
        std::size_t n = 0;
        for (const auto& [key, bytes] : snapshot)
            n += key.first == array ? 1 : 0;
        return n;
    }

    Archive::DatabaseId db = 0;
};

// What the scene operations make for every space, in the order the
// conversion takes them.
void throughTheOperations(Archive::DatabaseId databaseId)
{
    for (auto it = Archive::ObjectIterator<Space>::begin(databaseId, true); it.next();) {
        TarnelOperations::StaticSceneUndoData record;
        TarnelOperations::createStaticScene(record);
        ASSERT_GE(record.sceneId, 0);
        // A scene is created under a new id and then filled in.
        Archive::ObjectId sceneId = Archive::INVALID_OBJECT;
        Archive::addObject(Scene::_getArrayId(), sceneId, Archive::PointerBase(std::make_shared<Scene>()),
                           databaseId);
        const auto scene = Archive::editObject<Scene>(sceneId, databaseId);
        scene->setType(Scene::StaticVariant);
        scene->setLocation(SpaceLocation{static_cast<std::uint32_t>(it.getObjectId()), QPointF(0, 0)});
        scene->setContentId(static_cast<std::uint32_t>(record.sceneId));
    }
}

TEST_F(SpaceScenes, DirectCreationLeavesWhatTheOperationsLeave)
{
    makeFile(356);
    const Snapshot asRead = openWith({});
    const Snapshot direct = openWith([](quint16 stored, Archive::DatabaseId id) { addSpaceScenes(stored, id); });
    const Snapshot operations = openWith([](quint16 stored, Archive::DatabaseId id) {
        ASSERT_EQ(stored, 356);
        throughTheOperations(id);
    });
    EXPECT_EQ(direct, operations);
    EXPECT_EQ(countIn(direct, Scene::_getArrayId()), countIn(asRead, Scene::_getArrayId()) + 2);
    EXPECT_EQ(countIn(direct, StaticScene::_getArrayId()), countIn(asRead, StaticScene::_getArrayId()) + 2);

    // Each space has its static-variant scene at its origin, playing its own
    // unnumbered static scene.
    TestProject opened;
    QString error;
    ProjectOpenHooks hooks;
    hooks.upgrade = [](TarnelEditorProject& project, quint16 stored) {
        addSpaceScenes(stored, project.getDatabaseId());
        return 0;
    };
    ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
    std::map<std::uint32_t, std::uint32_t> contentBySpace;
    for (auto it = Archive::ObjectIterator<Scene>::begin(opened.getDatabaseId()); it.next();) {
        EXPECT_EQ(it->getType(), Scene::StaticVariant);
        EXPECT_EQ(it->getLocation().position, QPointF(0, 0));
        const auto staticScene = Archive::findObject<StaticScene>(it->getContentId(), opened.getDatabaseId());
        ASSERT_TRUE(staticScene);
        EXPECT_EQ(staticScene->getUserNumber(), 0u);
        contentBySpace[it->getLocation().spaceId] = it->getContentId();
    }
    ASSERT_EQ(contentBySpace.size(), 2u);
    EXPECT_TRUE(contentBySpace.count(0) && contentBySpace.count(3));
    EXPECT_NE(contentBySpace[0], contentBySpace[3]);
}

TEST_F(SpaceScenes, SpacesOfVersion357HaveTheirScenes)
{
    makeFile(357);
    const Snapshot asRead = openWith({});
    EXPECT_EQ(openWith([](quint16 stored, Archive::DatabaseId id) { addSpaceScenes(stored, id); }), asRead);
}

} // namespace SpaceSceneTestFile
