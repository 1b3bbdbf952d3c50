/*
 * Runs the selection manager against a small project database and checks which ids each array
 * holds after a select, deselect or clear. The base fixture builds the objects, starts the state
 * machine behind the context manager and records announcements in heard, which several tests empty
 * just before the step they measure. Two tests put Qt selection models in front of the same
 * manager, one of them over a sort proxy, and the last ones let a mode machine put its filters in
 * place and take them away. Expected values rest on the ids and links built in SetUp, so a changed
 * id or link there means changed expectations below.
 */
#include "appengine/services/activate_fixture_array_painter_event.h"
#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/activate_scene_editor_event.h"
#include "appengine/services/activate_station_painter_event.h"
#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/services/exit_painter_event.h"
#include "appengine/services/modes/fixture_array_painter_state.h"
#include "appengine/services/modes/scene_editor_scope.h"
#include "appengine/services/selection_filter.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "models/fixture_selection_model.h"
#include "models/media_clip_selection_model.h"
#include "models/vesko_selection_model_bridge.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "pellin_widgets/models/archive_object_sort_filter_model.h"
#include "usage_tracker/project_fixture.h"

#include "model/core/group.h"
#include "model/core/rd_key.h"
#include "operations/row_keys.h"
#include "model/core/remote_device.h"
#include "model/core/space.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/stations/station.h"

#include <QSignalSpy>
#include <QCoreApplication>
#include <QListView>
#include <QStandardItemModel>
#include <QTest>
#include <QState>
#include <QStateMachine>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace VeskoSelectionManagerTestFile {

using VSM = VeskoSelectionManager;
using Ids = std::vector<std::uint32_t>;

