// The effect-order editor on a project activated by the real engine, entered
// by the space view's "Edit effect order..." as the user enters it: the
// orders live in the editor while the mode runs, each + and - press and each
// scan pattern a step of its own undo stack (the active one), Commit one
// step on the project's stack and Cancel none; Tab and Backtab step through
// the order groups.

#include "application/fixture_commands_project.h"
#include "appengine/services/vesko_state_change_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "editors/fixture_order_editor.h"
#include "plan/vesko_plan_scene.h"
#include "property_models/fixture_property_model.h"
#include "property_models/space_property_model.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace FixtureOrderEditorTestFile {

// SetUp registers the model under this key and then places the four fixtures with it, so both
// calls have to use the same key.
const FixtureModelKey SpotKey(32, 1, 1);
using Orders = std::map<std::uint32_t, std::int32_t>;

// Drives the editor through its real actions and state machine, and compares two views of the same
// orders: stored() reads the archive, shown() reads the editor's working copy. While the mode runs
// the two may differ; only a commit brings them together.
class OrderEditor : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp only returns from that function, so the check below
        // is what keeps the rest from running on a half-built project.
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        addModel(SpotKey, 1, 3, QStringLiteral("Spot"));
        // Three fixtures in a row of the hall, one on the next row.
        fixtures = addFixtures(SpotKey, hall, {{10, 10}, {110, 10}, {210, 10}, {10, 110}});
        flushStateMachineEvents(&engine->services().stateMachine());
    }
    void TearDown() override
    {
        // Several tests end with the mode still running. Cancelling here takes the state machine
        // out of it before the base class tears the project down.
        if (editor().isActive())
            leave(false);
        FixtureCommandsProject::TearDown();
    }

    FixtureOrderEditor& editor() { return engine->fixtureOrderEditor(); }
    VeskoSelectionManager& selection() { return engine->services().selectionManager(); }
    // This is the base stack, not the active one: during the mode the active stack is the
    // editor's, and the tests use this one to show that nothing has reached the project.
    QUndoStack& project() { return *engine->services().undoFramework().baseStack(); }

    // Writes straight to the archive, past the editor, and only for the fixtures listed; the
    // others keep their order. The tests expect project() to count 0 steps afterwards, so it
    // serves as setup and not as an undoable edit.
    void setStored(const Orders& orders)
    {
        edit([&] {
            for (const auto& [fixture, order] : orders)
                Archive::editObject<Fixture>(fixture)->setFixtureOrder(std::uint32_t(order));
        });
    }
    // Returns the raw archive values, so a stored 0 or 5000 comes back as it is, whereas shown()
    // gives -1 for both.
    Orders stored() const
    {
        Orders orders;
        for (std::uint32_t fixture : fixtures)
            orders[fixture] = std::int32_t(Archive::findObject<Fixture>(fixture)->getFixtureOrder());
        return orders;
    }
    Orders shown()
    {
        Orders orders;
        for (std::uint32_t fixture : fixtures)
            orders[fixture] = editor().orderOf(fixture);
        return orders;
    }
    // "Edit effect order..." of the space view for the space alone selected.
    void enter(std::uint32_t space)
    {
        selection().selectSpace(space, SelectionManager::ClearAndSelect);
        QAction* action = engine->spacePropertyModel().action(SpacePropertyModel::EffectOrderAction);
        // Triggering a disabled QAction does nothing, so a space whose action is disabled needs
        // the other way in.
        if (action->isEnabled()) {
            action->trigger();
        } else {
            // A space without fixtures: the mode started as the fixture view starts it.
            selection().setActiveSpace(space);
            engine->services().stateMachine().postEvent(new QEvent(VeskoStateChangeEvent<ActivateFixtureOrderEditorName>::type()));
        }
        // The mode is entered by an event, so the queue has to be worked off before the state can
        // be checked.
        flushStateMachineEvents(&engine->services().stateMachine());
        // A failed ASSERT here leaves only enter(); the calling test carries on and its own checks
        // then fail as well.
        ASSERT_EQ(engine->services().stateMachine().currentStateName(), QStringLiteral("EditFixtureOrder"));
        ASSERT_TRUE(editor().isActive());
    }
    void leave(bool commit)
    {
        (commit ? editor().commitAction() : editor().cancelAction())->trigger();
        // Leaving is event-driven too. Both the state machine and the timeline builder have to
        // settle before the caller compares stored orders or enters again.
        flushStateMachineEvents(&engine->services().stateMachine());
        TimelineBuilder::waitUntilIdle(nullptr);
        EXPECT_FALSE(editor().isActive());
    }
    void selectFixtures(std::initializer_list<std::uint32_t> ids)
    {
        // Each fixture id is a bit position, so the ids passed in have to be below 2000.
        Pellin::Bitvector set(2000);
        for (std::uint32_t id : ids)
            set.set(id);
        selection().selectFixtures(set, SelectionManager::ClearAndSelect);
    }
    std::vector<std::uint32_t> selectedFixtures()
    {
        std::vector<std::uint32_t> ids;
        const Pellin::Bitvector& set = selection().selection(VeskoSelectionManager::Fixtures);
        // Walks the set bits upward, so the ids come out ascending. Expected lists must be written
        // in that order, as in {fixtures[2], fixtures[3]}.
        for (auto id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
            ids.push_back(std::uint32_t(id));
        return ids;
    }
    void plus() { editor().incrementAction()->trigger(); }
    void minus() { editor().decrementAction()->trigger(); }

    // Ids in the order of the positions given in SetUp: 0 to 2 run left to right along the upper
    // row, 3 lies below 0.
    std::vector<std::uint32_t> fixtures;
};

