// The DALI discovery helper's engine and device interface on the program's
// own DALI controller, its controller played on 127.0.0.1 with a simulated
// bus: readiness, the blocking operations and how they end, type assignment
// over the selection and the commit of the patch; which project fixture each
// ballast found again is (by its random address where known, else by the
// short address its fixture is patched at, never one fixture for two).

#include "appengine/simulation/dali_ballast_highlighter.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "application/dali_discovery_project.h"
#include "application/fake_dali_transport.h"
#include "application/manual_dali_timing.h"
#include "common/appengine/dali_ballast_model.h"
#include "helpers/dali_discovery/dali_ballast_ledger.h"
#include "helpers/dali_discovery/dali_discovery_device_interface.h"
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "pellin_core/progress_handler.h"

#include <QAction>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace DaliDiscoveryEngineTestFile {

using AddressSet = DaliDiscoveryHelperEngine::AddressSet;

class DaliDiscoveryEngine : public AppTest::DaliDiscoveryProject
{
protected:
    void TearDown() override
    {
        helperEngine.reset();
        DaliDiscoveryProject::TearDown();
    }

    // The engine on the universe's bus, as the helper builds it.
    void build()
    {
        auto made = std::make_unique<DaliDiscoveryDeviceInterface>(engine->daliController(), engine->services().nodeController());
        device = made.get();
        const auto record = Archive::findCommittedObject<Universe>(std::uint32_t(universe), open->db());
        ASSERT_TRUE(record);
        device->setInterface(std::int64_t(record->getAddress().getNumber()));
        helperEngine = std::make_unique<DaliDiscoveryHelperEngine>(
            DaliDiscoveryHelperEngine::Services{
                engine->services().undoFramework(), engine->services().commandServices(),
                engine->services().selectionManager(), engine->services().fixtureLibrary()},
            engine->patchCache(), std::uint32_t(universe), std::move(made));
    }
    void discover()
    {
        ASSERT_TRUE(waitUntil([&] { return device->isDeviceReady(); }));
        ProgressHandler handler(nullptr, nullptr, nullptr);
        device->discover(handler);
    }
    static AddressSet set(std::initializer_list<int> addresses)
    {
        AddressSet result;
        for (const int address : addresses)
            result.set(std::size_t(address));
        return result;
    }

    DaliDiscoveryDeviceInterface* device = nullptr;
    std::unique_ptr<DaliDiscoveryHelperEngine> helperEngine;
};

TEST_F(DaliDiscoveryEngine, AControllerWithoutTheUsersLoginIsNotReady)
{
    connectUnit(false);
    build();
    QCoreApplication::processEvents();
    EXPECT_FALSE(device->isDeviceReady());
    EXPECT_FALSE(device->isLoggedIn());
    EXPECT_NE(device->onlineState(), int(DaliController::Online));
    EXPECT_FALSE(helperEngine->discoverAction()->isEnabled());
}

