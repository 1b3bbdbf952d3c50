// The patch record container and the application's patch cache over a real
// project database: indices and identity, the mirror of every universe's
// patch, changes and their announcement, proxy routes and the per-controller
// element sets read from another thread.

#include "patch_entry.h"
#include "project_fixture.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/patch_record_container.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/transponders.h"
#include "model/output/controller.h"
#include "model/output/hmz_patch_record.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"

#include <QSignalSpy>

#include <atomic>
#include <thread>

namespace PatchCacheTestFile {

using Entry = PatchRecordContainer::Entry;
using UsageTrackerTest::ProjectTest;
using UsageTrackerTest::patchEntry;

// Entries come out in the container's own iteration order, so comparing two results compares order
// as well as content. The object and element are dropped: two entries that share a universe and an
// address show up as two equal pairs.
std::vector<std::pair<std::int32_t, std::uint16_t>> addresses(const PatchRecordContainer& container)
{
    std::vector<std::pair<std::int32_t, std::uint16_t>> out;
    for (const Entry& e : container)
        out.emplace_back(e.universeId, e.address);
    return out;
}

// Identity is the object, element, container, universe, address and width. Channel count and
// element offset are carried along but not compared, so a second entry that differs just there is
// refused and the stored values stay as they were.
TEST(PatchRecordContainer, OneEntryPerFootprintWhateverItsCountsAndOffset)
{
    PatchRecordContainer container;
    EXPECT_TRUE(container.append(patchEntry(1, 10, -1, 5, 0, 3, 3)));
    EXPECT_FALSE(container.append(patchEntry(1, 10, -1, 5, 0, 3, 3)));
    EXPECT_FALSE(container.append(patchEntry(1, 10, -1, 5, 0, 3, 2, 7))); // only count and offset differ
    EXPECT_TRUE(container.append(patchEntry(1, 10, -1, 5, 3, 3, 3)));     // another address
    EXPECT_EQ(container.size(), 2u);
    EXPECT_EQ(container.begin()->channelCount, 3); // the first stays
    // The probe claims 99 channels where the stored entry has 3 and is still found, because lookup
    // uses the same identity as append().
    EXPECT_TRUE(container.contains(patchEntry(1, 10, -1, 5, 0, 3, 99)));
}

TEST(PatchRecordContainer, IndicesAndFilteredCopies)
{
    // Appended out of order on purpose: universe 5 receives the addresses 50, 10, 30 and 10, so
    // the sorted results below must come from the container's index and not from the order of
    // insertion.
    PatchRecordContainer container;
    container.append(patchEntry(2, 20, -1, 7, 100, 3));
    container.append(patchEntry(1, 10, -1, 5, 50, 3));
    container.append(patchEntry(1, 11, -1, 5, 10, 2));
    container.append(patchEntry(9, -1, 4, 5, 30, 8));  // a video record with a real container
    container.append(patchEntry(8, -1, -1, 6, 0, 8));  // a video record of a controller without one
    container.append(patchEntry(3, 30, -1, 5, 10, 4)); // same address as element 11

    EXPECT_EQ(container.entriesOfFixture(1).size(), 2u);
    // An entry answers the fixture lookup when its container is -1. Object 9 has container 4 and
    // is found through entriesOfObject(9, 4) alone, while object 8 has no element either but is
    // still found as a fixture.
    EXPECT_TRUE(container.entriesOfFixture(9).empty());
    EXPECT_EQ(container.entriesOfObject(9, 4).size(), 1u);
    EXPECT_EQ(container.entriesOfFixture(8).size(), 1u);
    EXPECT_EQ(container.entriesOfElement(11).size(), 1u);
    EXPECT_EQ(container.entriesAt(5, 10).size(), 2u);
    // The bound stays within the ordering by universe and then address: from 11 on universe 5 the
    // next entry is at 30. On universe 7, the highest one here, nothing lies past address 100, so
    // the search runs to the end.
    EXPECT_EQ(container.lowerBound(5, 11)->address, 30);
    EXPECT_EQ(container.lowerBound(7, 101), container.universeEnd());
    EXPECT_FALSE(container.hasEntriesOnUniverse(4));
    EXPECT_TRUE(container.entriesOfUniverse(4).empty());

    std::vector<std::uint16_t> inFive;
    for (const Entry& e : container.entriesOfUniverse(5))
        inFive.push_back(e.address);
    // Address 10 appears twice because elements 11 and 30 both start there; a shared address does
    // not merge entries.
    EXPECT_EQ(inFive, (std::vector<std::uint16_t>{10, 10, 30, 50}));

    // Bit positions are universe ids, so the vector must be longer than the highest id set, here
    // 10 bits for id 7. Setting 7 before 5 makes no difference to the copy, which is again ordered
    // by universe.
    Pellin::Bitvector universes(10);
    universes.set(7);
    universes.set(5);
    const auto byUniverse = PatchRecordContainer::copyOfUniverses(container, universes);
    EXPECT_EQ(addresses(byUniverse), (std::vector<std::pair<std::int32_t, std::uint16_t>>{
                                         {5, 10}, {5, 10}, {5, 30}, {5, 50}, {7, 100}}));
    Pellin::Bitvector fixtures(10);
    fixtures.set(2);
    fixtures.set(1);
    // Fixture 1 contributes two entries and fixture 2 one, which makes three.
    EXPECT_EQ(PatchRecordContainer::copyOfFixtures(container, fixtures).size(), 3u);
    EXPECT_EQ(PatchRecordContainer::copyOfFixture(container, 3).size(), 1u);

    // Four of the six entries lie on universe 5. Those on universes 6 and 7 must survive,
    // including the one without an element.
    container.removeUniverse(5);
    EXPECT_EQ(container.size(), 2u);
}

// A project: controller 1 (type 2) with universes 10 and 11, a fixture model
// of elements of 3 and 2 channels, fixtures 1 and 2 with elements 100/101 and
// 200/201.
class PatchCacheTest : public ProjectTest
{
protected:
    // The objects are stored first and activate() runs last, so the tracker builds its records
    // from the complete project. The cache is not filled here: a test that reads it calls
    // rebuild() once its own patch is in place.
    void SetUp() override
    {
        ProjectTest::SetUp();
        auto model = std::make_shared<FixtureModel>();
        for (std::uint16_t channels : {3, 2}) {
            FixtureModelElement element;
            // The index is read before the element is added, which gives 0 for the 3-channel
            // element and 1 for the 2-channel one.
            element.elementIndex = static_cast<std::uint16_t>(model->getElements().size());
            element.patchPoints = {{0, channels}};
            model->addElement(element);
        }
        model->setPatchMapEntries({{0, 0}, {0, 1}});
        add<FixtureModel>(1, model);
        for (std::uint32_t fixture : {1u, 2u}) {
            auto object = std::make_shared<Fixture>();
            object->setModelId(1);
            // Ids follow fixture * 100 + index, so an element id in an expectation tells its
            // fixture: 201 is the second element of fixture 2.
            object->setElementIds({fixture * 100, fixture * 100 + 1});
            add<Fixture>(fixture, object);
            for (std::uint16_t index : {0, 1}) {
                auto element = std::make_shared<FixtureElement>();
                element->setFixture(fixture, index);
                add<FixtureElement>(fixture * 100 + index, element);
            }
        }
        add<Controller>(1, controller(2));
        add<Universe>(10, std::make_shared<Universe>(1, Universe::Address(OutputProtocol::ArtNet, 1)));
        add<Universe>(11, std::make_shared<Universe>(1, Universe::Address(OutputProtocol::ArtNet, 2)));
        activate();
    }

