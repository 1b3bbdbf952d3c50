// The group property model on a real project whose usage records the
// activation of the usage tracker built, with the application's selection
// manager and undo framework: what the selected groups share (names with
// their placeholder flag, number, colour, space, counts of fixtures in any
// and in all of them), the edits as undo steps (several groups renamed or
// recoloured at once, renumbering only one, a taken number refused), and
// the four actions: "Create empty group" in the space the selection lies in
// and without Ctrl+G while fixture instances are selected, "Delete", and the
// two fixture selections shown only when they select something.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/placement_project.h"
#include "commands/create_group_command.h"
#include "property_models/group_property_model.h"

#include <QAction>
#include <QColor>
#include <QKeySequence>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

namespace GroupPropertyModelTestFile {

using Model = GroupPropertyModel;
using Flags = AbstractPropertyModel::Flags;

// Each test starts from the same seven groups, whose members, names and numbers are chosen so that
// pairs of them overlap fully, partly or not at all. The tests then drive the selection and
// compare the model's summary with the stored groups.
class GroupProperties : public AppTest::PlacementProject
{
protected:
    void SetUp() override
    {
        PlacementProject::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be checked
        // here before anything uses the project.
        if (HasFatalFailure())
            return;
        hall = space(QRectF(0, 0, 400, 400));
        foyer = space(QRectF(0, 0, 100, 100), 0, QPointF(500, 0));
        const std::uint32_t lamp = model({{0, 0}});
        // Fixture i gets one instance in the hall at x = 10 + 10 * i, so fixtures[i] and
        // instances[i] belong together and run from x = 10 to x = 50.
        for (int i = 0; i < 5; ++i) {
            fixtures.push_back(fixture(lamp));
            instances.push_back(instance(fixtures.back(), hall, {10.0 + 10 * i, 10}));
        }
        // The scene gives the tests something located in the foyer that can be selected without
        // selecting the space itself.
        edit([&] {
            auto scene = std::make_shared<Scene>();
            scene->setType(Scene::Static);
            scene->setLocation(SpaceLocation{foyer, QPointF(5, 5)});
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(scene));
            foyerScene = std::uint32_t(id);
        });
        // Members by fixture index; names and numbers as a saved project holds them.
        front = group(hall, {1, 2, 3}, "Front", 7, 0xFFFF0000u);
        // An empty user name makes the group show a default name built from its number, here
        // "Group 1".
        back = group(hall, {2, 3, 4}, "", 1, 0xFF00FF00u);
        // The pair agrees in name, members and colour and differs in its number alone, so it can
        // test values that several groups share.
        pairA = group(hall, {1, 2}, "Pair", 3, 0xFF0000FFu);
        pairB = group(hall, {1, 2}, "Pair", 4, 0xFF0000FFu);
        // These two have no member in common and lie in different spaces, which covers the empty
        // intersection.
        soloA = group(hall, {1}, "", 5, 0xFF0000FFu);
        soloB = group(foyer, {2}, "Side", 6, 0xFF0000FFu);
        empty = group(hall, {}, "", 2, 0xFF0000FFu);
        index();

        properties = std::make_unique<Model>(propertyEditServicesOf(services));
        // The model is the receiver, so Qt drops this connection when TearDown destroys it,
        // although the selection manager lives on.
        QObject::connect(&selection(), &SelectionManager::selectionChanged, properties.get(), &Model::onSelectionChanged);
        // As the application's change handler of the group array does after
        // a commit; the shell's own handler comes back at the end, for the
        // tests after this one.
        shellHandler = ArchiveCommand::successHandler;
        // The lambda reaches the model through this fixture, so it must not stay installed once
        // the model is gone.
        ArchiveCommand::successHandler = [this] { properties->onGroupsChanged(); };
    }
    void TearDown() override
    {
        // The handler goes back first: clearing the stack and resetting the model come after it,
        // and no later commit may call into a null model.
        ArchiveCommand::successHandler = shellHandler;
        // The undo steps are dropped while the project they were recorded on still exists.
        stack().clear();
        properties.reset();
        PlacementProject::TearDown();
    }

    std::function<void()> shellHandler;

