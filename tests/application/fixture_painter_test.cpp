// The fixture painter and its placement policies on a project activated by
// the real engine: the real mode machine, plan scene with one item per
// instance, space transforms, patch cache and undo stack. Drags run through
// the painter's drag runner, which stands in for the platform's drag loop
// (offscreen drags drop nothing) and reports whether the drag lasted long.

#include "appengine/services/vesko_selection_manager.h"
#include "application/fixture_commands_project.h"
#include "application/scripted_drag.h"
#include "appengine/services/modes/fixture_painter_state.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "model/core/group.h"
#include "plan/clone_fixture_painter_policy.h"
#include "plan/fixture_painter.h"
#include "plan/from_canvas_fixture_painter_policy.h"
#include "plan/from_library_fixture_painter_policy.h"
#include "plan/from_patch_fixture_painter_policy.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/plan_fixture.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "text_utils/text_utils.h"
#include "appengine/services/deactivate_fixture_painter_event.h"

#include <QMimeData>
#include "style/fixture_mime_types.h"
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace FixturePainterTestFile {

// Drives the fixture painter through its whole cycle and checks the stored objects, the undo
// stack, the mode states and the title and tip shown to the user. A start or drag call installs a
// policy, flushing lets the mode machine enter its state, hovering picks a target and a drop
// action, and committing writes the change. In the drag tests the hovering and dropping happen
// inside a scripted callback, which runs while the painter's drag call has not yet returned.
// Checks made after a commit must first wait for the timeline and the queued state events, or they
// read old state.
const FixtureModelKey SpotKey(33, 1, 1);
const FixtureModelKey WashKey(33, 2, 1);
const FixtureModelKey DaliKey(33, 3, 1);
const FixtureModelKey CorvaneKey(33, 4, 1);

// Adds four fixture models and short accessors to the base project, which supplies the engine, the
// spaces hall and room, and the undo stack. The accessors ask the engine afresh on each call, so a
// policy pointer from policy() must not be kept across a call that may end or replace the policy.
class FixturePainting : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the models would be added to a project that failed to open.
        if (HasFatalFailure())
            return;
        spotModel = addModel(SpotKey, 1, 3, QStringLiteral("Spot"), FixtureModelSpec::ClassSpot);
        washModel = addModel(WashKey, 1, 3, QStringLiteral("Wash"), FixtureModelSpec::ClassWash);
        // The ids of these two models are not kept, since the patch fit test names them by key.
        addModel(DaliKey, 1, 1, QStringLiteral("Ballast"), FixtureModelSpec::ClassDali);
        addModel(CorvaneKey, 1, 1, QStringLiteral("Corvane"), FixtureModelSpec::ClassCorvane);
    }
    void TearDown() override
    {
        // The policy goes first, while the engine and project that its preview items belong to
        // still exist.
        painter().install(nullptr);
        FixtureCommandsProject::TearDown();
    }

    FixturePainter& painter() { return engine->fixturePainter(); }
    FixturePainterPolicy* policy() { return painter().policy(); }
    // Mode changes are queued as events, so placing() and moving() can report the former state
    // until this has run.
    void flush() { flushStateMachineEvents(&engine->services().stateMachine()); }
    bool placing() { return engine->services().stateMachine().fixturePainterState()->active(); }
    bool moving() { return engine->services().stateMachine().state(QStringLiteral("MoveFixtures"))->active(); }
    const VeskoStateText& texts() { return painter().stateText(); }
    // The plan position of an instance (the origin of its plan item).
    QPointF planOf(std::uint32_t instanceId)
    {
        // An instance stores its position relative to its space. With the hall at (100, 50), a
        // fixture at (100, 100) in the hall gives (200, 150) on the plan.
        return engine->geometryCache().mapToPlan(instance(instanceId)->getLocation());
    }
    // Takes plan coordinates, not space coordinates. Shift counts as held unless the caller passes
    // other modifiers, so a test that wants Alt as well has to pass both.
    void hover(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::ShiftModifier)
    {
        painter().trackMouse(at, modifiers);
    }
    // Drops at the last hovered point, then waits for the timeline and delivers queued state
    // events, in that order, so that callers can check the results at once. Inside a drag callback
    // the tests call the painter's own commit instead and do the waiting themselves.
    void commit()
    {
        painter().commit();
        TimelineBuilder::waitUntilIdle(nullptr);
        flush();
    }
    std::size_t fixtureCount() const
    {
        std::size_t count = 0;
        // The iterator starts before the first object, so next() must succeed before anything is
        // read; an empty archive gives 0.
        auto it = Archive::ObjectIterator<Fixture>::begin();
        while (it.next())
            ++count;
        return count;
    }

    std::uint32_t spotModel = 0;
    std::uint32_t washModel = 0;
};

