/*
 * Creates, deletes, restores and reassigns DALI interfaces inside archive edits and then checks
 * the committed result, down to the universe, the view's tabs and the tracker's counts. Deletion
 * is reversed in two ways: by the transaction's own undo and redo, and by handing the filled
 * DaliInterfaceUndoData to restoreDaliInterface in a new edit. Snapshots from savedObjects and
 * tagRecords are taken just before the step under test, so a later comparison lists only what that
 * step left behind. The last tests cover timeline uses, DALI scenes, capacity messages and a
 * creation that is never committed.
 */
#include "operations/dali_interface_operations.h"
#include "tag_project.h"

#include "model/core/dali_view_state.h"
#include "model/interfaces/dali_commissioned_ballasts.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_scene.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/timeline.h"
#include "operations/capacity_guard.h"
#include "operations/universe_operations.h"
#include "operations_objects.h"

namespace DaliInterfaceOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

// The tracker answers with this value when an interface has no universe, and a universe on no
// controller returns it as its controller id. The tests also preset ids to it, so an id that was
// never assigned is noticed.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// The helpers read committed objects, so changes made in an edit that is still open do not show
// through them.
class DaliInterfaceOperations : public TagProjectTest
{
protected:
    static Archive::ConstObjectPtr<DaliViewState> viewState()
    {
        // Object 7 of array 35, the same object that appears as "changed 35:7" in the change lists
        // further down.
        return Archive::ConstObjectPtr<DaliViewState>(Archive::get(35, 7));
    }

    static Archive::ConstObjectPtr<Universe> universeOf(std::uint32_t interfaceId)
    {
        // The tracker holds the link from interface to universe, so this takes two lookups. NoId
        // is turned into an empty pointer before it can be used as an object id, which lets a test
        // assert on the result directly.
        const std::uint32_t id = UsageTracker::getUniverseOfDaliInterface(interfaceId);
        return id == NoId ? Archive::ConstObjectPtr<Universe>() : committed<Universe>(id);
    }

    static std::uint32_t create()
    {
        std::uint32_t id = NoId;
        // Each call is an edit of its own. The interface is committed on return, so universeOf and
        // committed can find it at once.
        edit([&] { id = createDaliInterface(); });
        return id;
    }
};

TEST_F(DaliInterfaceOperations, CreatingGivesConsecutiveNumbersAndUniversesOnNoController)
{
    // Taken as a baseline, because the check below is relative: two interfaces must raise the
    // count by exactly 2.
    const std::uint32_t features = UsageTracker::getGuiFeatureUseCount(5);
    std::uint32_t first = NoId, second = NoId;
    // Both interfaces are made in one edit, so the second has to take its number while the first
    // is still uncommitted.
    expectUndoAndRedoExact([&] {
        first = createDaliInterface();
        second = createDaliInterface();
    });
    ASSERT_NE(first, NoId);
    ASSERT_NE(second, NoId);
    EXPECT_EQ(committed<DaliInterface>(second)->getUserNumber(), committed<DaliInterface>(first)->getUserNumber() + 1);
    for (const std::uint32_t id : {first, second}) {
        const auto universe = universeOf(id);
        ASSERT_TRUE(universe) << id;
        EXPECT_EQ(universe->getProtocol(), OutputProtocol::Dali);
        // The universe's address carries the interface's object id, not its user number.
        EXPECT_EQ(universe->getAddress().getNumber(), id);
        EXPECT_EQ(universe->getControllerId(), NoId);
    }
    EXPECT_NE(universeOf(first)->getObjectId(), universeOf(second)->getObjectId());
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(5), features + 2);
    EXPECT_EQ(viewState()->getTabs(), (std::vector<std::uint32_t>{first, second}));
    // Creating an interface also makes its tab current, so after two creations the second one is
    // selected. The deletion tests rely on this for the state before the delete.
    EXPECT_EQ(viewState()->getCurrentTab(), static_cast<std::int32_t>(second));
}

