// The generic property command over members that the object's class inherits
// from a base (the user name and number of user-identified objects): redo and
// undo swap the values, merging keeps the first old values. Through the undo
// framework: an edit that changes nothing is refused, objects already at the
// value are left out, merging follows the class, the getter, the objects and
// the merge key and never crosses the saved state; ids that no longer name an
// object of the class are passed over; a NaN never holds an edit back; a run
// whose edit fails is rolled back, reported, dropped, and leaves the command
// holding what the objects hold.

#include "appengine/services/undo_framework.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "model/core/group.h"
#include "model/core/project_properties.h"
#include "model/core/space.h"
#include "model/interfaces/interface_page_switcher.h"
#include "model/output/controller.h"
#include "model/programming/fixture.h"
#include "model/stations/touch_station.h"
#include "property_models/common_value.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace SetPropertyCommandTestFile {

using AppTest::OpenProject;

// Opens a fresh fake project for each test, so the object ids and edits of one test don't reach
// the next. The commands are run here by direct calls to redo, undo and mergeWith, with no undo
// stack in between.
class SetProperty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // project that was not created.
        ASSERT_TRUE(open->created);
    }

    // Stores an object in the array of its static type T and returns the id it received. T decides
    // the array, so the pointer must be passed with the type under which the object is later
    // looked up. Values set on the object beforehand are its starting state and leave no undo
    // step.
    template <class T>
    Archive::ObjectId add(std::shared_ptr<T> object)
    {
        Archive::EditContext edit(open->db());
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        // The id goes in as INVALID_OBJECT and is filled by the call. It is returned only after
        // the edit has been committed.
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
        edit.commit();
        return id;
    }

    // Declared before the project, which is built from its flavour. Members are destroyed in
    // reverse order, so the services outlive the project.
    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
};

using NameCommand = SetPropertyCommand<Space, QString, const QString&>;
using NumberCommand = SetPropertyCommand<Fixture, std::uint32_t, std::uint32_t>;

// A pointer such as &Space::getUserName has the type of the base that declares the member, not of
// Space. The command must therefore accept getters and setters of a base while it looks its
// objects up as Space.
TEST_F(SetProperty, RenamesThroughTheNameItsClassInherits)
{
    auto hall = std::make_shared<Space>();
    hall->setUserName(QStringLiteral("Hall"));
    const auto id = std::uint32_t(add(hall));
    NameCommand rename(QStringLiteral("Set space name"), {id}, QStringLiteral("Atrium"), &Space::getUserName,
                       &Space::setUserName, [] { return Space::_getArrayId(); });
    ASSERT_TRUE(rename.isValid());
    rename.redo();
    EXPECT_EQ(Archive::findObject<Space>(id)->getUserName(), QStringLiteral("Atrium"));
    rename.undo();
    EXPECT_EQ(Archive::findObject<Space>(id)->getUserName(), QStringLiteral("Hall"));
    rename.redo();
    EXPECT_EQ(Archive::findObject<Space>(id)->getUserName(), QStringLiteral("Atrium"));

    // The name it already has leaves nothing to do.
    const NameCommand same(QStringLiteral("Set space name"), {id}, QStringLiteral("Atrium"), &Space::getUserName,
                           &Space::setUserName, [] { return Space::_getArrayId(); });
    // The last redo left the object at Atrium and the id is still good, so the equal value alone
    // makes this command invalid.
    EXPECT_FALSE(same.isValid());
}

