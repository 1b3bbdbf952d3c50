// The space commands on a real project: spaces nested in a tree with their
// pixel matrices and samplers, fixtures drawn by instances inside and across
// outlines, space groups, scenes, a patched fixture in the real patch cache,
// each command pushed onto an undo stack as the undo framework pushes it
// (asked isValid first) and undone and redone there. The application's own
// adapter reaches the selection, the preferences and the space editor, and
// refusals land in the real message box, read instead of shown.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/engine/engine_space_command_host.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "application/placement_project.h"
#include "commands/create_space_command.h"
#include "commands/delete_spaces_command.h"
#include "commands/object_created_event.h"
#include "commands/operation_message_box.h"
#include "commands/set_space_position_command.h"
#include "commands/set_space_shape_command.h"
#include "commands/set_space_type_command.h"
#include "io/space_depth.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_action_data.h"
#include "operations/group_operations.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture_element.h"
#include "model/programming/static_scene.h"
#include "model/stations/station.h"
#include "operations/station_operations.h"
#include "operations/space_colour_cycle.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/space_editor.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QUndoStack>

#include <cmath>
#include <limits>

namespace SpaceCommandsTestFile {

using AppTest::PlacementProject;

// As an id it stands for no object. The tests pass it as a parent that does not exist, and expect
// it as the group reference of a trigger action whose group was deleted.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// Counts the ObjectCreatedEvents posted to the application object.
class CreatedEvents : public QObject
{
public:
    // A filter on the application object also sees the events of other objects in the main thread,
    // so eventFilter has to pick by type. Posted events reach it once the event loop runs, so ids
    // fills up during processEvents and not when a command runs.
    CreatedEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~CreatedEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is compared first because the static_cast below is unchecked and would misread
        // an event of another class.
        if (event->type() == ObjectCreatedEvent::type())
            ids.push_back(static_cast<ObjectCreatedEvent*>(event)->objectId());
        // Returning false lets the event go on to its receiver, so counting changes nothing about
        // its delivery.
        return false;
    }
    // The ids in order of delivery. An object announced twice is listed twice, which is how a test
    // can tell a repeated announcement.
    std::vector<std::uint32_t> ids;
};

// The tests build a project with the base class's helpers, call index() and then push commands
// through push() or create(). The results are read back from the archive, the usage tracker, the
// undo stack and the list of messages shown.
class SpaceCommands : public PlacementProject
{
protected:
    // The base class sets up first because the preferences and the selection manager handed to the
    // host come from its services. The host in turn has to exist before a test builds a creation
    // or deletion command.
    void SetUp() override
    {
        PlacementProject::SetUp();
        // The presenter stands in for showing the box, so no test waits for a user. It captures
        // this and writes into shown, one entry for each message.
        boxes.setPresenter([this](QMessageBox& box) { shown.push_back({box.text(), box.informativeText()}); });
        // Given in milliseconds. The off scene of a new space is expected to carry it as 300, in
        // hundredths of a second.
        services.preferences().setValue(VeskoPreferences::DefaultFadeTime, QVariant(qint64(3000)));
        host = std::make_unique<EngineSpaceCommandHost>(boxes, patches, cursor, services.preferences(),
                                                        services.selectionManager(), editor);
    }
    void TearDown() override
    {
        // Clearing the stack deletes the commands. They were built on the command services and the
        // host, so they go while both still exist and before the base class takes the project
        // down.
        stack.clear();
        patches.clear();
        // The preferences outlive the test: later tests expect the default fade.
        services.preferences().resetToDefault(VeskoPreferences::DefaultFadeTime);
        PlacementProject::TearDown();
    }

