// The browser's lists of named objects over an activated project: filled at
// activation, following the project's commits through the change handlers,
// emptied at deactivation.

#include "appengine/app/change_handler_bindings.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/programming/scene.h"
#include "models/scene_model.h"
#include "models/vesko_item_models_groups.h"
#include "pellin_core/progress_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace BrowserListsTestFile {

using AppTest::OpenProject;

TEST(BrowserLists, GroupsAreShownFollowedAndEmptiedWithTheProject)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    engine.gui().createLayout();
    OpenProject open(engine.flavour());
    ASSERT_TRUE(open.created);
    std::vector<Archive::ObjectId> groups;
    for (Archive::ArrayIterator it = Archive::getIterator(Group::_getArrayId(), open.db()); it.next();)
        if (it.getAs<Group>())
            groups.push_back(it.getObjectId());
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine.activateProject(&open.project, open.project.folderPath(), progress);
    }
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> arrays;
    for (const PellinApp::TransponderBinding& binding : makeChangeHandlerBindings([&engine] { return &engine; })) {
        if (binding.objectId != -1)
            continue;
        arrays.push_back(std::make_unique<Archive::ArrayTransponder>(binding.arrayId, open.db()));
        arrays.back()->callback = binding.arrayHandler;
    }
    VeskoItemModels::Groups& model = engine.groupsModel();
    ASSERT_EQ(model.rowCount(), int(groups.size()));
    for (std::size_t row = 0; row < groups.size(); ++row)
        EXPECT_EQ(model.rowOfObject(groups[row]), int(row));

    Archive::ObjectId added = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(0);
        auto group = std::make_shared<Group>();
        group->setUserName(QStringLiteral("Space 10"));
        Archive::addObject(Group::_getArrayId(), added, Archive::PointerBase(group));
        edit.commit();
    }
    ASSERT_EQ(model.rowOfObject(added), int(groups.size()));
    EXPECT_EQ(model.index(model.rowOfObject(added), 0).data(), QStringLiteral("Space 10"));
    {
        Archive::EditContext edit(0);
        Archive::editObject<Group>(added)->setUserName(QStringLiteral("Space 2"));
        edit.commit();
    }
    EXPECT_EQ(model.index(model.rowOfObject(added), 0).data(), QStringLiteral("Space 2"));
    {
        Archive::EditContext edit(0);
        Archive::removeObject(Group::_getArrayId(), Archive::get(Group::_getArrayId(), added));
        edit.commit();
    }
    EXPECT_EQ(model.rowOfObject(added), -1);
    EXPECT_EQ(model.rowCount(), int(groups.size()));

    arrays.clear();
    ProgressHandler progress(nullptr, nullptr, nullptr);
    engine.deactivateProject(progress);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(engine.sceneModel().rowCount(), 0);
}

} // namespace BrowserListsTestFile