TEST_F(SetProperty, MergedNumberingOfSeveralObjectsUndoesToTheFirstValues)
{
    // Fixture has two bases before the user-identified one.
    auto a = std::make_shared<Fixture>();
    a->setUserNumber(1);
    auto b = std::make_shared<Fixture>();
    b->setUserNumber(2);
    const auto first = std::uint32_t(add(a));
    const auto second = std::uint32_t(add(b));
    // Looks both objects up again on every call, so the checks compare what the archive holds now
    // and not what the local pointers a and b hold.
    const auto numbers = [&] {
        return std::pair{Archive::findObject<Fixture>(first)->getUserNumber(),
                         Archive::findObject<Fixture>(second)->getUserNumber()};
    };
    const auto arrayOf = [] { return Fixture::_getArrayId(); };
    NumberCommand step1(QStringLiteral("Number"), {first, second}, 10, &Fixture::getUserNumber, &Fixture::setUserNumber,
                        arrayOf, true);
    step1.redo();
    EXPECT_EQ(numbers(), (std::pair{10u, 10u}));
    NumberCommand step2(QStringLiteral("Number"), {first, second}, 20, &Fixture::getUserNumber, &Fixture::setUserNumber,
                        arrayOf, true);
    step2.redo();
    // Both commands have already run when they merge, as on a QUndoStack, which calls redo on a
    // new command before it offers it to the previous one. Step1 went from 1 and 2 to 10, step2
    // from 10 to 20. The merged step must undo to 1 and 2 and redo to 20, with 10 gone from both
    // directions.
    ASSERT_TRUE(step1.mergeWith(&step2));
    step1.undo();
    EXPECT_EQ(numbers(), (std::pair{1u, 2u}));
    step1.redo();
    EXPECT_EQ(numbers(), (std::pair{20u, 20u}));

    // Another property never merges, even of the same type.
    const NameCommand rename(QStringLiteral("Name"), {first}, QStringLiteral("x"), &Space::getUserName,
                             &Space::setUserName, [] { return Space::_getArrayId(); });
    EXPECT_FALSE(step1.mergeWith(&rename));
}


using GroupName = SetPropertyCommand<Group, QString, const QString&>;
using GroupColour = SetPropertyCommand<Group, unsigned, unsigned>;

// The commands as the property models build them and push them through the
// undo framework onto the project's stack.
class PushedProperty : public SetProperty
{
protected:
    // The base must run first because add needs the open project. The groups are stored in the
    // order Front, Back, Side, and the tests rely on that order when they use groups[0] to
    // groups[2].
    void SetUp() override
    {
        SetProperty::SetUp();
        for (const char* name : {"Front", "Back", "Side"}) {
            auto group = std::make_shared<Group>();
            group->setUserName(QString::fromLatin1(name));
            // Differs from the colour the merging test sets later, so that edit is a real change
            // and isn't refused.
            group->setColour(0xFF000000u);
            groups.push_back(std::uint32_t(add(group)));
        }
        // The handler is static and shared by the whole process, so the previous one is kept here
        // and put back in TearDown. The lambda captures this fixture and would dangle if it stayed
        // installed after the test.
        saved = ArchiveCommand::archiveErrorHandler;
        ArchiveCommand::archiveErrorHandler = [this](const QString& description, const Archive::archive_exception&) {
            reported.push_back(description);
        };
    }
    void TearDown() override
    {
        // Deletes the commands while the project and the services still exist, since TearDown runs
        // before the members are destroyed.
        stack().clear();
        ArchiveCommand::archiveErrorHandler = saved;
    }

    QUndoStack& stack() { return *services.undoFramework().baseStack(); }
    // Takes the command over and returns the framework's verdict: false for an edit that was
    // refused or that failed. Whatever the framework leaves in the pointer is destroyed on return,
    // so a test that wants to inspect a command must do so before pushing it.
    template <class Command>
    bool push(std::unique_ptr<Command> command)
    {
        return services.undoFramework().push(command);
    }
    Pellin::Bitvector ids(const std::vector<std::uint32_t>& chosen) const
    {
        // One bit per object id, which gives room for ids 0 to 131071. The chosen ids must lie
        // below that.
        Pellin::Bitvector bits(1u << 17);
        for (const std::uint32_t id : chosen)
            bits.set(id);
        return bits;
    }
    // Uses the constructor that takes a bit vector of ids and has the description between getter
    // and setter, unlike the one NameCommand uses above. By default the command may merge and
    // carries the merge key -1, so two default renames of the same groups become one step.
    std::unique_ptr<GroupName> rename(const std::vector<std::uint32_t>& chosen, const QString& name,
                                      bool mergeable = true, int mergeKey = -1)
    {
        return std::make_unique<GroupName>(ids(chosen), name, &Group::getUserName, QStringLiteral("Set Group Name"),
                                           &Group::setUserName, &getArrayIdForType<Group>, mergeable, mergeKey);
    }
    // Dereferences the lookup without a check, so the id must name a group that still exists.
    static QString nameOf(std::uint32_t id) { return Archive::findObject<Group>(id)->getUserName(); }