// The device's readiness follows the DALI controller's online reports: a
// controller whose own view of the node (here its in-memory transport) says
// online and joined, while the user is not logged in to the node, is not
// ready; the log-in alone changes nothing until the online state is
// reported again.
TEST_F(DaliDiscoveryEngine, TheLogInCountsOnlyOnceTheOnlineStateIsReportedAgain)
{
    connectUnit(false);
    auto owned = std::make_unique<FakeDaliTransport>();
    FakeDaliTransport& transport = *owned;
    transport.node = unit;
    transport.attachedDevices.insert({100, 1});
    DaliController controller(std::move(owned), std::make_unique<ManualDaliTiming>(), engine->patchCache());
    DaliDiscoveryDeviceInterface bus(controller, engine->services().nodeController());
    const auto record = Archive::findCommittedObject<Universe>(std::uint32_t(universe), open->db());
    ASSERT_TRUE(record);
    bus.setInterface(std::int64_t(record->getAddress().getNumber()));
    int reports = 0;
    QObject::connect(&bus, &AbstractDaliDiscoveryDeviceInterface::deviceReadyChanged, &bus, [&] { ++reports; });
    ASSERT_EQ(bus.onlineState(), int(DaliController::Online)) << "online and joined";
    EXPECT_FALSE(bus.isLoggedIn());
    EXPECT_FALSE(bus.isDeviceReady());
    EXPECT_FALSE(bus.highlighter().isActive());

    // The node grants the log-in.
    NetMessage granted;
    buildAuthentication(granted, SecurityGroup::Administration, 1);
    fake.send(granted);
    ASSERT_TRUE(waitUntil([&] { return bus.isLoggedIn(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(bus.isDeviceReady()) << "no online report yet";
    EXPECT_EQ(reports, 0);

    // The controller reports its online state again: gone, then back.
    transport.present = false;
    transport.announce();
    EXPECT_FALSE(bus.isDeviceReady());
    transport.present = true;
    transport.announce();
    EXPECT_TRUE(bus.isDeviceReady());
    EXPECT_TRUE(bus.highlighter().isActive());
    EXPECT_EQ(reports, 1);
}

TEST_F(DaliDiscoveryEngine, DiscoveryThatHearsNothingEndsAfterTheStallLimitAndCancelsTheFind)
{
    connectUnit();
    build();
    ASSERT_TRUE(waitUntil([&] { return device->isDeviceReady(); }));
    deafToDali = true;
    // Each look at the clock is a tenth of a second later.
    std::int64_t now = 0;
    device->setClock([&now] { return now += 100; });
    bool started = false;
    QObject::connect(&engine->daliController(), &DaliController::progress, device, [&] { started = true; });
    ProgressHandler handler(nullptr, nullptr, nullptr);
    device->discover(handler);
    EXPECT_TRUE(started);
    EXPECT_GT(now, DaliDiscoveryDeviceInterface::DiscoverStallMs);
    EXPECT_EQ(engine->daliController().operation(), DaliController::Idle);
    EXPECT_EQ(handler.getStageCount(), 0u);
}

// The helper closed while the find is waited for: the wait ends and the
// controller's find is cancelled rather than left to run through every
// address's time-out.
TEST_F(DaliDiscoveryEngine, DeletingTheEngineDuringTheFindEndsTheWaitAndTheFind)
{
    connectUnit();
    build();
    ASSERT_TRUE(waitUntil([&] { return device->isDeviceReady(); }));
    deafToDali = true;
    QTimer gone;
    QObject::connect(&gone, &QTimer::timeout, [&] {
        if (daliFrames > 0 && helperEngine)
            helperEngine.reset();
    });
    gone.start(1);
    ProgressHandler handler(nullptr, nullptr, nullptr);
    device->discover(handler);
    gone.stop();
    EXPECT_FALSE(helperEngine);
    EXPECT_EQ(engine->daliController().operation(), DaliController::Idle);
}

TEST_F(DaliDiscoveryEngine, DiscoveryOnAControllerThatStartsNoFindReturnsAtOnce)
{
    build();
    ASSERT_FALSE(device->isDeviceReady());
    std::int64_t now = 0;
    device->setClock([&now] { return now += 1; });
    ProgressHandler handler(nullptr, nullptr, nullptr);
    device->discover(handler);
    // Neither a pause before it nor a stall limit is waited for.
    EXPECT_LT(now, 10);
    EXPECT_EQ(engine->daliController().operation(), DaliController::Idle);
}

// A run that started and then hears nothing (no ballast answers, the
// controller's own step time-out seconds away) ends at the stall limit and
// is stopped.
TEST_F(DaliDiscoveryEngine, AddressingThatHearsNothingEndsAtTheStallLimit)
{
    connectUnit();
    build();
    discover();
    ASSERT_NE(helperEngine->ballastModel()->firstFreeAddress(), -1);
    deafToDali = true;
    std::int64_t now = 0;
    device->setClock([&now] { return now += 100; });
    bool started = false;
    QObject::connect(&engine->daliController(), &DaliController::progressText, device, [&] { started = true; });
    ProgressHandler handler(nullptr, nullptr, nullptr);
    device->addressBallasts(handler);
    EXPECT_TRUE(started);
    EXPECT_GT(now, DaliDiscoveryDeviceInterface::AddressingStallMs);
    EXPECT_EQ(engine->daliController().operation(), DaliController::Idle);
    EXPECT_EQ(handler.getStageCount(), 0u);
}

TEST_F(DaliDiscoveryEngine, AddressingThatCannotStartReturnsAtOnce)
{
    build();
    ASSERT_FALSE(device->isDeviceReady());
    ProgressHandler handler(nullptr, nullptr, nullptr);
    std::int64_t now = 0;
    device->setClock([&now] { return now += 100; });
    device->addressBallasts(handler);
    device->readdressAll(handler);
    device->resolveClash(3, handler);
    EXPECT_EQ(handler.getStageCount(), 0u);
    EXPECT_EQ(engine->daliController().operation(), DaliController::Idle);
}

TEST_F(DaliDiscoveryEngine, TypesFollowTheSelectionAndOnlyBallastsGetThem)
{
    addGear({1, 4, 6, 6});
    connectUnit();
    build();
    discover();
    ASSERT_EQ(helperEngine->ballastModel()->rowCount(), 3);
    EXPECT_FALSE(helperEngine->hasSingleType()) << "two DALI types of one channel";
    EXPECT_EQ(helperEngine->typeCheckState(driverKey()), Qt::Unchecked) << "an empty selection";
    helperEngine->updateSelection(set({1, 10}), {});
    helperEngine->assignTypeToSelection(driverKey());
    EXPECT_EQ(helperEngine->assignedType(1), driverKey());
    EXPECT_FALSE(helperEngine->assignedType(10).isValid()) << "no ballast at 10";
    EXPECT_EQ(helperEngine->ballastTypeName(10), "Unassigned");
    helperEngine->updateSelection(set({4}), set({10}));
    EXPECT_EQ(helperEngine->typeCheckState(driverKey()), Qt::PartiallyChecked);
    EXPECT_EQ(helperEngine->ballastTypeName(1), "Lumo Driver");
    EXPECT_TRUE(helperEngine->hasAssignedTypes());
    // A new discovery result forgets every type.
    discover();
    EXPECT_FALSE(helperEngine->hasAssignedTypes());
    EXPECT_EQ(helperEngine->selection(), set({1, 4})) << "the selection stays";
}

TEST_F(DaliDiscoveryEngine, CommittingNothingWithDiscardTakesOutAllPatchOfTheUniverse)
{
    addGear({1, 4});
    connectUnit();
    build();
    discover();
    helperEngine->updateSelection(set({1, 4}), {});
    helperEngine->assignTypeToSelection(driverKey());
    QUndoStack* stack = engine->services().undoFramework().baseStack();
    const int before = stack->count();
    ASSERT_TRUE(helperEngine->commit());
    EXPECT_EQ(PatchCache::instance().entries().entriesOfUniverse(universe).size(), 2u);
    EXPECT_TRUE(helperEngine->hasExistingPatch());
    discover();
    ASSERT_FALSE(helperEngine->hasAssignedTypes());
    ASSERT_TRUE(helperEngine->discardExistingPatch());
    ASSERT_TRUE(helperEngine->commit());
    EXPECT_TRUE(PatchCache::instance().entries().entriesOfUniverse(universe).empty());
    EXPECT_FALSE(helperEngine->hasExistingPatch());
    EXPECT_EQ(stack->count(), before + 2);
}

using Ledger = DaliBallastLedger;

struct Bus
{
    Ledger::Found found;
    Ledger::Randoms randoms = Ledger::noRandoms();
    Ledger::Patched patched = Ledger::nothingPatched();

    // A ballast of this random address at this short address.
    Bus& ballast(int address, std::uint32_t random)
    {
        found.set(std::size_t(address));
        randoms[std::size_t(address)] = random;
        return *this;
    }
    Bus& fixture(int address, std::int32_t fixture)
    {
        patched[std::size_t(address)] = fixture;
        return *this;
    }
};

// Short address to the fixture matched there and where that fixture is patched.
std::map<int, Ledger::Match> matchedOf(const Ledger::Matches& matches)
{
    std::map<int, Ledger::Match> result;
    for (int address = 0; address < Ledger::AddressCount; ++address)
        if (matches[std::size_t(address)].fixture >= 0)
            result[address] = matches[std::size_t(address)];
    return result;
}

struct LedgerCase
{
    const char* name;
    Bus before; // as the helper opened: the bus last read and the patch
    Bus now; // the bus read again (the patch as before)
    std::map<int, Ledger::Match> expected;
    // Ballasts that addressing gave a short address in between.
    std::vector<std::uint32_t> addressed = {};
};

TEST(DaliBallastLedger, BallastsFoundAgainKeepTheirFixtures)
{
    const Bus patched =
        Bus().ballast(0, 0x100).ballast(1, 0x200).ballast(2, 0x300).fixture(0, 10).fixture(1, 11).fixture(2, 12);
    const LedgerCase cases[] = {
        {"found where they were",
         patched,
         Bus().ballast(0, 0x100).ballast(1, 0x200).ballast(2, 0x300),
         {{0, {10, 0}}, {1, {11, 1}}, {2, {12, 2}}}},
        {"one moved: its fixture follows, a new one at its old address is new",
         patched,
         Bus().ballast(0, 0x100).ballast(1, 0x999).ballast(2, 0x300).ballast(7, 0x200),
         {{0, {10, 0}}, {2, {12, 2}}, {7, {11, 1}}}},
        {"two swapped",
         patched,
         Bus().ballast(0, 0x200).ballast(1, 0x100).ballast(2, 0x300),
         {{0, {11, 1}}, {1, {10, 0}}, {2, {12, 2}}}},
        {"random addresses not known: by the short address",
         Bus().fixture(0, 10).fixture(1, 11),
         Bus().ballast(0, 0x100).ballast(1, 0x200).ballast(5, 0x500),
         {{0, {10, 0}}, {1, {11, 1}}}},
        {"a ballast gone: its fixture goes to nobody else",
         patched,
         Bus().ballast(0, 0x100).ballast(2, 0x300),
         {{0, {10, 0}}, {2, {12, 2}}}},
        {"a ballast gone and another at its short address: the stranger is new",
         patched,
         Bus().ballast(0, 0x100).ballast(1, 0x999).ballast(2, 0x300),
         {{0, {10, 0}}, {2, {12, 2}}}},
        {"random addresses not known, a new ballast addressed where one is gone: it is new",
         Bus().fixture(0, 10).fixture(1, 11),
         Bus().ballast(0, 0x100).ballast(1, 0x999),
         {{0, {10, 0}}},
         {0x999}},
    };
    for (const LedgerCase& each : cases) {
        SCOPED_TRACE(each.name);
        Bus now = each.now;
        now.patched = each.before.patched;
        Ledger ledger;
        ledger.remember(each.before.randoms, each.before.patched);
        ledger.follow(now.found, now.randoms);
        ledger.addressedHere(each.addressed);
        const Ledger::Matches matches = ledger.match(now.found, now.randoms, now.patched);
        const auto matched = matchedOf(matches);
        EXPECT_EQ(matched, each.expected);
        // Every fixture patched is either matched or missing, once.
        std::size_t patchedCount = 0;
        for (const std::int32_t fixture : now.patched)
            patchedCount += fixture >= 0;
        EXPECT_EQ(matched.size() + Ledger::missing(matches, now.patched).size(), patchedCount);
        for (const auto& [address, match] : matched)
            EXPECT_EQ(match.moved(address), match.patchedAt != address);
    }
}

// Readdressing all gives every ballast a new random address: the run's
// report of the short address each held before carries its fixture over,
// also while the ballasts read during the run were followed.
TEST(DaliBallastLedger, ReaddressingAllCarriesEachFixtureByTheAddressHeldBefore)
{
    Bus before = Bus().ballast(0, 0x100).ballast(1, 0x200).fixture(0, 10).fixture(1, 11);
    Ledger ledger;
    ledger.remember(before.randoms, before.patched);
    // During the run: the first ballast found (the one from 1) now at 0.
    ledger.follow(Bus().ballast(0, 0x777).found, Bus().ballast(0, 0x777).randoms);
    ledger.readdressedAll({{0x777, 0, 1}, {0x888, 1, 0}, {0x999, 2, -1}});
    const Bus now = Bus().ballast(0, 0x777).ballast(1, 0x888).ballast(2, 0x999);
    const auto matched = matchedOf(ledger.match(now.found, now.randoms, before.patched));
    EXPECT_EQ(matched, (std::map<int, Ledger::Match>{{0, {11, 1}}, {1, {10, 0}}}));
}

} // namespace DaliDiscoveryEngineTestFile
