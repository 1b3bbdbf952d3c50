/*
 * Checks what output a NodeController sends to controllers played by FakeController on loopback:
 * DALI frames, RDM requests, queued DALI commands and live DMX and DALI output. Each test gets a
 * new project database, and connect() brings up a session and then reports that the node runs this
 * project, without which live output is refused. Live events go from OutputLive to the controller,
 * which finds the node through the objects in the database. The tests then count and measure the
 * messages the fake received, by type number.
 */
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/interface_messages.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/rdm_messages.h"
#include "controller_messages/transfer_messages.h"
#include "dali/part102.h"
#include "model/core/dali_command.h"
#include "model/core/rd_key.h"
#include "model/core/remote_device.h"
#include "model/output/controller.h"
#include "node_network/discovery_info.h"
#include "node_network/loopback_host_interface.h"
#include "node_network/node_controller.h"
#include "node_network/node_entry.h"
#include "node_network/node_info.h"
#include "output/dali_output_event.h"
#include "output/dmx_output_event.h"
#include "output/live_output.h"

#include "node_network/fake_controller.h"
#include "node_network/patient_answer_timeouts.h"

#include <QThread>

#include <gtest/gtest.h>

namespace NodeOutputTestFile {

// The index picks the variant's first alternative, the one that holds a plain type number.
NodeKey keyOf(std::uint8_t type, const QString& serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), serial);
}

class NodeOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        // Calls further on, such as addObject and getDatabaseUniqueId(), name no database and so
        // rely on the current one.
        Archive::setCurrentDatabase(db);
        // The open project that controllers run (live output goes only to them).
        Archive::mutateDatabaseUniqueId(QUuid::createUuid(), db);
        context.uptime = [] { return std::int64_t(1000); };
        context.interfaces = TestSupport::loopbackOnly;
        // A controller's answers are awaited as long as any other process's.
        context.answerTimeouts = TestSupport::patientAnswerTimeouts();
        // Made last, once the context is filled in, since the clock, interfaces and timeouts are
        // handed over here.
        controller = std::make_unique<NodeController>(context);
    }
    void TearDown() override
    {
        // The receiver is taken away first, so that OutputLive is not left with a pointer to a
        // destroyed controller; the database goes last, after the controller that looks objects up
        // in it.
        OutputLive::setLiveOutputReceiver(nullptr);
        controller.reset();
        Archive::cleanupDatabase(db);
    }

    // Runs the work inside an edit context and commits it, so the changes of one call are
    // committed together.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }

    // An empty serial leaves the serial number unset, which gives a controller that no node key
    // can be made for.
    void addController(Archive::ObjectId id, std::uint8_t type, const QString& serial)
    {
        auto object = std::make_shared<Controller>();
        object->setModelType(type);
        if (!serial.isEmpty())
            object->setSerialNumber(0, serial);
        // Controllers are stored under object type 19 and remote devices under 20; the tests use
        // the same numbers to name interface hosts.
        edit([&] { Archive::addObject(19, id, Archive::PointerBase(object)); });
    }

    // `controllerId` is the object id of a Controller; output for the device is sent by way of
    // that controller.
    void addDevice(Archive::ObjectId id, std::uint8_t type, std::uint8_t number, std::uint32_t controllerId)
    {
        auto device = std::make_shared<RemoteDevice>(RDKey(type, number));
        device->setController(controllerId);
        edit([&] { Archive::addObject(20, id, Archive::PointerBase(device)); });
    }

    // A controller node with an up session on the fake.
    NodeKey connect(FakeController& fake, std::uint8_t type, const QString& serial)
    {
        // Must be in place before the node is discovered, as the session starts from there. The
        // Administration group makes the session count as logged in; a greeting with the Status
        // group does not.
        fake.greeting = [] {
            NetMessage message;
            buildAuthentication(message, SecurityGroup::Administration, 1);
            return message.toByteArray();
        }();
        const NodeKey key = keyOf(type, serial);
        DiscoveryInfo info;
        info.type = type;
        info.sender = QHostAddress::LocalHost;
        info.port = fake.port();
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = {2, 1, 1, 0};
        controller->nodeDiscovered(key, info);
        EXPECT_TRUE(waitUntil([&] { return controller->isConnected(key); }));
        // A session alone is not enough for live output: the node must also report the open
        // project's id.
        report(fake, key, Archive::getDatabaseUniqueId());
        // Drops what came in while connecting, so that the tests count from zero.
        fake.received.clear();
        return key;
    }

    // The node's STATUS: it runs `project`.
    void report(FakeController& fake, const NodeKey& key, const QUuid& project)
    {
        ControllerStatus status;
        status.statusValue1 = NodeInfo::ProjectRunningBit;
        status.projectUuid = project;
        NetMessage message;
        buildStatus(message, status);
        fake.send(message);
        // The status arrives through the event loop, so checks that depend on it must wait. The
        // wait ends at once if the node already holds this id, so a report shows something new
        // only when the id changes.
        EXPECT_TRUE(waitUntil([&] { return controller->nodeInfo(key).status.projectUuid == project; }));
    }

    Archive::DatabaseId db = 0;
    NodeControllerContext context;
    std::unique_ptr<NodeController> controller;
};