TEST_F(DaliInterfaceOperations, DeletingTakesUniverseSettingsAndTabAndRestoringPutsThemBack)
{
    // Three interfaces put b in the middle. Its tab position is 1, so a restore that merely
    // appended the tab would give a, c, b and be caught.
    const std::uint32_t a = create();
    const std::uint32_t b = create();
    const std::uint32_t c = create();
    edit([&] {
        auto settings = std::make_shared<DaliIntegrationSettings>();
        // Mappings are stored for both b and c, so the test can tell removing one interface's
        // entries from wiping the settings. Group 4 of b gets space 2, which must turn up again in
        // the undo record, and group 1 of c keeps space 3.
        settings->setIntensityMaster(b, 4, 2);
        settings->setSceneRecallTarget(b, 5, 46, 1);
        settings->setIntensityMaster(c, 1, 3);
        add(settings, DaliIntegrationSettings::SingleObjectId);
        // The name gives b content of its own, so a restore that only made a fresh interface under
        // the old id would differ from the snapshot.
        Archive::editObject<DaliInterface>(b)->setUserName(QStringLiteral("North bus"));
    });
    // Read before the delete, because afterwards the tracker answers NoId for b and the universe
    // could no longer be found through it.
    const std::uint32_t universe = static_cast<std::uint32_t>(universeOf(b)->getObjectId());
    const SavedObjects before = savedObjects();
    const TagRecords recordsBefore = tagRecords();

    DaliInterfaceUndoData undo(b);
    expectUndoAndRedoExact([&] {
        // The edit starts from a fresh record, and deleteDaliInterface fills it with the removed
        // objects, the mappings and the tab position.
        undo = DaliInterfaceUndoData(b);
        deleteDaliInterface(undo);
    });
    EXPECT_FALSE(committed<DaliInterface>(b));
    EXPECT_FALSE(committed<Universe>(universe));
    EXPECT_EQ(UsageTracker::getUniverseOfDaliInterface(b), NoId);
    const auto settings = committed<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
    EXPECT_EQ(settings->getGroupMappings().count(b), 0u);
    EXPECT_EQ(settings->intensityMaster(c, 1), 3);
    EXPECT_EQ(viewState()->getTabs(), (std::vector<std::uint32_t>{a, c}));
    EXPECT_EQ(undo.tabPosition, 1);
    EXPECT_TRUE(undo.removedInterface.holdsObject());
    EXPECT_TRUE(undo.universe.universe.holdsObject());
    ASSERT_TRUE(undo.integrationMappings.has_value());
    EXPECT_EQ((*undo.integrationMappings)[4].intensityMasterSpace, 2);

    // The undo command's own way back: the record restores everything, the
    // tab at its former place and current.
    edit([&] { restoreDaliInterface(undo); });
    // One difference remains by design. Before the delete c was the current tab, being the last
    // one created, and the restore selects b instead. The order a, b, c is the same, so only the
    // view state object changes.
    std::vector<std::string> changed = changesSince(before);
    EXPECT_EQ(changed, std::vector<std::string>{"changed 35:7"});
    EXPECT_EQ(viewState()->getTabs(), (std::vector<std::uint32_t>{a, b, c}));
    EXPECT_EQ(viewState()->getCurrentTab(), static_cast<std::int32_t>(b));
    EXPECT_EQ(tagRecords().differences(recordsBefore), std::vector<std::string>());
    EXPECT_EQ(UsageTracker::getUniverseOfDaliInterface(b), universe);
}