    // Builds a group in two edits: spaceGroup creates it with its members and yields the id, then
    // name, number and colour are written to the stored object. Members are indexes into the
    // fixtures vector, not ids, so the fixtures must exist first.
    std::uint32_t group(std::uint32_t spaceId, std::initializer_list<int> members, const char* name,
                        std::uint32_t number, std::uint32_t colour)
    {
        std::vector<FixOrGroupKey> keys;
        // Fixture keys take 16 bits, so the 32-bit id is narrowed here and has to fit.
        for (const int i : members)
            keys.push_back(FixOrGroupKey::makeFixture(std::uint16_t(fixtures[std::size_t(i)])));
        // spaceGroup needs this variable as an argument; its value is not used afterwards.
        std::uint32_t sampler = 0;
        const std::uint32_t id = spaceGroup(spaceId, keys, sampler);
        edit([&] {
            auto made = Archive::editObject<Group>(id);
            made->setUserName(QString::fromLatin1(name));
            made->setUserNumber(number);
            made->setColour(colour);
        });
        return id;
    }
    VeskoSelectionManager& selection() { return services.selectionManager(); }
    QUndoStack& stack() { return *services.undoFramework().baseStack(); }
    // Replaces the whole selection, so groups chosen by an earlier call do not linger. Ids are bit
    // positions and must lie below the manager's capacity for groups.
    void selectGroups(std::initializer_list<std::uint32_t> ids)
    {
        Pellin::Bitvector set(selection().capacity(VeskoSelectionManager::Groups));
        for (const std::uint32_t id : ids)
            set.set(id);
        selection().selectGroups(set, SelectionManager::ClearAndSelect);
    }
    // Builds the expected fixture selection from indexes, turning each into its id first. The ids
    // must stay below the fixed size of 2000 bits.
    Pellin::Bitvector fixtureSet(std::initializer_list<int> indexes) const
    {
        Pellin::Bitvector set(2000);
        for (const int i : indexes)
            set.set(fixtures[std::size_t(i)]);
        return set;
    }
    // Reads the stored object and not the model, so a test can tell a real edit from a value that
    // is merely displayed. The group must exist, as the result is dereferenced unchecked.
    static QString nameOf(std::uint32_t id) { return Archive::findObject<Group>(id)->getUserName(); }
    static std::uint32_t numberOf(std::uint32_t id) { return Archive::findObject<Group>(id)->getUserNumber(); }
    QAction* action(int index) const { return properties->action(index); }

    std::unique_ptr<Model> properties;
    std::uint32_t hall = 0;
    std::uint32_t foyer = 0;
    std::uint32_t foyerScene = 0;
    // The position in this vector is what the member lists and fixtureSet refer to; the ids
    // themselves are whatever the project assigned.
    std::vector<std::uint32_t> fixtures;
    std::vector<std::uint32_t> instances;
    std::uint32_t front = 0, back = 0, pairA = 0, pairB = 0, soloA = 0, soloB = 0, empty = 0;
};

