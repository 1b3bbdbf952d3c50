/*
 * Checks the usage records as stored objects: which class sits at which id, what activation puts
 * into them, how copies behave and that a save leaves them out. The project tests add objects,
 * activate and read the records back from the usage array. The clone tests need no project; they
 * fill a record directly, copy it, change the copy and look at the source. Both kinds rest on the
 * same rule, that a change is made to a copy and must not reach the record it came from.
 */
#include "project_fixture.h"

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/fixture_records.h"
#include "appengine/usage_tracker/group_records.h"
#include "appengine/usage_tracker/interface_records.h"
#include "appengine/usage_tracker/layout_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/scoped_number_records.h"
#include "appengine/usage_tracker/space_records.h"
#include "appengine/usage_tracker/trigger_records.h"
#include "archive/database_files.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/fixture.h"
#include "model/stations/touch_station.h"
#include "model/stations/station.h"
#include "support/temp_dir.h"

#include <QDirIterator>

#include <typeinfo>
#include <vector>

namespace UsageRecordsTestFile {

using namespace UsageRecords;
using UsageTrackerTest::ProjectTest;

class UsageRecordsTest : public ProjectTest
{
};

// The class name each record id must hold.
const std::map<std::uint32_t, const std::type_info*>& catalogue()
{
    // The 36 entries leave out ids 27, 33, 34 and 37. The test below expects those slots to be
    // empty, so a record given one of these ids needs a change here, in the creation order and in
    // the count.
    static const std::map<std::uint32_t, const std::type_info*> classes = {
        {0, &typeid(CompositionUsage)},     {1, &typeid(ControllerUsage)},     {2, &typeid(DaliInterfaceUsage)},
        {3, &typeid(FixtureUsage)},         {4, &typeid(FixtureInstanceUsage)}, {5, &typeid(PixtureUsage)},
        {6, &typeid(FixtureModelUsage)},    {7, &typeid(FontUsage)},           {8, &typeid(FunctionUsage)},
        {9, &typeid(GroupUsage)},           {10, &typeid(GuiFeatureUsage)},    {11, &typeid(InterfaceControlUsage)},
        {12, &typeid(IoMInstanceUsage)},    {13, &typeid(IoModuleUsage)},      {14, &typeid(KinetPowerSupplyUsage)},
        {15, &typeid(LayoutUsage)},         {16, &typeid(MediaClipUsage)},     {17, &typeid(ObjectFolderUsage)},
        {18, &typeid(PixelMatrixUsage)},    {19, &typeid(RemoteDeviceUsage)},  {20, &typeid(StaticSceneUsage)},
        {21, &typeid(TextSlotUsage)},       {22, &typeid(TimelineUsage)},      {23, &typeid(TriggerUsage)},
        {24, &typeid(TriggerScriptUsage)},  {25, &typeid(UniverseUsage)},      {26, &typeid(AdjustmentUsage)},
        {28, &typeid(PixtureGroupUsage)},   {29, &typeid(SpaceUsage)},         {30, &typeid(TagUsage)},
        {31, &typeid(SceneUsage)},          {32, &typeid(StationUsage)},       {35, &typeid(PlaybackGroupUsage)},
        {36, &typeid(DmxRecordingUsage)},   {38, &typeid(FixtureSamplerUsage)}, {39, &typeid(IntegrationUsage)},
    };
    return classes;
}

TEST_F(UsageRecordsTest, ActivationCreatesEveryRecordAtItsIdInTheFixedOrder)
{
    std::size_t count = 0;
    const std::uint32_t* order = UsageTracker::recordCreationOrder(count);
    // Creation does not follow the ids: 26 comes first, and 14 comes before 12. The comparison
    // covers the order as well as the contents.
    const std::vector<std::uint32_t> expected = {26, 0,  1,  2,  36, 3,  4,  5,  6,  38, 7,  8,
                                                 9,  10, 11, 14, 12, 13, 15, 16, 17, 18, 28, 35,
                                                 19, 31, 29, 20, 32, 30, 21, 22, 23, 24, 25, 39};
    EXPECT_EQ(std::vector<std::uint32_t>(order, order + count), expected);

    // The array is empty beforehand, so the 36 objects counted next all come from the activation.
    EXPECT_EQ(Archive::getArrayObjectCount(UsageArrayId), 0u);
    activate();
    EXPECT_EQ(Archive::getArrayObjectCount(UsageArrayId), 36u);
    for (const auto& [id, type] : catalogue()) {
        const Archive::PointerBase object = Archive::get(UsageArrayId, static_cast<Archive::ObjectId>(id));
        // Ends the test at an empty slot, because the lines below dereference the object.
        ASSERT_TRUE(object.holdsObject()) << id;
        // typeid of the dereferenced object gives its actual class, not the base class the pointer
        // is declared with, so two records swapped between ids would be noticed.
        EXPECT_EQ(typeid(*object.object()), *type) << id;
        EXPECT_EQ(object.object()->getObjectId(), static_cast<Archive::ObjectId>(id));
    }
    // The four gaps in the catalogue, and 40, the first id past the last record.
    for (Archive::ObjectId free : {27, 33, 34, 37, 40})
        EXPECT_FALSE(Archive::get(UsageArrayId, free).holdsObject()) << free;

    // A project without objects: counters at 1, pools with only number 0 used.
    EXPECT_EQ(record<LayoutUsage>()->nextLayoutNumber, 1u);
    EXPECT_EQ(record<TriggerScriptUsage>()->nextScriptNumber, 1u);
    EXPECT_EQ(record<FixtureUsage>()->userNumbers.usedCount, 1u);
    EXPECT_EQ(record<StationUsage>()->userNumbers.capacity, 201u);
}

TEST_F(UsageRecordsTest, ASecondActivationReusesResetsAndRefillsTheRecords)
{
    // The user number 7 differs from the object id 3, so the lookup further down can't succeed by
    // mixing up the two.
    auto fixture = std::make_shared<Fixture>();
    fixture->setUserId(UserObjectId(7, "Wash"));
    add<Fixture>(3, fixture);
    auto station = std::make_shared<TouchStation>();
    station->setUserNumber(4);
    add<Station>(1, station);
    auto tagSet = std::make_shared<TagSet>();
    tagSet->setUserNumber(1);
    add<TagSet>(2, tagSet);

    activate();
    // Holds the record of the first activation, so that it can be told apart from the one found in
    // the same slot after the second.
    const Archive::PointerBase first = Archive::get(UsageArrayId, FixtureUsage::RecordId);
    activate();
    // Records created anew beside the old ones would make this 72.
    EXPECT_EQ(Archive::getArrayObjectCount(UsageArrayId), 36u);
    const auto fixtures = record<FixtureUsage>();
    EXPECT_EQ(fixtures->userNumbers.usedCount, 2u); // 0 and 7, counted once
    EXPECT_EQ(fixtures->numberIndex.size(), 1u);
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(7), 3u);
    EXPECT_NE(first.object(), fixtures.get()); // the edit worked on a copy of the same slot
    // Counting members start again rather than adding to the first activation's counts.
    EXPECT_EQ(record<StationUsage>()->touchStationCount, 1u);
    // One tag set was added, so its type counts 1 after two activations; counts carried over would
    // give 2.
    EXPECT_EQ(record<TagUsage>()->tagSetTypeCounts, (std::map<std::uint8_t, std::uint64_t>{{tagSet->getType(), 1}}));
}