    std::vector<std::uint32_t> groups;
    std::vector<QString> reported;
    std::function<void(const QString&, const Archive::archive_exception&)> saved;
};

TEST_F(PushedProperty, AnEditThatChangesNothingIsRefusedAndObjectsAtTheValueAreLeftOut)
{
    const std::uint32_t front = groups[0];
    EXPECT_FALSE(push(rename({front}, QStringLiteral("Front"))));
    // No group was added under this id, so the command has no object to change and is refused just
    // like the unchanged name before it.
    EXPECT_FALSE(push(std::make_unique<GroupName>(0xFFFFFFFFu, QStringLiteral("Any"), &Group::getUserName,
                                                  QStringLiteral("Set Group Name"), &Group::setUserName,
                                                  &getArrayIdForType<Group>, true, -1)));
    EXPECT_EQ(stack().count(), 0);

    // Back already has the name: two entries, each undone to its own name.
    auto partly = rename({groups[0], groups[1], groups[2]}, QStringLiteral("Back"));
    // Three groups are chosen, but Back is already at the value, which leaves entries for Front
    // and Side. The entries are read before the push because the push moves the command away.
    EXPECT_EQ(partly->values().size(), 2u);
    EXPECT_EQ(partly->values().count(groups[1]), 0u);
    ASSERT_TRUE(push(std::move(partly)));
    for (const std::uint32_t id : groups)
        EXPECT_EQ(nameOf(id), QStringLiteral("Back"));
    stack().undo();
    EXPECT_EQ(nameOf(groups[0]), QStringLiteral("Front"));
    // This group has no entry in the step, so the undo doesn't touch it and it keeps the name it
    // had all along.
    EXPECT_EQ(nameOf(groups[1]), QStringLiteral("Back"));
    EXPECT_EQ(nameOf(groups[2]), QStringLiteral("Side"));
    stack().redo();
    EXPECT_EQ(nameOf(groups[2]), QStringLiteral("Back"));
}