TEST_F(NodeOutputTest, DaliFramesAndRdmRequests)
{
    FakeController fake;
    const NodeKey key = connect(fake, 7, "D");
    const Dali::Frame frame = Dali::addressedCommandFrame(Dali::Part102::address(Dali::AddressType::Short, 1), 160);
    EXPECT_TRUE(controller->sendDaliFrame(key, {100, 1}, 2, frame, 0));
    const Rdm::UniverseKey universe(Rdm::UniverseKey::DmxKind, 3);
    const Rdm::DeviceId device(0x7FF0, 0, 42);
    EXPECT_TRUE(controller->sendRdmDiscovery(key, universe, true));
    EXPECT_TRUE(controller->sendRdmStartAddress(key, universe, device, 101));
    EXPECT_TRUE(controller->sendRdmPersonality(key, universe, device, 2));
    // One DALI frame and three RDM requests; the RDM ones are then looked at in the order they
    // were sent.
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(42).size() == 1 && fake.ofType(43).size() == 3; }));
    EXPECT_EQ(fake.ofType(42)[0].size(), 21);
    const auto rdm = fake.ofType(43);
    EXPECT_EQ(rdm[0].size(), 20);
    EXPECT_EQ(rdm[0].mid(13, 7), QByteArray::fromHex("00010000000301"));
    EXPECT_EQ(rdm[1].size(), 29);
    // The last two of the 29 bytes are the start address, most significant byte first: 101 is
    // 0x0065.
    EXPECT_EQ(rdm[1].mid(27, 2), QByteArray::fromHex("0065"));
    EXPECT_EQ(rdm[2].size(), 29);

    // A node that has been discovered but has no session: the send follows at once, with no wait
    // for a connection, and must report failure.
    const NodeKey silent = keyOf(7, "silent");
    DiscoveryInfo info;
    info.type = 7;
    info.sender = QHostAddress::LocalHost;
    info.port = 9;
    info.subnet = 8;
    info.interfaceIndex = 1;
    info.firmwareVersion = {9, 9, 9, 0};
    controller->nodeDiscovered(silent, info);
    EXPECT_FALSE(controller->sendDaliFrame(silent, {100, 1}, 2, frame, 0));
}

TEST_F(NodeOutputTest, DaliQueuesCoalesceKeepOrderAndPause)
{
    FakeController fake;
    const NodeKey key = connect(fake, 7, "Q");
    const DaliOutputTarget target{key, {100, 1}, 0};
    // Only the first byte is set and the rest are zero; that byte tells the earlier command from
    // the later one in what arrives.
    const std::array<std::uint8_t, 8> first{1};
    const std::array<std::uint8_t, 8> later{2};
    controller->queueDaliOutput(target, 1, 5, 7, 16, first); // sent at once, timer 320 ms
    controller->queueDaliOutput(target, 1, 6, 0, 16, first); // waits
    controller->queueDaliOutput(target, 1, 5, 0, 16, first); // waits
    // Four calls give three messages. The first 5 has already gone, so the queue holds 6 and then
    // 5; this call finds the waiting 6 and changes its data without moving it behind the 5.
    controller->queueDaliOutput(target, 1, 6, 0, 16, later); // replaces the second in its place
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(42).size() == 3; }));
    const auto sent = fake.ofType(42);
    EXPECT_EQ(sent[0].size(), 28);
    EXPECT_EQ(sent[0][16], 5);
    EXPECT_EQ(sent[1][16], 6);                  // arrival order kept
    // Byte 19 holds the first data byte: 2 shows that the replacement went out and the earlier 6
    // did not.
    EXPECT_EQ(sent[1][19], 2);                  // the later command
    EXPECT_EQ(sent[2][16], 5);
    // The count is of targets, not of waiting commands: all three messages have gone, yet the
    // target stays until its timer next runs.
    EXPECT_EQ(controller->daliQueueCount(), 1u);
    // An empty map at the next flush removes the target with its timer.
    ASSERT_TRUE(waitUntil([&] { return controller->daliQueueCount() == 0; }));
}

