// The DALI discovery helper's engine and device interface on the program's
// own DALI controller, its controller played on 127.0.0.1 with a simulated
// bus: readiness, the blocking operations and how they end, type assignment
// over the selection and the commit of the patch.

#include "appengine/simulation/dali_ballast_highlighter.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "application/dali_discovery_project.h"
#include "application/fake_dali_transport.h"
#include "application/manual_dali_timing.h"
#include "common/appengine/dali_ballast_model.h"
#include "helpers/dali_discovery/dali_discovery_device_interface.h"
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "pellin_core/progress_handler.h"

#include <QAction>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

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
        auto made = std::make_unique<DaliDiscoveryDeviceInterface>(engine->daliController(), engine->nodeController());
        device = made.get();
        const auto record = Archive::findCommittedObject<Universe>(std::uint32_t(universe), open->db());
        ASSERT_TRUE(record);
        device->setInterface(std::int64_t(record->getAddress().getNumber()));
        helperEngine = std::make_unique<DaliDiscoveryHelperEngine>(*engine, engine->patchCache(),
                                                                   std::uint32_t(universe), std::move(made));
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
    DaliDiscoveryDeviceInterface bus(controller, engine->nodeController());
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
    // The pause before it, and no stall limit waited for.
    EXPECT_LT(now, DaliDiscoveryDeviceInterface::PauseMs + 10);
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
    QUndoStack* stack = engine->undoFramework().baseStack();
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

} // namespace DaliDiscoveryEngineTestFile