TEST_F(FixturePainting, ClickPlacingCreatesAFixtureAtTheRoundedSpacePositionAsOneUndoStep)
{
    painter().startPlacingModel(SpotKey);
    flush();
    ASSERT_TRUE(placing());
    EXPECT_EQ(engine->services().contextManager().context(), VeskoContext::Fixtures);
    // Compares addresses: the state must show the painter's own text object, so that later text
    // changes reach it without copying.
    EXPECT_EQ(&engine->services().stateMachine().fixturePainterState()->stateText(), &texts());
    EXPECT_EQ(texts().titleText(), QStringLiteral("Adding Spot"));
    EXPECT_EQ(texts().tipText(), QStringLiteral("Click on the canvas or patch to create a fixture, drag to create "
                                                "several, or use the arrow keys. Press Escape to finish."));
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(painter().fixtureModelKey(), nullptr);
    EXPECT_EQ(*painter().fixtureModelKey(), SpotKey);
    // The hall lies at (100, 50): 250.5 and 80.5 round away from zero.
    hover(QPointF(350.5, 130.5));
    EXPECT_EQ(policy()->targetSpace(), int(hall));
    EXPECT_EQ(painter().dropAction(), 1);
    // The painter reports the pointer position with its fraction; rounding shows up in the stored
    // location further down.
    EXPECT_EQ(painter().position(), QPointF(350.5, 130.5));
    ASSERT_EQ(policy()->previewItems().size(), 1u);
    EXPECT_TRUE(policy()->previewItems()[0].item->isVisible());
    EXPECT_TRUE(painter().isPreviewItem(policy()->previewItems()[0].item.get()));
    // Both counts are compared relative to their values before the drop, so the test does not
    // depend on what the base project already contains.
    const std::size_t before = fixtureCount();
    const int steps = stack().count();
    commit();
    EXPECT_EQ(fixtureCount(), before + 1);
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("New Fixture"));
    // The new fixture's instance: the last one made.
    std::uint32_t newest = 0;
    auto it = Archive::ObjectIterator<FixtureInstance>::begin();
    // Finding the new instance by the largest id relies on ids growing as objects are added.
    while (it.next())
        newest = std::max(newest, std::uint32_t(it.getObjectId()));
    EXPECT_EQ(instance(newest)->getLocation().spaceId, hall);
    // 350.5 - 100 = 250.5 becomes 251 and 130.5 - 50 = 80.5 becomes 81; truncation would store
    // (250, 80).
    EXPECT_EQ(instance(newest)->getLocation().position, QPointF(251, 81));
    // The same point takes no second fixture until the pointer moves.
    EXPECT_EQ(painter().dropAction(), 0);
    commit();
    EXPECT_EQ(fixtureCount(), before + 1);
    EXPECT_TRUE(placing()) << "click mode goes on";
    // A single undo must be enough, which also shows that the refused second commit left no empty
    // step on the stack.
    undo();
    EXPECT_EQ(fixtureCount(), before);
}