    static std::shared_ptr<Controller> controller(std::uint8_t type)
    {
        auto object = std::make_shared<Controller>();
        object->setModelType(type);
        return object;
    }

    // Static, so that the edit lambdas without captures can call it. A removal builds its record
    // here too and must repeat the element, start and width that were used to add it.
    static PatchRecord record(std::uint32_t element, std::uint16_t start, std::uint16_t width)
    {
        PatchRecord r;
        r.objectId = element;
        r.value = 0;
        r.startChannel = start;
        r.channelCount = width;
        return r;
    }

    // Edits a universe as a command would; the relay hands the change to the cache.
    void editUniverse(std::uint32_t id, const std::function<void(Universe&)>& change)
    {
        // getMod() is called inside the edit transaction, and the commit at its end is what
        // carries the change to listeners. Array 30 holds the universes.
        edit([&] { change(*Archive::ObjectPtr<Universe>(Archive::getMod(30, id))); });
    }

    // Both elements are patched in a single transaction, the second directly behind the first:
    // start 100 gives element 100 * fixture the channels 100 to 102 and the next one 103 to 104.
    // The thread test depends on this being one edit, since it expects a fixture's elements to
    // appear together.
    void patchFixture(std::uint32_t universe, std::uint32_t fixture, std::uint16_t start)
    {
        editUniverse(universe, [&](Universe& u) {
            u.addPatchRecord(record(fixture * 100, start, 3));
            u.addPatchRecord(record(fixture * 100 + 1, start + 3, 2));
        });
    }

