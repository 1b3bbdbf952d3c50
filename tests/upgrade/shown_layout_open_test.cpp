// A layout a video controller shows, in older project files through the real
// open path and the whole conversion pass: up to 299 it keeps its size and
// gets no space, while a layout nothing shows is converted beside it.

#include "logged_messages.h"
#include "no_models.h"
#include "old_project_file.h"
#include "stored_video_controller.h"
#include "upgrade/legacy_project_upgrade.h"

#include "archive/typed_access.h"
#include "model/core/layout.h"
#include "model/core/space.h"
#include "model/output/controller.h"
#include "project_file/project_session.h"

namespace ShownLayoutOpenTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;
using ProjectFileTest::TestProject;

class ShownLayoutFile : public OldProjectFile
{
protected:
    // Layouts 2 and 3 of 800 x 600; a type-4 controller shows layout 3.
    void open(quint16 version)
    {
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/layout.tarn"), version,
                        {{PlainId, {Layout::_getClassTag(), storedLayout(version)}},
                         {ShownId, {Layout::_getClassTag(), storedLayout(version)}}});
            writeMember(folder + QStringLiteral("/controller.tarn"), version,
                        {{0, {Controller::_getClassTag(), storedVideoController(version, 4, 1, ShownId)}}});
        });
        ProjectOpenHooks hooks;
        hooks.upgrade = [](TarnelEditorProject& project, quint16 stored) {
            QStringList repairs;
            upgradeProject(stored, project.getDatabaseId(), *project.legacyData(), project.folderPath(), NoModels(),
                           loggedMessages(), repairs);
            return 0;
        };
        QString error;
        ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        db = opened.getDatabaseId();
    }

    QSize sizeOf(Archive::ObjectId id) const
    {
        const auto layout = Archive::findObject<Layout>(id, db);
        EXPECT_TRUE(layout) << id;
        return layout ? layout->getProperties().size : QSize();
    }

    static constexpr Archive::ObjectId PlainId = 2;
    static constexpr Archive::ObjectId ShownId = 3;
    TestProject opened;
    Archive::DatabaseId db = Archive::NO_ID;
};

TEST_F(ShownLayoutFile, AVersion299LayoutAControllerShowsKeepsItsSizeAndGetsNoSpace)
{
    open(299);
    ASSERT_EQ(Archive::findObject<Controller>(0, db)->getPictureContainerId(), static_cast<std::uint32_t>(ShownId));
    EXPECT_EQ(sizeOf(ShownId), QSize(800, 600));
    EXPECT_EQ(Archive::findObject<Layout>(ShownId, db)->getGridSpacing(), QPoint(240, 240));
    EXPECT_FALSE(Archive::findObject<Space>(ShownId, db));
    // The layout nothing shows is converted in the same pass.
    EXPECT_EQ(sizeOf(PlainId), QSize(8000, 6000));
    EXPECT_TRUE(Archive::findObject<Space>(PlainId, db));
}

TEST_F(ShownLayoutFile, AVersion300LayoutAControllerShowsStaysAsStored)
{
    open(300);
    EXPECT_EQ(sizeOf(ShownId), QSize(800, 600));
    EXPECT_EQ(sizeOf(PlainId), QSize(800, 600));
    EXPECT_FALSE(Archive::findObject<Space>(ShownId, db));
    EXPECT_FALSE(Archive::findObject<Space>(PlainId, db));
}

} // namespace ShownLayoutOpenTestFile