// The record of the ballasts a bus's fixtures were commissioned to goes
// with the bus's universe, in the same edit, and comes back with it: by the
// transaction's undo and by the delete's own record alike.
TEST_F(DaliInterfaceOperations, DeletingTheBusTakesItsCommissionedBallastsAndRestoringPutsThemBack)
{
    const std::uint32_t bus = create();
    const std::uint32_t other = create();
    // The commissioning records are stored under the universe's id, not the interface's, so both
    // ids are fetched while the links exist.
    const auto universeId = static_cast<std::uint32_t>(universeOf(bus)->getObjectId());
    const auto otherUniverse = static_cast<std::uint32_t>(universeOf(other)->getObjectId());
    // Both buses get identical entries, so the record that survives shows that deletion goes by
    // universe and not by content.
    const std::vector<DaliCommissionedBallasts::Entry> entries{{0, 11, 0x300000u}, {1, 12, 0x300001u}};
    edit([&] {
        for (const std::uint32_t id : {universeId, otherUniverse}) {
            auto record = std::make_shared<DaliCommissionedBallasts>();
            record->setEntries(entries);
            add(record, id);
        }
    });
    ASSERT_TRUE(committed<DaliCommissionedBallasts>(universeId));
    const SavedObjects before = savedObjects();

    DaliInterfaceUndoData undo(bus);
    expectUndoAndRedoExact([&] {
        undo = DaliInterfaceUndoData(bus);
        deleteDaliInterface(undo);
    });
    EXPECT_FALSE(committed<DaliCommissionedBallasts>(universeId)) << "no record of a bus that is gone";
    ASSERT_TRUE(committed<DaliCommissionedBallasts>(otherUniverse));
    EXPECT_EQ(committed<DaliCommissionedBallasts>(otherUniverse)->entries(), entries) << "another bus keeps its own";

    edit([&] { restoreDaliInterface(undo); });
    ASSERT_TRUE(committed<DaliCommissionedBallasts>(universeId));
    EXPECT_EQ(committed<DaliCommissionedBallasts>(universeId)->entries(), entries);
    EXPECT_EQ(changesSince(before), std::vector<std::string>{"changed 35:7"});
}

TEST_F(DaliInterfaceOperations, AssigningMovesTheUniverseAndAnInterfaceWithoutOneChangesNothing)
{
    const std::uint32_t kept = create();
    const std::uint32_t bare = create();
    Archive::ObjectId controller = 0;
    edit([&] {
        controller = add(std::make_shared<Controller>());
        // Deleting only the universe leaves an interface that exists but has nothing to assign,
        // which is the case the second half needs.
        deleteUniverse(static_cast<std::uint32_t>(universeOf(bare)->getObjectId()));
    });
    expectUndoAndRedoExact([&] { assignDaliInterfaceToController(kept, static_cast<std::uint32_t>(controller)); });
    EXPECT_EQ(universeOf(kept)->getControllerId(), static_cast<std::uint32_t>(controller));
    EXPECT_EQ(getDaliInterfacesOfController(static_cast<std::uint32_t>(controller)), UsageTracker::IdSet{kept});

    // Taken after the successful assignment, so the comparison covers only the two calls that must
    // do nothing: an interface without a universe, and the id 999, which was not created here.
    const SavedObjects before = savedObjects();
    const TagRecords recordsBefore = tagRecords();
    edit([&] {
        assignDaliInterfaceToController(bare, static_cast<std::uint32_t>(controller));
        assignDaliInterfaceToController(999, static_cast<std::uint32_t>(controller));
    });
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    EXPECT_EQ(tagRecords().differences(recordsBefore), std::vector<std::string>());

    // Deleting the interface whose universe is gone touches no universe.
    DaliInterfaceUndoData undo(bare);
    edit([&] { deleteDaliInterface(undo); });
    EXPECT_FALSE(undo.universe.universe.holdsObject());
    EXPECT_FALSE(committed<DaliInterface>(bare));
    EXPECT_TRUE(universeOf(kept));
}