    // As UndoFramework::push: a command that is not valid is dropped.
    bool push(std::unique_ptr<ArchiveCommand> command)
    {
        // A refused command is deleted here with its unique_ptr and leaves no entry on the stack,
        // so a test can check a refusal by the false returned and an unchanged stack.count().
        if (!command->isValid())
            return false;
        // QUndoStack takes ownership and calls redo() at once, so the command has run when push
        // returns. It may also merge the command into the one on top and delete it, so the
        // released pointer must not be used afterwards; the tests go through top() instead.
        stack.push(command.release());
        // True also for a command that was merged. Whether a new undo step was made is seen from
        // stack.count() alone.
        return true;
    }
    template <class Command, class... Args>
    bool pushNew(Args&&... args)
    {
        // Arguments are forwarded to the constructor as they are, so a braced list needs its type
        // spelled out at the call, as with PositionMap and OutlineMap below.
        return push(std::make_unique<Command>(std::forward<Args>(args)...));
    }
    // The command done last, not the last one on the stack: after an undo, index() has moved down
    // by one. At least one command must be done, and the callers' casts to a concrete class are
    // unchecked, so they have to know what was pushed last.
    const ArchiveCommand* top() const { return static_cast<const ArchiveCommand*>(stack.command(stack.index() - 1)); }
    bool create(std::uint32_t parent, QPointF position, const QPolygonF& outline)
    {
        // The position is in the parent's coordinates and the outline is relative to that
        // position. A 20 by 20 outline at (10, 10) covers 10 to 30 of the parent on both axes.
        return push(std::make_unique<CreateSpaceCommand>(parent, position, outline, *commandServices, *host));
    }
    // Valid while the creation is the command done last. Tests that go on to push or undo keep the
    // id in a variable first.
    std::uint32_t createdSpace() const { return static_cast<const CreateSpaceCommand*>(top())->spaceId(); }
    // Nested spaces below the parent until the last has the depth; the last one's id.
    std::uint32_t chainTo(std::uint32_t depth, std::uint32_t parent = 0)
    {
        // A parent that already has the depth is returned as it is, with nothing made. A space
        // directly below the project space has depth 2, so chainTo(9) makes eight spaces, at
        // depths 2 to 9.
        std::uint32_t id = parent;
        while (LxEngine::getSpaceDepth(id) < depth)
            id = space(QRectF(0, 0, 100, 100), id, QPointF(1, 1));
        return id;
    }
    // Dereferences the lookup without a check, so the space has to exist. Tests that expect a
    // space to be gone ask Archive::findObject themselves.
    const Space& spaceObject(std::uint32_t id) const { return *Archive::findObject<Space>(id); }
    QPointF spacePosition(std::uint32_t id) const { return spaceObject(id).getLocation().position; }
    std::uint32_t parentOf(std::uint32_t id) const { return spaceObject(id).getLocation().spaceId; }
    std::uint32_t spaceOfInstance(std::uint32_t id) const
    {
        return Archive::findObject<FixtureInstance>(id)->getLocation().spaceId;
    }
    // The ids have to be below the size. With the default of 30 the highest is 29, which the tests
    // use as an id that no space has.
    Pellin::Bitvector set(std::initializer_list<std::uint32_t> ids, std::size_t size = 30) const
    {
        Pellin::Bitvector bits(size);
        for (std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }
    // The fixture given one element of its own, patched on a new DMX
    // universe; the cache rebuilt from the project.
    void patchFirstElement(std::uint32_t fixtureId)
    {
        // The id is fixed in advance because the fixture lists its element before the element is
        // added. Fixture 2, for example, gets element 102.
        const std::uint32_t elementId = 100 + fixtureId;
        auto element = std::make_shared<FixtureElement>();
        element->setFixture(fixtureId, 0);
        edit([&] {
            Archive::editObject<Fixture>(fixtureId)->setElementIds({elementId});
            // addObject takes the id through a variable: a given id is used as it stands, while
            // INVALID_OBJECT, as for the universe below, has the archive choose one and write it
            // back.
            Archive::ObjectId id = elementId;
            Archive::addObject(FixtureElement::_getArrayId(), id, Archive::PointerBase(element));
            auto universe = std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 7));
            PatchRecord record;
            record.objectId = elementId;
            record.value = 0;
            record.startChannel = 1;
            record.channelCount = 3;
            universe->addPatchRecord(record);
            Archive::ObjectId universeId = Archive::INVALID_OBJECT;
            Archive::addObject(Universe::_getArrayId(), universeId, Archive::PointerBase(universe));
        });
        // Done once the edit has ended, so that the rebuild finds the new element together with
        // its patch record.
        patches.clear();
        patches.rebuild();
    }

    OperationMessageBox boxes;
    // The text and the informative text of each message, in the order shown. Tests of silent
    // refusals check that it stays empty.
    std::vector<std::pair<QString, QString>> shown;
    PatchCache patches;
    // The place in the colour cycle from which the next new space takes its colour. The host works
    // on this very variable, so a test can set it and read how far a creation moved it.
    int cursor = 0;
    // Declared before the editor, whose initialiser takes it: members are initialised in the order
    // of their declaration.
    GeometryCache editorGeometry;
    // Built together with the test object, before SetUp runs, so it can take only what the base
    // class has ready after construction.
    SpaceEditor editor{services.undoFramework(), commandServicesOf(services), services.stateMachine(), editorGeometry};
    std::unique_ptr<EngineSpaceCommandHost> host;
    // Being the last member, it is destroyed first, before the host and the editor its commands
    // may reach.
    QUndoStack stack;
};

// ---- creation ----

TEST_F(SpaceCommands, TheDepthLimitRefusesAParentAtTenAndAcceptsOneAtNine)
{
    // The parent at depth 9 is one short of the limit, so its new child lands on 10 and is
    // accepted. That child then serves as the parent that is refused, since a space in it would be
    // at 11.
    const std::uint32_t nine = chainTo(9);
    index();
    ASSERT_EQ(LxEngine::getSpaceDepth(nine), 9u);
    ASSERT_TRUE(create(nine, QPointF(10, 10), QPolygonF(QRectF(0, 0, 20, 20))));
    const std::uint32_t ten = createdSpace();
    EXPECT_EQ(LxEngine::getSpaceDepth(ten), 10u);
    EXPECT_TRUE(shown.empty());

    // Counted after the accepted creation, so the comparison below covers the refused one alone.
    const std::size_t spaces = Archive::getArrayObjectCount(Space::_getArrayId());
    EXPECT_FALSE(create(ten, QPointF(1, 1), QPolygonF(QRectF(0, 0, 5, 5))));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, QStringLiteral("A space cannot be created here."));
    EXPECT_EQ(shown[0].second, QStringLiteral("The maximum allowed depth of the space hierarchy is 10."));
    EXPECT_EQ(Archive::getArrayObjectCount(Space::_getArrayId()), spaces);
    EXPECT_EQ(stack.count(), 1);
}

// The limit is checked against the adopted content too. The new space would be fine at depth 2,
// but it would push the room to 3 and the deepest space below it from 10 to 11.
TEST_F(SpaceCommands, AnAdoptedSubtreeThatWouldSinkBelowTheLimitIsRefused)
{
    // A room at depth 2 whose subtree reaches depth 10.
    const std::uint32_t room = space(QRectF(0, 0, 300, 300), 0, QPointF(10, 10));
    const std::uint32_t deepest = chainTo(10, room);
    index();
    ASSERT_EQ(LxEngine::getSpaceDepth(deepest), 10u);
    // Around the room: the new space itself would be at depth 2.
    EXPECT_FALSE(create(0, QPointF(0, 0), QPolygonF(QRectF(0, 0, 400, 400))));
    // The refusal comes before anything is adopted: the message is shown and the room still has
    // the project space as its parent.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, QStringLiteral("A space cannot be created here."));
    EXPECT_EQ(parentOf(room), 0u);
    // Beside it, nothing is adopted and the space is made.
    EXPECT_TRUE(create(0, QPointF(500, 500), QPolygonF(QRectF(0, 0, 100, 100))));
}