// Walks the set bits from lowest to highest, so the result is ascending and has no duplicates;
// expectations must therefore list ids in ascending order. The length of the set does not show: an
// empty set of 2000 bits and one of no bits both give an empty list.
Ids idsOf(const Pellin::Bitvector& set)
{
    Ids ids;
    for (auto id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
        ids.push_back(std::uint32_t(id));
    return ids;
}

// The list stays empty unless forArray calls the lambda, so an array without changes compares
// equal to an empty list. The lambda writes to a local by reference and must run before forArray
// returns.
Ids idsOf(const IdChangeSet& changes, std::uint32_t arrayId)
{
    Ids ids;
    changes.forArray(arrayId, [&](const Pellin::Bitvector& set) { ids = idsOf(set); });
    return ids;
}

// The size is given apart from the ids, and each id must lie below it: setOf(40, {4, 6}) has room
// for ids 0 to 39.
Pellin::Bitvector setOf(std::size_t size, std::initializer_list<std::uint32_t> ids)
{
    Pellin::Bitvector set(size);
    for (std::uint32_t id : ids)
        set.set(id);
    return set;
}

// Refuses every object of one array.
class RefuseArray : public SelectionFilter
{
public:
    explicit RefuseArray(std::uint32_t arrayId) : m_arrayId(arrayId) {}
    bool acceptsObject(std::uint32_t arrayId, std::uint32_t) const override { return arrayId != m_arrayId; }
    // The answer depends on the array alone, so even an empty set is refused for the refused
    // array.
    bool acceptsObjects(std::uint32_t arrayId, const Pellin::Bitvector&) const override { return arrayId != m_arrayId; }

private:
    std::uint32_t m_arrayId;
};

// A real project database: controller 0 with DMX universes 3 (port 0, the
// default universe) and 4; fixture 1 with elements 10 to 12 and instances 100
// (space 1) and 101 (space 2); fixture 2 with element 20 and instance 102
// (space 1); spaces 1 and 2 inside space 0; remote devices 4 and 6 bound to
// stations 8 and 9, device 5 unbound.
class ApplicationSelection : public UsageTrackerTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The context manager posts its switches to a running machine.
        machine.setInitialState(new QState(&machine));
        machine.start();
        // Starting a QStateMachine only queues the start; the initial state is entered when events
        // are processed. Without this call the machine would not yet be running when the first
        // switch is posted.
        QCoreApplication::processEvents();
        add<Controller>(0, std::make_shared<Controller>());
        // Ids and ports differ on purpose of the checks: universe 3 sits on port 0, so a mix-up of
        // the two would show as a wrong id.
        add<Universe>(3, std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 0, 0)));
        add<Universe>(4, std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 1, 0)));
        // Space 0 has no parent and is the parent of 1 and 2, which makes it the common space of
        // instances 100 and 101.
        for (auto [id, parent] : {std::pair{0u, Pellin::NoId}, std::pair{1u, 0u}, std::pair{2u, 0u}}) {
            auto space = std::make_shared<Space>();
            space->setLocation(SpaceLocation{parent, {}});
            add<Space>(id, space);
        }
        addFixture(1, {10, 11, 12});
        addFixture(2, {20});
        addInstance(100, 1, 1);
        addInstance(101, 1, 2);
        addInstance(102, 2, 1);
        addDevice(4, 8);
        addDevice(5, Pellin::NoId);
        addDevice(6, 9);
        for (std::uint32_t id : {8u, 9u}) {
            auto station = std::make_shared<Station>();
            station->setSpaceLocation(SpaceLocation{1, {}});
            add<Station>(id, station);
        }
        activate();
        // Connected last, so announcements made during set-up do not reach heard. Both change sets
        // are stored by value and can be read after the signal has returned.
        QObject::connect(&manager, &SelectionManager::selectionChanged,
                         [this](const IdChangeSet& deselected, const IdChangeSet& selected) {
                             heard.emplace_back(deselected, selected);
                         });
    }

    // Writes the link in both directions: the fixture lists its element ids, and each element
    // names its fixture and its place in that list. For fixture 1 with {10, 11, 12}, element 11
    // gets fixture 1 and index 1. The two sides must agree.
    void addFixture(std::uint32_t id, std::vector<std::uint32_t> elements)
    {
        auto fixture = std::make_shared<Fixture>();
        fixture->setElementIds(elements);
        add<Fixture>(id, fixture);
        for (std::size_t index = 0; index < elements.size(); ++index) {
            auto element = std::make_shared<FixtureElement>();
            element->setFixture(id, std::uint16_t(index));
            add<FixtureElement>(elements[index], element);
        }
    }
    // The link is written on the instance only; the fixture object is not touched.
    void addInstance(std::uint32_t id, std::uint32_t fixture, std::uint32_t space)
    {
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(fixture);
        instance->setLocation(SpaceLocation{space, {}});
        add<FixtureInstance>(id, instance);
    }
    // The id is also the second part of the key, which keeps the keys of the devices distinct.
    // Passing NoId as the station leaves the device unbound.
    void addDevice(std::uint32_t id, std::uint32_t station)
    {
        auto device = std::make_shared<RemoteDevice>(RDKey(111, id));
        device->setStationId(station);
        add<RemoteDevice>(id, device);
    }

    void TearDown() override
    {
        // Delivers events that are still queued while the project exists, before the base class
        // tears it down.
        QCoreApplication::processEvents();
        ProjectTest::TearDown();
    }

    // Reads the manager's present state, whereas heard shows what was announced; the tests check
    // the two separately.
    Ids selected(std::uint32_t arrayId) const { return idsOf(manager.selection(arrayId)); }

    // The order of these members matters: the context manager is built on the machine and the
    // selection manager on the context manager, and destruction runs the other way round.
    QStateMachine machine;
    VeskoContextManager context{machine};
    VSM manager{context};
    // One entry for each announcement, deselected ids first and selected ids second, so the size
    // is the number of announcements.
    std::vector<std::pair<IdChangeSet, IdChangeSet>> heard;
};

