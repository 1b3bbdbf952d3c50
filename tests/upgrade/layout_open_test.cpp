// Layouts of older project files through the real open path and the whole
// conversion pass: a layout of a version-299 file becomes ten times finer and
// gets a space of its own under its id; from 300 on it is left as stored.

#include "logged_messages.h"
#include "no_models.h"
#include "old_project_file.h"
#include "upgrade/layout_upgrade.h"
#include "upgrade/legacy_project_upgrade.h"

#include "archive/typed_access.h"
#include "model/core/layout.h"
#include "model/core/space.h"
#include "project_file/project_session.h"

namespace LayoutOpenTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;
using ProjectFileTest::TestProject;

class LayoutFile : public OldProjectFile
{
protected:
    void open(quint16 version)
    {
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/layout.tarn"), version,
                        {{LayoutId, {Layout::_getClassTag(), storedLayout(version)}}});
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

    static constexpr Archive::ObjectId LayoutId = 2;
    TestProject opened;
    Archive::DatabaseId db = Archive::NO_ID;
};

TEST_F(LayoutFile, AVersion299LayoutBecomesASpaceOfTenTimesItsSize)
{
    open(299);
    const auto layout = Archive::findObject<Layout>(LayoutId, db);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->getProperties().size, QSize(8000, 6000));
    EXPECT_EQ(layout->getGridSpacing(), QPoint(2400, 2400));
    EXPECT_EQ(layout->getSpaceId(), static_cast<std::int32_t>(LayoutId));
    const auto space = Archive::findObject<Space>(LayoutId, db);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->getUserNumber(), 4u);
    // The outline follows the scaled size.
    const std::vector<QPointF> outline{{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}, {0, 0}};
    EXPECT_EQ(space->getOutline(), outline);
}

TEST_F(LayoutFile, AVersion300LayoutStaysAsStored)
{
    open(300);
    const auto layout = Archive::findObject<Layout>(LayoutId, db);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->getProperties().size, QSize(800, 600));
    EXPECT_EQ(layout->getGridSpacing(), QPoint(240, 240));
    EXPECT_FALSE(Archive::findObject<Space>(LayoutId, db));
}

} // namespace LayoutOpenTestFile