// The new space covers 100 to 300 on both axes. Each kind of content has one example that lies
// inside and one that crosses the outline or has a part beyond it, so both outcomes are checked
// for spaces, fixtures and stations.
TEST_F(SpaceCommands, ContentWhollyInsideIsAdoptedAndKeepsItsPlaceOnThePlan)
{
    const std::uint32_t inside = space(QRectF(0, 0, 50, 50), 0, QPointF(120, 120));
    // Reaches from 250 to 350 and so crosses the right edge at 300, which keeps it in the project
    // space.
    const std::uint32_t crossing = space(QRectF(0, 0, 100, 50), 0, QPointF(250, 120));
    const std::uint32_t lampModel = model({{0, 0}});
    const std::uint32_t whole = fixture(lampModel);
    const std::uint32_t split = fixture(lampModel);
    const std::uint32_t wholeA = instance(whole, 0, {110, 110});
    const std::uint32_t wholeB = instance(whole, 0, {200, 200});
    // This instance lies inside the outline, yet stays behind because the fixture's other instance
    // is at (600, 600). A fixture is adopted with all its instances or not at all.
    const std::uint32_t splitIn = instance(split, 0, {150, 250});
    const std::uint32_t splitOut = instance(split, 0, {600, 600});
    const std::uint32_t projectTimeline = timelinePlaying(0);
    std::uint32_t panelIn = 0;
    std::uint32_t panelOut = 0;
    edit([&] {
        TarnelOperations::StationSpec spec;
        spec.location = SpaceLocation{0, QPointF(280, 110)};
        panelIn = TarnelOperations::createStation(spec);
        spec.location = SpaceLocation{0, QPointF(320, 110)};
        panelOut = TarnelOperations::createStation(spec);
    });
    index();

    ASSERT_TRUE(create(0, QPointF(100, 100), QPolygonF(QRectF(0, 0, 200, 200))));
    const std::uint32_t room = createdSpace();
    // The timelines playing the parent rebuild after every run.
    ASSERT_FALSE(queued.empty());
    EXPECT_TRUE(queued.back().count(projectTimeline));
    EXPECT_TRUE(static_cast<const CreateSpaceCommand*>(top())->adoptedSpaces().test(inside));
    EXPECT_EQ(parentOf(inside), room);
    // Positions are relative to the containing space, so adoption subtracts the new space's
    // position: (120, 120) less (100, 100) gives (20, 20), the same point on the plan.
    EXPECT_EQ(spacePosition(inside), QPointF(20, 20));
    EXPECT_EQ(parentOf(crossing), 0u);
    // Both instances of one fixture move; the fixture with one outside stays whole.
    EXPECT_EQ(spaceOfInstance(wholeA), room);
    EXPECT_EQ(spaceOfInstance(wholeB), room);
    EXPECT_EQ(positionOf(wholeA), QPointF(10, 10));
    EXPECT_EQ(positionOf(wholeB), QPointF(100, 100));
    EXPECT_EQ(spaceOfInstance(splitIn), 0u);
    EXPECT_EQ(spaceOfInstance(splitOut), 0u);
    EXPECT_TRUE(UsageTracker::getSpaceFixtureBits(room).test(wholeA));
    const auto stationPlace = [](std::uint32_t id) { return Archive::findObject<Station>(id)->getSpaceLocation(); };
    EXPECT_EQ(stationPlace(panelIn).spaceId, room);
    // The station at x 280 becomes 180 by the same subtraction. Its neighbour at x 320 lies beyond
    // the right edge at 300 and is left alone.
    EXPECT_EQ(stationPlace(panelIn).position, QPointF(180, 10));
    EXPECT_EQ(stationPlace(panelOut).spaceId, 0u);

    stack.undo();
    EXPECT_EQ(parentOf(inside), 0u);
    EXPECT_EQ(spacePosition(inside), QPointF(120, 120));
    EXPECT_EQ(spaceOfInstance(wholeA), 0u);
    EXPECT_EQ(positionOf(wholeB), QPointF(200, 200));
    EXPECT_EQ(stationPlace(panelIn).spaceId, 0u);
    EXPECT_EQ(stationPlace(panelIn).position, QPointF(280, 110));
    EXPECT_FALSE(Archive::findObject<Space>(room));
    EXPECT_TRUE(queued.back().count(projectTimeline));
    // Emptied before the redo so that the entry checked next can only come from the redo itself.
    queued.clear();
    stack.redo();
    ASSERT_FALSE(queued.empty());
    EXPECT_TRUE(queued.back().count(projectTimeline));
    EXPECT_EQ(parentOf(inside), room);
    EXPECT_EQ(positionOf(wholeB), QPointF(100, 100));
}