TEST_F(PushedProperty, MergingNeedsTheClassTheGetterTheObjectsAndTheKey)
{
    const std::uint32_t a = groups[0];
    const std::uint32_t b = groups[1];
    const auto colour = [&](const std::vector<std::uint32_t>& chosen, unsigned value) {
        return std::make_unique<GroupColour>(ids(chosen), value, &Group::getColour, QStringLiteral("Set Group Colour"),
                                             &Group::setColour, &getArrayIdForType<Group>, true, -1);
    };
    // Each case pushes a second command after a rename of a and b to One; steps is the stack count
    // expected afterwards, 1 if the two merged and 2 if not. Apart from the first, each case
    // changes one condition and keeps the others.
    const struct
    {
        const char* what;
        // A function rather than a finished command, because a command compares its value with the
        // objects when it is built. It has to be built after the first rename has run.
        std::function<bool()> second;
        int steps;
    } cases[] = {
        {"the same property of the same objects", [&] { return push(rename({a, b}, QStringLiteral("Two"))); }, 1},
        {"another property", [&] { return push(colour({a, b}, 0xFF00FF00u)); }, 2},
        {"other objects", [&] { return push(rename({a}, QStringLiteral("Two"))); }, 2},
        {"another merge key", [&] { return push(rename({a, b}, QStringLiteral("Two"), true, 4)); }, 2},
        {"a command that does not merge", [&] { return push(rename({a, b}, QStringLiteral("Two"), false)); }, 2},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        ASSERT_TRUE(push(rename({a, b}, QStringLiteral("One"))));
        ASSERT_TRUE(item.second());
        EXPECT_EQ(stack().count(), item.steps);
        // Works for one step or two. With other objects, for example, the first undo takes a from
        // Two to One and the second takes a and b back to Front and Back.
        while (stack().canUndo())
            stack().undo();
        EXPECT_EQ(nameOf(a), QStringLiteral("Front"));
        EXPECT_EQ(nameOf(b), QStringLiteral("Back"));
        // Drops the undone steps so that the next case counts from zero. The names are back at
        // their start by then, so the next rename to One is again a change.
        stack().clear();
    }

    // One undo step over repeated typing, back to the name before the first.
    ASSERT_TRUE(push(rename({a}, QStringLiteral("S"))));
    ASSERT_TRUE(push(rename({a}, QStringLiteral("St"))));
    ASSERT_TRUE(push(rename({a}, QStringLiteral("Stage"))));
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(nameOf(a), QStringLiteral("Front"));
    stack().redo();
    EXPECT_EQ(nameOf(a), QStringLiteral("Stage"));

    // Never across the saved state: the step that was saved stays as it is.
    stack().setClean();
    // Same group, property and merge key as the three renames above, which did merge. The clean
    // mark alone makes this a second step, and undoing it lands exactly on the saved state.
    ASSERT_TRUE(push(rename({a}, QStringLiteral("Stage 2"))));
    EXPECT_EQ(stack().count(), 2);
    stack().undo();
    EXPECT_EQ(nameOf(a), QStringLiteral("Stage"));
    EXPECT_TRUE(stack().isClean());
}

TEST_F(PushedProperty, SetUnitsAndSetRefreshRateMakeOneStepEach)
{
    using Units = SetPropertyCommand<ProjectProperties, std::uint16_t, std::uint16_t>;
    using RefreshRate = SetPropertyCommand<Controller, DmxRefreshRate, DmxRefreshRate>;
    // The units commands address object 0, so this makes sure that a new project already has its
    // properties there.
    ASSERT_TRUE(Archive::findObject<ProjectProperties>(0));
    const auto units = [](std::uint16_t unit) {
        return std::make_unique<Units>(0u, unit, &ProjectProperties::getPlanUnits, QStringLiteral("Set Units"),
                                       &ProjectProperties::setPlanUnits, &getArrayIdForType<ProjectProperties>,
                                       false, -1);
    };
    const std::uint16_t before = Archive::findObject<ProjectProperties>(0)->getPlanUnits();
    // The two values are counted up from the current one, so each push is a change whatever unit
    // the project starts with. The class, property and object are the same, so only the false
    // merge flag keeps the steps apart.
    ASSERT_TRUE(push(units(std::uint16_t(before + 1))));
    ASSERT_TRUE(push(units(std::uint16_t(before + 2))));
    EXPECT_EQ(stack().count(), 2);
    // Clearing deletes the steps without undoing them; the unit stays changed, but the count for
    // the controller starts again at zero.
    stack().clear();

    auto controller = std::make_shared<Controller>();
    controller->setModelType(1); // a model with DMX output settings
    controller->setDmxOutputMode(DmxRefreshRate::Normal);
    const auto controllerId = std::uint32_t(add(controller));
    const auto rate = [&](DmxRefreshRate value) {
        return std::make_unique<RefreshRate>(controllerId, value, &Controller::getDmxOutputMode,
                                             QStringLiteral("Set Refresh Rate"), &Controller::setDmxOutputMode,
                                             &getArrayIdForType<Controller>, false, -1);
    };
    ASSERT_TRUE(push(rate(DmxRefreshRate::Fast)));
    ASSERT_TRUE(push(rate(DmxRefreshRate::Slow)));
    EXPECT_EQ(stack().count(), 2);
    // The rate went from Normal to Fast to Slow. One undo must stop at Fast; had the steps merged,
    // it would have gone back to Normal.
    stack().undo();
    EXPECT_EQ(Archive::findObject<Controller>(controllerId)->getDmxOutputMode(), DmxRefreshRate::Fast);
}