// Fills a record, clones it and checks the clone is equal, unattached and independent.
template <class R>
void expectDeepClone(R& source, const std::function<void(R&)>& change)
{
    // Gives the source an id, so that the clone's INVALID_OBJECT shows the id was dropped and not
    // merely never set. The equality that follows therefore holds between records whose ids
    // differ.
    source.setObjectId(R::RecordId);
    const std::unique_ptr<Archive::ObjectBase> copy = source.clone();
    // The cast gives null if clone() made an object of some other class, and the assertion stops
    // the test before it is used.
    auto* clone = dynamic_cast<R*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_TRUE(*clone == source);
    const R before = source;
    // The change must make a real difference, since the next check expects the two to be unequal.
    // Comparing the source with its earlier copy then shows that nothing leaked back.
    change(*clone);
    EXPECT_FALSE(*clone == source);
    EXPECT_TRUE(source == before);
}

TEST(UsageRecordCloneTest, ClonesEqualTheirSourceAndShareNoContainer)
{
    FixtureUsage fixtures;
    fixtures.userNumbers.claim(12, true);
    fixtures.numberIndex.insert(3, 12);
    fixtures.setRdmUid(0x1234, 3);
    expectDeepClone<FixtureUsage>(fixtures, [](FixtureUsage& r) {
        r.numberIndex.insert(4, 13);
        r.userNumbers.claim(13, true);
    });

    FixtureModelUsage models;
    models.models.insert(FixtureModelEntry{7, 1, true, {}});
    Users::addUser(models.users, 1, 2, 5);
    // User 6 joins user 5 under the same pair of keys, so the change lands in a nested container,
    // where a shallow copy would show up in the source.
    expectDeepClone<FixtureModelUsage>(models, [](FixtureModelUsage& r) { Users::addUser(r.users, 1, 2, 6); });

    SpaceUsage spaces;
    spaces.fixtureSpaces.addInstance(1, 2);
    spaces.spaceContents[0][45] = IdBits(30);
    // Sets a bit inside the entry the source already has, which tests the inner level and not just
    // the outer one.
    expectDeepClone<SpaceUsage>(spaces, [](SpaceUsage& r) { r.spaceContents[0][45].set(3); });

    TagUsage tags;
    tags.recordTag(5, 1);
    tags.setDaysOfWeekTag(5, 0b11);
    expectDeepClone<TagUsage>(tags, [](TagUsage& r) { r.eventsForTagLookup[5].resize(10); });

    KinetPowerSupplyUsage supplies;
    supplies.universePorts.insert(KinetPortEntry{3, 1, 0});
    expectDeepClone<KinetPowerSupplyUsage>(supplies,
                                           [](KinetPowerSupplyUsage& r) { r.universePorts.insert({4, 1, 1}); });

    PixtureUsage pixtures;
    scopedPool(pixtures.numberPools, 2, PixturePoolCapacity).claim(500000, false);
    // Clone and source share the pool until edit() gives the clone its own. Claiming 3 in the
    // shared pool would change the source too.
    expectDeepClone<PixtureUsage>(pixtures, [](PixtureUsage& r) { r.numberPools.at(2).edit().claim(3, false); });

    LayoutUsage layouts;
    layouts.nextLayoutNumber = 9;
    expectDeepClone<LayoutUsage>(layouts, [](LayoutUsage& r) { r.backgroundElementOwners[1] = {0, 23, 2}; });
}