TEST_F(OrderEditor, EnteringShowsTheTextsAndTheStoredOrdersWithBadOnesAsNone)
{
    // Covers both sides of the range: 0 and 5000 fall outside it, while 2000 is the last value
    // still accepted.
    setStored({{fixtures[0], 3}, {fixtures[1], 0}, {fixtures[2], 5000}, {fixtures[3], 2000}});
    enter(hall);
    EXPECT_EQ(editor().spaceId(), hall);
    EXPECT_EQ(shown(), (Orders{{fixtures[0], 3}, {fixtures[1], -1}, {fixtures[2], -1}, {fixtures[3], 2000}}))
        << "a stored order outside 1 to 2000 reads as none";
    EXPECT_EQ(editor().stateText().tipText(), QStringLiteral("Press +/- to increment/decrement. Press Escape to cancel."));
    EXPECT_TRUE(editor().stateText().titleText().startsWith(QStringLiteral("Setting effect order for ")));
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &editor().undoStack());
    EXPECT_TRUE(editor().incrementAction()->isEnabled());
    EXPECT_EQ(editor().incrementAction()->shortcut(), QKeySequence(Qt::Key_Plus));
    EXPECT_EQ(editor().decrementAction()->shortcut(), QKeySequence(Qt::Key_Minus));
}

TEST_F(OrderEditor, ASpaceWithoutFixturesTakesStepsThatChangeNothingAndCommitsNothing)
{
    enter(room);
    EXPECT_TRUE(editor().orders().empty());
    plus();
    minus();
    // A press with nothing to change still pushes a step, and the merged step takes the text of
    // the later press.
    ASSERT_EQ(editor().undoStack().count(), 1) << "+ then - on the same (empty) selection merge";
    EXPECT_EQ(editor().undoStack().text(0), QStringLiteral("Decrement Effect Order"));
    EXPECT_TRUE(editor().orders().empty());
    leave(true);
    EXPECT_EQ(project().count(), 0);
}

TEST_F(OrderEditor, PlusAndMinusStayWithinOneTo2000)
{
    // The + below meets three cases at once: 1999 goes up to 2000, 2000 stays, and the fixture
    // without an order starts at 1.
    setStored({{fixtures[0], 1999}, {fixtures[1], 2000}, {fixtures[2], 1}, {fixtures[3], 0}});
    enter(hall);
    selectFixtures({fixtures[0], fixtures[1], fixtures[3]});
    plus();
    EXPECT_EQ(shown(), (Orders{{fixtures[0], 2000}, {fixtures[1], 2000}, {fixtures[2], 1}, {fixtures[3], 1}}))
        << "none goes to 1 with +";
    selectFixtures({fixtures[2]});
    minus();
    // The lower bound holds as well: - on 1 stays at 1 and does not turn into none.
    EXPECT_EQ(editor().orderOf(fixtures[2]), 1);
    leave(false);
    // None goes to the maximum with -.
    setStored({{fixtures[3], 0}});
    enter(hall);
    selectFixtures({fixtures[3]});
    minus();
    EXPECT_EQ(editor().orderOf(fixtures[3]), 2000);
}