TEST_F(ApplicationSelection, SelectingAGroupDeselectsFixturesAndASceneInTheSameAnnouncement)
{
    manager.selectFixture(1, SelectionManager::ClearAndSelect);
    // Plain Select lets the scene join fixture 1. The group below is also picked with plain
    // Select, so the clearing of both comes from the manager's own rules and not from a Clear
    // flag.
    manager.select(VSM::Scenes, 3, SelectionManager::Select);
    heard.clear();
    manager.selectGroup(7, SelectionManager::Select);
    ASSERT_EQ(heard.size(), 1u);
    const auto& [deselected, selectedNow] = heard[0];
    EXPECT_EQ(idsOf(deselected, VSM::Fixtures), Ids{1});
    EXPECT_EQ(idsOf(deselected, VSM::FixtureElements), (Ids{10, 11, 12}));
    EXPECT_EQ(idsOf(deselected, VSM::FixtureInstances), (Ids{100, 101}));
    EXPECT_EQ(idsOf(deselected, VSM::Scenes), Ids{3});
    EXPECT_EQ(idsOf(selectedNow, VSM::Groups), Ids{7});
    EXPECT_EQ(context.context(), VeskoContext::Groups);
}

TEST_F(ApplicationSelection, SelectingFixturesNeverTouchesTheControllerOrUniverses)
{
    manager.initialiseForProject();
    EXPECT_EQ(selected(VSM::Controllers), Ids{0});
    EXPECT_EQ(selected(VSM::Universes), Ids{3});
    EXPECT_EQ(manager.activeSpace(), 0u);
    // The flag includes Clear, yet controller 0 and universe 3 survive it. The two fixtures pull
    // in what is linked to them: elements 10 to 12 and 20, and instances 100 to 102.
    manager.selectFixtures(setOf(2000, {1, 2}), SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::Controllers), Ids{0});
    EXPECT_EQ(selected(VSM::Universes), Ids{3});
    EXPECT_EQ(selected(VSM::FixtureElements), (Ids{10, 11, 12, 20}));
    EXPECT_EQ(selected(VSM::FixtureInstances), (Ids{100, 101, 102}));
    EXPECT_EQ(context.context(), VeskoContext::Fixtures);
    EXPECT_EQ(manager.fixtureSelectionOrder(), (Ids{1, 2}));
}

TEST_F(ApplicationSelection, AFixtureFollowsItsElements)
{
    manager.selectFixture(1, SelectionManager::ClearAndSelect);
    // A fixture counts as selected only while all its elements are. Without 11, fixture 1 loses
    // its selection, its instances and its place in the selection order, but 10 and 12 stay.
    manager.selectFixtureElement(11, SelectionManager::Deselect);
    EXPECT_TRUE(selected(VSM::Fixtures).empty());
    EXPECT_TRUE(selected(VSM::FixtureInstances).empty());
    EXPECT_EQ(selected(VSM::FixtureElements), (Ids{10, 12}));
    EXPECT_TRUE(manager.fixtureSelectionOrder().empty());

    // Adding the missing element completes the fixture again, which brings back both instances
    // although only an element was asked for.
    manager.selectFixtureElement(11, SelectionManager::Select);
    EXPECT_EQ(selected(VSM::Fixtures), Ids{1});
    EXPECT_EQ(selected(VSM::FixtureInstances), (Ids{100, 101}));
    EXPECT_EQ(manager.fixtureSelectionOrder(), Ids{1});
}

TEST_F(ApplicationSelection, AnInstanceBringsItsFixtureButNotItsSiblings)
{
    // The links are not symmetrical: selecting fixture 1 brings instances 100 and 101, while
    // selecting instance 100 brings the fixture and its elements but leaves 101 alone.
    manager.selectFixtureInstance(100, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::FixtureInstances), Ids{100});
    EXPECT_EQ(selected(VSM::Fixtures), Ids{1});
    EXPECT_EQ(selected(VSM::FixtureElements), (Ids{10, 11, 12}));

    manager.selectFixtureInstance(101, SelectionManager::Select);
    manager.selectFixtureInstance(100, SelectionManager::Deselect);
    EXPECT_EQ(selected(VSM::Fixtures), Ids{1}); // 101 still holds it
    // With its last selected instance gone, the fixture goes too, along with its three elements.
    manager.selectFixtureInstance(101, SelectionManager::Deselect);
    EXPECT_TRUE(selected(VSM::Fixtures).empty());
    EXPECT_TRUE(selected(VSM::FixtureElements).empty());
}