TEST_F(PushedProperty, IdsOfNoObjectOrOfAnotherClassArePassedOver)
{
    using Pairing = SetPropertyCommand<TouchStation, bool, bool>;
    const auto plain = std::uint32_t(add(std::make_shared<Station>()));
    const auto touch = std::uint32_t(add(std::make_shared<TouchStation>()));
    const bool before = Archive::findObject<TouchStation>(touch)->allowsMobilePairing();
    // The new value is the opposite of the current one, so the touch station is sure to need the
    // edit. The plain station and id 40 must add no entry of their own.
    auto pairing = std::make_unique<Pairing>(ids({plain, touch, 40}), !before, &TouchStation::allowsMobilePairing,
                                             QStringLiteral("Set Device Allows Mobile Pairing"),
                                             &TouchStation::setMobilePairingAllowed, &getArrayIdForType<TouchStation>,
                                             true, -1);
    EXPECT_EQ(pairing->values().size(), 1u);
    ASSERT_TRUE(push(std::move(pairing)));
    EXPECT_EQ(Archive::findObject<TouchStation>(touch)->allowsMobilePairing(), !before);

    // A recorded object that is gone by the time the step runs again.
    ASSERT_TRUE(push(rename({groups[0], groups[1]}, QStringLiteral("Gone"))));
    // The step is undone but stays on the stack with its entries for both groups, ready to be
    // redone after one of them has disappeared.
    stack().undo();
    {
        // Removes the group in an edit of its own that the undo stack knows nothing about. From
        // here on nameOf must not be called for groups[0].
        Archive::EditContext edit(open->db());
        Archive::removeObject(Group::_getArrayId(), Archive::get(Group::_getArrayId(), groups[0]));
        edit.commit();
    }
    stack().redo();
    EXPECT_EQ(nameOf(groups[1]), QStringLiteral("Gone"));
    // The pairing step and this rename: passing over the missing group isn't a failure, so the
    // step isn't dropped and can still be undone for the other group.
    EXPECT_EQ(stack().count(), 2);
    stack().undo();
    EXPECT_EQ(nameOf(groups[1]), QStringLiteral("Back"));
}

TEST_F(PushedProperty, ANaNNeverHoldsAnEditBack)
{
    using Opacity = SetPropertyCommand<InterfacePageSwitcher, double, double>;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    auto switcher = std::make_shared<InterfacePageSwitcher>();
    switcher->setBackgroundOpacity(nan);
    const auto id = std::uint32_t(add(switcher));
    const auto opacity = [&](double value) {
        return std::make_unique<Opacity>(id, value, &InterfacePageSwitcher::getBackgroundOpacity,
                                         QStringLiteral("Set Opacity"), &InterfacePageSwitcher::setBackgroundOpacity,
                                         &getArrayIdForType<InterfacePageSwitcher>, false, -1);
    };
    // NaN compares unequal to itself, so setting NaN over NaN counts as a change, where an equal
    // ordinary value would make the command invalid.
    EXPECT_TRUE(opacity(nan)->isValid());
    ASSERT_TRUE(push(opacity(0.5)));
    EXPECT_EQ(Archive::findObject<InterfacePageSwitcher>(id)->getBackgroundOpacity(), 0.5);
    stack().undo();
    // Tested with isnan because an equality check against NaN would fail even when the old value
    // came back correctly.
    EXPECT_TRUE(std::isnan(Archive::findObject<InterfacePageSwitcher>(id)->getBackgroundOpacity()));

    // Merged over a selection, a NaN makes the value mixed, and a common
    // value that holds one never equals another, itself included.
    const struct
    {
        std::vector<double> merged;
        bool mixed;
    } cases[] = {{{nan}, false}, {{nan, nan}, true}, {{0.5, nan}, true}, {{0.5, 0.5}, false}, {{}, false}};
    // A single NaN is a common value; a second one compares unequal to it and makes the result
    // mixed. An empty selection isn't mixed but has no value either, so its variant is invalid
    // too.
    for (const auto& item : cases) {
        CommonValue<double> common;
        for (const double value : item.merged)
            common.merge(value);
        EXPECT_EQ(common.isMixed(), item.mixed);
        EXPECT_EQ(common.toVariant().isValid(), !item.merged.empty() && !item.mixed);
        const bool holdsNaN = common.hasValue() && std::isnan(common.value());
        // hasValue is asked before value is read. With a single NaN the object must differ even
        // from itself; for the pair of 0.5 it must be equal.
        EXPECT_EQ(common == common, !holdsNaN);
    }
}