// Two of the group's three fixtures lie in the new space, which covers 100 to 200. They lose their
// place in the group because it belongs to the space they left, while the one at (600, 600) stays
// a member.
TEST_F(SpaceCommands, FixturesDrawnIntoANewSpaceLeaveTheirGroupsAndTheUserIsToldSo)
{
    const std::uint32_t lampModel = model({{0, 0}});
    const std::uint32_t front = fixture(lampModel);
    const std::uint32_t array = fixture(lampModel);
    const std::uint32_t elsewhere = fixture(lampModel);
    instance(front, 0, {110, 110});
    instance(array, 0, {150, 150});
    instance(elsewhere, 0, {600, 600});
    const auto key = [](std::uint32_t id) { return Archive::findObject<Fixture>(id)->getFixOrGroupKey(); };
    std::uint32_t sampler = 0;
    const std::uint32_t group = spaceGroup(0, {key(front), key(array), key(elsewhere)}, sampler);
    index();

    ASSERT_TRUE(create(0, QPointF(100, 100), QPolygonF(QRectF(0, 0, 100, 100))));
    const Group& after = *Archive::findObject<Group>(group);
    EXPECT_FALSE(after.contains(key(front)));
    EXPECT_FALSE(after.contains(key(array)));
    EXPECT_TRUE(after.contains(key(elsewhere)));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first,
              QString("The fixtures that moved into the new space have left the groups of the space they were in."));
    EXPECT_EQ(shown[0].second, QString("Undo puts them back in those groups."));

    stack.undo();
    // Looked up again after the undo, so the check rests on what the archive now holds under the
    // id and not on the reference taken before.
    const Group& restored = *Archive::findObject<Group>(group);
    EXPECT_TRUE(restored.contains(key(front)));
    EXPECT_TRUE(restored.contains(key(array)));
    stack.redo();
    EXPECT_FALSE(Archive::findObject<Group>(group)->contains(key(front)));
    // The user was told once, when it happened.
    EXPECT_EQ(shown.size(), 1u);
}

// The fixture does change its space here, as the instance shows. The message depends on a group
// losing a member, not on the adoption itself.
TEST_F(SpaceCommands, ANewSpaceOverFixturesInNoGroupSaysNothing)
{
    const std::uint32_t lampModel = model({{0, 0}});
    const std::uint32_t lamp = fixture(lampModel);
    const std::uint32_t instanceId = instance(lamp, 0, {110, 110});
    index();

    ASSERT_TRUE(create(0, QPointF(100, 100), QPolygonF(QRectF(0, 0, 100, 100))));
    EXPECT_EQ(spaceOfInstance(instanceId), createdSpace());
    EXPECT_TRUE(shown.empty());
}

// Later commands on the stack refer to objects by id, so a redo that handed out new ids would
// leave them pointing at nothing. The space, its matrix and its off scene therefore have to return
// under the ids of the first run.
TEST_F(SpaceCommands, UndoAndRedoKeepTheIdsOfTheSpaceItsMatrixAndItsOffScene)
{
    index();
    // Announcements earlier tests left in the queue go first.
    QCoreApplication::processEvents();
    // Installed after the queue was drained, so announcements of earlier tests are not counted.
    CreatedEvents created;
    ASSERT_TRUE(create(0, QPointF(10, 10), QPolygonF(QRectF(0, 0, 100, 80))));
    QCoreApplication::processEvents();
    const std::uint32_t room = createdSpace();
    const std::uint32_t matrix = spaceObject(room).getFixtureSampler();
    // Exactly one scene is required first, so that find_first below surely names the off scene.
    ASSERT_EQ(UsageTracker::getSpaceSceneBits(room).count(), 1u);
    const auto offId = std::uint32_t(UsageTracker::getSpaceSceneBits(room).find_first());
    const auto off = Archive::findObject<Scene>(offId);
    EXPECT_EQ(off->getType(), Scene::Off);
    // The default fade time of 3000 ms in hundredths.
    EXPECT_EQ(Archive::findObject<StaticScene>(off->getContentId())->getLook().getFadeTime(), 300);
    EXPECT_TRUE(services.selectionManager().isSelected(45, room));
    EXPECT_EQ(created.ids, std::vector<std::uint32_t>{room});

    // The second round undoes a redo instead of the first run, which shows that the ids survive
    // being restored more than once.
    for (int round = 0; round < 2; ++round) {
        stack.undo();
        EXPECT_FALSE(Archive::findObject<Space>(room));
        EXPECT_FALSE(Archive::findObject<PixelMatrix>(matrix));
        EXPECT_FALSE(Archive::findObject<Scene>(offId));
        stack.redo();
        // Gives an announcement posted by the redo the chance to arrive. Without it the count of
        // one after the loop would hold even if a redo announced the space again.
        QCoreApplication::processEvents();
        EXPECT_EQ(spaceObject(room).getFixtureSampler(), matrix);
        EXPECT_TRUE(Archive::findObject<PixelMatrix>(matrix));
        EXPECT_TRUE(UsageTracker::getSpaceSceneBits(room).test(offId));
    }
    EXPECT_EQ(created.ids.size(), 1u);
}

// The cursor starts at 0, but the project space has colour 0, so the first space skips to 1 and
// the cursor moves to 2. The second space has a parent of colour 1, takes 2 without skipping, and
// leaves the cursor at 3.
TEST_F(SpaceCommands, NewSpacesTakeTheNextColourOfTheCycleUnlikeTheirParent)
{
    edit([] { Archive::editObject<Space>(0)->setColour(TarnelOperations::SpaceColourCycle[0]); });
    index();
    ASSERT_TRUE(create(0, QPointF(10, 10), QPolygonF(QRectF(0, 0, 300, 300))));
    const std::uint32_t first = createdSpace();
    EXPECT_EQ(spaceObject(first).getColour(), TarnelOperations::SpaceColourCycle[1]);
    ASSERT_TRUE(create(first, QPointF(10, 10), QPolygonF(QRectF(0, 0, 50, 50))));
    EXPECT_EQ(spaceObject(createdSpace()).getColour(), TarnelOperations::SpaceColourCycle[2]);
    EXPECT_EQ(cursor, 3);
    // Ten more from position 9 wrap round and skip the parent's colour.
    cursor = 9;
    // Position 9 is the last of ten, so the first call gives colour 9 and wraps to 0. The second
    // skips 0, the project space's colour, gives 1 and leaves the variable at 2.
    int again = 9;
    EXPECT_EQ(TarnelOperations::nextSpaceColour(again, 0), TarnelOperations::SpaceColourCycle[9]);
    EXPECT_EQ(TarnelOperations::nextSpaceColour(again, 0), TarnelOperations::SpaceColourCycle[1]);
    EXPECT_EQ(again, 2);
    // A position outside the cycle is brought back into it, negative ones included: -13 plus 20 is
    // 7. With NoId there is no parent colour to skip.
    int outOfRange = -13;
    EXPECT_EQ(TarnelOperations::nextSpaceColour(outOfRange, NoId), TarnelOperations::SpaceColourCycle[7]);
}

