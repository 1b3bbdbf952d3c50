// The DALI controller's frame of operation against a simulated bus: the
// online state over the node table's records, the actions offered, the
// queue of sent frames and its answer reports, the quiescent bracket around
// every operation, the chaining on control devices, and what a broken peer
// (stray answers, a controller going away) leaves behind.

#include "application/dali_controller_fixture.h"
#include "archive/change_signals.h"
#include "common/appengine/node_controller_dali_transport.h"
#include "dali/part102.h"
#include "node_network/node_controller.h"

#include <QAction>
#include <QSignalSpy>

#include <algorithm>
#include <vector>

namespace DaliControllerTestFile {

using AppTest::DaliControllerFixture;

std::vector<std::uint32_t> bitsOf(const std::vector<Dali::Frame>& frames, std::size_t first = 0,
                                  std::size_t count = std::size_t(-1))
{
    std::vector<std::uint32_t> bits;
    for (std::size_t i = first; i < frames.size() && bits.size() < count; ++i)
        bits.push_back(frames[i].bits);
    return bits;
}

const std::vector<std::uint32_t> StartBracket{0x7FF76, 0x7FF76, 0x9FF76, 0x9FF76, 0xFFFE1D, 0xFFFE1D};
const std::vector<std::uint32_t> StopBracket{0x7FF75, 0x7FF75, 0x9FF75, 0x9FF75, 0xFFFE1E, 0xFFFE1E};

std::vector<int> states(const QSignalSpy& spy)
{
    std::vector<int> values;
    for (const QList<QVariant>& call : spy)
        values.push_back(call.at(0).value<DaliController::OnlineState>());
    return values;
}

class DaliOnline : public DaliControllerFixture
{
};

TEST_F(DaliOnline, TheStateFollowsTheHostAndTheNodeRecords)
{
    struct Case
    {
        const char* name;
        std::int64_t interface;
        bool resolves;
        bool present;
        bool authenticated;
        DaliDeviceId device;
        bool attached;
        DaliController::OnlineState expected;
    };
    const Case cases[] = {
        {"no host", Unhosted, true, true, true, {100, 1}, false, DaliController::NoController},
        {"controller not assigned", OnController, false, true, true, {100, 1}, false, DaliController::NotAssigned},
        {"node not in the table", OnController, true, false, true, {100, 1}, false, DaliController::NotFound},
        {"not logged in", OnController, true, true, false, {100, 1}, false, DaliController::NotAuthenticated},
        {"device not reported", OnDevice, true, true, true, {106, 1}, false, DaliController::HostDeviceMissing},
        {"device reported", OnDevice, true, true, true, {106, 1}, true, DaliController::Online},
        {"the controller's own bus", OnController, true, true, true, {100, 1}, false, DaliController::Online},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeController();
        transport->resolves = c.resolves;
        transport->present = c.present;
        transport->authenticated = c.authenticated;
        transport->device = c.device;
        if (c.attached)
            transport->attachedDevices.insert({c.device.hardwareType, c.device.number});
        QSignalSpy online(controller.get(), &DaliController::onlineStateChanged);
        QSignalSpy interfaces(controller.get(), &DaliController::interfaceChanged);
        controller->setInterface(c.interface);
        EXPECT_EQ(states(online), std::vector<int>{c.expected});
        ASSERT_EQ(interfaces.count(), 1);
        EXPECT_EQ(interfaces.first().at(0).value<std::int64_t>(), c.interface);
        // The same interface again says nothing.
        controller->setInterface(c.interface);
        EXPECT_EQ(online.count(), 1);
        EXPECT_EQ(interfaces.count(), 1);
        EXPECT_EQ(controller->hostBus(), c.interface == Unhosted ? 0xFFFFFFFFu : 0u);
    }
}

TEST_F(DaliOnline, NodeChangesAreFollowedAndANewHostKeyAlwaysSignals)
{
    controller->setInterface(OnController);
    ASSERT_EQ(controller->onlineState(), DaliController::Online);
    EXPECT_EQ(controller->hostNodeKey(), transport->node);
    EXPECT_EQ(controller->hostDevice(), (DaliDeviceId{100, 1}));
    QSignalSpy online(controller.get(), &DaliController::onlineStateChanged);
    transport->authenticated = false;
    transport->announce();
    transport->present = false;
    transport->announce();
    transport->present = transport->authenticated = true;
    transport->announce();
    transport->announce(); // nothing changed
    EXPECT_EQ(states(online), (std::vector<int>{4, 3, 6}));

    // The controller is reached under another key: the state passes through
    // "undetermined", so the new one is signalled although it is the same.
    transport->node = NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, 7), QStringLiteral("DALI2"));
    controller->onControllerChanged(Archive::ObjectChangeSignal(open->db(), Controller::_getArrayId(), ControllerId,
                                                                Archive::PointerBase(), Archive::PointerBase()));
    EXPECT_EQ(states(online), (std::vector<int>{4, 3, 6, 6}));
    EXPECT_EQ(controller->hostNodeKey(), transport->node);
    // Another controller's change is not ours.
    controller->onControllerChanged(Archive::ObjectChangeSignal(open->db(), Controller::_getArrayId(), 9,
                                                                Archive::PointerBase(), Archive::PointerBase()));
    EXPECT_EQ(online.count(), 4);

    QSignalSpy interfaces(controller.get(), &DaliController::interfaceChanged);
    controller->setInterface(-1);
    EXPECT_EQ(states(online).back(), int(DaliController::NoInterface));
    ASSERT_EQ(interfaces.count(), 1);
    EXPECT_EQ(interfaces.first().at(0).value<std::int64_t>(), -1);
    EXPECT_EQ(controller->ballastModel(), nullptr);
}

