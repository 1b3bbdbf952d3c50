// The browser's fixture and scene lists over a real project: how their rows
// follow commits (modifications, runs of removals, one insertion), their
// roles, renames through the undo framework, the filters, the selection
// bridges and the natural-order sort proxy. Every model and proxy runs under
// Qt's model tester.

#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "models/fixture_filter_model.h"
#include "models/fixture_selection_model.h"
#include "models/natural_order_sort_model.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"
#include "models/scene_selection_model.h"
#include "models/vesko_item_models_fixtures.h"
#include "operations/row_keys.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QStringListModel>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace FixtureSceneListsTestFile {

using AppTest::OpenProject;
using Fixtures = VeskoItemModels::Fixtures;

// What a model announced, in order: "~row" a changed row (all roles),
// "~first-last:role" one role over rows, "-first-last" a removal, "+first-last"
// an insertion, "reset".
struct Announcements
{
    // Removals, insertions and resets are taken from the signals sent before the change, so their
    // row numbers refer to the list as it stood just before each step. Only the notes of changed
    // rows carry roles.
    explicit Announcements(QAbstractItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
                         [this](const QModelIndex& top, const QModelIndex& bottom, const QList<int>& roles) {
                             // The last row is added only when the range spans several rows: rows
                             // 0 to 1 with role 263 give "~0-1:263", row 2 alone with role 264
                             // gives "~2:264".
                             std::string line = "~" + std::to_string(top.row());
                             if (bottom.row() != top.row())
                                 line += "-" + std::to_string(bottom.row());
                             // Roles are noted in the order the model sent them, so an expected
                             // string depends on that order as well as on the set of roles.
                             for (int role : roles)
                                 line += ":" + std::to_string(role);
                             calls.push_back(line);
                         });
        // Both ends are written even for a single row, so the removal of row 3 alone reads "-3-3".
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, &context, [this](const QModelIndex&, int f, int l) {
            calls.push_back("-" + std::to_string(f) + "-" + std::to_string(l));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, &context, [this](const QModelIndex&, int f, int l) {
            calls.push_back("+" + std::to_string(f) + "-" + std::to_string(l));
        });
        QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, &context, [this] { calls.push_back("reset"); });
    }
    // Declared before the context object and so destroyed after it: the lambdas, which write here
    // through this, are disconnected while the vector still exists.
    std::vector<std::string> calls;
    // Ends the connections with the record.
    QObject context;
};

// Runs a fixture list and a scene list over a freshly opened project. A test edits the archive
// inside commit(), the binding hands the array changes to both models, and the test then reads the
// rows or an Announcements record. Both lists share one space data object and one hover object, so
// a change to either reaches the two of them. The testers are in fatal mode, so a model that
// breaks Qt's model contract stops the run at once.
class Lists : public ::testing::Test
{
protected:
    // The testers are attached while the lists are still empty, so they also watch the first
    // filling. If the project can't be created, the assertion ends the set-up and googletest skips
    // the test body; TearDown still runs and then only resets empty pointers.
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        fixtures = std::make_unique<Fixtures>(spaces, hover, services.undoFramework());
        scenes = std::make_unique<SceneModel>(spaces, hover, services.undoFramework());
        fixtureTester = std::make_unique<QAbstractItemModelTester>(fixtures.get(),
                                                                   QAbstractItemModelTester::FailureReportingMode::Fatal);
        sceneTester = std::make_unique<QAbstractItemModelTester>(scenes.get(),
                                                                 QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The first callback fills the lists and then subscribes them to their arrays; the second
        // empties them when the binding is deactivated. Both use the models through this, so the
        // binding must not outlive them.
        binding = std::make_unique<AppTest::ProjectBinding>(
            open->db(),
            [this](AppTest::ChangeRelays& relays) {
                // The lists are loaded in full before they follow changes, because a change set
                // holds only differences and is applied to the rows already shown.
                fixtures->reload();
                scenes->reload();
                relays.follow<Fixture>([this](const auto& changes) { fixtures->onFixtureArrayChanged(changes); });
                relays.follow<Scene>([this](const auto& changes) { scenes->onSceneArrayChanged(changes); });
            },
            [this] {
                fixtures->clear();
                scenes->clear();
            });
        binding->activate();
    }
    void TearDown() override
    {
        // The binding goes first, while the models its callbacks touch still exist, and each
        // tester goes before the model it watches.
        binding.reset();
        sceneTester.reset();
        fixtureTester.reset();
    }