    // Until this is called, edits to universes do not reach the cache, so tests that want a
    // starting state edit first, rebuild, and then begin to watch.
    void watchUniverses()
    {
        relay = std::make_unique<Archive::ArrayTransponder>(30, db);
        relay->callback = [this](const Archive::ArrayChangeSignal& signal) { cache.onUniverseArrayChanged(signal); };
    }

    // Declared before the relay so that it is destroyed after it: the relay's callback refers to
    // this cache.
    PatchCache cache;
    std::unique_ptr<Archive::ArrayTransponder> relay;
};

// No relay is connected in this test, so what the cache knows comes from rebuild() alone.
TEST_F(PatchCacheTest, RebuildMirrorsEveryUniverseWithCountsAndOffsets)
{
    patchFixture(10, 1, 0);
    patchFixture(11, 2, 100);
    cache.rebuild();
    ASSERT_EQ(cache.entries().size(), 4u);
    const auto ofTwo = cache.entries().entriesOfFixture(2);
    ASSERT_EQ(ofTwo.size(), 2u);
    std::vector<std::tuple<std::int32_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t>> got;
    for (const Entry& e : ofTwo)
        got.emplace_back(e.elementId, e.address, e.width, e.channelCount, e.elementOffset);
    // Sorted by element id first, so the comparison does not depend on the order in which the
    // fixture lookup returns its entries.
    std::sort(got.begin(), got.end());
    // Fixture 2 starts at 100. Element 200 takes 3 channels at offset 0, so element 201 starts at
    // 103 with offset 3, the number of channels in front of it within the fixture.
    EXPECT_EQ(got, (decltype(got){{200, 100, 3, 3, 0}, {201, 103, 2, 2, 3}}));
    EXPECT_TRUE(cache.isFixturePatched(1));
    EXPECT_EQ(cache.usedChannels(10), 5);
    // The value -1 leaves an argument open, whereas 5 is compared and matches none of the
    // element's entries.
    EXPECT_EQ(cache.countEntries(200, -1, -1), 1u);
    EXPECT_EQ(cache.countEntries(200, 0, 1), 1u);
    EXPECT_EQ(cache.countEntries(200, 5, -1), 0u);

    // Clear then rebuild gives the same entries.
    std::vector<std::pair<std::int32_t, std::uint16_t>> before = addresses(cache.entries());
    cache.clear();
    EXPECT_EQ(cache.entries().size(), 0u);
    cache.rebuild();
    EXPECT_EQ(addresses(cache.entries()), before);
}

TEST_F(PatchCacheTest, EditsFollowAndAreAnnouncedOncePerEdit)
{
    cache.rebuild();
    watchUniverses();
    // Connected after rebuild(), so the count starts at zero and covers just the edits below.
    QSignalSpy changed(&cache, &PatchCache::patchChanged);

    patchFixture(10, 1, 0);
    cache.flushChanges();
    // Two records were added but in one edit, hence one announcement. flushChanges() comes first
    // because the signal is counted right away, without an event loop running.
    ASSERT_EQ(changed.count(), 1);
    // The first argument carries the universes whose patch changed, the second the controllers
    // concerned: universe 10 belongs to controller 1.
    EXPECT_EQ(changed.at(0).at(0).value<std::set<Archive::ObjectId>>(), (std::set<Archive::ObjectId>{10}));
    EXPECT_EQ(changed.at(0).at(1).value<std::set<Archive::ObjectId>>(), (std::set<Archive::ObjectId>{1}));
    EXPECT_EQ(cache.entries().size(), 2u);

    // An edit that changes no patch record announces nothing.
    editUniverse(10, [](Universe& u) { u.setPriority(u.getPriority() + 1); });
    cache.flushChanges();
    EXPECT_EQ(changed.count(), 1);

    // Two footprints at one address: removing one keeps the other.
    editUniverse(10, [](Universe& u) { u.addPatchRecord(record(200, 0, 3)); });
    editUniverse(10, [](Universe& u) { u.removePatchRecord(record(100, 0, 3)); });
    cache.flushChanges();
    ASSERT_EQ(cache.entries().entriesAt(10, 0).size(), 1u);
    EXPECT_EQ(cache.entries().entriesAt(10, 0).begin()->elementId, 200);

    // Removing the universe removes its entries and names its controller.
    changed.clear();
    edit([] { Archive::removeObject(30, Archive::getFromContext(30, 10)); });
    cache.flushChanges();
    EXPECT_FALSE(cache.entries().hasEntriesOnUniverse(10));
    ASSERT_EQ(changed.count(), 1);
    // The universe no longer exists when this is announced, so its controller has to be known from
    // before the removal.
    EXPECT_EQ(changed.at(0).at(1).value<std::set<Archive::ObjectId>>(), (std::set<Archive::ObjectId>{1}));

    // Moving a universe to another controller names both, and no universe.
    add<Controller>(2, controller(2));
    changed.clear();
    // Universe 11 has no patch records and the move changes none, which is why the universe set
    // stays empty. The old controller loses the universe and the new one gains it, so both are
    // named.
    editUniverse(11, [](Universe& u) { u.setControllerId(2); });
    cache.flushChanges();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).value<std::set<Archive::ObjectId>>().empty());
    EXPECT_EQ(changed.at(0).at(1).value<std::set<Archive::ObjectId>>(), (std::set<Archive::ObjectId>{1, 2}));
}