// The space is made inside the hall and not directly in the project space, so that falling back to
// the parent can be told from falling back to the project space.
TEST_F(SpaceCommands, UndoingTheCreationOfTheActiveSpaceMakesTheParentActive)
{
    const std::uint32_t hall = space(QRectF(0, 0, 500, 500), 0, QPointF(10, 10));
    index();
    ASSERT_TRUE(create(hall, QPointF(20, 20), QPolygonF(QRectF(0, 0, 100, 100))));
    const std::uint32_t room = createdSpace();
    services.selectionManager().setActiveSpace(room);
    ASSERT_EQ(host->activeSpace(), room);
    stack.undo();
    EXPECT_EQ(host->activeSpace(), hall);
    EXPECT_FALSE(services.selectionManager().isSelected(45, room));
}

// Each row is well-formed apart from what its label names. All are refused by isValid, so no
// command runs and there is nothing to undo.
TEST_F(SpaceCommands, BadOutlinesAndParentsAreRefusedWithoutAChange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QPolygonF huge;
    // Points on a circle of radius 40 around (50, 50). It has an area and no crossing edges, so
    // what sets it apart from an acceptable outline is the number of points.
    for (int i = 0; i < 100000; ++i)
        huge << QPointF(50 + 40 * std::cos(i * 6.283185307179586 / 100000), 50 + 40 * std::sin(i * 6.283185307179586 / 100000));
    const struct
    {
        const char* what;
        std::uint32_t parent;
        QPointF position;
        QPolygonF outline;
    } cases[] = {
        {"a NaN point", 0, {10, 10}, QPolygonF({{0, 0}, {nan, 0}, {10, 10}, {0, 10}})},
        {"an infinite point", 0, {10, 10}, QPolygonF({{0, 0}, {inf, 0}, {10, 10}, {0, 10}})},
        {"a NaN position", 0, {nan, 10}, QPolygonF(QRectF(0, 0, 10, 10))},
        {"crossing edges", 0, {10, 10}, QPolygonF({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}})},
        {"100,000 points", 0, {10, 10}, huge},
        {"two points", 0, {10, 10}, QPolygonF(QList<QPointF>{{0, 0}, {10, 10}})},
        {"no area", 0, {10, 10}, QPolygonF({{0, 0}, {10, 0}, {20, 0}})},
        {"a parent that is not a space", 999, {10, 10}, QPolygonF(QRectF(0, 0, 10, 10))},
        {"no parent", NoId, {10, 10}, QPolygonF(QRectF(0, 0, 10, 10))},
    };
    index();
    const std::size_t spaces = Archive::getArrayObjectCount(Space::_getArrayId());
    for (const auto& bad : cases) {
        EXPECT_FALSE(create(bad.parent, bad.position, bad.outline)) << bad.what;
        // Compared after each row, so that a space left behind is reported under the label of the
        // row that made it.
        EXPECT_EQ(Archive::getArrayObjectCount(Space::_getArrayId()), spaces) << bad.what;
    }
    // Unlike a parent at the depth limit, bad geometry and missing parents are refused without a
    // message.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(stack.count(), 0);
}

// ---- deletion ----

class SpaceDeletion : public SpaceCommands
{
protected:
    // The hall holds the room and the other space, and the room holds the alcove. The three
    // fixtures cover the three outcomes of deleting the room: one unpatched and only in the
    // alcove, one patched and only in the room, and one with instances in both the room and the
    // other space.
    void build()
    {
        hall = space(QRectF(0, 0, 600, 600), 0, QPointF(10, 10));
        room = space(QRectF(0, 0, 200, 200), hall, QPointF(20, 20));
        alcove = space(QRectF(0, 0, 50, 50), room, QPointF(10, 10));
        other = space(QRectF(0, 0, 100, 100), hall, QPointF(400, 400));
        const std::uint32_t lampModel = model({{0, 0}});
        unpatched = fixture(lampModel);
        patched = fixture(lampModel);
        across = fixture(lampModel);
        unpatchedInstance = instance(unpatched, alcove, {5, 5});
        patchedInstance = instance(patched, room, {100, 100});
        acrossIn = instance(across, room, {150, 150});
        acrossOut = instance(across, other, {50, 50});
        std::uint32_t sampler = 0;
        group = spaceGroup(room, {Archive::findObject<Fixture>(patched)->getFixOrGroupKey()}, sampler);
        groupMatrix = sampler;
        edit([&] {
            // The project's group 0 lists the room's group as a member, so deleting the room also
            // has to take this key out and an undo has to put it back.
            Archive::editObject<Group>(0)->insertKey(FixOrGroupKey::makeGroup(std::uint16_t(group)));
            offScene = VeskoOperations::createSpaceScene(room, 100);
            auto dim = std::make_shared<TriggerAction>();
            // The type is set before the data is taken as an IntensityAction, the kind that can
            // aim at a group.
            dim->editData().setType(ACTION_SET_INTENSITY);
            auto* target = dim->editData().as<TriggerActions::IntensityAction>();
            target->targetKind = 3;
            target->targetId = group;
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(TriggerAction::_getArrayId(), id, Archive::PointerBase(dim));
            action = std::uint32_t(id);
        });
        // It plays the hall, not the room, so the test can see that deleting a space also affects
        // timelines playing the space around it.
        hallTimeline = timelinePlaying(hall);
        patchFirstElement(patched);
        index();
        // The premise of the deletion test: were this fixture not patched, it would be expected to
        // disappear like the unpatched one.
        ASSERT_TRUE(patches.isFixturePatched(std::int32_t(patched)));
    }
    bool erase(const Pellin::Bitvector& spaces)
    {
        return push(std::make_unique<DeleteSpacesCommand>(spaces, *commandServices, *host));
    }