    // Adds a fixture under an id the test chooses, which lets the expectations name ids and rows
    // directly. Call it inside commit(), since it edits the archive.
    static void addFixture(Archive::ObjectId id, std::uint32_t number, const QString& name)
    {
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserNumber(number);
        fixture->setUserName(name);
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
    }
    // Runs the edit in one edit context and commits it, so everything done in the callable reaches
    // the lists as one change set. The tests read the models straight after the call and count on
    // the announcements having arrived by then.
    template <class Edit>
    void commit(Edit edit)
    {
        Archive::EditContext context(open->db());
        edit();
        context.commit();
    }
    // Gives the object ids in row order. It asks through the role and not through the model's own
    // class, so it serves the filter proxies as well as the source lists.
    std::vector<unsigned> ids(const QAbstractItemModel& model) const
    {
        std::vector<unsigned> result;
        for (int row = 0; row < model.rowCount(); ++row)
            result.push_back(model.index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt());
        return result;
    }

    // The order of these members matters: the models are built from the services, the space data
    // and the hover object, so those are declared first and destroyed last.
    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
    SpaceMetaData spaces;
    ItemUnderMouse hover;
    std::unique_ptr<Fixtures> fixtures;
    std::unique_ptr<SceneModel> scenes;
    std::unique_ptr<QAbstractItemModelTester> fixtureTester;
    std::unique_ptr<QAbstractItemModelTester> sceneTester;
    std::unique_ptr<AppTest::ProjectBinding> binding;
};

