/*
 * Tests the node table, its sessions and the display settings editor against fake peers that live
 * in the test's own process. A base fixture fills a context with a hand-set clock, a list of
 * interfaces and loopback endpoints, and makes the controller from it at first use, so a test
 * changes the context before it touches the controller. Discovery records are then fed in by hand,
 * or come from a responder socket, and the outcome is read from node records, signal spies and the
 * frames the fakes received. Network answers arrive through the event loop, so tests wait on
 * conditions; clock-driven checks get their times as arguments.
 */
#include "controller_messages/controller_status.h"
#include "controller_messages/display_settings.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/discovery_datagram.h"
#include "node_network/discovery_info.h"
#include "node_network/discovery_responder.h"
#include "node_network/node_controller.h"
#include "node_network/node_entry.h"
#include "node_network/node_watcher.h"
#include "node_network/remote_device_editor.h"

#include "node_network/fake_controller.h"
#include "node_network/fake_touch_panel.h"
#include "node_network/handed_over_answer_waits.h"
#include "node_network/patient_answer_timeouts.h"

#include <QSignalSpy>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <optional>

namespace NodeControllerTestFile {

// The variant's first alternative holds the numeric type, so it is picked by index; the same slot
// is read back with std::get<0> on a node's record.
NodeKey keyOf(std::uint8_t type, const QString& serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), serial);
}

// A UDP port nobody holds right now, for ranges the controller binds.
std::uint16_t freeUdpPort()
{
    // Port 0 lets the system choose a port. The probe socket closes on return, which releases the
    // port for the controller to bind.
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

HostInterface loopback(std::int32_t index, const char* address = "127.0.0.1")
{
    HostInterface host;
    host.index = index;
    host.usable = true;
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QString::fromLatin1(address)));
    entry.setPrefixLength(8);
    host.entries.append(entry);
    return host;
}

// Base fixture of the controller tests. The context's callbacks read this object's members through
// `this`, so those members must outlive the controller. Members are destroyed in reverse order of
// declaration, so m_controller, declared last, goes first; keep it there.
class NodeControllerTest : public ::testing::Test
{
protected:
    NodeControllerTest()
    {
        // Both callbacks read the members when they are called, not when the context is filled, so
        // a test can still set `interfaces` in its own body.
        context.uptime = [this] { return now; };
        context.interfaces = [this] { return interfaces; };
        // Plain loopback addresses take the place of the multicast groups, so what is sent to a
        // group stays on this machine.
        context.endpoints.recordGroup = QHostAddress::LocalHost;
        context.endpoints.messageGroup = QHostAddress::LocalHost;
        // The range holds nine ports, both ends included: a first port of 40000 gives 40000 to
        // 40008.
        const std::uint16_t first = freeUdpPort();
        context.endpoints.firstMessagePort = first;
        context.endpoints.lastMessagePort = static_cast<std::uint16_t>(first + 8);
        // A session's answers are awaited as long as any other process's; a
        // test of a silence hands the wait's end over itself.
        context.answerTimeouts = TestSupport::patientAnswerTimeouts();
    }

    // Makes the controller at the first call. Even a QSignalSpy on &controller() counts as that
    // call, so a test that alters the context must do so above its first spy.
    NodeController& controller()
    {
        if (!m_controller)
            m_controller = std::make_unique<NodeController>(context);
        return *m_controller;
    }

    DiscoveryInfo infoFor(std::uint8_t type, std::uint16_t port, std::int32_t index = 1,
                          const char* sender = "127.0.0.1")
    {
        DiscoveryInfo info;
        info.type = type;
        info.sender = QHostAddress(QString::fromLatin1(sender));
        info.port = port;
        info.subnet = 8;
        info.interfaceIndex = index;
        info.firmwareVersion = {2, 1, 1, 0};
        if (type >= 111) {
            info.webPort = 0;
            info.secureWebPort = 0;
        }
        return info;
    }

    // Nothing in the fixture advances this clock. Nodes are discovered at 1000, and tests reach
    // later moments by passing now plus an offset to checkNodes.
    std::int64_t now = 1000;
    QList<HostInterface> interfaces{loopback(1)};
    // For a test that ends the waits itself (give its timeouts() to the
    // context before the controller is made).
    TestSupport::HandedOverAnswerWaits waits;
    NodeControllerContext context;
    std::unique_ptr<NodeController> m_controller;
};

// Asking for an unknown key returns a default record and must not add the node, which the closing
// hasNode check shows.
TEST_F(NodeControllerTest, UnknownNodeGivesTheDefaultRecord)
{
    const NodeInfo info = controller().nodeInfo(keyOf(7, "nobody"));
    EXPECT_EQ(std::get<0>(info.type), 255);
    EXPECT_EQ(info.interfaceIndex, -1);
    EXPECT_EQ(info.logLevel, 2);
    EXPECT_EQ(info.flags, 0u);
    EXPECT_EQ(info.port, 0);
    EXPECT_TRUE(info.discoveredAddress.ip().isNull());
    EXPECT_FALSE(controller().hasNode(keyOf(7, "nobody")));
}