// The halves tell this rule from its neighbours: -0.5 must give -1, where floor(x + 0.5) gives 0,
// and 2.5 must give 3, where rounding to even gives 2. The values 1.49 and -0.4 check that
// anything short of a half goes to the nearer integer.
TEST_F(FixturePainting, PositionsRoundHalfAwayFromZero)
{
    const struct
    {
        QPointF local;
        QPoint rounded;
    } cases[] = {{{0.5, -0.5}, {1, -1}}, {{1.49, -1.49}, {1, -1}}, {{2.5, -2.5}, {3, -3}}, {{-0.4, 0.4}, {0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(FixturePainterPolicy::roundedLocal(c.local), c.rounded) << c.local.x();
}

TEST_F(FixturePainting, ANewModeReplacesThePolicyWithoutTheOldLeaveEvent)
{
    const std::uint32_t spot = addFixture(SpotKey, hall, QPoint(100, 100));
    painter().startPlacingModel(SpotKey);
    flush();
    ASSERT_TRUE(placing());
    // The spies are created after the first policy is in place, so they count the replacement and
    // what follows, not the first start.
    QSignalSpy changed(&painter(), &FixturePainter::policyChanged);
    QSignalSpy left(engine->services().stateMachine().fixturePainterState(), &QState::exited);
    painter().startCloning(instanceOf(spot));
    flush();
    // Ending a policy also signals, as the last check shows, so a count of 1 means the new policy
    // took over directly, with no moment without a policy in between.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(left.count(), 0);
    EXPECT_NE(dynamic_cast<CloneFixturePainterPolicy*>(policy()), nullptr);
    EXPECT_TRUE(placing());
    EXPECT_EQ(texts().titleText(), QStringLiteral("Cloning ") + TextUtils::fixtureName(spot));
    // Leaving the mode by any means ends the policy.
    engine->services().stateMachine().postEvent(new DeactivateFixturePainterEvent());
    flush();
    EXPECT_EQ(policy(), nullptr);
    EXPECT_EQ(changed.count(), 2);
}

// What a drop does depends on how many instances the hovered fixture has and on its model: another
// model with one instance changes type, the same model refuses, and a fixture with two instances
// loses the hovered one to a new fixture. The first two cases are hovered without a commit, so the
// third starts from unchanged data.
TEST_F(FixturePainting, FromLibraryOverInstancesChangesTypeReplacesOrRefuses)
{
    const std::uint32_t single = addFixture(WashKey, hall, QPoint(100, 100));
    const std::uint32_t sameModel = addFixture(SpotKey, hall, QPoint(200, 100));
    const std::uint32_t twice = addFixture(WashKey, hall, QPoint(300, 100));
    const std::uint32_t second = addInstance(twice, hall, QPointF(300, 200));
    painter().startPlacingModel(SpotKey);
    flush();
    ItemUnderMouse& hovered = engine->itemUnderMouse();

    // One instance, another model: its type changes.
    hover(planOf(instanceOf(single)) + QPointF(3, 2));
    EXPECT_EQ(policy()->hoveredInstance(), int(instanceOf(single)));
    EXPECT_EQ(painter().position(), planOf(instanceOf(single))) << "the preview snaps onto the instance";
    EXPECT_EQ(hovered.id(), int(single));
    EXPECT_EQ(texts().titleText(), QStringLiteral("Change type of fixture to Spot"));
    EXPECT_EQ(texts().tipText(), QStringLiteral("Press Escape to cancel."));
    EXPECT_EQ(painter().dropAction(), 1);

    // One instance of the same model: nothing to do there.
    hover(planOf(instanceOf(sameModel)));
    EXPECT_EQ(painter().dropAction(), 0);
    EXPECT_EQ(texts().titleText(), QStringLiteral("Adding Spot"));

    // Two instances: only the hovered one gets a new fixture.
    hover(planOf(second));
    EXPECT_EQ(texts().titleText(), QStringLiteral("Replace fixture with a new Spot"));
    const int steps = stack().count();
    commit();
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Reassign Fixture Instance"));
    // The instance keeps its id and its place but now refers to a new fixture of the spot model,
    // while the old fixture keeps its other instance.
    EXPECT_NE(instance(second)->getFixtureId(), twice);
    EXPECT_EQ(UsageTracker::getInstanceCountOfFixture(twice), 1u);
    EXPECT_EQ(fixture(instance(second)->getFixtureId())->getModelId(), spotModel);
    // The pointer has not moved, yet the highlight must follow the instance to its new fixture id.
    EXPECT_EQ(hovered.id(), int(instance(second)->getFixtureId()));

    // Off the plan the previews hide and nothing is hovered or targeted.
    painter().setPreviewVisible(false);
    // For the hovered instance, the target space and the highlighted fixture, -1 means none.
    EXPECT_EQ(policy()->hoveredInstance(), -1);
    EXPECT_EQ(policy()->targetSpace(), -1);
    EXPECT_EQ(hovered.id(), -1);
    EXPECT_FALSE(policy()->previewItems()[0].item->isVisible());
    EXPECT_EQ(painter().dropAction(), 0);
}

TEST_F(FixturePainting, FromPatchMovesThePatchOrAddsAnInstanceOnlyInItsSpace)
{
    const std::uint32_t placed = addFixture(SpotKey, hall, QPoint(100, 100));
    const std::uint32_t unplaced = addFixture(SpotKey, hall, QPoint(200, 100));
    patch(unplaced, 1);
    // Gives a fixture that has an address but no instance on the plan, which is the case where
    // dropping on another fixture hands the address over.
    unplace(unplaced);
    ASSERT_FALSE(patchOf(unplaced).empty());

    // Read before the drag, because the drop empties the patch of this fixture.
    const auto moved = patchOf(unplaced);
    QObject source;
    const AppTest::ScriptedDrag scripted([&](QDrag& running, [[maybe_unused]] Qt::DropActions actions) {
        EXPECT_EQ(actions, Qt::CopyAction);
        EXPECT_TRUE(FixtureMimeTypes::accepts(running.mimeData(), FixtureMimeTypes::FixtureId));
        // The drag may begin before the mode's queued event was handled, so the state is checked
        // first and flushed if it is not active yet.
        EXPECT_TRUE(placing() || (flush(), placing()));
        EXPECT_EQ(texts().titleText(), QStringLiteral("Adding ") + TextUtils::fixtureName(unplaced));
        EXPECT_EQ(texts().tipText(), QStringLiteral("Drop on the canvas to create a fixture. Press Escape to cancel."));
        hover(planOf(instanceOf(placed)));
        EXPECT_EQ(texts().titleText(), QStringLiteral("Set address of %1.").arg(TextUtils::fixtureName(placed)));
        painter().commit();
        return true;
    });
    painter().dragFixture(unplaced, &source);
    flush();
    EXPECT_EQ(policy(), nullptr);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Patch Fixture"));
    // The address is moved, not copied: the target now has exactly the old patch and the dragged
    // fixture has none.
    EXPECT_EQ(patchOf(placed), moved);
    EXPECT_TRUE(patchOf(unplaced).empty());

    // A placed fixture: only its own space takes a drop.
    const QString hallName = TextUtils::spaceName(hall);
    // This script answers the next drag although the first one is still in scope.
    const AppTest::ScriptedDrag scriptedClone([&](QDrag& running, [[maybe_unused]] Qt::DropActions actions) {
        EXPECT_EQ(texts().tipText(), QStringLiteral("Drop in %1 to create a clone. Press Escape to cancel.").arg(hallName));
        hover(QPointF(700, 150)); // the room
        EXPECT_EQ(policy()->targetSpace(), -1);
        EXPECT_EQ(painter().dropAction(), 0);
        hover(QPointF(300, 250)); // the hall
        EXPECT_EQ(policy()->targetSpace(), int(hall));
        EXPECT_EQ(texts().titleText(),
                  QStringLiteral("Add clone of %1 to %2.").arg(TextUtils::fixtureName(placed), hallName));
        painter().commit();
        return true;
    });
    painter().dragFixture(placed, &source);
    // The callback committed through the painter directly, so the wait that the commit helper
    // would do is needed here.
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(stack().undoText(), QStringLiteral("New Fixture Instance"));
    EXPECT_EQ(UsageTracker::getInstanceCountOfFixture(placed), 2u);
}

TEST_F(FixturePainting, FromCanvasInstancesOfTwoSpacesGoOnlyToThePatch)
{
    const std::uint32_t a = addFixture(SpotKey, hall, QPoint(100, 100));
    const std::uint32_t b = addFixture(SpotKey, room, QPoint(100, 100));
    engine->services().selectionManager().selectFixtureInstances(instanceBits({instanceOf(a), instanceOf(b)}),
                                                      SelectionManager::ClearAndSelect);
    const AppTest::ScriptedDrag scripted([&](QDrag& running, [[maybe_unused]] Qt::DropActions actions) {
        EXPECT_EQ(actions, Qt::CopyAction | Qt::MoveAction);
        EXPECT_TRUE(FixtureMimeTypes::accepts(running.mimeData(), FixtureMimeTypes::FixtureInstanceSelection));
        EXPECT_TRUE(FixtureMimeTypes::accepts(running.mimeData(), FixtureMimeTypes::FixtureSelection))
            << "the patch takes dragged instances too";
        flush();
        EXPECT_TRUE(moving());
        auto* canvas = dynamic_cast<FromCanvasFixturePainterPolicy*>(policy());
        // A fatal assertion needs a function returning void, and this callback returns bool, so
        // the null case is checked and left by hand.
        EXPECT_NE(canvas, nullptr);
        if (!canvas)
            return false;
        EXPECT_EQ(canvas->commonSpace(), -1);
        EXPECT_EQ(canvas->previewItems().size(), 2u);
        // Even (300, 200), which lies in the hall where one of the two fixtures lives, is refused,
        // because the instances share no common space.
        for (const QPointF& at : {QPointF(300, 200), QPointF(750, 200)}) {
            hover(at);
            EXPECT_EQ(painter().dropAction(), 0);
            // Said for the whole drag, where a release on the plan snapped
            // back under "Move fixtures" without a word.
            EXPECT_EQ(texts().titleText(), QStringLiteral("Fixtures of several spaces"));
            EXPECT_EQ(texts().tipText(),
                      QStringLiteral("Fixtures of several spaces can only be dropped on the patch, to set their "
                                     "addresses. On the plan, move them with the arrow keys. Press Escape to cancel."));
        }
        // The patch stays open to the drag although the plan refuses it, since addresses do not
        // depend on the space.
        EXPECT_TRUE(painter().canPatchTo(1));
        return true;
    });
    painter().dragSelectedInstances(planOf(instanceOf(a)), &engine->planScene());
    flush();
    EXPECT_EQ(policy(), nullptr) << "the drag's end ends the mode";
    EXPECT_FALSE(moving());
}

TEST_F(FixturePainting, FromCanvasMovesCopiesAndRefusesAPreviewOutsideTheTarget)
{
    const std::uint32_t a = addFixture(SpotKey, hall, QPoint(100, 100));
    const std::uint32_t b = addFixture(SpotKey, hall, QPoint(150, 100));
    const Pellin::Bitvector both = instanceBits({instanceOf(a), instanceOf(b)});
    const QPointF origin = planOf(instanceOf(a));
    const struct
    {
        const char* name;
        QPointF to;
        Qt::KeyboardModifiers modifiers;
        // The numbers are Qt's drop actions: 0 ignore, 1 copy, 2 move.
        int action;
        const char* title;
        QPointF expectedA; // in the hall, when moved
    } cases[] = {
        {"moved within the hall", origin + QPointF(40, 20), Qt::ShiftModifier, 2, "Move fixtures", {140, 120}},
        {"one preview outside the hall", QPointF(480, 100), Qt::ShiftModifier, 0, "Move fixtures", {}},
        {"copied into the room", QPointF(700, 150), Qt::ShiftModifier | Qt::AltModifier, 1, "Copy fixtures", {}},
    };
    // The cases share one project and nothing is undone between them, so the move of the first
    // case is still in effect for the others. The position and count to compare with are therefore
    // read anew in each pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine->services().selectionManager().selectFixtureInstances(both, SelectionManager::ClearAndSelect);
        const QPointF before = instance(instanceOf(a))->getLocation().position;
        const std::size_t fixtures = fixtureCount();
        const AppTest::ScriptedDrag scripted([&](QDrag& running, [[maybe_unused]] Qt::DropActions actions) {
            hover(c.to, c.modifiers);
            EXPECT_EQ(painter().dropAction(), c.action);
            EXPECT_EQ(texts().titleText(), QLatin1String(c.title));
            if (c.action == 0)
                EXPECT_EQ(policy()->targetSpace(), -1);
            if (c.action == 2) {
                // While a move is pending the original item is drawn as a ghost, and this must be
                // lifted once the drag is over, whatever its outcome.
                EXPECT_TRUE(engine->planScene().fixtureItem(int(instanceOf(a)))->isGhosted());
                EXPECT_EQ(texts().tipText(),
                          QStringLiteral("Hold Alt to create a copy. Drop on patch to set the address. Press Escape "
                                         "to cancel."));
            }
            if (c.action == 1)
                EXPECT_TRUE(texts().tipText().isEmpty());
            if (c.action != 0)
                painter().commit();
            TimelineBuilder::waitUntilIdle(nullptr);
            return true;
        });
        painter().dragSelectedInstances(origin, &engine->planScene());
        flush();
        EXPECT_FALSE(engine->planScene().fixtureItem(int(instanceOf(a)))->isGhosted()) << "restored at the end";
        if (c.action == 2)
            EXPECT_EQ(instance(instanceOf(a))->getLocation().position, c.expectedA);
        else
            EXPECT_EQ(instance(instanceOf(a))->getLocation().position, before);
        // A copy makes a new fixture for each of the two selected instances; a move or a refusal
        // makes none.
        EXPECT_EQ(fixtureCount(), fixtures + (c.action == 1 ? 2u : 0u));
    }
}

// A drag that ends just outside its space's outline moves the fixture into
// the space around it: before the drop the title says where, and the tip
// what it leaves (its space and the space's group), so that nothing leaves a
// group without a word.
TEST_F(FixturePainting, FromCanvasJustOutsideTheSpaceSaysWhatTheFixtureLeavesBeforeTheDrop)
{
    // 390 in the hall is 490 on the plan, so the drag to 510 is 20 units long and crosses the edge
    // at 500.
    const std::uint32_t a = addFixture(SpotKey, hall, QPoint(390, 100));
    const Pellin::Bitvector one = instanceBits({instanceOf(a)});
    const QPointF origin = planOf(instanceOf(a));
    // The hall's right edge is at 500 on the plan: 10 past it lies in the project's space.
    const QPointF outside(510, origin.y());
    // The hall's group holds it, as a space's group holds what is placed in it.
    std::uint32_t hallGroup = 0;
    {
        // The inner block closes the edit before the group is searched for and the drag begins.
        Archive::EditContext edit(open->db());
        auto group = std::make_shared<Group>();
        group->setSpaceGroup(std::int32_t(hall));
        group->setUserName(QStringLiteral("Hall fixtures"));
        group->insertKey(fixture(a)->getFixOrGroupKey());
        // The id is an output: it starts as invalid and holds the new group's id after the call.
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(group), open->db());
        hallGroup = std::uint32_t(id);
        edit.commit();
    }
    // The tip names all space groups that hold the fixture, and the project may have others
    // besides the one made here. The expected text is built from what is found, in iteration
    // order.
    QStringList groups;
    auto group = Archive::ObjectIterator<Group>::begin();
    while (group.next())
        if (group->isSpaceGroup() && group->contains(fixture(a)->getFixOrGroupKey()))
            groups << TextUtils::groupName(std::uint32_t(group.getObjectId()));
    ASSERT_TRUE(groups.contains(TextUtils::groupName(hallGroup))) << groups.join(',').toStdString();
    const QString hallName = TextUtils::spaceName(hall);
    engine->services().selectionManager().selectFixtureInstances(one, SelectionManager::ClearAndSelect);
    QString title, tip;
    int action = -1;
    const AppTest::ScriptedDrag scripted([&](QDrag&, Qt::DropActions) {
        hover(outside, Qt::ShiftModifier);
        // The texts are saved before the commit, since they have to announce the change in advance
        // and the drop may alter them.
        action = painter().dropAction();
        title = texts().titleText();
        tip = texts().tipText();
        painter().commit();
        TimelineBuilder::waitUntilIdle(nullptr);
        return true;
    });
    painter().dragSelectedInstances(origin, &engine->planScene());
    flush();
    EXPECT_EQ(action, 2);
    // Space 0 is the project's own space, which surrounds the hall.
    EXPECT_EQ(title, QStringLiteral("Reparent fixtures in %1").arg(TextUtils::spaceName(0)));
    // With one group the second placeholder is empty and the text reads "the group Hall fixtures";
    // with several it becomes "the groups" followed by the names joined with commas.
    EXPECT_EQ(tip, QStringLiteral("They leave %1 and the group%2 %3. Hold Alt to create a copy. Press Escape to "
                                  "cancel.")
                       .arg(hallName, groups.size() == 1 ? QString() : QStringLiteral("s"),
                            groups.join(QStringLiteral(", "))));
    EXPECT_NE(instance(instanceOf(a))->getLocation().spaceId, hall) << "the drop moved it as the tip said";
    EXPECT_FALSE(Archive::findCommittedObject<Group>(hallGroup, open->db())->contains(fixture(a)->getFixOrGroupKey()))
        << "and out of the group the tip named";
}

TEST_F(FixturePainting, AnInstanceDeletedDuringItsDragEndsTheMove)
{
    const std::uint32_t a = addFixture(SpotKey, hall, QPoint(100, 100));
    engine->services().selectionManager().selectFixtureInstances(instanceBits({instanceOf(a)}), SelectionManager::ClearAndSelect);
    // The id is kept because the instance can no longer be looked up through its fixture once it
    // is removed.
    const std::uint32_t gone = instanceOf(a);
    QSignalSpy changed(&painter(), &FixturePainter::policyChanged);
    const AppTest::ScriptedDrag scripted([&](QDrag& running, [[maybe_unused]] Qt::DropActions actions) {
        hover(QPointF(300, 200));
        edit([&] { TarnelOperations::removeFixtureInstanceObject(gone); });
        EXPECT_EQ(policy(), nullptr) << "the instance's removal ended the mode";
        // The rest of the drag reaches no policy.
        hover(QPointF(320, 200));
        painter().commit();
        return true;
    });
    // The start point is the fixture's plan position: (100, 100) in the hall plus (100, 50).
    painter().dragSelectedInstances(QPointF(200, 150), &engine->planScene());
    flush();
    EXPECT_EQ(policy(), nullptr);
    // One signal for the start and one for the removal. The end of the drag finds no policy left
    // and must not signal again.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(moving());
}

TEST_F(FixturePainting, ALibraryDragUnder500MillisecondsIsAClick)
{
    QObject source;
    for (const bool longDrag : {false, true}) {
        SCOPED_TRACE(longDrag);
        const AppTest::ScriptedDrag scripted([&](QDrag& running, [[maybe_unused]] Qt::DropActions actions) {
            EXPECT_EQ(actions, Qt::CopyAction);
            EXPECT_EQ(running.source(), &source);
            EXPECT_TRUE(FixtureMimeTypes::accepts(running.mimeData(), FixtureMimeTypes::FixtureType));
            // The returned value is the drag runner's answer to whether the drag lasted long, so
            // the test needs no real waiting.
            return longDrag;
        });
        painter().dragModel(SpotKey, &source);
        flush();
        // After a short drag the mode stays on, as if the model had been clicked; after a long one
        // it has ended by the time the drag call returns.
        EXPECT_EQ(placing(), !longDrag);
        if (longDrag) {
            EXPECT_EQ(policy(), nullptr);
            continue;
        }
        auto* library = dynamic_cast<FromLibraryFixturePainterPolicy*>(policy());
        ASSERT_NE(library, nullptr);
        // The policy that is left keeps its drag mode, which is why the tip still speaks of
        // dropping and not of clicking.
        EXPECT_TRUE(library->isDragMode());
        EXPECT_EQ(texts().tipText(),
                  QStringLiteral("Drop on the canvas or patch to create a fixture. Press Escape to cancel."));
        const std::size_t before = fixtureCount();
        hover(QPointF(300, 200));
        commit();
        EXPECT_EQ(fixtureCount(), before + 1);
        // Placing a fixture does not end the mode, so it is ended by hand before the next pass.
        painter().endPolicy();
        flush();
        EXPECT_FALSE(placing());
    }
    // A key without a mode starts nothing.
    painter().dragModel(FixtureModelKey(33, 1, FixtureModelKey::NoMode), &source);
    EXPECT_EQ(policy(), nullptr);
}

TEST_F(FixturePainting, CloningPlacesOnlyInsideTheSourceSpace)
{
    const std::uint32_t spot = addFixture(SpotKey, hall, QPoint(100, 100));
    painter().startCloning(instanceOf(spot));
    flush();
    EXPECT_EQ(texts().tipText(),
              QStringLiteral("Click in %1 to create a clone. Press Escape to finish.").arg(TextUtils::spaceName(hall)));
    hover(QPointF(700, 150));
    EXPECT_EQ(painter().dropAction(), 0);
    // A commit without an accepted target must change nothing, so the instance count stays at 1.
    commit();
    EXPECT_EQ(UsageTracker::getInstanceCountOfFixture(spot), 1u);
    hover(QPointF(300, 200));
    EXPECT_EQ(painter().dropAction(), 1);
    commit();
    EXPECT_EQ(UsageTracker::getInstanceCountOfFixture(spot), 2u);
    // Deleting the source ends the mode.
    edit([&] { TarnelOperations::removeFixtureInstanceObject(instanceOf(spot)); });
    flush();
    EXPECT_EQ(policy(), nullptr);
}

TEST_F(FixturePainting, PatchFitFollowsTheModelClass)
{
    // Walks through the 16 single bits: shifting 0x8000 once more gives 0x10000, which the cast
    // cuts to 0, and the loop ends.
    for (std::uint16_t kind = 1; kind != 0; kind = std::uint16_t(kind << 1))
        EXPECT_FALSE(painter().canPatchTo(kind)) << "no policy: " << kind;
    const struct
    {
        FixtureModelKey key;
        std::uint16_t fits; // the universe kinds, one bit each
    } cases[] = {{CorvaneKey, 1024}, {DaliKey, 512}, {SpotKey, std::uint16_t(0xFFFF & ~(512 | 1024))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.getWord());
        // No flush is needed here, as the answer comes from the policy, which is installed at
        // once, and not from the mode state.
        painter().startPlacingModel(c.key);
        for (std::uint16_t kind = 1; kind != 0; kind = std::uint16_t(kind << 1))
            EXPECT_EQ(painter().canPatchTo(kind), bool(c.fits & kind)) << kind;
        EXPECT_FALSE(painter().canPatchTo(0));
    }
    // An invalid key fits nothing, whereas an empty list of fixtures fits, there being none that
    // objects.
    EXPECT_FALSE(FixturePainterPolicy::canPatchModel(FixtureModelKey(), 1));
    EXPECT_TRUE(FixturePainterPolicy::canPatchFixtures({}, 1));
}

TEST_F(FixturePainting, HoveringTheSameFixtureTwiceTellsOnce)
{
    ItemUnderMouse& hovered = engine->itemUnderMouse();
    QSignalSpy changed(&hovered, &ItemUnderMouse::changed);
    // The tracker compares ids, so setting the one it already holds must not signal again;
    // otherwise each mouse move over a fixture would notify its listeners.
    hovered.setFixture(7);
    hovered.setFixture(7);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(hovered.highlightsFixture(7));
}

} // namespace FixturePainterTestFile