TEST_F(DaliInterfaceOperations, TimelineUsesOfInterfacesAndTheirScenesAreMerged)
{
    const std::uint32_t first = create();
    const std::uint32_t second = create();
    Archive::ObjectId timelineId = 0;
    edit([&] {
        auto timeline = makeTimeline();
        TimelineOperations operations;
        // make receives only the kind and the interface id, so the scene is written into byte 3 of
        // the key afterwards.
        FixOrGroupKey scene = FixOrGroupKey::make(8, static_cast<std::uint16_t>(first));
        scene.bytes()[3] = 3;
        const std::vector<FixOrGroupKey> rows = {FixOrGroupKey::make(6, static_cast<std::uint16_t>(first)), scene,
                                                 FixOrGroupKey::make(6, static_cast<std::uint16_t>(second))};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            TimelineEl element;
            element.setType(TimelineElScene);
            element.linkedRows.insert(rows[i]);
            // The elements start at 0, 2000 and 4000 and last 1000 each, so they never overlap on
            // the timeline.
            const auto start = static_cast<std::int32_t>(i) * 2000;
            timeline->addElement(element, start, start + 1000, 0, 0, Timeline::NoId, -1, operations);
        }
        timelineId = add(timeline);
        UsageTracker::addTimeline(*Archive::findCommittedObject<Timeline>(timelineId));
    });
    const auto timeline = static_cast<std::uint32_t>(timelineId);
    // The map starts with an entry for another timeline, to show that collecting adds to what the
    // caller passes in. Two of the three rows belong to first, so the timeline gets 2 elements and
    // the foreign entry keeps its 7.
    UsageTracker::TimelineElements uses = {{timeline + 1, {7}}};
    collectDaliTimelineUses(UsageTracker::IdSet{first}, uses);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses.at(timeline).size(), 2u);
    EXPECT_EQ(uses.at(timeline + 1), UsageTracker::IdSet{7});
    // first is asked for again. Its two elements are already in the set and are not counted twice,
    // so second brings the total to 3.
    collectDaliTimelineUses(UsageTracker::IdSet{first, second}, uses);
    EXPECT_EQ(uses.at(timeline).size(), 3u);
    EXPECT_TRUE(getDaliTimelineUses(999).empty());
}

TEST_F(DaliInterfaceOperations, DaliScenesAreNumberedRemovedAndRestored)
{
    std::uint32_t scene = NoId;
    edit([&] { scene = createDaliScene(3); });
    ASSERT_NE(scene, NoId);
    // Preset to 0 rather than NoId, so the NoId expected below must come from createDaliScene.
    // Scene 3 exists already, and DALI scenes run from 0 to 15, which puts 16 outside.
    std::uint32_t taken = 0, outside = 0;
    edit([&] {
        taken = createDaliScene(3);
        outside = createDaliScene(16);
    });
    EXPECT_EQ(taken, NoId);
    EXPECT_EQ(outside, NoId);

    const SavedObjects before = savedObjects();
    Archive::PointerBase removed;
    edit([&] { removed = removeDaliScene(3); });
    EXPECT_FALSE(committed<DaliScene>(scene));
    // No edit is open here. With no scene 9 to remove, the call has to return an empty pointer
    // before it tries to edit the archive.
    EXPECT_FALSE(removeDaliScene(9).holdsObject());
    edit([&] { restoreDaliScene(removed, 3); });
    EXPECT_EQ(changesSince(before), std::vector<std::string>());

    const std::uint64_t free = freeCapacity(12);
    ASSERT_GT(free, 1u);
    const std::vector<Message> boxes = shownBy([&] {
        // The two checks together must show a single box: the one that passes stays silent, and
        // the one that fails names the free count in its detail text.
        EXPECT_TRUE(checkDaliSceneCapacity(messages, 1));
        EXPECT_FALSE(checkDaliInterfaceCapacity(messages, 100000));
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("There is insufficient capacity to create the interface(s)."));
    EXPECT_EQ(boxes[0].detail, QStringLiteral("You can only create %1 more interface(s) in this project.").arg(free));
}

TEST_F(DaliInterfaceOperations, AnArchiveErrorPassesToTheCallerAndChangesNothing)
{
    const SavedObjects before = savedObjects();
    const TagRecords recordsBefore = tagRecords();
    // No edit transaction is open: the first archive edit throws.
    EXPECT_THROW(createDaliInterface(), Archive::archive_exception);
    {
        // The context leaves the block without a commit, so the interface created in it has to
        // disappear from the stored objects and from the tag records alike. Both snapshots are
        // compared for that reason.
        Archive::EditContext cancelled;
        createDaliInterface();
        // The caller rolls back.
    }
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    EXPECT_EQ(tagRecords().differences(recordsBefore), std::vector<std::string>());
}

} // namespace DaliInterfaceOperationsTestFile