TEST_F(NodeOutputTest, LiveOutputEventsReachTheirControllers)
{
    FakeController fake;
    addController(1, 7, "LIVE");
    addController(2, 3, "THREE");
    addController(3, 1, "ONE");
    addController(4, 7, "");
    // This device belongs to controller 4, which has no serial number.
    addDevice(1, 102, 2, 4);
    edit([] { UsageTracker::activateProject(); });
    edit([] {
        // Each call gives a DALI interface its host: object type, object id, then the index on
        // that host. Interfaces 10 to 12 sit on controllers 1 to 3, and 13 sits on the remote
        // device.
        UsageTracker::setDaliInterfaceHost(10, 19, 1, 0);
        UsageTracker::setDaliInterfaceHost(11, 19, 2, 1);
        UsageTracker::setDaliInterfaceHost(12, 19, 3, 0);
        UsageTracker::setDaliInterfaceHost(13, 20, 1, 0);
    });
    // The same host fields lead to different DALI devices depending on the controller's type;
    // hardware type 255 stands for no device, as for the type-1 controller.
    EXPECT_EQ(NodeController::resolveOutputTarget(19, 2, 1).device, (DaliDeviceId{108, 0}));
    EXPECT_EQ(NodeController::resolveOutputTarget(19, 1, 0).device, (DaliDeviceId{100, 1}));
    EXPECT_EQ(NodeController::resolveOutputTarget(19, 3, 0).device.hardwareType, 255);
    EXPECT_TRUE(NodeController::resolveOutputTarget(20, 1, 0).controller.isNull()); // its controller has no serial

    const NodeKey key = connect(fake, 7, "LIVE");
    OutputLive::setLiveOutputReceiver(controller.get());
    const auto dali = [](std::uint8_t interface, std::uint8_t addressByte) {
        Dali::Command command;
        command.setInterface(interface);
        command.setAddressByte(addressByte);
        command.setKind(Dali::Command::DirectLevel);
        command.setValue(100);
        return command;
    };
    // Posted from another thread, as the engine's output thread does.
    QThread* poster = QThread::create([&] {
        OutputLive::postDaliOutput(dali(10, 0x05));        // mode 0: nothing
        // 0x40 | 3 is mode 1 with address 3, whereas the 0x05 above has no mode bits set and so
        // addresses nothing.
        OutputLive::postDaliOutput(dali(12, 0x40 | 3));    // type-1 host: dropped
        OutputLive::postDaliOutput(dali(13, 0x40 | 3));    // device without controller serial: dropped
        OutputLive::postDaliOutput(dali(10, 0x40 | 3));    // sent
        OutputLive::postDmxOutput(1, QByteArray(LiveOutputRecordSize, '\x7f'));
        OutputLive::postDmxOutput(99, QByteArray(LiveOutputRecordSize, '\x7f')); // no such controller
    });
    poster->start();
    // This thread handles no events while it blocks here, so all six posts are made before the
    // controller sees the first. The wait also keeps the captured locals alive for the thread.
    poster->wait();
    delete poster;
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(42).size() == 1 && fake.ofType(36).size() == 1; }));
    // 0x64 and 0x01 are device {100, 1}, resolved for interface 10, and the closing 0x03 is the
    // address from the command.
    EXPECT_EQ(fake.ofType(42)[0].mid(12, 5), QByteArray::fromHex("6401060103"));
    EXPECT_EQ(fake.ofType(36)[0].size(), 615);
    // The events that must be dropped get time to show up as messages, as the wait above ends as
    // soon as the two expected ones are there.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(fake.ofType(42).size(), 1u);
    EXPECT_EQ(fake.ofType(36).size(), 1u);

    // After live output ends, events still on their way are dropped.
    OutputLive::postDmxOutput(1, QByteArray(LiveOutputRecordSize, '\x01'));
    // The event posted just before is still undelivered, because no events have been handled
    // since.
    OutputLive::setLiveOutputReceiver(nullptr);
    controller->endLiveOutput(Archive::getDatabaseUniqueId());
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(36).size() == 2; }));
    // 30 bytes, not the 615 of a DMX record: the second message is the one that ends live output,
    // and the late record never went out.
    EXPECT_EQ(fake.ofType(36)[1].size(), 30);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(fake.ofType(36).size(), 2u);
    (void)key;
}