TEST_F(DaliOnline, ANodeRecordWithoutAnAddressIsNotFound)
{
    // Known only through the remote-site service: in the table, but there is
    // no address to send frames to.
    NodeController& nodes = services.nodeController();
    const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, 7), QStringLiteral("D1"));
    nodes.addCloudNode(key, 0, ControllerFirmware, 0, CloudNodeRecord{});
    ASSERT_TRUE(nodes.hasNode(key));
    DaliController dali(nodes, PatchCache::instance());
    dali.setInterface(OnController);
    EXPECT_EQ(dali.hostNodeKey(), key);
    EXPECT_EQ(dali.onlineState(), DaliController::NotFound);
}

TEST_F(DaliOnline, ActionsAreOfferedOnlyOnlineAndIdle)
{
    struct Row
    {
        DaliController::Action action;
        const char* ballasts;
        const char* controls;
    };
    const Row rows[] = {
        {DaliController::Action::FindAddressed, "Find Addressed Ballasts", "Find Addressed Controls"},
        {DaliController::Action::Address, "Address Ballasts", "Address Controls"},
        {DaliController::Action::DiscoverGroups, "Discover Groups", "Discover Groups"},
        {DaliController::Action::QueryInstances, nullptr, "Query Instances"},
        {DaliController::Action::ReaddressAll, "Readdress All Ballasts", "Readdress All Controls"},
        {DaliController::Action::ResolveClash, "Resolve Clash", "Resolve Clash"},
        {DaliController::Action::UploadConfiguration, "Upload Configuration", "Upload Configuration"},
    };
    const auto enabled = [&](Dali::FrameType type, DaliController::Action action) {
        return controller->action(type, action)->isEnabled();
    };
    for (const Row& row : rows) {
        QAction* gear = controller->action(Dali::FrameType::Frame16, row.action);
        QAction* devices = controller->action(Dali::FrameType::Frame24, row.action);
        ASSERT_NE(devices, nullptr);
        EXPECT_EQ(devices->text(), QString::fromLatin1(row.controls));
        EXPECT_FALSE(devices->isEnabled());
        if (!row.ballasts) {
            EXPECT_EQ(gear, nullptr);
            continue;
        }
        ASSERT_NE(gear, nullptr);
        EXPECT_EQ(gear->text(), QString::fromLatin1(row.ballasts));
        EXPECT_FALSE(gear->isEnabled());
    }
    EXPECT_EQ(controller->action(Dali::FrameType::Frame20, DaliController::Action::Address), nullptr);

    goOnline();
    EXPECT_TRUE(enabled(Dali::FrameType::Frame16, DaliController::Action::FindAddressed));
    EXPECT_TRUE(enabled(Dali::FrameType::Frame24, DaliController::Action::QueryInstances));
    EXPECT_FALSE(enabled(Dali::FrameType::Frame16, DaliController::Action::ResolveClash));
    // A selected clash can be resolved.
    model().setState(7, DaliBallastState::Clash);
    controller->selectBallast(7);
    EXPECT_TRUE(enabled(Dali::FrameType::Frame16, DaliController::Action::ResolveClash));
    controller->selectBallast(8);
    EXPECT_FALSE(enabled(Dali::FrameType::Frame16, DaliController::Action::ResolveClash));
    // While an operation runs nothing else can start.
    controller->action(Dali::FrameType::Frame16, DaliController::Action::FindAddressed)->trigger();
    EXPECT_EQ(controller->operation(), DaliController::FindAddressedBallasts);
    EXPECT_FALSE(enabled(Dali::FrameType::Frame16, DaliController::Action::Address));
    EXPECT_FALSE(enabled(Dali::FrameType::Frame24, DaliController::Action::FindAddressed));
    ASSERT_TRUE(run());
    EXPECT_TRUE(enabled(Dali::FrameType::Frame16, DaliController::Action::Address));
}