TEST_F(ApplicationSelection, BoundDevicesTravelWithTheirStations)
{
    // Device 4 is bound to station 8 and device 5 to none. From such a mixed set only the unbound
    // device is selected, so neither 4 nor its station appears.
    manager.selectRemoteDevices(setOf(40, {4, 5}), SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::RemoteDevices), Ids{5});
    EXPECT_TRUE(selected(VSM::Stations).empty());
    EXPECT_EQ(context.context(), VeskoContext::DevicesAndStations);

    // With bound devices only, each brings its station: 4 brings 8 and 6 brings 9.
    manager.selectRemoteDevices(setOf(40, {4, 6}), SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::RemoteDevices), (Ids{4, 6}));
    EXPECT_EQ(selected(VSM::Stations), (Ids{8, 9}));

    // The link also works from the station's side: deselecting 8 drops device 4, while 6 and 9
    // stay.
    manager.selectStation(8, SelectionManager::Deselect);
    EXPECT_EQ(selected(VSM::RemoteDevices), Ids{6});
    EXPECT_EQ(selected(VSM::Stations), Ids{9});
}

TEST_F(ApplicationSelection, ARefusedClearAndSelectOnlyClears)
{
    manager.selectScene(2, SelectionManager::ClearAndSelect);
    manager.setSelectionFilter(std::make_unique<RefuseArray>(VSM::Scenes));
    // The clearing half takes effect before the filter matters: scene 2 goes, scene 3 is refused,
    // and the array ends up empty instead of keeping its old content.
    manager.selectScene(3, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(selected(VSM::Scenes).empty());
    // Groups are not filtered.
    manager.selectGroup(7, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::Groups), Ids{7});
    // A null filter lifts the restriction; the same call that was refused above now selects scene
    // 3.
    manager.setSelectionFilter(nullptr);
    manager.selectScene(3, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::Scenes), Ids{3});
}

TEST_F(ApplicationSelection, OneSelectedSpaceBecomesActiveAndStaysWhenCleared)
{
    manager.initialiseForProject();
    // Created after the project is initialised, so the switch to space 0 made there is not
    // counted. The signal carries the old space first and the new one second.
    QSignalSpy active(&manager, &VSM::activeSpaceChanged);
    manager.selectSpace(1, SelectionManager::ClearAndSelect);
    ASSERT_EQ(active.count(), 1);
    EXPECT_EQ(active.at(0).at(0).toUInt(), 0u);
    EXPECT_EQ(active.at(0).at(1).toUInt(), 1u);
    EXPECT_EQ(manager.selectedSpaceId(), 1u);
    // Clearing empties the selection but not the active space, so a space can be active without
    // being selected.
    manager.clearSelection(VSM::Spaces);
    EXPECT_EQ(manager.activeSpace(), 1u);
    EXPECT_EQ(active.count(), 1);
    // Instances in two spaces make their common space active.
    manager.selectFixtureInstances(setOf(4000, {100, 101}), SelectionManager::ClearAndSelect);
    EXPECT_EQ(manager.activeSpace(), 0u);
    EXPECT_EQ(manager.selectedSpaceId(), Pellin::NoId);
}

TEST_F(ApplicationSelection, TwoOperationsInOneOuterLockAnnounceOnceWithTheFirstContext)
{
    QSignalSpy contexts(&context, &VeskoContextManager::contextChanged);
    // The outer lock folds both operations into one announcement at the matching unlock. The
    // context follows the first operation, so it is MediaClips even though the group clears that
    // clip. The count of 1 also relies on heard being empty after set-up.
    manager.lock();
    manager.selectMediaClip(3, SelectionManager::Select);
    manager.selectGroup(7, SelectionManager::Select);
    manager.unlock();
    EXPECT_EQ(heard.size(), 1u);
    ASSERT_EQ(contexts.count(), 1);
    EXPECT_EQ(context.context(), VeskoContext::MediaClips);
    EXPECT_TRUE(selected(VSM::MediaClips).empty()); // the group cleared it
}