TEST_F(Lists, ACommitIsAnnouncedModifiedThenRunsOfRemovalsThenOneInsertionInAscendingId)
{
    commit([] {
        for (Archive::ObjectId id = 10; id < 16; ++id)
            addFixture(id, id - 9, QStringLiteral("Fixture %1").arg(id - 9));
    });
    ASSERT_EQ(ids(*fixtures), (std::vector<unsigned>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(fixtures->index(0, 0).data(), QStringLiteral("1: Fixture 1"));
    Announcements announced(*fixtures);
    commit([] {
        // Row 0 gets a new name only, so the expected note lists display role 0 and edit role 2
        // but not the role of the number.
        Archive::editObject<Fixture>(10)->setUserName(QStringLiteral("Stage"));
        // These ids stand at rows 2, 3 and 5. Rows 2 and 3 go as one run, which moves id 15 up
        // from row 5 to row 3, hence "-2-3" followed by "-3-3".
        for (Archive::ObjectId id : {12u, 13u, 15u})
            Archive::removeObject(Fixture::_getArrayId(), Archive::get(Fixture::_getArrayId(), id));
        // Lower ids than the rows shown still come at the end.
        addFixture(20, 8, QStringLiteral("Late"));
        // Added after id 20 on purpose: the list still shows 3 before 20, so new rows follow their
        // ids and not the order of these calls.
        addFixture(3, 7, QStringLiteral("Early"));
    });
    // The rename names the roles it touches: the text and the name.
    EXPECT_EQ(announced.calls, (std::vector<std::string>{"~0:0:2", "-2-3", "-3-3", "+3-4"}));
    // Ids 10, 11 and 14 survive in rows 0 to 2, and the two new ones take rows 3 and 4 as a single
    // insertion.
    EXPECT_EQ(ids(*fixtures), (std::vector<unsigned>{10, 11, 14, 3, 20}));
    EXPECT_EQ(fixtures->index(0, 0).data(), QStringLiteral("1: Stage"));
    EXPECT_EQ(fixtures->index(0, 0).data(Qt::EditRole), QStringLiteral("Stage"));
    EXPECT_EQ(fixtures->index(3, 0).data(Fixtures::UserNumberRole).toUInt(), 7u);

    // Deactivating runs the binding's second callback, which must leave no row of the closed
    // project behind.
    binding->deactivate();
    EXPECT_EQ(fixtures->rowCount(), 0);
}

// Change sets the application never makes are taken without a crash: an
// added id twice gets one row and one announced insertion, an id removed
// twice or never shown and modifications of unknown ids are skipped.
TEST_F(Lists, DuplicateAndUnknownIdsInAChangeSetAreSkipped)
{
    commit([] {
        addFixture(1, 1, QStringLiteral("A"));
        addFixture(2, 2, QStringLiteral("B"));
    });
    // A second list, filled before the next commit and not following it.
    Fixtures detached(spaces, hover, services.undoFramework());
    QAbstractItemModelTester tester(&detached, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Filled by hand with ids 1 and 2. This list has no binding, so the commit of fixture 5 below
    // doesn't reach it and the test decides what it is told.
    detached.reload();
    commit([] { addFixture(5, 5, QStringLiteral("E")); });
    const auto five = Archive::findObject<Fixture>(5);
    const auto one = Archive::findObject<Fixture>(1);
    ASSERT_TRUE(five && one);

    // Made from an empty signal and filled by hand, which allows combinations that a real commit
    // would not produce.
    Archive::ArrayChange<Fixture> changes{Archive::ArrayChangeSignal()};
    // Fixture 5 is new but named twice, and fixture 1 already has row 0. Only one insertion may
    // follow, at row 2 behind the two rows present.
    changes.added = {five, five, one};
    changes.removed = {};
    Announcements announced(detached);
    detached.onFixtureArrayChanged(changes);
    EXPECT_EQ(announced.calls, (std::vector<std::string>{"+2-2"}));
    EXPECT_EQ(ids(detached), (std::vector<unsigned>{1, 2, 5}));

    announced.calls.clear();
    Archive::ArrayChange<Fixture> removals{Archive::ArrayChangeSignal()};
    // The same id comes twice within one set, and the set itself is delivered twice. The first
    // mention takes row 0 away; the other three find no row and must stay silent.
    removals.removed = {one, one};
    detached.onFixtureArrayChanged(removals);
    detached.onFixtureArrayChanged(removals);
    EXPECT_EQ(announced.calls, (std::vector<std::string>{"-0-0"}));

    // An object of another class in the fixture array never reaches the list.
    auto group = std::make_shared<Group>();
    auto set = std::make_shared<Archive::ArrayChangeSet>();
    // One entry carries the group in its first pointer and the other in its second, so an object
    // of the wrong class is tried on both sides of a change.
    set->insert(Archive::ArrayObjectChange{70000, Archive::PointerBase(group), {}});
    set->insert(Archive::ArrayObjectChange{70001, {}, Archive::PointerBase(group)});
    const Archive::ArrayChangeSignal foreign(open->db(), Fixture::_getArrayId(), set);
    announced.calls.clear();
    detached.onFixtureArrayChanged(Archive::ArrayChange<Fixture>(foreign));
    EXPECT_TRUE(announced.calls.empty());
    // Fixture 1 left with the removals above, so 2 and 5 remain and the foreign objects have added
    // nothing.
    EXPECT_EQ(ids(detached), (std::vector<unsigned>{2, 5}));
}

TEST_F(Lists, AFixtureInNoSpaceAndTheHoverOfItsGroup)
{
    commit([] {
        addFixture(1, 1, QStringLiteral("A"));
        addFixture(2, 2, QStringLiteral("B"));
        auto group = std::make_shared<Group>();
        // The group holds fixture 2 alone, so hovering it must light row 1 and leave row 0 dark.
        group->insertKey(TarnelOperations::objectRowKey(FixOrGroupKey::Fixture, 2));
        Archive::ObjectId groupId = 40;
        Archive::addObject(Group::_getArrayId(), groupId, Archive::PointerBase(group));
    });
    const QModelIndex first = fixtures->index(0, 0);
    EXPECT_EQ(first.data(Fixtures::SpaceDepthRole), QVariant::fromValue(0u));
    EXPECT_TRUE(first.data(Fixtures::SpaceAncestorColoursRole).value<std::vector<QColor>>().empty());
    // The stored type is checked separately because value() gives an empty vector for a variant of
    // an unrelated type too, so the check for emptiness alone would pass on a missing answer.
    EXPECT_STREQ(first.data(Fixtures::SpaceAncestorColoursRole).typeName(), "std::vector<QColor>");
    EXPECT_EQ(first.data(Fixtures::SpaceColourRole).value<QColor>(), spaces.colour(0xFFFFFFFFu));
    EXPECT_EQ(first.data(Fixtures::SpaceOrderRole), QVariant::fromValue(30u));
    EXPECT_EQ(first.data(ArchiveObjectModel::ObjectIdRole), QVariant::fromValue(1u));
    EXPECT_EQ(fixtures->roleNames().value(257), "objectId");
    EXPECT_FALSE(fixtures->index(5, 0).data().isValid());
    EXPECT_EQ(fixtures->flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_TRUE(fixtures->flags(first) & Qt::ItemIsDragEnabled);
    // Views are not offered editing through the flags, yet setData() still accepts a new name, as
    // the rename test further down shows.
    EXPECT_FALSE(fixtures->flags(first) & Qt::ItemIsEditable);

    Announcements announced(*fixtures);
    hover.setGroup(40);
    // The highlight is announced over the whole list, not only over the rows of the group; which
    // rows are lit comes out when the role is read.
    EXPECT_EQ(announced.calls, (std::vector<std::string>{"~0-1:263"}));
    EXPECT_FALSE(first.data(Fixtures::HighlightRole).toBool());
    EXPECT_TRUE(fixtures->index(1, 0).data(Fixtures::HighlightRole).toBool());
    hover.clear();
    EXPECT_FALSE(fixtures->index(1, 0).data(Fixtures::HighlightRole).toBool());

    // The space data's news reach one role each; a fixture first seen in
    // its space, every role of the space.
    announced.calls.clear();
    // Role 260 follows the colours and 261 the tree order. The instance call then reports 258 to
    // 261 for both rows, although neither fixture is in a space, because this list has not looked
    // up their spaces before.
    emit spaces.coloursChanged();
    emit spaces.orderChanged();
    fixtures->onFixtureInstancesChanged();
    EXPECT_EQ(announced.calls, (std::vector<std::string>{"~0-1:260", "~0-1:261", "~0-1:258:259:260:261"}));
}

// The sorted browser list re-checks the place of every row announced, so a
// commit is announced only where a row shows a difference: a fixture edit
// where the name or the number changed, an instance edit where a fixture now
// stands in another space.
TEST_F(Lists, OnlyRowsThatShowADifferenceAreAnnounced)
{
    // Keeps the instances at hand, since the usage tracker has to be given the same object again
    // when one is taken out.
    std::map<Archive::ObjectId, std::shared_ptr<FixtureInstance>> placed;
    commit([&] {
        for (Archive::ObjectId id = 1; id <= 4; ++id) {
            addFixture(id, id, QStringLiteral("F%1").arg(id));
            auto instance = std::make_shared<FixtureInstance>();
            instance->setFixtureId(id);
            instance->setLocation(SpaceLocation{Space::TopLevelSpaceId, QPointF(1, 2)});
            Archive::ObjectId instanceId = 100 + id;
            Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance));
            // The tracker is told explicitly beside the archive, and the assertion after the
            // commit confirms that it knows the space before the list is asked to compare
            // anything.
            UsageTracker::addFixtureInstance(*instance);
            placed[id] = instance;
        }
    });
    ASSERT_EQ(UsageTracker::getSpaceOfFixture(3), Space::TopLevelSpaceId);
    // Lets the list take note of where each fixture stands. It comes before the recorder is
    // attached, so this first round of announcements is not counted.
    fixtures->onFixtureInstancesChanged();
    Announcements announced(*fixtures);

    // Fixtures 1 and 4 change in ways no row shows. Fixture 2 gets a name and fixture 3 a number,
    // so rows 1 and 2 are announced as one range with the roles of both changes joined.
    commit([] {
        Archive::editObject<Fixture>(1)->setMaxIntensity(50);
        Archive::editObject<Fixture>(2)->setUserName(QStringLiteral("Renamed"));
        Archive::editObject<Fixture>(3)->setUserNumber(30);
        Archive::editObject<Fixture>(4)->setDimmerCurve(DimmerCurveNonDim);
    });
    // A rename and a renumbering: the text, the name and the number.
    EXPECT_EQ(announced.calls, (std::vector<std::string>{"~1-2:0:2:262"}));

    announced.calls.clear();
    fixtures->onFixtureInstancesChanged();
    EXPECT_TRUE(announced.calls.empty()) << "no fixture moved";
    commit([&] {
        // The instance leaves both the tracker and the archive, so fixture 3 in row 2 has no space
        // any more. Instance ids are 100 plus the fixture id, hence 103 below.
        UsageTracker::removeFixtureInstance(*placed[3]);
        Archive::removeObject(FixtureInstance::_getArrayId(), Archive::get(FixtureInstance::_getArrayId(), 103));
    });
    fixtures->onFixtureInstancesChanged();
    // Every role of the enclosing space, its place in tree order too.
    EXPECT_EQ(announced.calls, (std::vector<std::string>{"~2:258:259:260:261"}));
    EXPECT_EQ(fixtures->index(2, 0).data(Fixtures::SpaceColourRole).value<QColor>(), spaces.colour(0xFFFFFFFFu));
}

TEST_F(Lists, TheFixtureFilterShowsItsSetOrEveryFixture)
{
    commit([] {
        for (Archive::ObjectId id = 1; id <= 4; ++id)
            addFixture(id, id, QStringLiteral("F%1").arg(id));
    });
    // No set has been given yet, and in that state the filter lets all four fixtures through.
    FixtureFilterModel filter;
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    filter.setSourceModel(fixtures.get());
    EXPECT_EQ(filter.rowCount(), 4);
    Pellin::Bitvector some(2000);
    some.set(2);
    some.set(4);
    filter.setFixtures(some);
    EXPECT_EQ(ids(filter), (std::vector<unsigned>{2, 4}));
    // A vector of 2000 clear bits is a set with nothing in it and hides every row. The
    // default-constructed vector at the end of the test means something else: no filter at all.
    filter.setFixtures(Pellin::Bitvector(2000));
    EXPECT_EQ(filter.rowCount(), 0);
    // A set too small for an id does not hold it.
    Pellin::Bitvector small(3);
    // Three bits cover ids 0 to 2, so fixtures 3 and 4 lie past the end. The filter has to treat
    // them as absent and not look them up.
    small.set(1);
    filter.setFixtures(small);
    EXPECT_EQ(ids(filter), (std::vector<unsigned>{1}));
    filter.setFixtures(Pellin::Bitvector());
    EXPECT_EQ(filter.rowCount(), 4);
}

TEST_F(Lists, ARenameInTheListIsOneUndoStepOnlyWhenTheNameDiffers)
{
    commit([] {
        addFixture(1, 1, QStringLiteral("A"));
        addFixture(2, 2, QStringLiteral("B"));
    });
    QUndoStack* stack = services.undoFramework().activeStack();
    ASSERT_NE(stack, nullptr);
    // Counts are compared with this value, so the test does not depend on the stack being empty at
    // the start.
    const int before = stack->count();
    const QModelIndex first = fixtures->index(0, 0);
    // An unchanged name returns false and pushes nothing; otherwise leaving an editor without
    // typing would add an empty undo step. The two calls below are refused for their role and for
    // their invalid index.
    EXPECT_FALSE(fixtures->setData(first, QStringLiteral("A")));
    EXPECT_EQ(stack->count(), before);
    EXPECT_FALSE(fixtures->setData(first, QStringLiteral("X"), Qt::DisplayRole));
    EXPECT_FALSE(fixtures->setData(QModelIndex(), QStringLiteral("X")));

    EXPECT_TRUE(fixtures->setData(first, QStringLiteral("Stage")));
    // A second rename of the same row stays a step of its own: renames made in the list don't
    // merge, unlike the property renames in the next test.
    EXPECT_TRUE(fixtures->setData(first, QStringLiteral("Stage 2")));
    ASSERT_EQ(stack->count(), before + 2);
    EXPECT_EQ(stack->text(before), QStringLiteral("Set fixture name"));
    EXPECT_EQ(fixtures->index(0, 0).data(), QStringLiteral("1: Stage 2"));
    // The undo edits the project and the row follows through the binding, as it does for any other
    // commit.
    stack->undo();
    EXPECT_EQ(fixtures->index(0, 0).data(), QStringLiteral("1: Stage"));
    stack->undo();
    EXPECT_EQ(fixtures->index(0, 0).data(), QStringLiteral("1: A"));
    stack->redo();
    // Two steps were undone and one is redone, so the name is the middle one, "Stage", and not
    // "Stage 2".
    EXPECT_EQ(fixtures->index(0, 0).data(Qt::EditRole), QStringLiteral("Stage"));
}

// Renames of a selection as the fixture property model makes them (merging
// on): consecutive ones of one selection are one step, another selection in
// between keeps them apart.
TEST_F(Lists, PropertyRenamesOfOneSelectionMergeAndAnotherSelectionKeepsThemApart)
{
    commit([] {
        addFixture(1, 1, QStringLiteral("A"));
        addFixture(2, 2, QStringLiteral("B"));
    });
    using Rename = SetPropertyCommand<Fixture, QString, const QString&>;
    // The command receives the getter along with the setter, so it can read the names it replaces.
    // The selection is part of what decides whether two commands merge.
    const auto rename = [this](std::vector<std::uint32_t> selection, const QString& name) {
        auto command = std::make_unique<Rename>(QStringLiteral("Set Fixture Name"), selection, name,
                                                &Fixture::getUserName, &Fixture::setUserName,
                                                [] { return Fixture::_getArrayId(); }, true, -1);
        return services.undoFramework().push(command);
    };
    QUndoStack* stack = services.undoFramework().activeStack();
    const int before = stack->count();
    ASSERT_TRUE(rename({1, 2}, QStringLiteral("Wash")));
    ASSERT_TRUE(rename({1, 2}, QStringLiteral("Spot")));
    EXPECT_EQ(stack->count(), before + 1);
    // Wash and Spot made one step. Beam on fixture 2 alone is the second, and Flood is the third:
    // it has the first step's selection, but Beam now lies between them.
    ASSERT_TRUE(rename({2}, QStringLiteral("Beam")));
    ASSERT_TRUE(rename({1, 2}, QStringLiteral("Flood")));
    EXPECT_EQ(stack->count(), before + 3);
    // Three undos must lead back to "A" and "B". So the merged step kept the names from before
    // Wash, one for each fixture, and not the intermediate name.
    stack->undo();
    stack->undo();
    stack->undo();
    EXPECT_EQ(fixtures->index(0, 0).data(), QStringLiteral("1: A"));
    EXPECT_EQ(fixtures->index(1, 0).data(), QStringLiteral("2: B"));
}

// A selection made in the list reaches the manager once and is not mirrored
// back; the manager's selection made elsewhere selects the rows.
TEST_F(Lists, TheSelectionBridgeCarriesEachSelectionOnceEachWay)
{
    commit([] {
        for (Archive::ObjectId id = 1; id <= 3; ++id)
            addFixture(id, id, QStringLiteral("F%1").arg(id));
    });
    VeskoSelectionManager& manager = services.selectionManager();
    FixtureSelectionModel bridge(manager, fixtures.get());
    // This closes the circle: the bridge tells the manager about a selection and hears the
    // manager's signal in return. The counts of one below show that the echo ends there.
    QObject::connect(&manager, &SelectionManager::selectionChanged, &bridge, &SelectionModelBridge::onSelectionChanged);
    QSignalSpy managerChanges(&manager, &SelectionManager::selectionChanged);
    QSignalSpy rowChanges(&bridge, &QItemSelectionModel::selectionChanged);

    // Rows 1 and 2 are fixtures 2 and 3, so fixture 1 must stay unselected in the manager.
    bridge.select(QItemSelection(fixtures->index(1, 0), fixtures->index(2, 0)),
                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(managerChanges.count(), 1);
    EXPECT_EQ(rowChanges.count(), 1);
    EXPECT_TRUE(manager.isSelected(VeskoSelectionManager::Fixtures, 2));
    EXPECT_TRUE(manager.isSelected(VeskoSelectionManager::Fixtures, 3));
    EXPECT_FALSE(manager.isSelected(VeskoSelectionManager::Fixtures, 1));

    // Clear drops fixtures 2 and 3, so the bridge must deselect their rows as well as select row
    // 0.
    manager.selectFixture(1, SelectionManager::Select | SelectionManager::Clear);
    ASSERT_EQ(bridge.selectedRows().size(), 1);
    EXPECT_EQ(bridge.selectedRows()[0].row(), 0);
}

TEST_F(Lists, ScenesAnswerTheirRolesAndTheFilterHidesOffAndOtherSpaces)
{
    commit([] {
        const auto addScene = [](Archive::ObjectId id, std::uint8_t type, std::uint32_t number, std::uint32_t space,
                                 const QString& name) {
            auto scene = std::make_shared<Scene>();
            scene->setType(type);
            scene->setUserNumber(number);
            scene->setUserName(name);
            SpaceLocation location;
            location.spaceId = space;
            scene->setLocation(location);
            Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(scene));
            UsageTracker::addScene(*scene);
        };
        addScene(200, Scene::Off, 0, 0, QString());
        addScene(201, Scene::Static, 1, 0, QStringLiteral("Evening"));
        addScene(202, Scene::Dynamic, 2, 1, QStringLiteral("Party"));
    });
    ASSERT_EQ(ids(*scenes), (std::vector<unsigned>{200, 201, 202}));
    const QModelIndex off = scenes->index(0, 0);
    // The scene was stored with an empty name, so the text comes from its type. Other scenes show
    // their bare name, without the number that fixture rows put in front.
    EXPECT_EQ(off.data(), QStringLiteral("Off"));
    EXPECT_EQ(off.data(SceneModel::OffSceneRole), 1);
    EXPECT_EQ(scenes->index(1, 0).data(SceneModel::OffSceneRole), 0);
    EXPECT_EQ(scenes->index(1, 0).data(SceneModel::UserNumberRole), QVariant::fromValue(1u));
    EXPECT_EQ(scenes->index(1, 0).data(SceneModel::ArrayIdRole), QVariant::fromValue(48u));
    EXPECT_EQ(scenes->index(1, 0).data(Qt::EditRole), QStringLiteral("Evening"));
    EXPECT_FALSE(scenes->flags(off) & Qt::ItemIsEditable);

    // The live state from the monitor: one row, one role.
    std::map<std::uint32_t, PlaybackAPI::SceneState> states;
    // The model asks this function when a state is read, so an entry put into the map later is
    // seen without setting the source again.
    scenes->setStateSource([&states](std::uint32_t id) {
        const auto found = states.find(id);
        return found == states.end() ? PlaybackAPI::SceneState::NotActive : found->second;
    });
    Announcements announced(*scenes);
    states[202] = PlaybackAPI::SceneState::ActiveOverridden;
    scenes->onSceneStateChanged(202);
    // No row shows scene 499, so this call must pass without an announcement; only the one for 202
    // in row 2 is recorded.
    scenes->onSceneStateChanged(499);
    EXPECT_EQ(announced.calls, (std::vector<std::string>{"~2:264"}));
    EXPECT_EQ(scenes->index(2, 0).data(SceneModel::StateRole).value<PlaybackAPI::SceneState>(),
              PlaybackAPI::SceneState::ActiveOverridden);

    // The plan's hover of a scene, and of anything else.
    announced.calls.clear();
    hover.setScene(201);
    EXPECT_EQ(announced.calls, (std::vector<std::string>{"~0-2:265"}));
    EXPECT_EQ(ids(*scenes).size(), 3u);
    EXPECT_FALSE(scenes->index(0, 0).data(SceneModel::HoveredRole).toBool());
    EXPECT_TRUE(scenes->index(1, 0).data(SceneModel::HoveredRole).toBool());
    // The fixture has the same number as the scene hovered before. The kind of object counts as
    // well as its id, so scene 201 must go dark.
    hover.setFixture(201);
    EXPECT_FALSE(scenes->index(1, 0).data(SceneModel::HoveredRole).toBool());

    // Counts its filter runs, to see which calls re-filter.
    struct CountingFilter : SceneFilterModel
    {
        // Mutable because filterAcceptsRow() is const.
        mutable int runs = 0;
        bool filterAcceptsRow(int row, const QModelIndex& parent) const override
        {
            ++runs;
            return SceneFilterModel::filterAcceptsRow(row, parent);
        }
    } filter;
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    filter.setSourceModel(scenes.get());
    EXPECT_EQ(filter.rowCount(), 3);
    filter.runs = 0;
    // The key is already -1, which stands for every space, so setting it again must not run the
    // filter.
    filter.setFilterKey(-1);
    EXPECT_EQ(filter.runs, 0);
    filter.setFilterKey(1);
    EXPECT_EQ(ids(filter), (std::vector<unsigned>{202}));
    filter.setFilterKey(0);
    EXPECT_EQ(ids(filter), (std::vector<unsigned>{200, 201}));
    // The off scene is hidden on top of the choice of space: of 200 and 201 in space 0 only 201 is
    // left, and 200 stays hidden when the key goes back to -1.
    filter.setIncludeOffScene(false);
    EXPECT_EQ(ids(filter), (std::vector<unsigned>{201}));
    filter.setFilterKey(-1);
    EXPECT_EQ(ids(filter), (std::vector<unsigned>{201, 202}));
    // A space without scenes leaves the mask empty: every scene.
    filter.setFilterKey(7);
    EXPECT_EQ(ids(filter), (std::vector<unsigned>{201, 202}));
    filter.runs = 0;
    filter.setIncludeOffScene(false);
    EXPECT_EQ(filter.runs, 0);

    // Renames: only a different name is a command.
    QUndoStack* stack = services.undoFramework().activeStack();
    const int before = stack->count();
    // As in the fixture list, the same name is refused and leaves the undo stack as it was.
    EXPECT_FALSE(scenes->setData(scenes->index(1, 0), QStringLiteral("Evening")));
    EXPECT_EQ(stack->count(), before);
    EXPECT_TRUE(scenes->setData(scenes->index(1, 0), QStringLiteral("Dusk")));
    ASSERT_EQ(stack->count(), before + 1);
    EXPECT_EQ(stack->text(before), QStringLiteral("Set scene name"));
    EXPECT_EQ(scenes->index(1, 0).data(), QStringLiteral("Dusk"));
    stack->undo();
    EXPECT_EQ(scenes->index(1, 0).data(), QStringLiteral("Evening"));
    stack->redo();
    EXPECT_EQ(scenes->index(1, 0).data(), QStringLiteral("Dusk"));

    // The scene bridge selects through the manager's scene operations.
    VeskoSelectionManager& manager = services.selectionManager();
    SceneSelectionModel bridge(manager, scenes.get());
    QObject::connect(&manager, &SelectionManager::selectionChanged, &bridge, &SelectionModelBridge::onSelectionChanged);
    // Row 2 is scene 202. The choice made through the manager afterwards replaces it and must
    // arrive at row 1, scene 201.
    bridge.select(scenes->index(2, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(manager.isSelected(VeskoSelectionManager::Scenes, 202));
    manager.selectScene(201, SelectionManager::Select | SelectionManager::Clear);
    ASSERT_EQ(bridge.selectedRows().size(), 1);
    EXPECT_EQ(bridge.selectedRows()[0].row(), 1);
}

// The natural-order proxy over any list; a counting source shows that a
// re-sort reads no text again.
class CountingList : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only reads of the display text count, since that is the text the proxy sorts by; reads
        // of other roles would blur the result.
        if (role == Qt::DisplayRole)
            ++reads;
        return QStringListModel::data(index, role);
    }
    mutable int reads = 0;
};

QStringList sortedNames(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data().toString();
    return names;
}

// One sort: the names in source order, the case sensitivity to set and the order the proxy should
// show.
struct NaturalCase
{
    QStringList names;
    int sensitivity;
    QStringList expected;
};

TEST(NaturalOrderSort, OrdersDisplayTextsNaturally)
{
    // Digit runs compare by value, so 9 comes before 10. With equal values the longer run of zeros
    // goes first: "Clip 007" before "Clip 07". A text that is the beginning of another precedes
    // it, and one space precedes two. When case counts, capitals come before small letters.
    const std::vector<NaturalCase> cases = {
        {{"Clip 10", "Clip 9", "Clip 11"}, Qt::CaseSensitive, {"Clip 9", "Clip 10", "Clip 11"}},
        {{"Clip 1", "Clip 01"}, Qt::CaseSensitive, {"Clip 01", "Clip 1"}},
        {{"Clip 07", "Clip 007"}, Qt::CaseSensitive, {"Clip 007", "Clip 07"}},
        {{"Clip 2", "Clip"}, Qt::CaseSensitive, {"Clip", "Clip 2"}},
        {{"A  B", "A B"}, Qt::CaseSensitive, {"A B", "A  B"}},
        {{"Row", ""}, Qt::CaseSensitive, {"", "Row"}},
        {{"clip", "CLIP"}, Qt::CaseSensitive, {"CLIP", "clip"}},
        // Equal without case: the source order stays.
        {{"clip", "CLIP", "Clip"}, Qt::CaseInsensitive, {"clip", "CLIP", "Clip"}},
        {{"row 10", "Row 9"}, Qt::CaseInsensitive, {"Row 9", "row 10"}},
    };
    for (const NaturalCase& c : cases) {
        QStringListModel source(c.names);
        NaturalOrderSortModel proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        proxy.setCaseSensitivity(c.sensitivity);
        proxy.setSourceModel(&source);
        proxy.setDynamicSortFilter(true);
        proxy.sort(0);
        EXPECT_EQ(sortedNames(proxy), c.expected) << c.names.join(QLatin1Char('|')).toStdString();
    }
}

TEST(NaturalOrderSort, KeysAreKeptPerRowUntilTheirTextChanges)
{
    // Counts down from 200, so the source is in exactly the reverse of the wanted order and source
    // row 199 holds "Row 1".
    QStringList names;
    for (int i = 200; i > 0; --i)
        names << QStringLiteral("Row %1").arg(i);
    CountingList source(names);
    struct CountingSort : NaturalOrderSortModel
    {
        mutable int filterRuns = 0;
        bool filterAcceptsRow(int row, const QModelIndex& parent) const override
        {
            ++filterRuns;
            return NaturalOrderSortModel::filterAcceptsRow(row, parent);
        }
    } proxy;
    auto tester = std::make_unique<QAbstractItemModelTester>(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setSourceModel(&source);
    proxy.setDynamicSortFilter(true);
    proxy.sort(0);
    EXPECT_EQ(proxy.index(0, 0).data(), QStringLiteral("Row 1"));
    EXPECT_EQ(proxy.index(199, 0).data(), QStringLiteral("Row 200"));

    // (The tester reads rows of its own around each layout change.)
    tester.reset();
    source.reads = 0;
    // Each call really changes the order and so has to compare rows again. Zero reads of the
    // source mean that the comparisons used the keys kept from the first sort.
    proxy.sort(0, Qt::DescendingOrder);
    proxy.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(source.reads, 0);
    tester = std::make_unique<QAbstractItemModelTester>(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);

    // A changed text is read again and its row moves.
    source.setData(source.index(199, 0), QStringLiteral("Row 500"));
    // Source row 199 was "Row 1", shown first. As "Row 500" it is the greatest and must move to
    // the last place, which a stale key would prevent.
    EXPECT_EQ(proxy.index(199, 0).data(), QStringLiteral("Row 500"));
    // The new row shifts all the source rows behind it by one, so the kept keys have to shift
    // along or they would belong to the wrong texts.
    source.insertRows(0, 1);
    source.setData(source.index(0, 0), QStringLiteral("Row 0"));
    EXPECT_EQ(proxy.index(0, 0).data(), QStringLiteral("Row 0"));
    source.removeRows(5, 3);
    // 200 rows plus the inserted one, less source rows 5 to 7, leaves 198.
    EXPECT_EQ(proxy.rowCount(), 198);

    // The same sensitivity again changes nothing; another re-filters and
    // sorts by upper case.
    proxy.filterRuns = 0;
    proxy.setCaseSensitivity(Qt::CaseSensitive);
    EXPECT_EQ(proxy.filterRuns, 0);
    proxy.setCaseSensitivity(Qt::CaseInsensitive);
    // Only the fact that the filter ran is checked, as the exact number of runs is no part of the
    // rule.
    EXPECT_GT(proxy.filterRuns, 0);
    EXPECT_EQ(proxy.caseSensitivity(), Qt::CaseInsensitive);

    // Names of 10,000 characters compare in one pass each.
    const QString longA = QString(10000, QLatin1Char('a')) + QStringLiteral("9");
    // Without case the two names agree for 10,000 letters and are decided by 9 against 10 at the
    // very end. Compared as plain characters, "1" would come before "9" and the order would be the
    // opposite.
    const QString longB = QString(10000, QLatin1Char('A')) + QStringLiteral("10");
    QStringListModel longNames({longB, longA});
    NaturalOrderSortModel longSort;
    longSort.setCaseSensitivity(Qt::CaseInsensitive);
    longSort.setSourceModel(&longNames);
    longSort.sort(0);
    EXPECT_EQ(longSort.index(0, 0).data(), longA);
}

} // namespace FixtureSceneListsTestFile