// A node is lost when its silence exceeds 10000, unless it is busy. Both nodes are heard at 1000;
// the panel goes at the first check past the limit, while the upload flag holds the other one.
TEST_F(NodeControllerTest, SilentNodesAreLostUnlessBusy)
{
    const NodeKey panel = keyOf(111, "P1");
    const NodeKey busy = keyOf(112, "P2");
    QSignalSpy lost(&controller(), &NodeController::nodeLost);
    controller().nodeDiscovered(panel, infoFor(111, 4000));
    controller().nodeDiscovered(busy, infoFor(112, 4001));
    controller().entry(busy)->info().flags |= Uploading;
    // The panel is selected so that its loss can be seen to clear the selection too.
    controller().setSelectedNode(panel);

    // The limit itself is still allowed: at 11000 the silence is exactly 10000 and the node stays,
    // at 11001 it is 10001 and the node goes.
    controller().checkNodes(now + 10000);
    EXPECT_EQ(lost.count(), 0);
    controller().checkNodes(now + 10001);
    ASSERT_EQ(lost.count(), 1);
    EXPECT_EQ(lost.at(0).at(0).value<NodeKey>(), panel);
    EXPECT_FALSE(controller().hasNode(panel));
    EXPECT_TRUE(controller().selectedNode().isNull());

    controller().checkNodes(now + 60000);
    EXPECT_TRUE(controller().hasNode(busy));
    // The node goes at the next check, though that comes just 2500 after the previous one: being
    // busy put off the loss but did not count as being heard.
    controller().entry(busy)->info().flags &= ~std::uint32_t(Uploading);
    controller().checkNodes(now + 62500);
    EXPECT_FALSE(controller().hasNode(busy));
}

// A node silent on the network but still listed by the cloud keeps its entry and loses what
// belonged to the local network: its interface, its address and its flags.
TEST_F(NodeControllerTest, ACloudListedNodeStaysAsACloudNode)
{
    const NodeKey key = keyOf(111, "C1");
    controller().nodeDiscovered(key, infoFor(111, 4000));
    NodeInfo& record = controller().entry(key)->info();
    record.cloudDeviceId = QStringLiteral("device-1");
    // The listing is stamped 6000. At the check at 21000 the network silence is 20000, past the
    // 10000 limit, while the listing is 15000 old and still holds the node.
    record.cloudSeen = now + 5000;
    controller().checkNodes(now + 20000);
    ASSERT_TRUE(controller().hasNode(key));
    const NodeInfo info = controller().nodeInfo(key);
    EXPECT_EQ(info.interfaceIndex, -1);
    EXPECT_TRUE(info.discoveredAddress.ip().isNull());
    // The firmware flag is masked out because the test leaves open whether it survives; every
    // other flag must be gone.
    EXPECT_EQ(info.flags & ~std::uint32_t(FirmwareMismatch), 0u);
    // Still present (no address) until the cloud listing ages out.
    controller().checkNodes(now + 5000 + 120001);
    EXPECT_TRUE(controller().hasNode(key));
    EXPECT_TRUE(controller().nodeInfo(key).cloudDeviceId.isNull());
}

// Two controllers at the same port differ just in firmware, 2.1.1 against 2.1.2, so the version
// alone decides which one connects.
TEST_F(NodeControllerTest, OnlyTheExpectedControllerFirmwareConnects)
{
    FakeController fake;
    const NodeKey good = keyOf(7, "G");
    const NodeKey other = keyOf(7, "O");
    controller().nodeDiscovered(good, infoFor(7, fake.port()));
    DiscoveryInfo newer = infoFor(7, fake.port());
    newer.firmwareVersion = {2, 1, 2, 0};
    controller().nodeDiscovered(other, newer);
    // The flags are read before the event loop has run, so nodeDiscovered itself must start the
    // connection.
    EXPECT_TRUE(controller().nodeInfo(good).flags & Connecting);
    // Masking with both flags and comparing with one proves two things at once: the mismatch is
    // marked and no connection was started.
    EXPECT_EQ(controller().nodeInfo(other).flags & (FirmwareMismatch | Connecting), std::uint32_t(FirmwareMismatch));
    EXPECT_TRUE(waitUntil([&] { return fake.connected(); }));
}

// While the first interface serves a node well, a report through another one is dropped whole: the
// port stays 4000 although the second record says 4999.
TEST_F(NodeControllerTest, ANodeHeardOnTwoInterfacesKeepsTheFirst)
{
    interfaces = {loopback(1), loopback(2)};
    const NodeKey key = keyOf(111, "T");
    controller().nodeDiscovered(key, infoFor(111, 4000, 1));
    DiscoveryInfo second = infoFor(111, 4999, 2);
    controller().nodeDiscovered(key, second);
    EXPECT_EQ(controller().nodeInfo(key).interfaceIndex, 1);
    EXPECT_EQ(controller().nodeInfo(key).port, 4000);

    // Outside the subnet of its first interface, the other interface takes over.
    const NodeKey far = keyOf(112, "F");
    controller().nodeDiscovered(far, infoFor(112, 4000, 1, "10.1.2.3"));
    EXPECT_TRUE(controller().nodeInfo(far).flags & OutsideSubnet);
    controller().nodeDiscovered(far, infoFor(112, 4000, 2, "10.1.2.3"));
    EXPECT_EQ(controller().nodeInfo(far).interfaceIndex, 2);
}