TEST_F(ApplicationSelection, AnEmptyFixtureSetWithoutClearDoesNothing)
{
    manager.selectFixture(2, SelectionManager::ClearAndSelect);
    heard.clear();
    // An empty set counts as nothing to do whatever its length, here 2000 bits and then none.
    manager.selectFixtures(Pellin::Bitvector(2000), SelectionManager::Select);
    manager.selectFixtures(Pellin::Bitvector(), SelectionManager::Deselect);
    EXPECT_TRUE(heard.empty());
    // Clear acts whatever the set holds, so fixture 2 and its instance 102 go in one announcement.
    manager.selectFixtures(Pellin::Bitvector(), SelectionManager::Clear);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(selected(VSM::Fixtures).empty());
    EXPECT_TRUE(selected(VSM::FixtureInstances).empty());
}

TEST_F(ApplicationSelection, DeselectingTheLastUniverseFallsBackToTheDefaultOnce)
{
    manager.selectUniverse(4, SelectionManager::ClearAndSelect);
    // Universe 4 was the only one selected, so the manager puts the default universe 3 in its
    // place.
    manager.selectUniverse(4, SelectionManager::Deselect);
    EXPECT_EQ(selected(VSM::Universes), Ids{3});

    // A filter that refuses the default universe cannot make the fallback loop.
    manager.setSelectionFilter(std::make_unique<RefuseArray>(VSM::Universes));
    heard.clear();
    // The filter holds back selecting, not deselecting, so universe 3 goes. The fallback would
    // select 3 again, is refused, and leaves the array empty after one announcement.
    manager.selectUniverse(3, SelectionManager::Deselect);
    EXPECT_TRUE(selected(VSM::Universes).empty());
    EXPECT_EQ(heard.size(), 1u);
    manager.setSelectionFilter(nullptr);

    // Nor can a receiver that deselects every universe it hears of.
    manager.selectUniverse(4, SelectionManager::ClearAndSelect);
    int calls = 0;
    QObject::connect(&manager, &SelectionManager::selectionChanged, [&] {
        // Bounds the recursion, because the receiver deselects from inside the signal that called
        // it. If the fallback did loop, the test would fail on the count instead of running on.
        if (++calls > 10)
            return;
        // Asking with NoId serves as the question whether the array holds anything, so the
        // receiver stops once it is empty.
        if (manager.isSelected(VSM::Universes, Pellin::NoId))
            manager.selectUniverses(manager.selection(VSM::Universes), SelectionManager::Deselect);
    });
    // Universe 4 goes and the fallback brings 3, which the receiver deselects in turn. This has to
    // settle on an empty array within three announcements.
    manager.selectUniverse(4, SelectionManager::Deselect);
    EXPECT_LE(calls, 3);
    EXPECT_TRUE(selected(VSM::Universes).empty());
}

TEST_F(ApplicationSelection, CapacitiesOfTheSelectableArrays)
{
    const std::vector<std::pair<std::uint32_t, std::size_t>> capacities = {
        {VSM::Fixtures, 2000}, {VSM::FixtureInstances, 4000}, {VSM::Groups, 1867}, {VSM::FixtureElements, 2000},
        {VSM::Controllers, 40}, {VSM::Universes, 80},         {VSM::Spaces, 30},   {VSM::Stations, 100},
    };
    for (const auto& [arrayId, capacity] : capacities)
        EXPECT_EQ(manager.capacity(arrayId), capacity) << arrayId;
    // An array id the manager does not know has capacity 0.
    EXPECT_EQ(manager.capacity(99), 0u);
    // The highest ids select.
    manager.selectFixtureInstance(3999, SelectionManager::Select);
    manager.selectGroup(1866, SelectionManager::Select);
    EXPECT_EQ(selected(VSM::Groups), Ids{1866});
}


