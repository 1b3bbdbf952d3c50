// Tag sets in the running application: the real engine and main window,
// offscreen, with a project activated. A day-and-night set made as the tag
// configuration makes it reaches the engine's tag tree with its tags and its
// scheduled event; deleting its daytime tag is one step of the project's
// undo stack, and the tool bar's Undo brings the tag and its event back.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "application/change_handler_hookup.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/delete_tags_command.h"
#include "commands/operations/tag_set_operations.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"
#include "operations/tag_operations.h"

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace TagSetsInProgramTestFile {

class TagSetsInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }

    bool followsCommits() const override { return true; }

    QToolButton* undoButton() const { return workspaceButton(engine->services().undoFramework().undoAction()); }
    // The set of the running edition's kind, in one transaction of its own,
    // as the tag configuration creates it.
    std::uint32_t createSet(std::uint8_t type)
    {
        const RotaryDialProperties& dial = *engine->services().flavour().rotaryDial;
        Archive::EditContext edit(open->db());
        const std::optional<std::uint32_t> id = VeskoOperations::createTagSet(
            type, VeskoOperations::RotaryDialNames{dial.runPositionLabel(), dial.programPositionCount(),
                                                   [&dial](unsigned i) { return dial.programPositionLabel(i); }});
        edit.commit();
        return id.value_or(0xFFFFFFFFu);
    }

};

TEST_F(TagSetsInProgram, ADayNightSetsDeletedTagComesBackWithItsEventFromTheToolBar)
{
    TagModel& model = engine->tagModel();
    const int setsBefore = model.rowCount();
    const std::uint32_t setId = createSet(TagSet::DayNight);
    ASSERT_NE(setId, 0xFFFFFFFFu);

    // The set and both its tags reached the tree in the one commit.
    ASSERT_EQ(model.rowCount(), setsBefore + 1);
    const QModelIndex set = model.indexForTagSet(std::int32_t(setId));
    ASSERT_TRUE(set.isValid());
    ASSERT_EQ(model.rowCount(set), 2);
    EXPECT_EQ(model.index(0, 0, set).data().toString(), QStringLiteral("Night-time"));
    EXPECT_EQ(model.index(1, 0, set).data().toString(), QStringLiteral("Daytime"));
    const std::uint32_t daytime = model.index(1, 0, set).data(TagModel::ObjectIdRole).toUInt();
    const Pellin::Bitvector events = UsageTracker::getEventsForTag(daytime);
    ASSERT_EQ(events.count(), 1u);
    const auto eventId = std::uint32_t(events.find_first());
    ASSERT_TRUE(Archive::findObject<Vesko::SchedulingEvent>(eventId));

    // A third tag, so that the set may lose one.
    {
        Archive::EditContext edit(open->db());
        auto tag = std::make_shared<Tag>();
        tag->setUserName(QStringLiteral("Dusk"));
        TarnelOperations::addTagToTagSet(tag, setId);
        edit.commit();
    }
    ASSERT_EQ(model.rowCount(set), 3);

    std::unique_ptr<DeleteTagsCommand> command = std::make_unique<DeleteTagsCommand>(
        daytime, CommandServices(engine->services().selectionManager()));
    ASSERT_TRUE(engine->services().undoFramework().push(command));
    EXPECT_EQ(model.rowCount(set), 2);
    EXPECT_FALSE(model.indexForTag(std::int32_t(daytime)).isValid());
    EXPECT_FALSE(Archive::findObject<Vesko::SchedulingEvent>(eventId));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Delete Tag"));

    QToolButton* undo = undoButton();
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_TRUE(Archive::findObject<Vesko::SchedulingEvent>(eventId));
    EXPECT_TRUE(UsageTracker::getEventsForTag(daytime).test(eventId));
    ASSERT_EQ(model.rowCount(set), 3);
    EXPECT_EQ(model.indexForTag(std::int32_t(daytime)).row(), 1);
    EXPECT_EQ(model.indexForTag(std::int32_t(daytime)).data().toString(), QStringLiteral("Daytime"));
}

} // namespace TagSetsInProgramTestFile