TEST_F(GroupProperties, OneGroupShowsItsNameNumberAndColourForEditing)
{
    // The listed ids are the three editable properties. The space and the counts are not listed,
    // yet value() answers them below.
    EXPECT_EQ(properties->propertyIds(), (std::vector<unsigned>{Model::Name, Model::Number, Model::Colour}));
    // Nothing selected: nothing to show, the number not editable.
    EXPECT_FALSE(properties->value(Model::Name).isValid());
    EXPECT_EQ(properties->flags(Model::Number), Flags(AbstractPropertyModel::Visible));
    // The spy is created after the checks on the empty selection, so it records what the first
    // selection causes and nothing earlier.
    QSignalSpy values(properties.get(), &AbstractPropertyModel::valueChanged);

    selectGroups({front});
    EXPECT_EQ(properties->value(Model::Name), QVariant(QStringLiteral("Front")));
    EXPECT_EQ(properties->flags(Model::Name), Flags(3));
    EXPECT_EQ(properties->value(Model::Number), QVariant(7u));
    // With exactly one group selected the number's flags rise from Visible alone to 3, the same as
    // for name and colour.
    EXPECT_EQ(properties->flags(Model::Number), Flags(3));
    // Colours are stored as alpha, red, green, blue: 0xFFFF0000 is opaque red.
    EXPECT_EQ(properties->value(Model::Colour).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(properties->flags(Model::Colour), Flags(3));
    EXPECT_EQ(properties->value(Model::Space), QVariant(hall));
    EXPECT_EQ(properties->value(Model::GroupCount), QVariant(1u));
    // For a single group the two counts must agree, since its three members are in any and in all
    // of the selected groups.
    EXPECT_EQ(properties->value(Model::FixturesInAnyGroup), QVariant(3u));
    EXPECT_EQ(properties->value(Model::FixturesInAllGroups), QVariant(3u));
    // An id the model does not know gives an invalid value, and a derived count refuses to be set.
    EXPECT_FALSE(properties->value(9).isValid());
    EXPECT_FALSE(properties->setValue(Model::GroupCount, 4u));
    // Every property changed once, none twice.
    QList<unsigned> notified;
    // The first argument of the signal is the property id. Collecting the ids in a list lets the
    // comparison check their order as well as missing or repeated ones.
    for (const QList<QVariant>& signal : values)
        notified << signal.at(0).toUInt();
    EXPECT_EQ(notified, (QList<unsigned>{Model::Name, Model::Number, Model::Colour, Model::Space, Model::GroupCount,
                                         Model::FixturesInAnyGroup, Model::FixturesInAllGroups}));

    // The same summary again notifies nothing.
    values.clear();
    // The handler recomputes the summary from unchanged groups, so a signal here would mean that
    // it notifies without comparing.
    properties->onGroupsChanged();
    EXPECT_TRUE(values.isEmpty());
}

TEST_F(GroupProperties, NamesOfSeveralGroupsAndTheirDefaults)
{
    // An invalid name stands for names that differ. Two default names differ as well, because back
    // is "Group 1" and empty is "Group 2". The flags are 3, and 0x100 is added in the rows where
    // all selected groups use their default name; one own name among them is enough to lose it.
    const struct
    {
        const char* what;
        std::initializer_list<std::uint32_t> groups;
        QVariant name;
        int flags;
    } cases[] = {
        {"two own names", {front, soloB}, QVariant(), 3},
        {"two default names", {back, empty}, QVariant(), 0x103},
        {"one default name", {back}, QVariant(QStringLiteral("Group 1")), 0x103},
        {"an own and a default name", {front, back}, QVariant(), 3},
        {"one own name twice", {pairA, pairB}, QVariant(QStringLiteral("Pair")), 3},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        selectGroups(item.groups);
        EXPECT_EQ(properties->value(Model::Name), item.name);
        EXPECT_EQ(properties->flags(Model::Name), Flags(item.flags));
    }
}

TEST_F(GroupProperties, RenamingSeveralGroupsIsOneUndoStep)
{
    // The two groups have different names, "Front" and "Side", and lie in different spaces.
    selectGroups({front, soloB});
    // An empty field over differing names changes nothing.
    EXPECT_FALSE(properties->setValue(Model::Name, QString()));
    EXPECT_EQ(stack().count(), 0);
    // Typing merges into one step.
    EXPECT_TRUE(properties->setValue(Model::Name, QStringLiteral("S")));
    EXPECT_TRUE(properties->setValue(Model::Name, QStringLiteral("Stage")));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Group Name"));
    // Both stored groups are read, since the model's common value alone would not show which of
    // them was written.
    EXPECT_EQ(nameOf(front), QStringLiteral("Stage"));
    EXPECT_EQ(nameOf(soloB), QStringLiteral("Stage"));
    EXPECT_EQ(properties->value(Model::Name), QVariant(QStringLiteral("Stage")));
    // The name they have already makes no step.
    EXPECT_FALSE(properties->setValue(Model::Name, QStringLiteral("Stage")));
    // One undo skips the intermediate "S" and restores two different names, so the model has no
    // common name again although the selection did not change.
    stack().undo();
    EXPECT_EQ(nameOf(front), QStringLiteral("Front"));
    EXPECT_EQ(nameOf(soloB), QStringLiteral("Side"));
    EXPECT_FALSE(properties->value(Model::Name).isValid());

    // An empty name over a common name gives the default names back.
    selectGroups({pairA, pairB});
    // The same empty string was refused above over differing names; here both groups are called
    // "Pair", so it counts as a real change.
    EXPECT_TRUE(properties->setValue(Model::Name, QString()));
    // The default names follow the numbers 3 and 4 and therefore differ, which leaves no common
    // value but sets the 0x100 flag.
    EXPECT_EQ(properties->value(Model::Name), QVariant());
    EXPECT_EQ(properties->flags(Model::Name), Flags(0x103));
}

TEST_F(GroupProperties, OnlyOneGroupIsRenumberedAndATakenNumberIsRefused)
{
    selectGroups({front, back});
    // Numbers are unique, so two groups have no common one to show, and the flags fall back to
    // Visible.
    EXPECT_FALSE(properties->value(Model::Number).isValid());
    EXPECT_EQ(properties->flags(Model::Number), Flags(AbstractPropertyModel::Visible));
    EXPECT_FALSE(properties->setValue(Model::Number, 50u));

    selectGroups({front});
    EXPECT_FALSE(properties->setValue(Model::Number, 1u)); // back's
    EXPECT_FALSE(properties->setValue(Model::Number, 7u)); // its own
    // No group here has this number, so the refusal comes from the value itself and not from a
    // clash.
    EXPECT_FALSE(properties->setValue(Model::Number, 100000u));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(properties->value(Model::Number), QVariant(7u));
    // Three accepted changes in a row merge into a single step, so undo leads from 52 straight
    // back to 7 and not to 51.
    for (const unsigned number : {50u, 51u, 52u})
        EXPECT_TRUE(properties->setValue(Model::Number, number));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Group Number"));
    EXPECT_EQ(properties->value(Model::Number), QVariant(52u));
    stack().undo();
    EXPECT_EQ(numberOf(front), 7u);
    EXPECT_EQ(properties->value(Model::Number), QVariant(7u));
    // The usage records must follow the undo too; otherwise 52 would stay taken although no group
    // has it.
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Group::_getArrayId(), 52));
}