// Browser lists of fixtures and instances over the application's rules.
TEST_F(ApplicationSelection, AClickInAFixtureListSelectsItsInstancesInTheInstanceList)
{
    auto list = [](std::initializer_list<int> ids) {
        auto model = std::make_unique<QStandardItemModel>();
        for (int id : ids) {
            auto* item = new QStandardItem(QString::number(id));
            // The object id is stored under its own role, apart from the text, so a row can be
            // matched to an object whatever its position.
            item->setData(id, VeskoSelectionModelBridge::ObjectIdRole);
            model->appendRow(item);
        }
        return model;
    };
    // The ids run against the rows, so a row taken for an id would fail: fixture 1 is in row 1 and
    // fixture 2 in row 0, and instances 102, 101 and 100 are in rows 0, 1 and 2.
    auto fixtures = list({2, 1});
    auto instances = list({102, 101, 100});
    FixtureSelectionModel fixtureBridge(manager, fixtures.get());
    VeskoSelectionModelBridge instanceBridge(manager, instances.get(), VSM::FixtureInstances, 4000);
    // The cast gives both pointers one type, which a braced list in a range-for needs. These
    // connections are how a change in the manager reaches the lists.
    for (VeskoSelectionModelBridge* bridge : {static_cast<VeskoSelectionModelBridge*>(&fixtureBridge), &instanceBridge})
        QObject::connect(&manager, &SelectionManager::selectionChanged, bridge,
                         &VeskoSelectionModelBridge::onSelectionChanged);
    QListView fixtureView;
    fixtureView.setModel(fixtures.get());
    fixtureView.setSelectionModel(&fixtureBridge);
    QListView instanceView;
    instanceView.setModel(instances.get());
    instanceView.setSelectionModel(&instanceBridge);
    // In this mode a plain click replaces the selection, so the later click on row 0 also drops
    // rows 1 and 2.
    instanceView.setSelectionMode(QAbstractItemView::ExtendedSelection);
    fixtureView.show();
    instanceView.show();

    // A count of 1 after the click shows that the manager's announcement, coming back to the list
    // that caused it, does not signal the same rows a second time.
    QSignalSpy fixtureRows(&fixtureBridge, &QItemSelectionModel::selectionChanged);
    QTest::mouseClick(fixtureView.viewport(), Qt::LeftButton, {},
                      fixtureView.visualRect(fixtures->index(1, 0)).center());
    EXPECT_EQ(selected(VSM::Fixtures), Ids{1});
    EXPECT_EQ(selected(VSM::FixtureInstances), (Ids{100, 101}));
    ASSERT_EQ(fixtureBridge.selectedIndexes().size(), 1);
    EXPECT_EQ(fixtureBridge.selectedIndexes()[0].row(), 1);
    EXPECT_EQ(fixtureRows.count(), 1);
    // Collected in a set because selectedIndexes promises no order.
    std::set<int> instanceRows;
    for (const QModelIndex& index : instanceBridge.selectedIndexes())
        instanceRows.insert(index.row());
    EXPECT_EQ(instanceRows, (std::set<int>{1, 2}));

    // Picking one instance in its list brings its fixture, not its sibling.
    QTest::mouseClick(instanceView.viewport(), Qt::LeftButton, {},
                      instanceView.visualRect(instances->index(0, 0)).center());
    EXPECT_EQ(selected(VSM::FixtureInstances), Ids{102});
    EXPECT_EQ(selected(VSM::Fixtures), Ids{2});
    ASSERT_EQ(fixtureBridge.selectedIndexes().size(), 1);
    EXPECT_EQ(fixtureBridge.selectedIndexes()[0].row(), 0);
    EXPECT_EQ(instanceBridge.selectedIndexes().size(), 1);
}