TEST_F(PatchCacheTest, RemovingAVideoRecordKeepsTheUniversesFixtures)
{
    patchFixture(10, 1, 0);
    HmzPatchRecord video;
    video.objectId = 7;
    video.value = 3;
    video.startChannel = 100;
    video.channelCount = 6;
    editUniverse(10, [&](Universe& u) { u.addHmzPatchRecord(video); });
    // Fixture and video records were added before the relay was connected, so the cache needs this
    // rebuild to see them: two fixture elements and one video record make the three entries.
    cache.rebuild();
    watchUniverses();
    ASSERT_EQ(cache.entries().entriesOfUniverse(10).size(), 3u);
    editUniverse(10, [&](Universe& u) { u.removeHmzPatchRecord(video); });
    // Read without flushChanges(): the entries are already up to date when the edit returns. The
    // video record and the fixture share the universe, and the removal must take out just the one
    // record.
    EXPECT_EQ(cache.entries().entriesOfUniverse(10).size(), 2u);
    EXPECT_TRUE(cache.isFixturePatched(1));
}

TEST_F(PatchCacheTest, AddFixtureChannelsLaysOutTheElementsFromTheBase)
{
    PatchRecordContainer candidates;
    // Fixture 2 is laid out through patch point 0 on universe 11 from address 20. The result goes
    // into a separate container and the stored universe is not edited. The second element starts
    // at 20 + 3 = 23.
    PatchHelpers::addFixtureChannels(candidates, 2, 0, 11, 20);
    std::vector<std::pair<std::int32_t, std::uint16_t>> got;
    for (const Entry& e : candidates)
        got.emplace_back(e.elementId, e.address);
    EXPECT_EQ(got, (std::vector<std::pair<std::int32_t, std::uint16_t>>{{200, 20}, {201, 23}}));
    PatchRecordContainer none;
    PatchHelpers::addFixtureChannels(none, 2, 5, 11, 20); // no element uses patch point 5
    EXPECT_TRUE(none.empty());
}