TEST_F(DaliOnline, CallsWithInputNoActionCouldGiveDoNothing)
{
    goOnline();
    controller->queryAddressed(Dali::FrameType::Frame20);
    controller->discoverUnaddressed(Dali::FrameType::Frame25);
    controller->readdressAll(Dali::FrameType(3));
    controller->queryGroups(Dali::FrameType::Frame20);
    controller->configureAllOnInterface(Dali::FrameType::Frame16, -1);
    controller->resolveClash(64);
    controller->resolveClash(-1);
    controller->readdress(-1, 70);
    controller->readdress(3, 3);
    controller->selectBallast(-1);
    EXPECT_EQ(controller->operation(), DaliController::Idle);
    EXPECT_TRUE(transport->sent.empty());
    // Offline, the operations are not run at all.
    transport->present = false;
    transport->announce();
    controller->queryAddressed(Dali::FrameType::Frame16);
    controller->queryInstances();
    EXPECT_EQ(controller->operation(), DaliController::Idle);
    EXPECT_TRUE(transport->sent.empty());
}

class DaliQueue : public DaliControllerFixture
{
};

TEST_F(DaliQueue, AnOperationIsBracketedByQuiescentModeFrames)
{
    goOnline();
    controller->queryAddressed(Dali::FrameType::Frame16);
    // Six bracket frames, then the first query: QUERY RANDOM ADDRESS (H) of
    // short address 0.
    EXPECT_EQ(bitsOf(transport->sent), [] {
        auto expected = StartBracket;
        expected.push_back(0x01C2);
        return expected;
    }());
    ASSERT_EQ(controller->pendingFrames().size(), 1u);
    EXPECT_TRUE(controller->pendingFrames().front().handled);
    ASSERT_TRUE(run());
    EXPECT_EQ(bitsOf(transport->sent, transport->sent.size() - 6), StopBracket);
}

TEST_F(DaliQueue, OnlyTheFrontOfTheQueueIsAnswered)
{
    goOnline();
    QSignalSpy progress(controller.get(), &DaliController::progress);
    controller->queryAddressed(Dali::FrameType::Frame16);
    ASSERT_TRUE(timing->active);
    // A report of another frame, of one never sent, and of another node.
    transport->inject({0x01C3, 0xAA, true});
    transport->inject({0x1234, 0, false});
    ASSERT_EQ(controller->pendingFrames().size(), 1u);
    EXPECT_TRUE(timing->active);
    EXPECT_EQ(progress.count(), 1);
    // The bracket's reports come after the query went out: stray as well.
    EXPECT_EQ(transport->outbox.size(), 7u);
    for (int i = 0; i < 6; ++i)
        transport->deliverOne();
    EXPECT_EQ(controller->pendingFrames().size(), 1u);
    EXPECT_EQ(progress.count(), 1);
}