TEST_F(GroupProperties, ColourIsSetOnEverySelectedGroup)
{
    selectGroups({front, back});
    // Red and green differ, so there is no common colour to show, but setting one is still
    // allowed.
    EXPECT_FALSE(properties->value(Model::Colour).isValid());
    EXPECT_TRUE(properties->setValue(Model::Colour, QColor(Qt::blue)));
    EXPECT_EQ(Archive::findObject<Group>(front)->getColour(), 0xFF0000FFu);
    EXPECT_EQ(Archive::findObject<Group>(back)->getColour(), 0xFF0000FFu);
    EXPECT_EQ(properties->value(Model::Colour).value<QColor>(), QColor(Qt::blue));
    // A colour name converts; the same colour again changes nothing.
    EXPECT_TRUE(properties->setValue(Model::Colour, QStringLiteral("#ffff00")));
    EXPECT_EQ(Archive::findObject<Group>(front)->getColour(), 0xFFFFFF00u);
    // Qt::yellow is the same ffff00 as the name set before, so nothing changes. The text in the
    // next check does not convert to a colour and is refused as well.
    EXPECT_FALSE(properties->setValue(Model::Colour, QColor(Qt::yellow)));
    EXPECT_FALSE(properties->setValue(Model::Colour, QStringLiteral("no colour")));
    // Blue and yellow merged into one step, so the undo below passes both and gives red and green
    // back to their own groups.
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Group Colour"));
    stack().undo();
    EXPECT_EQ(Archive::findObject<Group>(front)->getColour(), 0xFFFF0000u);
    EXPECT_EQ(Archive::findObject<Group>(back)->getColour(), 0xFF00FF00u);
}