TEST_F(OrderEditor, PressesOnOneSelectionAreOneStepAndAPatternIsItsOwn)
{
    setStored({{fixtures[0], 1}, {fixtures[1], 2}, {fixtures[2], 3}, {fixtures[3], 4}});
    enter(hall);
    const Orders before = shown();
    selectFixtures({fixtures[0]});
    plus();
    plus();
    plus();
    // Three presses from 1 give 4, yet they count as one step because the selection did not change
    // between them.
    EXPECT_EQ(editor().orderOf(fixtures[0]), 4);
    ASSERT_EQ(editor().undoStack().count(), 1);
    EXPECT_EQ(editor().undoStack().text(0), QStringLiteral("Increment Effect Order"));
    minus();
    EXPECT_EQ(editor().undoStack().count(), 1);
    EXPECT_EQ(editor().undoStack().text(0), QStringLiteral("Decrement Effect Order")) << "+ then - merge";
    // The application's Undo acts on the editor's stack.
    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_EQ(shown(), before) << "the orders from before the first +";
    engine->services().undoFramework().redoAction()->trigger();
    // Redo replays the merged step as a whole: three times + and once - take fixtures[0] from 1 to
    // 3.
    const Orders afterPresses = shown();

    // Another selection is another step.
    selectFixtures({fixtures[1]});
    plus();
    EXPECT_EQ(editor().undoStack().count(), 2);

    // A pattern after the presses is a step of its own.
    editor().applyScanOrder(3, 2, 1); // top left, rows as a raster
    ASSERT_EQ(editor().undoStack().count(), 3);
    EXPECT_EQ(editor().undoStack().text(2), QStringLiteral("Set Effect Order to Left to Right Raster Downward"));
    // The pattern numbers the whole space, not just the selection: only fixtures[1] is selected,
    // yet fixtures[0] goes from 3 back to 1. The upper row gets 1 to 3 and the fixture below it 4.
    EXPECT_EQ(shown(), (Orders{{fixtures[0], 1}, {fixtures[1], 2}, {fixtures[2], 3}, {fixtures[3], 4}}));
    editor().undoStack().undo();
    editor().undoStack().undo();
    EXPECT_EQ(shown(), afterPresses);
    // Corners and directions outside the table do nothing.
    editor().applyScanOrder(5, 0, 1);
    editor().applyScanOrder(3, 4, 1);
    // The index is checked because count() still includes the two undone steps. A pushed step
    // would have dropped those and moved the index to 2.
    EXPECT_EQ(editor().undoStack().index(), 1);
    EXPECT_EQ(project().count(), 0) << "nothing reaches the project while the mode runs";
}

TEST_F(OrderEditor, CancelLeavesEveryOrderAndCommitAddsExactlyOneStep)
{
    setStored({{fixtures[0], 1}, {fixtures[1], 2}, {fixtures[2], 3}, {fixtures[3], 4}});
    const Orders before = stored();
    enter(hall);
    editor().applyScanOrder(12, 3, 10); // bottom right, columns as a raster
    selectFixtures({fixtures[2]});
    plus();
    leave(false);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(project().count(), 0);
    // Leaving hands the active stack back to the project, so that Undo acts on the project again.
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &project());

    enter(hall);
    editor().applyScanOrder(9, 2, 1); // top right, rows as a raster
    selectFixtures({fixtures[3]});
    plus();
    plus();
    // Taken before the commit, as the reference for what must arrive in the archive and come back
    // after undo and redo.
    const Orders edited = shown();
    leave(true);
    EXPECT_EQ(stored(), edited);
    ASSERT_EQ(project().count(), 1) << "one step, however many local ones";
    // The local steps, a pattern and two merged presses, are gone after the commit; from here only
    // the project's step can be undone.
    EXPECT_EQ(editor().undoStack().count(), 0);
    undo();
    EXPECT_EQ(stored(), before);
    redo();
    EXPECT_EQ(stored(), edited);
}

