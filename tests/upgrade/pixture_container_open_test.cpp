// Pixture containers of older project files through the real open path and
// the container step: up to 71 a container had no capacity of its own; it
// takes the one of the video controller showing it, and from 72 on it keeps
// the capacity it stored.

#include "upgrade/fixture_upgrade.h"
#include "old_project_file.h"
#include "stored_video_controller.h"

#include "archive/typed_access.h"
#include "model/legacy_streamed_data.h"
#include "model/output/controller.h"
#include "model/programming/pixture_container.h"
#include "project_file/project_session.h"

namespace PixtureContainerOpenTestFile {

using namespace UpgradeTest;
using ProjectFileTest::TestProject;

// An empty container in the form of the version: up to 71 the old entry
// array and its user-number pool, then (from 68) the element total; from 72
// the capacity, the flat entry list and its used bits, then the total.
QByteArray storedContainer(quint16 version, std::uint32_t capacity)
{
    TestBytes::Bytes b;
    if (version <= 71)
        b.tag(34).u32(0).tag(254).tag(24).u32(0).u32(0).u32(0).u32(0);
    else
        b.u32(capacity).tag(6).u32(0).tag(24).u32(0);
    if (version >= 68)
        b.u32(0);
    return b.data;
}

class ContainerFile : public OldProjectFile
{
protected:
    // Container 1 shown by a type-5 controller, 2 by a type-4 one, 3 by
    // none, each stored with a capacity of 100000 where the form has one.
    void open(quint16 version)
    {
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/pixture_container.tarn"), version,
                        {{1, {PixtureContainer::_getClassTag(), storedContainer(version, 100000)}},
                         {2, {PixtureContainer::_getClassTag(), storedContainer(version, 100000)}},
                         {3, {PixtureContainer::_getClassTag(), storedContainer(version, 100000)}}});
            writeMember(folder + QStringLiteral("/controller.tarn"), version,
                        {{0, {Controller::_getClassTag(), storedVideoController(version, 5, 1, 1)}},
                         {1, {Controller::_getClassTag(), storedVideoController(version, 4, 2, 2)}}});
        });
        ProjectOpenHooks hooks;
        hooks.upgrade = [](TarnelEditorProject& project, quint16 stored) {
            LegacyUpgrade::fixupPixtureContainers(stored, project.getDatabaseId(), *project.legacyData());
            return 0;
        };
        QString error;
        ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        db = opened.getDatabaseId();
    }

    std::uint32_t capacityOf(Archive::ObjectId id) const
    {
        const auto container = Archive::findObject<PixtureContainer>(id, db);
        EXPECT_TRUE(container) << id;
        return container ? container->getCapacity() : 0;
    }

    TestProject opened;
    Archive::DatabaseId db = Archive::NO_ID;
};

TEST_F(ContainerFile, AVersion71ContainerTakesTheCapacityOfItsController)
{
    open(71);
    ASSERT_EQ(Archive::findObject<Controller>(0, db)->getModelType(), 5);
    EXPECT_EQ(capacityOf(1), 512000u);
    EXPECT_EQ(capacityOf(2), 256000u);
    EXPECT_EQ(capacityOf(3), 256000u);
    EXPECT_EQ(Archive::findObject<PixtureContainer>(1, db)->usedCount(), 0u);
}

TEST_F(ContainerFile, AVersion72ContainerKeepsTheCapacityItStored)
{
    open(72);
    for (const Archive::ObjectId id : {1, 2, 3})
        EXPECT_EQ(capacityOf(id), 100000u) << id;
}

} // namespace PixtureContainerOpenTestFile