// A key that turns to zero reports the node as authenticated; one that turns from zero to another
// value reports the opposite and takes the granted groups away.
TEST_F(NodeControllerTest, MulticastKeyChangesSwitchAuthentication)
{
    const NodeKey key = keyOf(10, "K");
    DiscoveryInfo info = infoFor(10, 1);
    info.firmwareVersion = {9, 9, 9, 0}; // no TCP attempt in this test
    info.multicastKey = 0x1234;
    controller().nodeDiscovered(key, info);
    // The spies start after the first discovery, so they count the effects of the two key changes
    // alone.
    QSignalSpy authenticated(&controller(), &NodeController::nodeAuthenticated);
    QSignalSpy unauthenticated(&controller(), &NodeController::nodeUnauthenticated);
    info.multicastKey = 0;
    controller().nodeDiscovered(key, info);
    EXPECT_EQ(authenticated.count(), 1);
    // Groups are granted by hand so that the last check has something to see cleared.
    controller().entry(key)->setGroups(0x7);
    info.multicastKey = 5;
    controller().nodeDiscovered(key, info);
    EXPECT_EQ(unauthenticated.count(), 1);
    EXPECT_EQ(controller().entry(key)->groups(), 0u);
}

// A controller needs both an up session and the group bit 0x4. A device of type 111 counts as
// authenticated even when the table does not know it, whereas an unknown controller does not.
TEST_F(NodeControllerTest, AuthenticationNeedsTheAdminGroupOfAnUpSession)
{
    const NodeKey controllerKey = keyOf(7, "A");
    EXPECT_TRUE(controller().isAuthenticated(keyOf(111, "device")));
    EXPECT_FALSE(controller().isAuthenticated(controllerKey)); // unknown controller
    DiscoveryInfo info = infoFor(7, 1);
    // This firmware keeps the controller from connecting, so the flag and groups set by hand below
    // are not disturbed by a real session.
    info.firmwareVersion = {9, 9, 9, 0};
    controller().nodeDiscovered(controllerKey, info);
    NodeEntry* node = controller().entry(controllerKey);
    node->setGroups(0x3); // guest groups: status and control, not admin
    node->info().flags |= SessionUp;
    EXPECT_FALSE(controller().isAuthenticated(controllerKey));
    node->setGroups(0x4);
    EXPECT_TRUE(controller().isAuthenticated(controllerKey));
}

// The handler runs inside the emit, on the same thread, and removes the node being announced.
// nodeDiscovered must therefore not rely on its entry still existing once the signal has been
// sent.
TEST_F(NodeControllerTest, HandlersOfNodeFoundMayChangeTheTable)
{
    const NodeKey key = keyOf(111, "R");
    QObject::connect(&controller(), &NodeController::nodeFound, &controller(),
                     [this](const NodeKey& found) { controller().removeNode(controller().entry(found)); });
    controller().nodeDiscovered(key, infoFor(111, 4000));
    EXPECT_FALSE(controller().hasNode(key));
}

// The secure port wins whenever it is set, the plain port is the fallback, and with neither the
// address is empty. The port is written out even where it is the scheme's default.
TEST(NodeInfoText, WebAddressPrefersTheSecureServer)
{
    NodeInfo info;
    info.discoveredAddress.setIp(QHostAddress(QStringLiteral("10.0.0.7")));
    struct Case
    {
        std::uint16_t web;
        std::uint16_t secure;
        const char* url;
    };
    const Case cases[] = {
        {80, 443, "https://10.0.0.7:443/"},
        {80, 0, "http://10.0.0.7:80/"},
        {0, 8443, "https://10.0.0.7:8443/"},
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        info.webPort = c.web;
        info.secureWebPort = c.secure;
        EXPECT_EQ(nodeWebAddress(info).toString(), QString::fromLatin1(c.url));
    }
    info.flags = DirectConnect;
    info.directHost = QStringLiteral("lobby.example");
    info.secureWebPort = 8443;
    EXPECT_EQ(nodeWebAddress(info).toString(), "https://lobby.example:8443/");
    // A reported host that is not a whole address or host name builds no
    // address at all.
    for (const char* bad : {"lobby.example/admin", "evil@lobby.example", "lobby.example:99", "lob by", "lobby%2Fx",
                            "[::1", "a/../b"}) {
        info.directHost = QString::fromLatin1(bad);
        EXPECT_TRUE(nodeWebAddress(info).isEmpty()) << bad << " " << nodeWebAddress(info).toString().toStdString();
    }
    info.directHost = QStringLiteral("lobby.example");
    info.cloudDeviceId = QStringLiteral("d");
    info.cloudLinkState = 3;
    EXPECT_EQ(nodeCloudSummary(info), 0xDu);
}

// ---- sessions with a fake controller