    // Filled by build(). Until then the ids are 0, which is also the id of the project space, so a
    // test that needs the tree has to call build() first.
    std::uint32_t hall = 0, room = 0, alcove = 0, other = 0;
    std::uint32_t unpatched = 0, patched = 0, across = 0;
    std::uint32_t unpatchedInstance = 0, patchedInstance = 0, acrossIn = 0, acrossOut = 0;
    std::uint32_t group = 0, groupMatrix = 0, offScene = 0, action = 0, hallTimeline = 0;
};

// Three selections come to nothing: the project space, which cannot be deleted, an empty set, and
// an id that no space has. In each case no step is pushed.
TEST_F(SpaceDeletion, OnlyTheProjectSpaceSelectedDoesNothing)
{
    index();
    EXPECT_FALSE(erase(set({0})));
    EXPECT_FALSE(erase(set({})));
    EXPECT_FALSE(erase(set({29})));
    EXPECT_TRUE(Archive::findObject<Space>(0));
    EXPECT_EQ(stack.count(), 0);
}

TEST_F(SpaceDeletion, ASpaceGoesWithItsSubSpacesContentsAndUnpatchedFixtures)
{
    build();
    // The active and dragged space is the alcove, while the room is what gets deleted. The command
    // thus has to look after spaces that go only because their container does.
    services.selectionManager().setActiveSpace(alcove);
    editor.startDrag(set({alcove}), QPointF(1, 1));
    ASSERT_TRUE(editor.isDragging());
    QSignalSpy ended(&editor, &SpaceEditor::dragEnded);
    const std::uint32_t roomNumber = spaceObject(room).getUserNumber();

    // The project space in the selection is passed over instead of making the whole command
    // invalid.
    ASSERT_TRUE(erase(set({room, 0})));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(editor.isDragging());
    const auto* command = static_cast<const DeleteSpacesCommand*>(top());
    // The alcove's own parent is deleted with it, so the nearest space left above it is the hall.
    EXPECT_EQ(command->fallbackActiveSpace(), hall);
    EXPECT_EQ(host->activeSpace(), hall);
    for (std::uint32_t gone : {room, alcove})
        EXPECT_FALSE(Archive::findObject<Space>(gone)) << gone;
    EXPECT_TRUE(Archive::findObject<Space>(hall));
    EXPECT_TRUE(Archive::findObject<Space>(other));
    EXPECT_FALSE(Archive::findObject<FixtureInstance>(unpatchedInstance));
    EXPECT_FALSE(Archive::findObject<FixtureInstance>(patchedInstance));
    EXPECT_FALSE(Archive::findObject<FixtureInstance>(acrossIn));
    // The unpatched fixture goes; the patched one stays without instances;
    // the fixture with an instance elsewhere stays.
    EXPECT_FALSE(Archive::findObject<Fixture>(unpatched));
    EXPECT_TRUE(Archive::findObject<Fixture>(patched));
    // A patched fixture outlives its last instance, so it stays in the project without a place on
    // the plan.
    EXPECT_FALSE(UsageTracker::hasFixtureInstances(patched));
    EXPECT_TRUE(Archive::findObject<Fixture>(across));
    EXPECT_TRUE(Archive::findObject<FixtureInstance>(acrossOut));
    EXPECT_FALSE(Archive::findObject<Group>(group));
    EXPECT_FALSE(Archive::findObject<PixelMatrix>(groupMatrix));
    EXPECT_FALSE(Archive::findObject<Group>(0)->contains(FixOrGroupKey::makeGroup(std::uint16_t(group))));
    EXPECT_FALSE(Archive::findObject<Scene>(offScene));
    // The trigger action aims at no group; the hall's samples lost the room's fixtures.
    EXPECT_EQ(*TarnelOperations::triggerActionGroupRef(*Archive::findObject<TriggerAction>(action)), NoId);
    ASSERT_FALSE(queued.empty());
    EXPECT_TRUE(queued.back().count(hallTimeline));

    // Everything has to return under its old id and with its old links, since the checks below use
    // the ids kept from build(): containers, group members, the action's target and the room's own
    // matrix.
    stack.undo();
    EXPECT_EQ(*TarnelOperations::triggerActionGroupRef(*Archive::findObject<TriggerAction>(action)), group);
    for (std::uint32_t back : {room, alcove})
        EXPECT_TRUE(Archive::findObject<Space>(back)) << back;
    EXPECT_EQ(spaceObject(room).getUserNumber(), roomNumber);
    EXPECT_EQ(parentOf(alcove), room);
    EXPECT_EQ(spaceOfInstance(unpatchedInstance), alcove);
    EXPECT_EQ(spaceOfInstance(patchedInstance), room);
    EXPECT_TRUE(Archive::findObject<Fixture>(unpatched));
    EXPECT_TRUE(Archive::findObject<Group>(group));
    EXPECT_TRUE(Archive::findObject<PixelMatrix>(groupMatrix));
    EXPECT_TRUE(Archive::findObject<Group>(group)->contains(Archive::findObject<Fixture>(patched)->getFixOrGroupKey()));
    EXPECT_TRUE(Archive::findObject<Group>(0)->contains(FixOrGroupKey::makeGroup(std::uint16_t(group))));
    EXPECT_TRUE(Archive::findObject<Scene>(offScene));
    EXPECT_TRUE(Archive::findObject<PixelMatrix>(spaceObject(room).getFixtureSampler()));
    // Asks the usage tracker and not the space itself, so it shows that the index of sub-spaces
    // follows the undo as well.
    EXPECT_TRUE(UsageTracker::getSubSpaces(room, UsageTracker::SubSpaceMode::Children).test(alcove));

    stack.redo();
    EXPECT_FALSE(Archive::findObject<Space>(room));
    EXPECT_FALSE(Archive::findObject<Fixture>(unpatched));
    EXPECT_TRUE(Archive::findObject<Fixture>(patched));
}