// Told that live output ended, the controllers play their own DALI levels
// again: the engine is told to send the levels it plays anew with the next
// live output, even where the controller reports nothing in between.
TEST_F(NodeOutputTest, TheEndOfLiveOutputHasTheNextOneSendTheDaliLevelsAnew)
{
    // The counter is not part of the fixture and may already have risen, so only the difference is
    // checked. No node is connected here: the renewal does not depend on one.
    const std::uint64_t before = OutputLive::daliOutputRenewals();
    controller->endLiveOutput(Archive::getDatabaseUniqueId());
    EXPECT_EQ(OutputLive::daliOutputRenewals(), before + 1);
}

TEST_F(NodeOutputTest, DmxForANodeWithoutSessionIsDropped)
{
    // The project knows this controller and the node is discovered below, so the missing session
    // is what stops the output.
    addController(1, 7, "NOSESSION");
    DiscoveryInfo info;
    info.type = 7;
    info.sender = QHostAddress::LocalHost;
    info.port = 9;
    info.subnet = 8;
    info.interfaceIndex = 1;
    info.firmwareVersion = {9, 9, 9, 0};
    controller->nodeDiscovered(keyOf(7, "NOSESSION"), info);
    EXPECT_FALSE(controller->sendDmxOutput(keyOf(7, "NOSESSION"), QByteArray(LiveOutputRecordSize, 0)));
}

// Live output overrides a site's own playback: it goes only to a controller
// that is logged in and runs the project open on this desktop, whichever
// controller the engine's frame names.
TEST_F(NodeOutputTest, LiveOutputGoesOnlyToALoggedInControllerRunningTheOpenProject)
{
    FakeController fake;
    addController(1, 7, "LIVE");
    const NodeKey key = connect(fake, 7, "LIVE");
    const QByteArray record(LiveOutputRecordSize, '\x10');
    EXPECT_TRUE(controller->acceptsLiveOutput(key));
    EXPECT_TRUE(controller->sendDmxOutput(key, record));

    // Another project on the controller: nothing goes out, however often.
    report(fake, key, QUuid::createUuid());
    // The session is still up and logged in; the different project id alone closes the way.
    EXPECT_FALSE(controller->acceptsLiveOutput(key));
    EXPECT_FALSE(controller->sendDmxOutput(key, record));
    EXPECT_FALSE(controller->sendDmxOutput(key, record));
    // No project at all.
    report(fake, key, QUuid());
    EXPECT_FALSE(controller->sendDmxOutput(key, record));
    // This project again.
    report(fake, key, Archive::getDatabaseUniqueId());
    EXPECT_TRUE(controller->sendDmxOutput(key, record));
    // The first record and the one after the project came back; the three refused sends must leave
    // no trace, which the extra event handling below gives them time to do.
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(36).size() == 2; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(fake.ofType(36).size(), 2u);

    // A controller that runs the project but has no logged-in session.
    FakeController guest;
    addController(2, 7, "GUEST");
    // The Status group brings the session up without a log-in.
    guest.greeting = [] {
        NetMessage message;
        buildAuthentication(message, SecurityGroup::Status, 1);
        return message.toByteArray();
    }();
    const NodeKey guestKey = keyOf(7, "GUEST");
    DiscoveryInfo info;
    info.type = 7;
    info.sender = QHostAddress::LocalHost;
    info.port = guest.port();
    info.subnet = 8;
    info.interfaceIndex = 1;
    info.firmwareVersion = {2, 1, 1, 0};
    controller->nodeDiscovered(guestKey, info);
    ASSERT_TRUE(waitUntil([&] { return controller->isConnected(guestKey); }));
    // The guest now meets every other condition, so the refusal below can only come from the
    // missing log-in.
    report(guest, guestKey, Archive::getDatabaseUniqueId());
    EXPECT_FALSE(controller->isAuthenticated(guestKey));
    EXPECT_FALSE(controller->sendDmxOutput(guestKey, record));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_TRUE(guest.ofType(36).empty());
}

} // namespace NodeOutputTestFile