TEST(UsageRecordCloneTest, FixtureSpacesCountInstancesAndKeepTheFirstSpace)
{
    FixtureSpaceIndex index;
    // Fixture 7 ends up with two instances and keeps space 2, the first one given; the later space
    // 5 does not replace it.
    index.addInstance(7, 2);
    index.addInstance(3, 2);
    index.addInstance(7, 5); // a second instance elsewhere: the space stays
    EXPECT_EQ(index.spaceOf(7), 2u);
    IdBits fixtures(2000);
    // Fixtures 3 and 7 are added, so the count is 2: a fixture with two instances sets one bit.
    index.addFixturesOfSpace(2, fixtures);
    EXPECT_EQ(fixtures.count(), 2u);
    EXPECT_TRUE(fixtures.test(3) && fixtures.test(7));
    // Removal names the fixture but no space. It lowers the count from 2 to 1, and the space stays
    // until the count reaches 0.
    index.removeInstance(7);
    EXPECT_EQ(index.spaceOf(7), 2u);
    index.removeInstance(7);
    EXPECT_EQ(index.spaceOf(7), NoId);
    index.removeInstance(7); // absent: nothing
    // Fixture 3 remains. The extra removal of 7 neither added an entry nor touched the other
    // fixture.
    EXPECT_EQ(index.entries().size(), 1u);
}

TEST(UsageRecordCloneTest, ScopedPoolsAreSharedUntilACopyChangesOne)
{
    PixtureUsage source;
    // Asking for a pool that does not exist yet creates it, so source now holds pools for scopes 1
    // and 2.
    scopedPool(source.numberPools, 1, PixturePoolCapacity);
    scopedPool(source.numberPools, 2, PixturePoolCapacity);
    PixtureUsage copy = source;
    // Equal addresses mean that copying the record did not copy its pools.
    EXPECT_EQ(&copy.numberPools.at(1).get(), &source.numberPools.at(1).get());
    // Asking through scopedPool for a pool that is still shared separates it first, so the claim
    // of 9 stays in the copy. Pool 1 was not asked for and remains shared.
    scopedPool(copy.numberPools, 2, PixturePoolCapacity).claim(9, true);
    EXPECT_NE(&copy.numberPools.at(2).get(), &source.numberPools.at(2).get());
    EXPECT_EQ(&copy.numberPools.at(1).get(), &source.numberPools.at(1).get());
    EXPECT_TRUE(source.numberPools.at(2).get().isFree(9));
    EXPECT_FALSE(copy.numberPools.at(2).get().isFree(9));
    // A pool no other copy holds is changed in place.
    const FreeUserNumbers* own = &copy.numberPools.at(2).get();
    scopedPool(copy.numberPools, 2, PixturePoolCapacity).claim(10, true);
    // The copy is the sole holder of pool 2 by now, so a second separation would be wasted work
    // and would move the pool to another address.
    EXPECT_EQ(&copy.numberPools.at(2).get(), own);
}

TEST_F(UsageRecordsTest, SavingWritesNothingOfTheUsageRecords)
{
    auto fixture = std::make_shared<Fixture>();
    fixture->setUserId(UserObjectId(7, "Wash"));
    add<Fixture>(3, fixture);
    activate();
    TestSupport::TempDir dir;
    const QString folder = dir.file("project.tarnel");
    // The folder format leaves separate files on disk, whose names the loop below can inspect.
    Archive::saveDatabaseAs(folder, Tarnel::archiveVersion, Archive::DiskFormatBinary, Archive::ArchiveFormatFolder,
                            nullptr, db);
    bool sawFixtures = false;
    // Hidden files and subfolders are included so that no written file escapes the check. The loop
    // has no step of its own because it.next() in the body moves it on.
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        // Reduces the path to the file name, so that nothing in the folder's own path can cause a
        // match.
        const QString name = QFileInfo(it.next()).fileName();
        EXPECT_FALSE(name.contains("usage_tracker")) << name.toStdString();
        sawFixtures = sawFixtures || name.startsWith("fixture.");
    }
    EXPECT_TRUE(sawFixtures); // the save did write the project's own arrays
}

} // namespace UsageRecordsTestFile