// The other space lies in the hall directly, the alcove through the room. The room survives, but
// it does not contain the other space, so the hall is the innermost space around both.
TEST_F(SpaceDeletion, TheInnermostSurvivingContainerOfSeveralDeletedSpacesBecomesActive)
{
    build();
    services.selectionManager().setActiveSpace(other);
    ASSERT_TRUE(erase(set({alcove, other})));
    EXPECT_EQ(host->activeSpace(), hall);
    EXPECT_TRUE(Archive::findObject<Space>(room));
    // An active space that survives stays active.
    stack.undo();
    // Set after the undo and before the redo: the redo deletes the alcove and the other space
    // again, but not the room, so it has no reason to change the active space.
    services.selectionManager().setActiveSpace(room);
    stack.redo();
    EXPECT_EQ(host->activeSpace(), room);
}

// ---- type, position, shape ----

TEST_F(SpaceCommands, TypeChangesLeaveTheProjectSpaceAndMergeIntoOneStep)
{
    const std::uint32_t a = space(QRectF(0, 0, 100, 100), 0, QPointF(10, 10));
    const std::uint32_t b = space(QRectF(0, 0, 100, 100), 0, QPointF(200, 10));
    index();
    // New spaces are already dependent and the project space is not changed, so nothing would
    // differ and the command is not valid.
    EXPECT_FALSE(pushNew<SetSpaceTypeCommand>(set({0, a, b}), SpaceTypeDependent, *commandServices));
    EXPECT_FALSE(pushNew<SetSpaceTypeCommand>(set({0}), SpaceTypeIndependent, *commandServices));
    ASSERT_TRUE(pushNew<SetSpaceTypeCommand>(set({0, a, b}), SpaceTypeIndependent, *commandServices));
    // Merges with the step before because both change the same spaces, a and b. The project space
    // is left out of both.
    ASSERT_TRUE(pushNew<SetSpaceTypeCommand>(set({0, a, b}), SpaceTypeIndependentExceptOff, *commandServices));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("Set Space Type"));
    EXPECT_EQ(spaceObject(a).getType(), SpaceTypeIndependentExceptOff);
    EXPECT_EQ(spaceObject(0).getType(), SpaceTypeDependent);
    // Changes a alone, which is a different set of spaces, so it becomes a step of its own.
    ASSERT_TRUE(pushNew<SetSpaceTypeCommand>(set({a}), SpaceTypeIndependent, *commandServices));
    EXPECT_EQ(stack.count(), 2);
    stack.undo();
    // The second undo takes back the two merged changes at once, so a and b return to the type
    // they had before the first of them.
    stack.undo();
    EXPECT_EQ(spaceObject(a).getType(), SpaceTypeDependent);
    EXPECT_EQ(spaceObject(b).getType(), SpaceTypeDependent);
}

TEST_F(SpaceCommands, AMoveStopsInWholeUnitsWhereTheSpaceStillFitsItsParent)
{
    const std::uint32_t hall = space(QRectF(0, 0, 500, 500), 0, QPointF(10, 10));
    const std::uint32_t free = space(QRectF(0, 0, 100, 100), hall, QPointF(10, 10));
    const std::uint32_t nearEdge = space(QRectF(0, 0, 100.5, 100), hall, QPointF(10, 200));
    const std::uint32_t atEdge = space(QRectF(0, 0, 100, 100), hall, QPointF(400, 380));
    index();
    // Asks for x 420 and leaves y as it is. A space 100 wide fits the hall's 500 up to x 400, so
    // the first stops there, and the third, already at 400, does not move.
    ASSERT_TRUE(pushNew<SetSpacePositionCommand>(set({free, nearEdge, atEdge}), 420.0, std::nullopt, *commandServices));
    EXPECT_EQ(spacePosition(free), QPointF(400, 10));
    // 399.5 would touch the edge; the move is truncated to whole units.
    EXPECT_EQ(spacePosition(nearEdge), QPointF(399, 200));
    EXPECT_EQ(spacePosition(atEdge), QPointF(400, 380));
    const auto& recorded = static_cast<const SetSpacePositionCommand*>(top())->positions();
    // Spaces that did not move are not recorded, so the step holds two of the three that were
    // selected.
    EXPECT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded.count(atEdge), 0u);

    // Nothing can move further right: nothing is pushed.
    EXPECT_FALSE(pushNew<SetSpacePositionCommand>(set({atEdge}), 450.0, std::nullopt, *commandServices));
    // The same set merges; another set does not.
    ASSERT_TRUE(pushNew<SetSpacePositionCommand>(set({free, nearEdge}), std::nullopt, 20.0, *commandServices));
    // Merging goes by the spaces recorded, not by those selected. The first command was asked to
    // move three but recorded two, the same two as this one.
    EXPECT_EQ(stack.count(), 1);
    ASSERT_TRUE(pushNew<SetSpacePositionCommand>(TarnelOperations::PositionMap{{free, QPointF(30, 30)}}, *commandServices));
    EXPECT_EQ(stack.count(), 2);
    stack.undo();
    stack.undo();
    // Two undos are enough for three pushes: the second takes back the merged move in x and in y
    // together.
    EXPECT_EQ(spacePosition(free), QPointF(10, 10));
    EXPECT_EQ(spacePosition(nearEdge), QPointF(10, 200));
    // Unmoved, missing, project-space and non-finite entries are dropped.
    EXPECT_FALSE(pushNew<SetSpacePositionCommand>(
        TarnelOperations::PositionMap{{free, QPointF(10, 10)},
                                      {0, QPointF(5, 5)},
                                      {29, QPointF(1, 1)},
                                      {nearEdge, QPointF(std::numeric_limits<double>::quiet_NaN(), 3)}},
        *commandServices));
}