TEST_F(ApplicationSelection, AnArchiveObjectListBehindASortProxyFollowsTheSelection)
{
    ArchiveObjectModel objects;
    std::vector<ArchiveObjectModel::Entry> entries;
    for (auto [id, name] : {std::pair{1u, "Fixture 10"}, std::pair{2u, "Fixture 2"}})
        entries.push_back({id, QString::fromLatin1(name), {}});
    objects.appendEntries(std::move(entries));
    ArchiveObjectSortFilterModel sorted;
    sorted.setSourceModel(&objects);
    // After sorting, id 2 is in row 0 and id 1 in row 1, the reverse of the order they were added
    // in. The bridge therefore has to find rows by id through the proxy.
    sorted.sort(0);
    FixtureSelectionModel bridge(manager, &sorted);
    QObject::connect(&manager, &SelectionManager::selectionChanged, &bridge,
                     &VeskoSelectionModelBridge::onSelectionChanged);
    manager.selectFixture(1, SelectionManager::ClearAndSelect);
    ASSERT_EQ(bridge.selectedIndexes().size(), 1);
    // "Fixture 2" sorts before "Fixture 10".
    EXPECT_EQ(bridge.selectedIndexes()[0].row(), 1);
    manager.selectFixture(2, SelectionManager::ClearAndSelect);
    ASSERT_EQ(bridge.selectedIndexes().size(), 1);
    EXPECT_EQ(bridge.selectedIndexes()[0].row(), 0);

    // A media-clip list over the same ids stays alone: it handles array 7 only.
    MediaClipSelectionModel clips(manager, &sorted);
    QObject::connect(&manager, &SelectionManager::selectionChanged, &clips,
                     &VeskoSelectionModelBridge::onSelectionChanged);
    manager.selectFixture(1, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(clips.selectedIndexes().isEmpty());
    // Fixture 2 has the same id and row as this clip, so only the array tells the two lists apart.
    manager.selectMediaClip(2, SelectionManager::ClearAndSelect);
    ASSERT_EQ(clips.selectedIndexes().size(), 1);
    EXPECT_EQ(clips.selectedIndexes()[0].row(), 0);
    EXPECT_TRUE(bridge.selectedIndexes().isEmpty()); // the clip cleared the fixtures
}


TEST_F(ApplicationSelection, AGroupsFixturesSelectWithTheirElementsAndInstances)
{
    auto group = std::make_shared<Group>();
    group->insertKey(TarnelOperations::objectRowKey(FixOrGroupKey::Fixture, 1));
    group->insertKey(TarnelOperations::objectRowKey(FixOrGroupKey::Fixture, 2));
    add<Group>(7, group);
    add<Group>(8, std::make_shared<Group>());
    // This asks whether the group's fixtures are all selected, not whether the group's id is in
    // the Groups array. Deselecting fixture 2 below is enough to turn the answer back to false.
    EXPECT_FALSE(manager.isGroupSelected(7));
    manager.selectGroupFixtures(7, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::Fixtures), (Ids{1, 2}));
    EXPECT_EQ(selected(VSM::FixtureInstances), (Ids{100, 101, 102}));
    EXPECT_TRUE(manager.isGroupSelected(7));
    // A group without fixtures counts as not selected, although "all its members are selected"
    // would hold for an empty list.
    EXPECT_FALSE(manager.isGroupSelected(8)); // no fixture members
    manager.selectFixture(2, SelectionManager::Deselect);
    EXPECT_FALSE(manager.isGroupSelected(7));
    // An unknown group selects nothing and, without Clear, announces nothing.
    heard.clear();
    manager.selectGroupFixtures(99, SelectionManager::Select);
    EXPECT_TRUE(heard.empty());
}

// The mode machine over the real selection manager: each painter's filter
// while it is entered, none after.
class ModeSelection : public ApplicationSelection
{
protected:
    void SetUp() override
    {
        ApplicationSelection::SetUp();
        // The machine is given plain pointers to the manager and the scope, set before it starts
        // so that its states find them in place.
        modes.services().selection = &manager;
        modes.services().sceneEditor = &scope;
        modes.start();
        // Starting and opening the project are each followed by a flush, so one step is finished
        // before the next begins and the tests start from a settled state.
        flushStateMachineEvents(&modes);
        modes.openProject();
        flushStateMachineEvents(&modes);
    }
    // Flushes after posting, so the mode and its filter have changed by the time this returns. The
    // machine takes over the event, which is why callers pass a new one and do not delete it.
    void post(QEvent* event)
    {
        modes.postEvent(event);
        flushStateMachineEvents(&modes);
    }

    // The scene editor's scope as the editor would give it.
    struct Scope : SceneEditorScope
    {
        int editedSceneKind() const override { return kind; }
        const Pellin::Bitvector& inScopeFixtures() const override { return fixtures; }
        const Pellin::Bitvector& inScopeFixtureElements() const override { return elements; }
        // Tests change these fields directly while the editor mode is active. The getters hand out
        // the current values, so the next selection is judged by them without a new event.
        int kind = NoScene;
        Pellin::Bitvector fixtures;
        Pellin::Bitvector elements;
    };