TEST_F(OrderEditor, TheSequenceMarksGapsAndTheUnorderedSortLast)
{
    setStored({{fixtures[0], 1}, {fixtures[1], 2}, {fixtures[2], 5}, {fixtures[3], 0}});
    enter(hall);
    // The first -1 stands for the missing 3 and 4. The fixture without an order accounts for the
    // last two entries; the next sequence, where every fixture has one, ends at its highest order.
    EXPECT_EQ(editor().orderSequence(), (std::vector<std::int32_t>{1, 2, -1, 5, -1, -1}));
    leave(false);
    setStored({{fixtures[0], 3}, {fixtures[1], 4}, {fixtures[2], 3}, {fixtures[3], 4}});
    enter(hall);
    // Orders 1 and 2 are missing, so the sequence opens with a gap mark. Orders shared by two
    // fixtures appear once.
    EXPECT_EQ(editor().orderSequence(), (std::vector<std::int32_t>{-1, 3, 4}));
    // The flag decides what happens past the highest order: without it the search ends at -1, with
    // it the search wraps to the lowest. previousOrder wraps without being asked.
    EXPECT_EQ(editor().nextOrder(4, false), -1);
    EXPECT_EQ(editor().nextOrder(4, true), 3);
    EXPECT_EQ(editor().previousOrder(3), 4) << "from the smallest to the largest";
}

TEST_F(OrderEditor, TabAndBacktabOnThePlanStepThroughTheOrderGroups)
{
    setStored({{fixtures[0], 1}, {fixtures[1], 2}, {fixtures[2], 5}, {fixtures[3], 5}});
    enter(hall);
    VeskoPlanScene& plan = engine->planScene();
    const auto press = [&](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the selection can be checked right after the call.
        QCoreApplication::sendEvent(&plan, &event);
    };
    selection().clearSelection(VeskoSelectionManager::Fixtures);
    press(Qt::Key_Tab);
    EXPECT_EQ(selectedFixtures(), (std::vector<std::uint32_t>{fixtures[0]})) << "nothing selected: the first order";
    press(Qt::Key_Tab);
    EXPECT_EQ(selectedFixtures(), (std::vector<std::uint32_t>{fixtures[1]}));
    press(Qt::Key_Tab);
    // From 2 the step skips the unused 3 and 4 and selects both fixtures that share order 5.
    EXPECT_EQ(selectedFixtures(), (std::vector<std::uint32_t>{fixtures[2], fixtures[3]}));
    press(Qt::Key_Tab);
    EXPECT_EQ(selectedFixtures(), (std::vector<std::uint32_t>{fixtures[0]})) << "from order 5 back to 1";
    press(Qt::Key_Backtab);
    EXPECT_EQ(selectedFixtures(), (std::vector<std::uint32_t>{fixtures[2], fixtures[3]})) << "from 1 to the highest";
    selectFixtures({fixtures[1]});
    press(Qt::Key_Backtab);
    EXPECT_EQ(selectedFixtures(), (std::vector<std::uint32_t>{fixtures[0]}));
    const auto [lowest, highest] = editor().selectionOrderRange();
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(highest, 1);
    selection().clearSelection(VeskoSelectionManager::Fixtures);
    // An empty selection gives a pair that no ordered fixtures can produce, since valid orders
    // start at 1.
    EXPECT_EQ(editor().selectionOrderRange(), std::make_pair(-1, 0));
}

TEST_F(OrderEditor, TheFixtureViewsOrderIsAStepOfTheEditor)
{
    setStored({{fixtures[0], 1}, {fixtures[1], 2}, {fixtures[2], 3}, {fixtures[3], 4}});
    enter(hall);
    selectFixtures({fixtures[1], fixtures[2]});
    FixturePropertyModel& properties = engine->fixturePropertyModel();
    // While the mode runs, setting this property changes the editor's orders and not the archive.
    // The 0 is raised to 1 here, although a stored 0 reads as none on entering.
    ASSERT_TRUE(properties.setValue(FixturePropertyModel::EffectOrder, 0u));
    EXPECT_EQ(editor().orderOf(fixtures[1]), 1) << "0 counts as 1";
    EXPECT_EQ(editor().orderOf(fixtures[2]), 1);
    ASSERT_TRUE(properties.setValue(FixturePropertyModel::EffectOrder, 9000u));
    EXPECT_EQ(editor().orderOf(fixtures[2]), 2000);
    EXPECT_EQ(editor().undoStack().count(), 1) << "merged: the same fixtures";
    // The property is read back from the editor too, so it shows the limited value and neither the
    // 9000 passed in nor the stored 2 and 3.
    EXPECT_EQ(properties.value(FixturePropertyModel::EffectOrder).toUInt(), 2000u);
    EXPECT_EQ(stored()[fixtures[2]], 3) << "not in the project before Commit";
    EXPECT_EQ(project().count(), 0);
}

} // namespace FixtureOrderEditorTestFile
