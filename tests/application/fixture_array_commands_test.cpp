// The fixture-array commands on a real project activated by the real engine:
// committing an array creates one fixture per position in the chosen space,
// numbered with consecutive free user numbers, ordered after the space's
// highest order number (at most the fixture capacity), sized and turned as
// the array says and gathered in the model's default group, which the first
// commit makes and undo and redo bring back under its id; bad arrays are
// refused before anything changes. On the array tool's own stack the
// property steps merge, refuse what the tool refuses and leave the tool when
// its first step is undone; a refused commit puts the tool's stack back.

#include "appengine/services/activate_fixture_array_painter_event.h"
#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "application/patch_project.h"
#include "commands/create_fixture_array_command.h"
#include "commands/generic_command.h"
#include "model/core/group.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/array_creation_tool.h"
#include "plan/array_creation_tool_undo_framework.h"
#include "plan/geometry/fixture_array.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/initialise_fixture_array_command.h"
#include "property_models/set_fixture_array_property_command.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace FixtureArrayCommandsTestFile {

const FixtureModelKey BarKey(31, 4, 1);
const FixtureModelKey DotKey(31, 5, 1);

using Position = CreateFixtureArrayCommand::Position;

class ArrayCommands : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        addModel(BarKey, 2, 3, QStringLiteral("Bar"), 0, 40, 1);
        addModel(DotKey, 1, 1, QStringLiteral("Dot"));
    }
    CommandServices recordingServices() { return services().withMessages(&messages); }
    CreateFixtureArrayCommand::Parameters parameters(const FixtureModelKey& key, std::uint32_t spaceId,
                                                     std::int64_t count) const
    {
        CreateFixtureArrayCommand::Parameters p;
        p.modelKey = key;
        p.spaceId = spaceId;
        p.offset = QPointF(200, 150);
        p.fixtureWidth = 25;
        p.fixtureHeight = 15;
        p.fixtureShape = 3;
        p.fixtureCount = count;
        return p;
    }
    // A row of `count` positions 10 apart, each turned by its index.
    static std::vector<Position> row(int count)
    {
        std::vector<Position> positions;
        for (int i = 0; i < count; ++i)
            positions.push_back(Position{10.0 * i - 5.5, 2.25, std::uint16_t(i)});
        return positions;
    }
    CreateFixtureArrayCommand* commit(const CreateFixtureArrayCommand::Parameters& p, std::vector<Position> positions)
    {
        auto command = std::make_unique<CreateFixtureArrayCommand>(recordingServices(), p, std::move(positions));
        CreateFixtureArrayCommand* raw = command.get();
        return push(std::move(command)) ? raw : nullptr;
    }
    void setOrders(const std::vector<std::uint32_t>& fixtures, const std::vector<std::uint32_t>& orders)
    {
        edit([&] {
            for (std::size_t i = 0; i < fixtures.size(); ++i)
                Archive::editObject<Fixture>(fixtures[i])->setFixtureOrder(orders[i]);
        });
    }
    static std::uint32_t defaultGroup(const FixtureModelKey& key)
    {
        return UsageTracker::getDefaultGroupOfFixtureModel(key.getWord());
    }
    static std::vector<std::uint32_t> numbers(const std::vector<std::uint32_t>& fixtures)
    {
        std::vector<std::uint32_t> found;
        for (const std::uint32_t id : fixtures)
            found.push_back(fixture(id)->getUserNumber());
        return found;
    }
    static std::vector<std::uint32_t> orders(const std::vector<std::uint32_t>& fixtures)
    {
        std::vector<std::uint32_t> found;
        for (const std::uint32_t id : fixtures)
            found.push_back(fixture(id)->getFixtureOrder());
        return found;
    }
    static std::size_t fixtureCount() { return std::size_t(Archive::getArrayObjectCount(Fixture::_getArrayId())); }
};