TEST_F(SpaceCommands, GrowingAnOutlineLeftAndUpShiftsTheSpaceAndNothingMovesOnThePlan)
{
    const std::uint32_t hall = space(QRectF(0, 0, 200, 200), 0, QPointF(100, 100));
    const std::uint32_t child = space(QRectF(0, 0, 20, 20), hall, QPointF(50, 50));
    const std::uint32_t lamp = instance(fixture(model({{0, 0}})), hall, {30, 40});
    std::uint32_t sceneId = 0;
    edit([&] { sceneId = VeskoOperations::createSpaceScene(hall, 0); });
    index();
    // A vertex pulled 10 left and 20 up.
    const QPolygonF grown({{-10, -20}, {200, 0}, {200, 200}, {200, 200}, {0, 200}, {-10, -20}});
    // The leftmost and topmost coordinates, -10 and -20, are moved to 0. The hall's position takes
    // up the shift, (100, 100) becoming (90, 80), and all outline points gain (10, 20). The
    // repeated point at (200, 200) is dropped, so six points become five.
    ASSERT_TRUE(pushNew<SetSpaceShapeCommand>(SetSpaceShapeCommand::OutlineMap{{hall, grown}},
                                              TarnelOperations::PositionMap{}, QStringLiteral("Move Space Vertex"),
                                              *commandServices));
    EXPECT_EQ(stack.undoText(), QStringLiteral("Move Space Vertex"));
    EXPECT_EQ(spacePosition(hall), QPointF(90, 80));
    const std::vector<QPointF> expected{{0, 0}, {210, 20}, {210, 220}, {10, 220}, {0, 0}};
    EXPECT_EQ(spaceObject(hall).getOutline(), expected);
    // Content gains the same (10, 20) that the hall's position lost. The child was at 100 + 50 =
    // 150 on the plan and is now at 90 + 60 and 80 + 70, again 150. The fixture instance and the
    // scene follow the same rule.
    EXPECT_EQ(spacePosition(child), QPointF(60, 70));
    EXPECT_EQ(positionOf(lamp), QPointF(40, 60));
    EXPECT_EQ(Archive::findObject<Scene>(sceneId)->getLocation().position, QPointF(10, 20));

    // One undo returns the outline, the hall's position and the shifted content together.
    // Restoring only some of them would move things on the plan.
    stack.undo();
    EXPECT_EQ(spacePosition(hall), QPointF(100, 100));
    EXPECT_EQ(spaceObject(hall).getOutline().size(), 5u);
    EXPECT_EQ(spaceObject(hall).getOutline()[0], QPointF(0, 0));
    EXPECT_EQ(spacePosition(child), QPointF(50, 50));
    EXPECT_EQ(positionOf(lamp), QPointF(30, 40));
    EXPECT_EQ(Archive::findObject<Scene>(sceneId)->getLocation().position, QPointF(0, 0));
    stack.redo();
    EXPECT_EQ(spacePosition(child), QPointF(60, 70));
}

TEST_F(SpaceCommands, ShortUnchangedAndBadOutlinesAreDropped)
{
    const std::uint32_t hall = space(QRectF(0, 0, 200, 200), 0, QPointF(100, 100));
    index();
    // The same closed rectangle of five points that the hall already has, so it counts as no
    // change.
    const QPolygonF current(QRectF(0, 0, 200, 200));
    QPolygonF huge;
    for (int i = 0; i < 100000; ++i)
        huge << QPointF(i % 2 ? 100 : 0, i);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const QPolygonF& outline :
         {QPolygonF(QList<QPointF>{{0, 0}, {50, 50}}), current, QPolygonF({{0, 0}, {nan, 0}, {10, 10}, {0, 0}}),
          QPolygonF({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}), huge}) {
        EXPECT_FALSE(pushNew<SetSpaceShapeCommand>(SetSpaceShapeCommand::OutlineMap{{hall, outline}},
                                                   TarnelOperations::PositionMap{}, QStringLiteral("Move Space Edge"),
                                                   *commandServices));
    }
    // The outline itself is good here. It is dropped because it is meant for the project space,
    // whose shape this command does not change.
    EXPECT_FALSE(pushNew<SetSpaceShapeCommand>(SetSpaceShapeCommand::OutlineMap{{0, QPolygonF(QRectF(0, 0, 5, 5))}},
                                               TarnelOperations::PositionMap{}, QStringLiteral("Move Space Edge"),
                                               *commandServices));
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(spaceObject(hall).getOutline().size(), 5u);
}

} // namespace SpaceCommandsTestFile