TEST_F(DaliQueue, ControlDevicesGoOnFromTheirAddressesToGroupsAndInstances)
{
    FakeDaliBus::Device device;
    device.shortAddress = 2;
    device.random = 0x345678;
    device.groups = 0x80000001;
    device.instances = {FakeDaliBus::Instance{}};
    bus().devices.push_back(device);
    goOnline(Dali::FrameType::Frame24);
    QSignalSpy progress(controller.get(), &DaliController::progress);
    QSignalSpy groups(controller.get(), &DaliController::groupsDiscovered);
    QSignalSpy instances(controller.get(), &DaliController::instancesDiscovered);
    controller->action(Dali::FrameType::Frame24, DaliController::Action::FindAddressed)->trigger();
    ASSERT_TRUE(run());
    std::vector<std::pair<int, int>> ends;
    for (const QList<QVariant>& call : progress) {
        if (call.at(0).toInt() == call.at(1).toInt())
            ends.emplace_back(call.at(0).toInt(), call.at(1).toInt());
    }
    // The instance query reaches 64 of 64 with its last address, then says
    // so again with its end.
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{192, 192}, {128, 128}, {64, 64}, {64, 64}, {128, 128}}));
    ASSERT_EQ(groups.count(), 1);
    const auto membership = groups.first().at(0).value<DaliGroupMap>();
    EXPECT_EQ(groups.first().at(1).value<Dali::FrameType>(), Dali::FrameType::Frame24);
    ASSERT_EQ(membership.size(), 2u);
    EXPECT_EQ(membership.at(0).to_ullong(), 1ull << 2);
    EXPECT_EQ(membership.at(31).to_ullong(), 1ull << 2);
    ASSERT_EQ(instances.count(), 1);
    const auto found = instances.first().at(0).value<DaliInstanceMap>();
    EXPECT_EQ(found.at(2).getInstanceCount(), 1);
    EXPECT_EQ(model().randomAddress(2), 0x345678u);
    EXPECT_EQ(model().state(2), DaliBallastState::Addressed);
    // Control gear stops after finding.
    controller->setMode(Dali::FrameType::Frame16);
    groups.clear();
    controller->queryAddressed(Dali::FrameType::Frame16);
    ASSERT_TRUE(run());
    EXPECT_EQ(groups.count(), 0);
}

TEST_F(DaliQueue, AControllerGoingAwayEndsTheOperationWithAnError)
{
    addGear({0, 1});
    goOnline();
    QSignalSpy errors(controller.get(), &DaliController::error);
    QSignalSpy progress(controller.get(), &DaliController::progress);
    controller->queryAddressed(Dali::FrameType::Frame16);
    // Address 0 is found, then the node goes.
    for (int i = 0; i < 10; ++i)
        transport->deliverOne();
    transport->present = false;
    transport->connectionUp = false;
    transport->announce();
    EXPECT_EQ(controller->operation(), DaliController::Idle);
    EXPECT_EQ(controller->onlineState(), DaliController::NotFound);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(progress.last().at(0).toInt(), 192);
    EXPECT_FALSE(timing->active);
    EXPECT_TRUE(controller->pendingFrames().empty());
    EXPECT_EQ(model().state(0), DaliBallastState::Addressed);
    EXPECT_EQ(model().rowCount(), 1);
    // What is still on its way changes nothing.
    ASSERT_TRUE(run());
    EXPECT_EQ(model().rowCount(), 1);
    EXPECT_EQ(errors.count(), 1);
}

TEST_F(DaliQueue, ChoosingAnotherInterfaceEndsTheRunningOperationQuietly)
{
    goOnline();
    QSignalSpy errors(controller.get(), &DaliController::error);
    controller->queryAddressed(Dali::FrameType::Frame16);
    controller->setInterface(OnDevice);
    EXPECT_EQ(controller->operation(), DaliController::Idle);
    EXPECT_EQ(errors.count(), 0);
    controller->clearProject();
    EXPECT_EQ(controller->currentInterface(), -1);
    EXPECT_EQ(controller->ballastModel(OnController, Dali::FrameType::Frame16), nullptr);
}

} // namespace DaliControllerTestFile
