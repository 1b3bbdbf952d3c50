// The browser's lists of named objects over an activated project: filled at
// activation, following the project's commits through their change handlers,
// emptied at deactivation.

#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/programming/scene.h"
#include "models/scene_model.h"
#include "models/vesko_item_models_groups.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace BrowserListsTestFile {

using AppTest::OpenProject;

// One project binding is taken through activation, three commits (add, rename, remove) and
// deactivation. Rows are found by object id after each commit, so the checks rest on the model's
// own lookup.
TEST(BrowserLists, GroupsAreShownFollowedAndEmptiedWithTheProject)
{
    AppTest::FakeServices services;
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    std::vector<Archive::ObjectId> groups;
    // Entries that don't read as a Group are skipped, so the size of this list is the row count
    // expected after activation, and its order is the row order expected.
    for (Archive::ArrayIterator it = Archive::getIterator(Group::_getArrayId(), open.db()); it.next();)
        if (it.getAs<Group>())
            groups.push_back(it.getObjectId());
    SpaceMetaData spaces;
    ItemUnderMouse hover;
    VeskoItemModels::Groups model(spaces, hover, services.undoFramework());
    SceneModel scenes(spaces, hover, services.undoFramework());
    // Both callbacks hold the models by reference. The models are declared before the binding, so
    // they are destroyed after it.
    AppTest::ProjectBinding binding(
        open.db(),
        [&](AppTest::ChangeRelays& relays) {
            model.reload();
            scenes.reload();
            relays.follow<Group>([&model](const auto& changes) { model.onGroupArrayChanged(changes); });
            relays.follow<Scene>([&scenes](const auto& changes) { scenes.onSceneArrayChanged(changes); });
        },
        [&] {
            scenes.clear();
            model.clear();
        });
    binding.activate();
    ASSERT_EQ(model.rowCount(), int(groups.size()));
    for (std::size_t row = 0; row < groups.size(); ++row)
        EXPECT_EQ(model.rowOfObject(groups[row]), int(row));

    Archive::ObjectId added = Archive::INVALID_OBJECT;
    {
        // Each edit has its own block, so its context is gone before the model is read. No event
        // loop turn follows, so the model must have changed by then.
        Archive::EditContext edit(0);
        auto group = std::make_shared<Group>();
        group->setUserName(QStringLiteral("Space 10"));
        Archive::addObject(Group::_getArrayId(), added, Archive::PointerBase(group));
        edit.commit();
    }
    // Rows count from zero: with 4 groups at the start, the added one is expected at row 4, after
    // all the others.
    ASSERT_EQ(model.rowOfObject(added), int(groups.size()));
    EXPECT_EQ(model.index(model.rowOfObject(added), 0).data(), QStringLiteral("Space 10"));
    {
        Archive::EditContext edit(0);
        Archive::editObject<Group>(added)->setUserName(QStringLiteral("Space 2"));
        edit.commit();
    }
    // The row is looked up afresh, so this holds wherever the renamed group is listed.
    EXPECT_EQ(model.index(model.rowOfObject(added), 0).data(), QStringLiteral("Space 2"));
    {
        Archive::EditContext edit(0);
        Archive::removeObject(Group::_getArrayId(), Archive::get(Group::_getArrayId(), added));
        edit.commit();
    }
    // An id without a row gives -1.
    EXPECT_EQ(model.rowOfObject(added), -1);
    EXPECT_EQ(model.rowCount(), int(groups.size()));

    binding.deactivate();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(scenes.rowCount(), 0);
}

} // namespace BrowserListsTestFile