    // Declared before the machine that points to it, so it is destroyed after it. The manager
    // belongs to the base class and outlives both.
    Scope scope;
    VeskoStateMachine modes;
};

TEST_F(ModeSelection, TheFixturePainterLetsOnlyFixturesInstancesAndUniversesBeSelected)
{
    post(new ActivateFixturePainterEvent);
    manager.selectScene(3, SelectionManager::ClearAndSelect);
    manager.selectSpace(1, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::Scenes), Ids{});
    EXPECT_EQ(selected(VSM::Spaces), Ids{});
    manager.selectFixtureInstance(100, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::FixtureInstances), Ids{100});

    // The array sub-mode keeps the painter's filter; leaving the painter from
    // it removes the filter.
    post(new ActivateFixtureArrayPainterEvent);
    // Confirms that the sub-mode was entered; otherwise the refusal below would only show the
    // painter's own filter again.
    ASSERT_TRUE(modes.fixtureArrayPainterState()->active());
    manager.selectScene(3, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(selected(VSM::Scenes).empty());
    // One event leaves both the sub-mode and the painter. The scene refused a moment ago can then
    // be selected.
    post(new DeactivateFixturePainterEvent);
    EXPECT_EQ(modes.currentStateName(), "Select");
    manager.selectScene(3, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::Scenes), Ids{3});
}

TEST_F(ModeSelection, TheStationPainterLetsControllersDevicesAndStationsBeSelectedButNotFixtures)
{
    post(new ActivateStationPainterEvent);
    manager.selectController(0, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::Controllers), Ids{0});
    // Device 5 is unbound, so it can be selected on its own; 4 or 6 would bring a station as well.
    manager.selectRemoteDevice(5, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::RemoteDevices), Ids{5});
    manager.selectStation(9, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::Stations), Ids{9});
    manager.selectFixture(1, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(selected(VSM::Fixtures).empty());
    post(new ExitPainterEvent);
    manager.selectFixture(1, SelectionManager::ClearAndSelect);
    EXPECT_EQ(selected(VSM::Fixtures), Ids{1});
}

TEST_F(ModeSelection, TheSceneEditorLetsOnlyWhatIsInTheEditedScenesScopeBeSelected)
{
    scope.fixtures = setOf(2000, {1});
    // This set has 64 bits while the selections below have 2000, so the check whether elements are
    // in scope has to cope with sets of different lengths.
    scope.elements = setOf(64, {10, 11, 12});
    post(new ActivateSceneEditorEvent);
    struct Case
    {
        int kind;
        Pellin::Bitvector elements;
        Ids expected;
    };
    const std::vector<Case> cases = {
        {2, setOf(2000, {10}), {}},            // a timeline scene: nothing
        {SceneEditorScope::NoScene, setOf(2000, {10}), {}},
        {0, setOf(2000, {10, 11}), {10, 11}},  // a static scene: in scope
        {0, setOf(2000, {10, 20}), {}},        // one member out of scope: none
        {1, setOf(2000, {12}), {12}},          // a dynamic scene
        {0, setOf(2000, {}), {}},              // an empty set passes, selects nothing
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        scope.kind = cases[index].kind;
        // Select adds to what is there, so each case must start empty. Clearing the fixtures also
        // clears their elements: after {10, 11}, the next case expects none.
        manager.clearSelection(VSM::Fixtures);
        // A set is accepted or refused as a whole: {10, 20} selects nothing, not even 10, because
        // 20 belongs to fixture 2 outside the scope.
        manager.selectFixtureElements(cases[index].elements, SelectionManager::Select);
        EXPECT_EQ(selected(VSM::FixtureElements), cases[index].expected) << index;
    }
    // A static scene accepts elements in scope, so the refusals below come from the objects
    // themselves: fixture 2 is not in the scope, and scenes cannot be selected here.
    scope.kind = 0;
    manager.selectFixture(2, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(selected(VSM::Fixtures).empty());
    manager.selectScene(3, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(selected(VSM::Scenes).empty());
}

} // namespace VeskoSelectionManagerTestFile