// Twelve fixtures into the hall, whose fixtures are ordered up to 7: orders 8
// to 19, user numbers 8, 9, 11, ... (10 is taken), the model's name, the
// array's size, shape and per-position angle, positions offset by the centre,
// the default group made with the commit; undo takes all back, redo restores
// the same ids, numbers, orders and group.
TEST_F(ArrayCommands, CommitNumbersOrdersPlacesAndGroupsTheFixturesAndKeepsThemThroughUndoAndRedo)
{
    const auto dots = addFixtures(DotKey, hall, {{0, 0}, {5, 0}, {10, 0}, {15, 0}, {20, 0}, {25, 0}, {30, 0}});
    setOrders(dots, {1, 2, 3, 4, 5, 6, 7});
    // A fixture ordered beyond the hall's does not count: it lies in the room.
    setOrders({addFixture(DotKey, room, {0, 0})}, {40});
    edit([&] {
        FreeUserNumbers* pool = UsageTracker::editUserNumberPool(Fixture::_getArrayId(), UsageRecords::NoId);
        pool->claim(10, false);
    });
    ASSERT_EQ(defaultGroup(BarKey), NoId);
    const auto before = snapshot();
    AppTest::CreatedEvents events;

    CreateFixtureArrayCommand* command = commit(parameters(BarKey, hall, 12), row(12));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("Create Fixture Array"));
    const std::vector<std::uint32_t> made = command->createdFixtures();
    ASSERT_EQ(made.size(), 12u);
    EXPECT_EQ(numbers(made), (std::vector<std::uint32_t>{9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
    EXPECT_EQ(orders(made), (std::vector<std::uint32_t>{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fixture(made[i])->getUserName(), QStringLiteral("Bar"));
        const auto placed = instance(instanceOf(made[i]));
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->getLocation().spaceId, hall);
        EXPECT_EQ(placed->getLocation().position, QPointF(200 + 10.0 * double(i) - 5.5, 152.25));
        EXPECT_EQ(placed->getAngle(), i);
        EXPECT_EQ(placed->getWidth(), 25);
        EXPECT_EQ(placed->getHeight(), 15);
        EXPECT_EQ(placed->getPlanShape(), 3);
    }
    const std::uint32_t group = defaultGroup(BarKey);
    ASSERT_NE(group, NoId);
    ASSERT_EQ(command->defaultGroupId(), std::int32_t(group));
    const auto members = Archive::findObject<Group>(group)->getMembers();
    ASSERT_EQ(members.size(), 12u);
    EXPECT_EQ(members.front(), fixture(made.front())->getFixOrGroupKey());
    EXPECT_EQ(members.back(), fixture(made.back())->getFixOrGroupKey());
    EXPECT_EQ(engine->services().selectionManager().selection(Fixture::_getArrayId()).count(), 12u);
    events.deliver();
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].arrayId, Fixture::_getArrayId());
    EXPECT_EQ(events.events[0].ids.size(), 12u);
    EXPECT_TRUE(messages.shown.empty());
    const auto after = snapshot();

    for (int round = 0; round < 2; ++round) {
        undo();
        EXPECT_EQ(differences(snapshot(), before), Keys{});
        EXPECT_EQ(defaultGroup(BarKey), NoId);
        EXPECT_TRUE(engine->services().selectionManager().selection(Fixture::_getArrayId()).none());
        redo();
        EXPECT_EQ(differences(snapshot(), after), Keys{});
        EXPECT_EQ(defaultGroup(BarKey), group);
        EXPECT_EQ(numbers(made), (std::vector<std::uint32_t>{9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
    }
    events.deliver();
    EXPECT_EQ(events.events.size(), 1u) << "announced on the first redo only";
}

// The effect order never passes the fixture capacity: with a fixture of the
// space at 2000 every new fixture is ordered 2000; a space without ordered
// fixtures starts at 1.
TEST_F(ArrayCommands, OrderNumbersStartAtOneAndStayAtTheFixtureCapacity)
{
    CreateFixtureArrayCommand* first = commit(parameters(DotKey, room, 2), row(2));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(orders(first->createdFixtures()), (std::vector<std::uint32_t>{1, 2}));
    setOrders({addFixture(DotKey, hall, {0, 0})}, {2000});
    CreateFixtureArrayCommand* second = commit(parameters(DotKey, hall, 3), row(3));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(orders(second->createdFixtures()), (std::vector<std::uint32_t>{2000, 2000, 2000}));
}

// Refused before anything changes: no space chosen, a space that is gone, a
// model the project lacks, no positions (all silently), and arrays beyond
// the fixture capacity (the user told).
TEST_F(ArrayCommands, BadArraysAreRefusedBeforeAnyEdit)
{
    const auto free = std::int64_t(Archive::getArrayCapacity(Fixture::_getArrayId()))
                      - std::int64_t(Archive::getArrayObjectCount(Fixture::_getArrayId()));
    struct Case
    {
        const char* what;
        FixtureModelKey key;
        std::uint32_t space;
        std::int64_t count;
        int positions;
        bool told;
    };
    const std::vector<Case> cases = {
        {"no space chosen", BarKey, CreateFixtureArrayCommand::NoSpace, 2, 2, false},
        {"space id beyond the spaces", BarKey, 29, 2, 2, false},
        {"model the project lacks", FixtureModelKey(99, 9, 9), hall, 2, 2, false},
        {"no positions", BarKey, hall, 0, 0, false},
        {"one fixture more than there is room for", BarKey, hall, free + 1, 2, true},
        {"far beyond the capacity", BarKey, hall, 1000000, 2, true},
        {"more positions than room", DotKey, hall, 1, int(free + 1), true},
    };
    const auto before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        EXPECT_EQ(commit(parameters(c.key, c.space, c.count), row(c.positions)), nullptr);
        EXPECT_EQ(messages.shown.size(), c.told ? 1u : 0u);
        EXPECT_EQ(stack().count(), 0);
        EXPECT_EQ(differences(snapshot(), before), Keys{});
    }
}

// The tool's value rules by property.
TEST_F(ArrayCommands, TheToolRefusesNegativeSizesNonPositiveRadiiWholeTurnsAndForeignDirections)
{
    ArrayCreationToolPropertyModel& model = engine->arrayCreationToolPropertyModel();
    struct Case
    {
        int shape;
        unsigned id;
        QVariant value;
        bool valid;
    };
    const std::vector<Case> cases = {
        {0, FixtureArray::Width, 0, true},
        {0, FixtureArray::Width, -1, false},
        {0, FixtureArray::Height, 7, true},
        {0, FixtureArray::Height, -3, false},
        {1, FixtureArray::Radius, 0.5, true},
        {1, FixtureArray::Radius, 0.0, false},
        {1, FixtureArray::Radius, -2.0, false},
        {0, FixtureArray::Angle, 359.9, true},
        {0, FixtureArray::Angle, 360, false},
        {0, FixtureArray::Angle, 725, false},
        {0, FixtureArray::Angle, -1, false},
        {0, FixtureArray::FixtureAngle, 0, true},
        {0, FixtureArray::FixtureAngle, 360.0, false},
        {0, FixtureArray::Angle, 1e300, false},
        {0, FixtureArray::DirectionProperty, 3, true},
        {0, FixtureArray::DirectionProperty, 5, false},
        {1, FixtureArray::DirectionProperty, 6, true},
        {1, FixtureArray::DirectionProperty, 0, false},
        {0, FixtureArray::XSpacing, -40.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.value.toString().toStdString());
        ASSERT_TRUE(model.setValues({{FixtureArray::ShapeProperty, c.shape}}) || model.fixtureArray().shape == c.shape);
        EXPECT_EQ(ArrayCreationTool::isValidValue(model, c.id, c.value), c.valid);
    }
}

// A generic command runs its redo callable when pushed and its undo callable
// on undo; an invalid one is never pushed.
TEST_F(ArrayCommands, GenericCommandsRunTheirTwoCallablesAndInvalidOnesStayOff)
{
    int redone = 0;
    int undone = 0;
    ASSERT_TRUE(push(std::make_unique<GenericCommand>(
        QStringLiteral("Step"), [&] { ++redone; }, [&] { ++undone; })));
    EXPECT_EQ(redone, 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Step"));
    undo();
    EXPECT_EQ(undone, 1);
    redo();
    EXPECT_EQ(redone, 2);

    class Refused : public GenericCommand
    {
    public:
        Refused(int& ran)
            : GenericCommand(
                QString(), [&ran] { ++ran; }, [] {})
        {
        }
        bool isValid() const override { return false; }
    };
    int ran = 0;
    EXPECT_FALSE(push(std::make_unique<Refused>(ran)));
    EXPECT_EQ(ran, 0);
}

// On the tool's own stack: the first step stops direct applying; an
// unchanged or refused value pushes nothing; a drag is one step; a change of
// two properties is one step that merges only with the same two; undo of
// the tool's first step ends the array painter. The project's stack stays
// empty throughout.
TEST_F(ArrayCommands, ToolStepsMergeRefuseAndEndThePainterOnTheToolsOwnStack)
{
    ArrayCreationToolPropertyModel& model = engine->arrayCreationToolPropertyModel();
    VeskoStateMachine& machine = engine->services().stateMachine();
    machine.postEvent(new ActivateFixturePainterEvent);
    machine.postEvent(new ActivateFixtureArrayPainterEvent);
    QCoreApplication::processEvents();
    ASSERT_TRUE(machine.state(QStringLiteral("RectangularFixtureArrayPainter"))->active());
    QUndoStack& tool = model.undoStack();
    QUndoStack* project = engine->services().undoFramework().baseStack();
    engine->services().undoFramework().pushStack(&tool);
    ASSERT_TRUE(push(std::make_unique<InitialiseFixtureArrayCommand>(machine, model)));
    EXPECT_FALSE(model.directApply());
    EXPECT_EQ(tool.undoText(), QStringLiteral("Initialise array tool"));

    EXPECT_TRUE(model.setValue(FixtureArray::Width, 4));
    EXPECT_EQ(tool.count(), 2);
    EXPECT_EQ(tool.undoText(), QStringLiteral("Set array property: Width"));
    EXPECT_FALSE(model.setValue(FixtureArray::Width, 4)) << "unchanged";
    EXPECT_FALSE(model.setValue(FixtureArray::Width, -2)) << "refused";
    EXPECT_EQ(tool.count(), 2);
    for (int width : {5, 6, 7})
        EXPECT_TRUE(model.setValue(FixtureArray::Width, width));
    EXPECT_EQ(tool.count(), 2) << "the drag merged";
    EXPECT_EQ(model.fixtureArray().columns, 7);

    QSignalSpy many(&model, &ArrayCreationToolPropertyModel::multipleValuesChanged);
    const std::map<unsigned, QVariant> spacing = {{FixtureArray::XSpacing, 20.0}, {FixtureArray::YSpacing, 30.0}};
    ASSERT_TRUE(push(std::make_unique<SetFixtureArrayPropertyCommand>(spacing, model)));
    EXPECT_EQ(tool.undoText(), QStringLiteral("Set array property values"));
    EXPECT_EQ(many.count(), 1);
    ASSERT_TRUE(push(std::make_unique<SetFixtureArrayPropertyCommand>(
        std::map<unsigned, QVariant>{{FixtureArray::XSpacing, 25.0}, {FixtureArray::YSpacing, 35.0}}, model)));
    EXPECT_EQ(tool.count(), 3) << "the same two properties merge";
    ASSERT_TRUE(push(std::make_unique<SetFixtureArrayPropertyCommand>(
        std::map<unsigned, QVariant>{{FixtureArray::XSpacing, 1.0}, {FixtureArray::Radius, 35.0}}, model)));
    EXPECT_EQ(tool.count(), 4) << "other properties do not";
    EXPECT_EQ(project->count(), 0);

    undo();
    EXPECT_EQ(model.fixtureArray().xSpacing, 25.0);
    undo();
    EXPECT_EQ(model.fixtureArray().xSpacing, 0.0);
    EXPECT_EQ(model.fixtureArray().ySpacing, 0.0);
    undo();
    EXPECT_EQ(model.fixtureArray().columns, 1) << "one undo for the whole drag";
    redo();
    EXPECT_EQ(model.fixtureArray().columns, 7);
    undo();
    undo();
    QCoreApplication::processEvents();
    EXPECT_TRUE(machine.state(QStringLiteral("EndingArrayPainterState"))->active());
    EXPECT_TRUE(model.directApply());
    engine->services().undoFramework().popStack();
    EXPECT_EQ(project->count(), 0);
}

// A commit that is refused puts the tool's stack back with its steps; one
// that passes leaves it out and puts the array on the project's stack.
TEST_F(ArrayCommands, ARefusedCommitPutsTheToolsStackBack)
{
    ArrayCreationToolPropertyModel& model = engine->arrayCreationToolPropertyModel();
    UndoFramework& undoFramework = engine->services().undoFramework();
    model.setValues({{FixtureArray::FixtureType, QVariant::fromValue(DotKey)}, {FixtureArray::Width, 3}});
    undoFramework.pushStack(&model.undoStack());
    EXPECT_TRUE(model.setValue(FixtureArray::Height, 2)) << "applied directly before the first step";
    EXPECT_EQ(model.undoStack().count(), 0);

    // No space chosen: refused, the tool goes on.
    EXPECT_FALSE(ArrayCreationToolUndoFramework::commitArray(undoFramework, model, recordingServices(), row(6)));
    EXPECT_EQ(undoFramework.activeStack(), &model.undoStack());
    EXPECT_EQ(fixtureCount(), 0u);

    model.setValues({{FixtureArray::Space, hall}});
    EXPECT_TRUE(ArrayCreationToolUndoFramework::commitArray(undoFramework, model, recordingServices(), row(6)));
    EXPECT_EQ(undoFramework.activeStack(), undoFramework.baseStack());
    EXPECT_EQ(fixtureCount(), 6u);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Create Fixture Array"));
}

} // namespace FixtureArrayCommandsTestFile