class NodeSessionTest : public NodeControllerTest
{
protected:
    // The session information a controller opens with. Groups 0 leave the login still to make,
    // groups 4 grant admin from the start, and the session key goes into the answer to a later
    // login.
    NetMessage authentication(std::uint32_t groups, std::uint32_t sessionKey)
    {
        NetMessage message;
        buildAuthentication(message, SecurityGroups::fromInt(static_cast<int>(groups)), sessionKey);
        return message;
    }

    // Just starts the connection and returns the key; the session comes up later, as the event
    // loop runs. Spies and the fake's greeting are set before this call so that nothing is missed.
    NodeKey connect(FakeController& fake, const char* serial = "S")
    {
        const NodeKey key = keyOf(7, QString::fromLatin1(serial));
        controller().nodeDiscovered(key, infoFor(7, fake.port()));
        return key;
    }
};

// The session information, not the bare TCP connection, brings the session up. Its groups are 0
// here, so the node is connected but not authenticated.
TEST_F(NodeSessionTest, AControllerSessionComesUpWithItsSessionInformation)
{
    FakeController fake;
    fake.greeting = authentication(0, 0x55).toByteArray();
    QSignalSpy connected(&controller(), &NodeController::nodeConnected);
    const NodeKey key = connect(fake);
    ASSERT_TRUE(waitUntil([&] { return connected.count() == 1; }));
    EXPECT_TRUE(controller().isConnected(key));
    EXPECT_EQ(controller().entry(key)->sessionKey(), 0x55u);
    EXPECT_FALSE(controller().isAuthenticated(key));
    ASSERT_TRUE(waitUntil([&] { return !fake.ofType(32).empty(); })); // the status request
}

// The reader has to find the session information behind stray bytes and behind a complete status
// frame that came too early. All three parts go out as one greeting.
TEST_F(NodeSessionTest, GarbageBeforeTheSessionInformationIsSkipped)
{
    FakeController fake;
    NetMessage status;
    buildStatus(status, ControllerStatus());
    fake.greeting = QByteArray("\x93\x81 noise") + status.toByteArray() + authentication(4, 9).toByteArray();
    QSignalSpy connected(&controller(), &NodeController::nodeConnected);
    QSignalSpy authenticated(&controller(), &NodeController::nodeAuthenticated);
    const NodeKey key = connect(fake);
    ASSERT_TRUE(waitUntil([&] { return connected.count() == 1; }));
    EXPECT_EQ(authenticated.count(), 1); // security off: admin from the start
    EXPECT_TRUE(controller().isAuthenticated(key));
}

// A controller that connects but sends no session information is given up when the wait runs out.
// The test ends that wait by hand, so it checks the length asked for, 2000 ms, without spending
// it.
TEST_F(NodeSessionTest, WithoutSessionInformationTheConnectionIsResetAfterTwoSeconds)
{
    FakeController fake;
    NetMessage status;
    buildStatus(status, ControllerStatus());
    fake.greeting = status.toByteArray();
    // This has to stand above the spies, because the first of them makes the controller from the
    // context.
    context.answerTimeouts = waits.timeouts();
    QSignalSpy connected(&controller(), &NodeController::nodeConnected);
    QSignalSpy config(&controller(), &NodeController::nodeConfigChanged);
    const NodeKey key = connect(fake);
    ASSERT_TRUE(waitUntil([&] { return fake.connected() && waits.started() == 1; }));
    EXPECT_EQ(waits.latestMs(NodeAnswerTimeouts::Wait::SessionInfo), 2000);
    // Pending events get a chance to run, so a connection given up too early would show in the
    // next check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller().nodeInfo(key).flags & Connecting) << "given up before its wait passed";
    // The checks that follow do not wait, so the connection must be reset by the time expireAll
    // returns.
    waits.expireAll();
    EXPECT_FALSE(controller().nodeInfo(key).flags & Connecting);
    EXPECT_EQ(connected.count(), 0);
    EXPECT_EQ(config.count(), 0); // the early status frame was dropped
    EXPECT_FALSE(controller().nodeInfo(key).flags & SessionUp);
}