TEST_F(PatchCacheTest, ElementSetsFollowProxyRoutesAndTheExtensionFlag)
{
    // Controller 3 (type 3) owns DMX universe 20; controller 4 (type 1) sends it on its second port.
    auto target = controller(3);
    add<Controller>(3, target);
    add<Universe>(20, std::make_shared<Universe>(3, Universe::Address(OutputProtocol::Dmx, 0)));
    auto proxy = controller(1);
    proxy->setPairedControllerId(3);
    add<Controller>(4, proxy);
    // SetUp() activated the project before controllers 3 and 4 and universe 20 existed, so the
    // tracker's records are built again before the cache relies on them.
    activate();
    patchFixture(20, 1, 0);
    patchFixture(10, 2, 0);
    cache.rebuild();
    ASSERT_EQ(cache.proxyRoutes().size(), 1u);
    // The route is keyed by the lent universe, 20, and reads: sent by controller 4, owned by
    // controller 3, not rendered by the owner.
    EXPECT_EQ(cache.proxyRoutes().at(20), (PatchCache::ProxyRoute{4, 3, 0}));
    {
        const auto byProxy = cache.lockControllerElements(4);
        EXPECT_TRUE(byProxy.contains(100));
        EXPECT_FALSE(byProxy.contains(200));
    }
    EXPECT_FALSE(cache.lockControllerElements(3).contains(100)); // lent, not rendered
    EXPECT_TRUE(cache.lockControllerElements(1).contains(200));

    // The extension flag: the owner renders it too; the cache follows at once.
    edit([] { Archive::ObjectPtr<Controller>(Archive::getMod(19, 3))->setIoFeaturesEnabled(true); });
    EXPECT_EQ(cache.proxyRoutes().at(20).targetRendersLocally, 1);
    EXPECT_TRUE(cache.lockControllerElements(3).contains(100));
    EXPECT_TRUE(cache.lockControllerElements(4).contains(100));
    // An id without a controller, and even a negative one, gives an empty answer instead of an
    // error.
    EXPECT_FALSE(cache.lockControllerElements(39).contains(100));
    EXPECT_FALSE(cache.lockControllerElements(-1).contains(100));
}

TEST_F(PatchCacheTest, ThreadReadersSeeWholeSetsWhileUniversesChange)
{
    cache.rebuild();
    watchUniverses();
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<int> seen{0};
    std::thread reader([&] {
        // SetUp() selected the database on the main thread; the reader selects it for itself.
        Archive::setCurrentDatabase(db);
        while (!stop) {
            const auto set = cache.lockControllerElements(1);
            // Both elements of a fixture come and go together.
            EXPECT_EQ(set.contains(100), set.contains(101));
            if (set.contains(100))
                ++seen;
            {
                // entries() gives access to the shared container, so the lookup is made under the
                // read lock. The element set is still in scope, which means this thread holds both
                // at once, taken in this order.
                const auto hold = cache.readLock();
                (void)cache.entries().entriesOfElement(100).size();
            }
            ++reads;
        }
    });
    // Each round ends with the fixture removed again, so the final state is empty however the two
    // threads interleave. The removals repeat what patchFixture(10, 1, 0) adds: element 100 at 0
    // and element 101 at 0 + 3.
    for (int i = 0; i < 50; ++i) {
        patchFixture(10, 1, 0);
        editUniverse(10, [](Universe& u) {
            u.removePatchRecord(record(100, 0, 3));
            u.removePatchRecord(record(101, 3, 2));
        });
    }
    // The fifty rounds can be over before the reader has had its turn, so the test waits for ten
    // reads before it stops the thread.
    while (reads < 10)
        std::this_thread::yield();
    stop = true;
    // The thread uses the cache and local variables by reference, so it must have ended before the
    // test returns.
    reader.join();
    EXPECT_FALSE(cache.isFixturePatched(1));
    EXPECT_FALSE(cache.lockControllerElements(1).contains(100));
}

} // namespace PatchCacheTestFile