// A rename whose edit fails after the names were written, while armed.
class FailingRename : public GroupName
{
public:
    using GroupName::GroupName;
    // Off at first, so a test can switch between edits that succeed and edits that fail on the
    // same command.
    bool failing = false;

protected:
    void doRedo() override
    {
        // The names are written first and the exception follows, so the rollback has real changes
        // to take back. Throwing before the call would leave nothing to roll back.
        GroupName::doRedo();
        fail();
    }
    void doUndo() override
    {
        GroupName::doUndo();
        fail();
    }

private:
    void fail() const
    {
        if (failing)
            throw Archive::archive_exception(Archive::CommitFailure);
    }
};

TEST_F(PushedProperty, AFailedEditIsRolledBackReportedAndDroppedAndTheCommandKeepsItsValues)
{
    const std::uint32_t a = groups[0];
    const auto failing = [&](const QString& name) {
        auto command = std::make_unique<FailingRename>(ids({a}), name, &Group::getUserName,
                                                       QStringLiteral("Set Group Name"), &Group::setUserName,
                                                       &getArrayIdForType<Group>, true, -1);
        command->failing = true;
        return command;
    };
    EXPECT_FALSE(push(failing(QStringLiteral("Lost"))));
    EXPECT_EQ(nameOf(a), QStringLiteral("Front"));
    EXPECT_EQ(stack().count(), 0);
    // Exactly one report, made of the command's description followed by the word command.
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("Set Group Name command")});

    // Nor does a failed edit merge into the step before it.
    ASSERT_TRUE(push(rename({a}, QStringLiteral("Kept"))));
    // This command matches the Kept step in class, getter, group and merge key, so it would
    // qualify for merging if its edit had succeeded.
    EXPECT_FALSE(push(failing(QStringLiteral("Lost"))));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(nameOf(a), QStringLiteral("Kept"));
    stack().undo();
    EXPECT_EQ(nameOf(a), QStringLiteral("Front"));
    stack().clear();

    // An undo that fails leaves the values where they were: the next undo
    // still knows the old name.
    auto command = failing(QStringLiteral("Stage"));
    // The command now runs outside the stack, so it survives the failed undo and its entries can
    // be read afterwards.
    command->failing = false;
    command->redo();
    ASSERT_EQ(nameOf(a), QStringLiteral("Stage"));
    // The entries hold the value that isn't in the object at the moment: after this redo the group
    // is called Stage and the entry holds Front.
    const auto afterRedo = command->values();
    command->failing = true;
    // The exception doesn't leave undo; the command marks itself obsolete instead. Had the entries
    // been swapped although the edit was rolled back, both sides would say Stage and the name
    // Front would be lost.
    command->undo();
    EXPECT_TRUE(command->isObsolete());
    EXPECT_EQ(nameOf(a), QStringLiteral("Stage"));
    EXPECT_EQ(command->values(), afterRedo);
    command->failing = false;
    // Works although the command is marked obsolete, since no stack is there to act on the mark.
    // This time the swap takes effect, and the entry holds Stage afterwards.
    command->undo();
    EXPECT_EQ(nameOf(a), QStringLiteral("Front"));
    EXPECT_EQ(command->values().at(a), QStringLiteral("Stage"));
}

} // namespace SetPropertyCommandTestFile