TEST_F(GroupProperties, FixtureCountsAndTheSelectActionsThatSelectSomething)
{
    // front {1, 2, 3} and back {2, 3, 4} give four fixtures in any and {2, 3} in all. The shared
    // action is hidden when nothing is shared, and also when the shared set equals the whole one,
    // as for the pair with 2 and 2, where it would select the same fixtures as the other action.
    const struct
    {
        const char* what;
        std::initializer_list<std::uint32_t> groups;
        unsigned any;
        unsigned all;
        bool selectShown;
        bool sharedShown;
    } cases[] = {
        {"overlapping", {front, back}, 4, 2, true, true},
        {"the same members", {pairA, pairB}, 2, 2, true, false},
        {"no member in common", {soloA, soloB}, 2, 0, true, false},
        {"an empty group", {empty}, 0, 0, false, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        selectGroups(item.groups);
        EXPECT_EQ(properties->value(Model::FixturesInAnyGroup), QVariant(item.any));
        EXPECT_EQ(properties->value(Model::FixturesInAllGroups), QVariant(item.all));
        EXPECT_EQ(action(Model::SelectFixturesAction)->isVisible(), item.selectShown);
        EXPECT_EQ(action(Model::SelectFixturesAction)->isEnabled(), item.selectShown);
        EXPECT_EQ(action(Model::SelectSharedFixturesAction)->isVisible(), item.sharedShown);
        EXPECT_EQ(action(Model::SelectSharedFixturesAction)->isEnabled(), item.sharedShown);
        // Delete does not depend on members: it stays enabled for the empty group too.
        EXPECT_TRUE(action(Model::DeleteAction)->isEnabled());
        EXPECT_EQ(action(Model::DeleteAction)->shortcuts(),
                  (QList<QKeySequence>{QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}));
    }
    EXPECT_EQ(action(Model::SelectFixturesAction)->text(), QStringLiteral("Select fixtures"));

    selectGroups({front, back});
    // Selecting the shared fixtures replaces the group selection, which is why Delete is disabled
    // afterwards and the groups have to be selected again for the second action.
    action(Model::SelectSharedFixturesAction)->trigger();
    EXPECT_EQ(selection().selection(VeskoSelectionManager::Fixtures), fixtureSet({2, 3}));
    EXPECT_FALSE(selection().isSelected(VeskoSelectionManager::Groups, Pellin::NoId));
    EXPECT_FALSE(action(Model::DeleteAction)->isEnabled());
    selectGroups({front, back});
    action(Model::SelectFixturesAction)->trigger();
    EXPECT_EQ(selection().selection(VeskoSelectionManager::Fixtures), fixtureSet({1, 2, 3, 4}));
}

TEST_F(GroupProperties, DeleteTakesTheSelectedGroupsInOneStep)
{
    EXPECT_FALSE(action(Model::DeleteAction)->isEnabled());
    // One group without members and one with a member are deleted together, and this must still be
    // a single step.
    selectGroups({empty, soloA});
    action(Model::DeleteAction)->trigger();
    EXPECT_FALSE(Archive::findObject<Group>(empty));
    EXPECT_FALSE(Archive::findObject<Group>(soloA));
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    // The undo has to bring the groups back under their old ids, because the lookups use the ids
    // from SetUp.
    EXPECT_TRUE(Archive::findObject<Group>(empty));
    EXPECT_TRUE(Archive::findObject<Group>(soloA));
}

TEST_F(GroupProperties, CreateEmptyGroupFollowsTheSelectionsSpace)
{
    QAction* create = action(Model::CreateEmptyGroupAction);
    EXPECT_EQ(create->text(), QStringLiteral("Create empty group"));
    // Without a selection there is no space to create in, so the action is disabled but keeps its
    // shortcut.
    EXPECT_FALSE(create->isEnabled());
    const QKeySequence ctrlG(Qt::CTRL | Qt::Key_G);
    EXPECT_EQ(create->shortcut(), ctrlG);

    // A scene in the foyer, no space selected: the group goes to the foyer.
    selection().selectScene(foyerScene, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(create->isEnabled());
    EXPECT_EQ(properties->newGroupSpace(), int(foyer));
    // The foyer already holds a group from SetUp, so the count is compared with the one taken
    // before.
    const Pellin::Bitvector before = CreateGroupCommand::groupsOfSpace(foyer);
    create->trigger();
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Create empty group"));
    EXPECT_EQ(CreateGroupCommand::groupsOfSpace(foyer).count(), before.count() + 1);

    // Two spaces: nowhere to put it.
    Pellin::Bitvector spaces(selection().capacity(VeskoSelectionManager::Spaces));
    spaces.set(hall);
    spaces.set(foyer);
    selection().selectSpaces(spaces, SelectionManager::ClearAndSelect);
    EXPECT_FALSE(create->isEnabled());
    EXPECT_EQ(properties->newGroupSpace(), -1);
    // Triggering a disabled QAction does nothing, so the step count stays at 1.
    create->trigger();
    EXPECT_EQ(stack().count(), 1);

    // Fixture instances take Ctrl+G for grouping them; the action gives it up.
    Pellin::Bitvector chosen(selection().capacity(VeskoSelectionManager::FixtureInstances));
    // The first instance stands in the hall, which makes the hall the space for the new group.
    chosen.set(instances[0]);
    selection().selectFixtureInstances(chosen, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(create->isEnabled());
    EXPECT_EQ(properties->newGroupSpace(), int(hall));
    // Qt treats a key sequence shared by two active actions as ambiguous and triggers neither, so
    // this action has to let go of it while it stays enabled.
    EXPECT_TRUE(create->shortcut().isEmpty());
    // The tool tip shows the platform's own spelling of the keys, so the search uses the same
    // format.
    const QString named = ctrlG.toString(QKeySequence::NativeText);
    EXPECT_FALSE(create->toolTip().contains(named));
    selection().selectScene(foyerScene, SelectionManager::ClearAndSelect);
    EXPECT_EQ(create->shortcut(), ctrlG);
    EXPECT_TRUE(create->toolTip().contains(named));
}

} // namespace GroupPropertyModelTestFile