// A remembered credential is bound to host and port: the same host one port further on must not
// receive a login. Groups without the admin bit, such as 0x1, do not count as logged in, so the
// login is still sent.
TEST_F(NodeSessionTest, ARememberedCredentialLogsInAgainOnlyAtItsAddress)
{
    const LoginDigest digest = passwordDigest(LoginConstants::standard(), QStringLiteral("s3cret"));
    struct Case
    {
        const char* name;
        std::uint32_t groups;
        bool sameAddress;
        bool logsIn;
    };
    const Case cases[] = {
        {"no groups", 0, true, true},
        {"guest groups without admin", 0x1, true, true},
        {"another address", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeController fake;
        fake.greeting = authentication(c.groups, 77).toByteArray();
        const NodeKey key = keyOf(7, QString::fromLatin1(c.name));
        controller().rememberLogin(key, QStringLiteral("operator"), digest, QHostAddress::LocalHost,
                                   c.sameAddress ? fake.port() : static_cast<std::uint16_t>(fake.port() + 1));
        QSignalSpy connected(&controller(), &NodeController::nodeConnected);
        controller().nodeDiscovered(key, infoFor(7, fake.port()));
        // Waiting for the status request as well gives the frames sent after connecting time to
        // arrive; otherwise an empty list of logins would prove little.
        ASSERT_TRUE(waitUntil([&] { return connected.count() == 1 && !fake.ofType(32).empty(); }));
        const auto logins = fake.ofType(static_cast<std::uint16_t>(MessageType::AUTH));
        if (!c.logsIn) {
            EXPECT_TRUE(logins.empty());
            continue;
        }
        ASSERT_EQ(logins.size(), 1u);
        const NetMessageView login(logins[0]);
        EXPECT_EQ(login.length(), 73u);
        EXPECT_EQ(readCredentialUserName(login), "operator");
        LoginDigest answer{};
        ASSERT_TRUE(readCredentialDigest(login, answer));
        // The frame carries an answer computed from the password digest and this session's key,
        // 77, so the expected value has to be computed with the same key.
        EXPECT_EQ(answer, loginAnswer(LoginConstants::standard(), digest, 77));

        // Sending the login is not enough: the node becomes authenticated when the result frame
        // grants a group set that includes administration.
        QSignalSpy authenticated(&controller(), &NodeController::nodeAuthenticated);
        NetMessage result;
        buildAuthLoginResult(result, SecurityGroup::Status | SecurityGroup::Administration);
        fake.send(result);
        ASSERT_TRUE(waitUntil([&] { return authenticated.count() == 1; }));
        EXPECT_TRUE(controller().isAuthenticated(key));
    }
}

// A repeated status reports the clock each time but the configuration once. The clock signal
// therefore also serves as proof that a status frame has been handled.
TEST_F(NodeSessionTest, AnUnchangedStatusMovesOnlyTheClock)
{
    FakeController fake;
    fake.greeting = authentication(4, 1).toByteArray();
    QSignalSpy connected(&controller(), &NodeController::nodeConnected);
    const NodeKey key = connect(fake);
    ASSERT_TRUE(waitUntil([&] { return connected.count() == 1; }));
    QSignalSpy config(&controller(), &NodeController::nodeConfigChanged);
    QSignalSpy clock(&controller(), &NodeController::nodeClockChanged);
    ControllerStatus status;
    // 1,800,000,000 seconds fall on 08:00 UTC, since they are 20833 whole days and 28800 seconds.
    // The offset of 60 minutes makes it the 09:00 checked below.
    status.clockSeconds = 1'800'000'000;
    status.utcOffsetMinutes = 60;
    status.users = {{QStringLiteral("admin"), 4}};
    NetMessage message;
    buildStatus(message, status);
    fake.send(message);
    ASSERT_TRUE(waitUntil([&] { return clock.count() == 1; }));
    EXPECT_EQ(config.count(), 1);
    EXPECT_EQ(clock.at(0).at(1).toDateTime().time(), QTime(9, 0));
    EXPECT_EQ(controller().nodeInfo(key).status.users, status.users);

    fake.send(message);
    ASSERT_TRUE(waitUntil([&] { return clock.count() == 2; }));
    EXPECT_EQ(config.count(), 1);

    // An acknowledgement with no upload running changes nothing.
    NetMessage ack;
    buildTransferAck(ack, 2, 100);
    fake.send(ack);
    // The status behind the acknowledgement is a marker: one connection delivers in order, so once
    // the third clock signal comes, the acknowledgement has been handled too.
    fake.send(message);
    ASSERT_TRUE(waitUntil([&] { return clock.count() == 3; }));
    EXPECT_EQ(config.count(), 1);
    EXPECT_TRUE(controller().isConnected(key));
}

// A device entry counts as up as soon as TCP connects. The fake is given no greeting here, so
// waiting for session information would leave the flag unset.
TEST_F(NodeSessionTest, ADeviceSessionIsUpAtConnectAndItsFramesGoStraightOn)
{
    FakeController fake;
    auto* device = new NodeEntry(&controller(), NodeEntry::DeviceMode, NodeAnswerTimeouts());
    device->connectToNode(QStringLiteral("127.0.0.1"), fake.port());
    ASSERT_TRUE(waitUntil([&] { return (device->info().flags & SessionUp) != 0; }));
    EXPECT_FALSE(device->info().flags & Connecting);
    EXPECT_TRUE(fake.ofType(32).empty()); // no status request to a device
    DisplaySettings settings;
    settings.normalBrightness = 80;
    NetMessage message;
    buildDisplaySettings(message, 112, settings);
    fake.send(message);
    ASSERT_TRUE(waitUntil([&] { return device->info().settingsBlock == settings; }));
    // Both flags must be clear when the call returns, without another turn of the event loop, and
    // a send on the closed session reports false.
    device->resetConnection();
    EXPECT_EQ(device->info().flags & (Connecting | SessionUp), 0u);
    EXPECT_FALSE(device->send(message));
}

// The test's own UDP socket plays the panel. Its port goes into the discovery record, which is how
// the controller's request reaches it and how later datagrams are matched to the node.
TEST_F(NodeSessionTest, DatagramsReachTheNodeTheySpeakFor)
{
    controller().start();
    ASSERT_NE(controller().datagramPort(), 0);
    QUdpSocket device;
    ASSERT_TRUE(device.bind(QHostAddress::LocalHost, 0));
    const NodeKey key = keyOf(111, "D");
    controller().nodeDiscovered(key, infoFor(111, device.localPort()));
    // The touch panel was asked for its display settings.
    ASSERT_TRUE(waitUntil([&] { return device.hasPendingDatagrams(); }));
    QByteArray request(2048, '\0');
    QHostAddress from;
    quint16 fromPort = 0;
    // The buffer is cut to the number of bytes read, so that the view sees the datagram without
    // padding. The sender's port is kept because the replies go there.
    request.resize(device.readDatagram(request.data(), request.size(), &from, &fromPort));
    EXPECT_EQ(NetMessageView(request).type(), static_cast<std::uint16_t>(MessageType::DISPLAY_SETTINGS_REQUEST));

    QSignalSpy config(&controller(), &NodeController::nodeConfigChanged);
    DisplaySettings settings;
    settings.orientation = 1;
    settings.inactiveTimeoutMinutes = 15;
    NetMessage reply;
    buildDisplaySettings(reply, 111, settings);
    // A frame with one byte too many goes out ahead of the correct one; the two together must give
    // a single configuration change.
    QByteArray wrongLength = reply.toByteArray();
    wrongLength.append('x');
    device.writeDatagram(wrongLength, QHostAddress::LocalHost, fromPort);
    device.writeDatagram(reply.toByteArray(), QHostAddress::LocalHost, fromPort);
    ASSERT_TRUE(waitUntil([&] { return config.count() == 1; }));
    EXPECT_EQ(controller().nodeInfo(key).settingsBlock, settings);
    controller().stop();
}

TEST_F(NodeSessionTest, DiscoveryFindsAndConnectsAController)
{
    FakeController fake;
    fake.greeting = authentication(0, 3).toByteArray();
    DiscoveryResponder::Endpoints endpoints;
    endpoints.group = QHostAddress(QHostAddress::LocalHost).toIPv4Address();
    endpoints.port = 0;
    DiscoveryResponder responder(endpoints);
    ASSERT_TRUE(responder.open(QHostAddress(QHostAddress::LocalHost).toIPv4Address()));
    responder.setLocalNetwork(0x7F000001, 0xFF000000);
    ASSERT_TRUE(responder.setAnswerText(
        QStringLiteral("(type=KVQ),(serial=E2E),(version=2.1.1),(port=%1),(subnet=8),(web=80/443)")
            .arg(fake.port())
            .toUtf8()));
    // The responder bound to port 0, so its real port is known only now. It must reach the context
    // before the first spy below makes the controller.
    context.endpoints.devicePort = responder.boundPort();

    QSignalSpy found(&controller(), &NodeController::nodeFound);
    QSignalSpy connected(&controller(), &NodeController::nodeConnected);
    controller().start();
    ASSERT_TRUE(waitUntil([&] {
        // The responder answers when serve is called, so the wait has to drive it while the
        // controller's side runs in the event loop.
        responder.serve();
        return connected.count() == 1;
    }));
    ASSERT_EQ(found.count(), 1);
    const NodeKey key = keyOf(7, QStringLiteral("E2E"));
    EXPECT_EQ(found.at(0).at(0).value<NodeKey>(), key);
    EXPECT_TRUE(controller().isConnected(key));
    EXPECT_EQ(controller().nodeInfo(key).interfaceIndex, 1);

    // A second query is answered again and only refreshes the node.
    controller().tick();
    ASSERT_TRUE(waitUntil([&] { return responder.serve() > 0; }));
    EXPECT_EQ(found.count(), 1);
    controller().stop();
}

// Three datagrams are queued before the responder first serves: a damaged query, an answer and a
// good query. One reply may come back, for the last of them.
TEST(DiscoveryResponderTest, AnswersQueriesOnlyAndChoosesTheTarget)
{
    DiscoveryResponder::Endpoints endpoints;
    endpoints.port = 0;
    endpoints.group = 0x7F000002; // stands for the group: a second loopback address
    DiscoveryResponder responder(endpoints);
    ASSERT_TRUE(responder.open(0x7F000001));
    ASSERT_TRUE(responder.setAnswerText("(type=KVQ)"));
    EXPECT_FALSE(responder.setAnswerText(QByteArray(1016, 'x')));
    QUdpSocket host;
    ASSERT_TRUE(host.bind(QHostAddress::LocalHost, 0));
    QUdpSocket group;
    // The second socket shares the querying socket's port number on another address, because an
    // answer sent to the group goes to the port the query came from.
    ASSERT_TRUE(group.bind(QHostAddress(QStringLiteral("127.0.0.2")), host.localPort(),
                           QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
    const auto send = [&](const QByteArray& bytes) {
        host.writeDatagram(bytes, QHostAddress::LocalHost, responder.boundPort());
        host.waitForBytesWritten(100);
    };

    QByteArray badSum = Discovery::queryDatagram();
    badSum[5] = 0;
    send(badSum);
    send(Discovery::answerDatagram("(type=KVQ)"));
    responder.setLocalNetwork(0x7F000001, 0xFF000000);
    send(Discovery::queryDatagram());
    ASSERT_TRUE(waitUntil([&] {
        responder.serve();
        return host.hasPendingDatagrams();
    }));
    QByteArray answer(2048, '\0');
    answer.resize(host.readDatagram(answer.data(), answer.size()));
    EXPECT_EQ(answer, Discovery::answerDatagram("(type=KVQ)"));
    EXPECT_FALSE(host.hasPendingDatagrams()); // the bad query and the answer got nothing

    // From another subnet the answer goes to the group, at the querying port.
    responder.setLocalNetwork(0x0A000001, 0xFF000000);
    send(Discovery::queryDatagram());
    ASSERT_TRUE(waitUntil([&] {
        responder.serve();
        return group.hasPendingDatagrams();
    }));
}

// Adds a fake panel to the controller fixture. As a member of the derived class the panel is
// destroyed before the base's controller, and the tests stop the controller while the panel still
// exists.
class DisplaySettingsEdit : public NodeControllerTest
{
protected:
    // The panel is found and has told the controller its settings.
    NodeKey findPanel()
    {
        // The settings are asked for and answered by datagram, so the controller must be started
        // before the panel is discovered. The five values differ from one another, so a mixed-up
        // field would show.
        controller().start();
        panel.current.orientation = 1;
        panel.current.normalBrightness = 60;
        panel.current.inactiveBrightness = 10;
        panel.current.inactiveTimeoutMinutes = 5;
        panel.current.offTimeoutMinutes = 30;
        const NodeKey key = keyOf(112, "T");
        controller().nodeDiscovered(key, infoFor(112, panel.port()));
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a key.
        EXPECT_TRUE(waitUntil([&] { return controller().nodeInfo(key).settingsBlock == panel.current; }));
        return key;
    }

    FakeTouchPanel panel;
};

// Commits the editor's edit and runs the event loop until it is answered.
std::optional<bool> commitAndWait(RemoteDeviceEditor& editor)
{
    // Stays empty if no answer comes within 5000 ms, so a comparison with either true or false
    // fails on a missing answer. The callback writes to this local, so it is declared before the
    // context object and outlives it.
    std::optional<bool> answer;
    QObject context;
    editor.commit(&context, [&answer](bool taken) { answer = taken; });
    waitUntil([&] { return answer.has_value(); }, 5000);
    return answer;
}

// A commit with nothing to change succeeds without sending a frame, whether no edit is open, the
// edit equals the current settings, or it was cancelled.
TEST_F(DisplaySettingsEdit, UnchangedSettingsAreNotSent)
{
    const NodeKey key = findPanel();
    RemoteDeviceEditor editor(controller());
    editor.setNodeKey(key);
    EXPECT_EQ(editor.currentSettings(), panel.current);
    EXPECT_EQ(commitAndWait(editor), true); // no edit open
    editor.beginEdit();
    EXPECT_TRUE(editor.isEditing());
    EXPECT_EQ(editor.pendingSettings(), panel.current);
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(commitAndWait(editor), true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel.ofType(MessageType::DISPLAY_SETTINGS).empty());

    // pendingSettings gives access to the editor's own copy, so this write alone makes the edit
    // count as modified.
    editor.pendingSettings().normalBrightness = 99;
    EXPECT_TRUE(editor.isModified());
    editor.cancelEdit();
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(commitAndWait(editor), true);
    EXPECT_TRUE(panel.ofType(MessageType::DISPLAY_SETTINGS).empty());
    controller().stop();
}

// When the panel refuses, the edit stays open with its values and the node's record keeps the old
// settings. The same edit can then be committed again without being typed in anew.
TEST_F(DisplaySettingsEdit, AFailedCommitKeepsTheEditAndACommitSendsBigEndianSettings)
{
    const NodeKey key = findPanel();
    RemoteDeviceEditor editor(controller());
    editor.setNodeKey(key);
    QSignalSpy changed(&editor, &NodeWatcher::nodeChanged);

    editor.beginEdit();
    editor.pendingSettings().normalBrightness = 90;
    // The two bytes of each timeout differ, so a swapped byte order would show in the frame. As
    // minutes these are 258 and 772, both under the limit of 1440.
    editor.pendingSettings().inactiveTimeoutMinutes = 0x0102;
    editor.pendingSettings().offTimeoutMinutes = 0x0304;
    panel.result = 5;
    EXPECT_EQ(commitAndWait(editor), false);
    EXPECT_TRUE(editor.isEditing());
    EXPECT_TRUE(editor.isModified());
    EXPECT_EQ(editor.currentSettings(), panel.current);
    EXPECT_EQ(editor.pendingSettings().normalBrightness, 90);
    EXPECT_EQ(controller().nodeInfo(key).settingsBlock, panel.current);

    const auto sent = panel.ofType(MessageType::DISPLAY_SETTINGS);
    ASSERT_EQ(sent.size(), 1u);
    // Twelve bytes come before the settings and eight hold them: four single bytes and two
    // timeouts of two bytes each.
    ASSERT_EQ(sent[0].size(), 20);
    // Model, orientation, brightness, inactive brightness, then the two
    // timeouts most significant byte first.
    EXPECT_EQ(sent[0].mid(12).toHex(), QByteArray("70" "01" "5a" "0a" "0102" "0304"));

    panel.result = 0;
    // Earlier signals are discarded, so the count below belongs to the commit that succeeds.
    changed.clear();
    EXPECT_EQ(commitAndWait(editor), true);
    EXPECT_FALSE(editor.isEditing());
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(editor.currentSettings().normalBrightness, 90);
    EXPECT_EQ(editor.currentSettings().offTimeoutMinutes, 0x0304);
    EXPECT_EQ(controller().nodeInfo(key).settingsBlock, editor.currentSettings());
    EXPECT_GE(changed.count(), 1);
    // The refused frame is counted as well: it reached the panel, which answered it with an error.
    EXPECT_EQ(panel.ofType(MessageType::DISPLAY_SETTINGS).size(), 2u);
    controller().stop();
}

// While one request of the panel waits for its answer, a second one is
// refused before anything goes out: the panel never takes settings the user
// was told had failed.
TEST_F(DisplaySettingsEdit, ASecondRequestWhileOneWaitsIsRefusedBeforeSending)
{
    const NodeKey key = findPanel();
    DisplaySettings first = panel.current;
    first.normalBrightness = 200;
    DisplaySettings second = panel.current;
    second.normalBrightness = 10;
    std::optional<int> firstResult;
    std::optional<int> secondResult;
    QObject context;
    // Both calls are made before the event loop runs again, so the first cannot have been answered
    // when the second arrives.
    controller().setDisplaySettingsAsync(key, first, &context, [&](int result) { firstResult = result; });
    controller().setDisplaySettingsAsync(key, second, &context, [&](int result) { secondResult = result; });
    ASSERT_TRUE(waitUntil([&] { return firstResult && secondResult; }));
    EXPECT_EQ(*firstResult, 0);
    EXPECT_EQ(*secondResult, 1);
    const auto sent = panel.ofType(MessageType::DISPLAY_SETTINGS);
    ASSERT_EQ(sent.size(), 1u);
    // Byte 14 is the brightness, after twelve leading bytes, the model and the orientation. The
    // cast is needed because 200 reads as -56 where char is signed.
    EXPECT_EQ(std::uint8_t(sent[0].at(14)), 200);
    EXPECT_EQ(controller().nodeInfo(key).settingsBlock, first);

    // A commit in progress refuses a second commit the same way.
    RemoteDeviceEditor editor(controller());
    editor.setNodeKey(key);
    editor.beginEdit();
    editor.pendingSettings().inactiveBrightness = 7;
    std::optional<bool> one;
    std::optional<bool> two;
    editor.commit(&context, [&](bool taken) { one = taken; });
    // The editor must already be committing when commit returns; that state is what turns the
    // second call away.
    EXPECT_TRUE(editor.isCommitting());
    editor.commit(&context, [&](bool taken) { two = taken; });
    ASSERT_TRUE(waitUntil([&] { return one && two; }));
    EXPECT_TRUE(*one);
    EXPECT_FALSE(*two);
    // One frame came from the direct request and one from the first commit. The two refused calls
    // added none.
    EXPECT_EQ(panel.ofType(MessageType::DISPLAY_SETTINGS).size(), 2u);
    controller().stop();
}

// The cases sit at the edges of the ranges: orientation 2 passes and 3 fails, a timeout of 1440
// minutes passes and 1441 fails. The accepted case comes first, so later counts are compared with
// a total that is not zero.
TEST_F(DisplaySettingsEdit, SettingsOutsideTheRangesAreNeverSent)
{
    const NodeKey key = findPanel();
    struct Case
    {
        std::uint8_t orientation;
        std::uint16_t inactive;
        std::uint16_t off;
        int result;
    } cases[] = {
        {2, 1440, 1440, 0},
        {3, 5, 30, NodeController::InvalidDisplaySettings},
        {255, 5, 30, NodeController::InvalidDisplaySettings},
        {0, 1441, 30, NodeController::InvalidDisplaySettings},
        {1, 5, 60000, NodeController::InvalidDisplaySettings},
    };
    QObject context;
    std::size_t sentBefore = 0;
    for (const Case& c : cases) {
        DisplaySettings settings = panel.current;
        settings.orientation = c.orientation;
        settings.inactiveTimeoutMinutes = c.inactive;
        settings.offTimeoutMinutes = c.off;
        // The check function and the request must agree, so a caller can test settings beforehand
        // and get the same verdict.
        EXPECT_EQ(isValidDisplaySettings(settings), c.result == 0) << int(c.orientation);
        std::optional<int> result;
        controller().setDisplaySettingsAsync(key, settings, &context, [&](int r) { result = r; });
        // Refused settings are reported through the callback too, so a caller handles both
        // outcomes in one place.
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, c.result) << int(c.orientation) << " " << c.inactive << " " << c.off;
        const std::size_t sent = panel.ofType(MessageType::DISPLAY_SETTINGS).size();
        // The frame total may grow by one for accepted settings and must stand still for refused
        // ones.
        EXPECT_EQ(sent, sentBefore + (c.result == 0 ? 1 : 0));
        sentBefore = sent;
    }
    controller().stop();
}

} // namespace NodeControllerTestFile
