#include "controller_messages/controller_status.h"
#include "controller_messages/identity_messages.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "node_network/node_entry.h"
#include "node_network/node_watcher.h"
#include "node_network/upload_result.h"

#include "node_network/fake_controller.h"
#include "node_network/patient_answer_timeouts.h"

#include <QBuffer>
#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

namespace NodeSessionLossTestFile {

NodeKey keyOf(std::uint8_t type, const QString& serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), serial);
}

QByteArray authentication(std::uint32_t groups, std::uint32_t sessionKey)
{
    NetMessage message;
    buildAuthentication(message, SecurityGroups::fromInt(static_cast<int>(groups)), sessionKey);
    return message.toByteArray();
}

std::uint16_t typeOf(const QByteArray& frame)
{
    return NetMessageView(frame).type();
}

std::shared_ptr<QBuffer> bufferWith(const QByteArray& bytes)
{
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

// What a watcher showed each time it told its page that the node changed.
struct Sighting
{
    bool online = false;
    bool connected = false;
    bool busy = false;
    bool operator==(const Sighting&) const = default;
};

void PrintTo(const Sighting& s, std::ostream* os)
{
    *os << "{online " << s.online << ", connected " << s.connected << ", busy " << s.busy << "}";
}

class SightingLog
{
public:
    explicit SightingLog(NodeWatcher& watcher)
    {
        QObject::connect(&watcher, &NodeWatcher::nodeChanged, &m_context, [this, &watcher] {
            sightings.push_back({watcher.isOnline(), watcher.isConnected(), watcher.isBusy()});
        });
    }
    std::vector<Sighting> sightings;
    bool lastIs(const Sighting& s) const { return !sightings.empty() && sightings.back() == s; }

private:
    QObject m_context;
};

const Sighting Connected{true, true, false};
const Sighting SessionDown{true, false, false};
const Sighting Gone{false, false, false};

class NodeSessionLossTest : public ::testing::Test
{
protected:
    NodeSessionLossTest()
    {
        context.uptime = [this] { return now; };
        context.interfaces = [] {
            HostInterface host;
            host.index = 1;
            host.usable = true;
            QNetworkAddressEntry entry;
            entry.setIp(QHostAddress::LocalHost);
            entry.setPrefixLength(8);
            host.entries.append(entry);
            return QList<HostInterface>{host};
        };
        // A controller's answers are awaited as long as any other process's.
        context.answerTimeouts = TestSupport::patientAnswerTimeouts();
        controller = std::make_unique<NodeController>(context);
    }

    DiscoveryInfo recordFor(const FakeController& fake) const
    {
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress::LocalHost;
        info.port = fake.port();
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = {2, 1, 1, 0};
        info.initialised = 1;
        return info;
    }

    // The discovery record of the controller on the fake arrives; waits until
    // its session is up.
    void hear(const NodeKey& key, FakeController& fake)
    {
        controller->nodeDiscovered(key, recordFor(fake));
        ASSERT_TRUE(waitUntil([&] { return controller->isConnected(key) && !fake.ofType(32).empty(); }));
        fake.received.clear();
    }

    std::int64_t now = 1000;
    NodeControllerContext context;
    std::unique_ptr<NodeController> controller;
};

enum class Drop { Crash, Shutdown };

void drop(FakeController& fake, Drop how)
{
    if (how == Drop::Crash)
        fake.reset();
    else
        fake.hangUp();
}

TEST_F(NodeSessionLossTest, ADroppedSessionIsShownAndTheNextRecordReconnects)
{
    for (const Drop how : {Drop::Crash, Drop::Shutdown}) {
        SCOPED_TRACE(how == Drop::Crash ? "crash" : "shutdown");
        FakeController fake;
        fake.greeting = authentication(0x4, 21);
        const NodeKey key = keyOf(7, how == Drop::Crash ? "crash" : "shutdown");
        NodeWatcher watcher(*controller);
        watcher.setNodeKey(key);
        SightingLog log(watcher);
        hear(key, fake);
        ASSERT_TRUE(waitUntil([&] { return log.lastIs(Connected); }));

        QSignalSpy connected(controller.get(), &NodeController::nodeConnected);
        QSignalSpy lost(controller.get(), &NodeController::nodeLost);
        drop(fake, how);
        ASSERT_TRUE(waitUntil([&] { return log.lastIs(SessionDown); }));
        EXPECT_TRUE(controller->hasNode(key)); // still heard by discovery
        EXPECT_FALSE(controller->isAuthenticated(key));
        EXPECT_EQ(lost.count(), 0);

        // The controller answers discovery again: the session comes back.
        controller->nodeDiscovered(key, recordFor(fake));
        ASSERT_TRUE(waitUntil([&] { return connected.count() == 1 && log.lastIs(Connected); }));
        EXPECT_TRUE(controller->isAuthenticated(key));
        ASSERT_TRUE(waitUntil([&] { return !fake.ofType(32).empty(); })); // status asked again
    }
}

TEST_F(NodeSessionLossTest, AControllerThatFallsSilentIsLostAndFoundAgain)
{
    FakeController fake;
    fake.greeting = authentication(0, 8);
    const NodeKey key = keyOf(7, "silent");
    NodeWatcher watcher(*controller);
    watcher.setNodeKey(key);
    SightingLog log(watcher);
    hear(key, fake);
    controller->setSelectedNode(key);

    fake.reset();
    ASSERT_TRUE(waitUntil([&] { return log.lastIs(SessionDown); }));
    QSignalSpy lost(controller.get(), &NodeController::nodeLost);
    controller->checkNodes(now + NodeController::LostAfterMs - 1);
    EXPECT_EQ(lost.count(), 0);
    now += NodeController::LostAfterMs;
    controller->checkNodes(now);
    ASSERT_EQ(lost.count(), 1);
    EXPECT_EQ(lost.at(0).at(0).value<NodeKey>(), key);
    EXPECT_TRUE(log.lastIs(Gone));
    EXPECT_FALSE(controller->hasNode(key));
    EXPECT_TRUE(controller->selectedNode().isNull());

    QSignalSpy found(controller.get(), &NodeController::nodeFound);
    controller->nodeDiscovered(key, recordFor(fake));
    ASSERT_EQ(found.count(), 1);
    ASSERT_TRUE(waitUntil([&] { return log.lastIs(Connected); }));
    EXPECT_TRUE(controller->isConnected(key));
}

// A transfer in flight when the controller goes away ends once, with the
// connection failure, and leaves the node ready for the next one.
TEST_F(NodeSessionLossTest, ATransferCutByTheControllerFailsOnceAndTheNextSucceeds)
{
    enum class Kind { Upload, Download };
    for (const Kind kind : {Kind::Upload, Kind::Download}) {
        SCOPED_TRACE(kind == Kind::Upload ? "upload" : "download");
        FakeController fake;
        fake.greeting = authentication(0x4, 3);
        const NodeKey key = keyOf(7, kind == Kind::Upload ? "up" : "down");
        NodeWatcher watcher(*controller);
        watcher.setNodeKey(key);
        SightingLog log(watcher);
        hear(key, fake);
        QSignalSpy uploads(controller.get(), &NodeController::nodeUploadResult);
        QSignalSpy downloads(controller.get(), &NodeController::nodeDownloadResult);
        QSignalSpy& results = kind == Kind::Upload ? uploads : downloads;

        auto file = std::make_shared<QBuffer>();
        file->open(QIODevice::WriteOnly);
        if (kind == Kind::Upload) {
            ASSERT_TRUE(controller->uploadProject(key, bufferWith(QByteArray(40000, 'p')), 1));
            ASSERT_TRUE(waitUntil([&] { return fake.ofType(7).size() + fake.ofType(8).size() == 32; }));
        } else {
            ASSERT_TRUE(controller->downloadProject(key, 0x3, file));
            ASSERT_TRUE(waitUntil([&] { return !fake.ofType(49).empty(); }));
            NetMessage first;
            const QByteArray part(10, 'd');
            buildTransferFirstChunk(first, 2, 100, part.constData(), part.size());
            fake.send(first);
            ASSERT_TRUE(waitUntil([&] { return file->data().size() == 10; }));
        }
        EXPECT_TRUE(watcher.isBusy());

        fake.reset();
        ASSERT_TRUE(waitUntil([&] { return results.count() == 1 && log.lastIs(SessionDown); }));
        EXPECT_EQ(results.at(0).at(0).value<NodeKey>(), key);
        EXPECT_EQ(results.at(0).at(1).toInt(), static_cast<int>(UploadResult::ConnectionFailed));
        EXPECT_FALSE(controller->nodeInfo(key).flags & Busy);
        // Nothing more arrives for the transfer that ended, not even its
        // time-out.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(uploads.count() + downloads.count(), 1);
        EXPECT_FALSE(controller->uploadProject(key, bufferWith("x"), 1)); // no session

        controller->nodeDiscovered(key, recordFor(fake));
        ASSERT_TRUE(waitUntil([&] { return log.lastIs(Connected); }));
        fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
            if (typeOf(frame) != 7)
                return;
            NetMessage ack;
            buildTransferAck(ack, 3, 10);
            peer.send(ack);
        };
        ASSERT_TRUE(controller->uploadProject(key, bufferWith(QByteArray(10, 'q')), 1));
        ASSERT_TRUE(waitUntil([&] { return uploads.count() + downloads.count() == 2; }));
        EXPECT_EQ(uploads.last().at(1).toInt(), static_cast<int>(UploadResult::Success));
    }
}

TEST_F(NodeSessionLossTest, ADirectNodeWhoseSessionDropsIsLostAndProbedAgain)
{
    FakeController fake;
    fake.greeting = authentication(0x4, 5);
    fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
        if (typeOf(frame) != 11)
            return;
        DeviceIdentity identity;
        identity.model = 7;
        identity.serialNumber = "ROUTED";
        identity.httpsPort = 443;
        const std::uint8_t firmware[4] = {2, 1, 1, 0};
        NetMessage reply;
        buildIdentity(reply, 1, identity, firmware);
        peer.send(reply);
    };
    const NodeKey key = keyOf(7, "ROUTED");
    NodeWatcher watcher(*controller);
    watcher.setNodeKey(key);
    SightingLog log(watcher);
    QSignalSpy found(controller.get(), &NodeController::nodeFound);
    controller->setDirectConnectAddresses({QStringLiteral("127.0.0.1:%1").arg(fake.port())});
    NodeController::DirectProbe* probe = controller->directProbe("127.0.0.1", fake.port());
    ASSERT_TRUE(probe);
    ASSERT_TRUE(waitUntil([&] { return found.count() == 1 && log.lastIs(Connected); }));

    fake.reset();
    ASSERT_TRUE(waitUntil([&] { return log.lastIs(SessionDown); }));
    // Without a session the keep-alives go unanswered: lost at the tick.
    QSignalSpy lost(controller.get(), &NodeController::nodeLost);
    now += NodeController::LostAfterMs;
    controller->checkNodes(now);
    ASSERT_EQ(lost.count(), 1);
    EXPECT_TRUE(log.lastIs(Gone));

    // Once the lost entry is gone the probe makes a new one, which finds the
    // controller again. The test runs outside an event loop, so it hands the
    // deferred deletion over itself, as the loop would after the tick.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(probe->entry.isNull());
    controller->runProbePass(now);
    ASSERT_TRUE(waitUntil([&] { return found.count() == 2 && log.lastIs(Connected); }));
    EXPECT_TRUE(controller->hasNode(key));
    controller->setDirectConnectAddresses({});
}

// The project stops naming the address a controller answered at: the table
// says which address that was, also once the lost entry has gone, and says
// nothing more once the address is named again.
TEST_F(NodeSessionLossTest, AnAddressNoLongerNamedIsToldUntilItIsNamedAgain)
{
    FakeController fake;
    fake.greeting = authentication(0x4, 5);
    fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
        if (typeOf(frame) != 11)
            return;
        DeviceIdentity identity;
        identity.model = 7;
        identity.serialNumber = "UNNAMED";
        const std::uint8_t firmware[4] = {2, 1, 1, 0};
        NetMessage reply;
        buildIdentity(reply, 1, identity, firmware);
        peer.send(reply);
    };
    const NodeKey key = keyOf(7, "UNNAMED");
    const QString address = QStringLiteral("127.0.0.1:%1").arg(fake.port());
    QSignalSpy found(controller.get(), &NodeController::nodeFound);
    controller->setDirectConnectAddresses({address});
    ASSERT_TRUE(waitUntil([&] { return found.count() == 1 && controller->isConnected(key); }));
    EXPECT_EQ(controller->unnamedDirectAddress(key), std::nullopt);

    QSignalSpy changed(controller.get(), &NodeController::nodeConfigChanged);
    controller->setDirectConnectAddresses({});
    EXPECT_EQ(controller->unnamedDirectAddress(key), std::optional<QString>(address));
    EXPECT_GE(changed.count(), 1) << "its watchers hear that nothing looks for it there any more";

    fake.reset();
    QSignalSpy lost(controller.get(), &NodeController::nodeLost);
    ASSERT_TRUE(waitUntil([&] {
        now += NodeController::LostAfterMs;
        controller->checkNodes(now);
        return lost.count() >= 1;
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(controller->unnamedDirectAddress(key), std::optional<QString>(address)) << "kept after the entry went";

    controller->setDirectConnectAddresses({address});
    EXPECT_EQ(controller->unnamedDirectAddress(key), std::nullopt);
    controller->setDirectConnectAddresses({});
}

// The project that named a controller's address closes and opens again: the
// address is sought through the session the table kept, not through a second
// one, which would take the controller's word from the first (a controller
// speaks on its newest session only) and leave the table's entry unanswered.
TEST_F(NodeSessionLossTest, AnAddressNamedAgainIsSoughtThroughTheSessionTheTableKept)
{
    FakeController fake;
    fake.greeting = authentication(0x4, 5);
    int sessions = 0;
    fake.onConnected = [&sessions](FakeController&) { ++sessions; };
    fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
        if (typeOf(frame) != 11)
            return;
        DeviceIdentity identity;
        identity.model = 7;
        identity.serialNumber = "AGAIN";
        const std::uint8_t firmware[4] = {2, 1, 1, 0};
        NetMessage reply;
        buildIdentity(reply, 1, identity, firmware);
        peer.send(reply);
    };
    const NodeKey key = keyOf(7, "AGAIN");
    const QString address = QStringLiteral("127.0.0.1:%1").arg(fake.port());
    controller->setDirectConnectAddresses({address});
    ASSERT_TRUE(waitUntil([&] { return controller->isFoundNow(key) && controller->isConnected(key); }));
    controller->setDirectConnectAddresses({});
    EXPECT_FALSE(controller->isFoundNow(key));

    QSignalSpy changed(controller.get(), &NodeController::nodeConfigChanged);
    controller->setDirectConnectAddresses({address});
    EXPECT_TRUE(controller->isFoundNow(key));
    EXPECT_EQ(controller->unnamedDirectAddress(key), std::nullopt);
    EXPECT_GE(changed.count(), 1) << "its watchers hear that it is sought there again";
    // The next pass's keep-alive reaches the controller on the session the
    // controller speaks on: the one the table holds.
    const auto keepAlives = [&] {
        return std::count_if(fake.received.begin(), fake.received.end(),
                             [](const QByteArray& frame) { return typeOf(frame) == 11; });
    };
    const auto before = keepAlives();
    now += NodeController::TickMs;
    controller->runProbePass(now);
    ASSERT_TRUE(waitUntil([&] { return keepAlives() > before; }));
    EXPECT_EQ(sessions, 1);
    EXPECT_TRUE(controller->isConnected(key));
    controller->setDirectConnectAddresses({});
}

// A controller reached at its direct address restarts: its session drops,
// and for a while nothing listens at the port. The probe pass tries again at
// every pass (the injected clock moves one pass at a time, far less than
// the minute the spacing of never-answering addresses would wait), so the
// restarted controller is connected at the first pass after it listens.
TEST_F(NodeSessionLossTest, ARestartedDirectControllerIsConnectedAtTheNextPass)
{
    const auto identify = [](FakeController& peer, const QByteArray& frame) {
        if (typeOf(frame) != 11)
            return;
        DeviceIdentity identity;
        identity.model = 7;
        identity.serialNumber = "RESTART";
        const std::uint8_t firmware[4] = {2, 1, 1, 0};
        NetMessage reply;
        buildIdentity(reply, 1, identity, firmware);
        peer.send(reply);
    };
    auto fake = std::make_unique<FakeController>();
    fake->greeting = authentication(0x4, 5);
    fake->onFrame = identify;
    const std::uint16_t port = fake->port();
    const NodeKey key = keyOf(7, "RESTART");
    controller->setDirectConnectAddresses({QStringLiteral("127.0.0.1:%1").arg(port)});
    NodeController::DirectProbe* probe = controller->directProbe("127.0.0.1", port);
    ASSERT_TRUE(probe);
    ASSERT_TRUE(waitUntil([&] { return probe->found && controller->isConnected(key); }));
    now += 70000; // long after the first attempt: the spacing would allow one try, then wait a minute

    fake.reset(); // the controller goes down: nothing listens at its port
    ASSERT_TRUE(waitUntil([&] { return !(controller->nodeInfo(key).flags & (SessionUp | Connecting)); }));
    for (int pass = 0; pass < 3; ++pass) {
        now += NodeController::TickMs;
        controller->runProbePass(now);
        ASSERT_TRUE(waitUntil([&] { return !(probe->entry && (probe->entry->info().flags & Connecting)); }));
        EXPECT_FALSE(controller->isConnected(key));
    }

    fake = std::make_unique<FakeController>(QHostAddress::LocalHost, port); // up again
    ASSERT_TRUE(fake->isListening()) << fake->listenError().toStdString();
    fake->greeting = authentication(0x4, 6);
    fake->onFrame = identify;
    now += NodeController::TickMs;
    controller->runProbePass(now);
    EXPECT_TRUE(waitUntil([&] { return controller->isConnected(key); }));
    controller->setDirectConnectAddresses({});
}

// The network to a controller at its direct address is cut for minutes,
// far past the passes of quick retries: the address, which answered as a
// controller before, is still tried at every pass, so the controller is
// connected at the first pass after the network is back, not minutes later.
TEST_F(NodeSessionLossTest, ADirectControllerGoneForMinutesIsConnectedAtTheFirstPassAfterItIsBack)
{
    const auto identify = [](FakeController& peer, const QByteArray& frame) {
        if (typeOf(frame) != 11)
            return;
        DeviceIdentity identity;
        identity.model = 7;
        identity.serialNumber = "LONGCUT";
        const std::uint8_t firmware[4] = {2, 1, 1, 0};
        NetMessage reply;
        buildIdentity(reply, 1, identity, firmware);
        peer.send(reply);
    };
    auto fake = std::make_unique<FakeController>();
    fake->greeting = authentication(0x4, 5);
    fake->onFrame = identify;
    const std::uint16_t port = fake->port();
    const NodeKey key = keyOf(7, "LONGCUT");
    controller->setDirectConnectAddresses({QStringLiteral("127.0.0.1:%1").arg(port)});
    NodeController::DirectProbe* probe = controller->directProbe("127.0.0.1", port);
    ASSERT_TRUE(probe);
    ASSERT_TRUE(waitUntil([&] { return probe->found && controller->isConnected(key); }));

    fake.reset();
    ASSERT_TRUE(waitUntil([&] { return !(controller->nodeInfo(key).flags & (SessionUp | Connecting)); }));
    // Five minutes of passes, each attempt refused.
    for (int pass = 0; pass < NodeController::QuickRetryPasses + 96; ++pass) {
        now += NodeController::TickMs;
        controller->checkNodes(now);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        controller->runProbePass(now);
        ASSERT_TRUE(waitUntil([&] { return !(probe->entry && (probe->entry->info().flags & Connecting)); }));
    }
    EXPECT_FALSE(controller->isConnected(key));

    fake = std::make_unique<FakeController>(QHostAddress::LocalHost, port); // the network back
    ASSERT_TRUE(fake->isListening()) << fake->listenError().toStdString();
    fake->greeting = authentication(0x4, 6);
    fake->onFrame = identify;
    now += NodeController::TickMs;
    controller->runProbePass(now);
    EXPECT_TRUE(waitUntil([&] { return controller->isConnected(key); }));
    controller->setDirectConnectAddresses({});
}

// A controller heard by discovery restarts on another session port: the
// record naming the new port connects there at once.
TEST_F(NodeSessionLossTest, AControllerHeardOnANewPortIsConnectedAtOnce)
{
    const NodeKey key = keyOf(7, "MOVED");
    auto fake = std::make_unique<FakeController>();
    fake->greeting = authentication(0x4, 5);
    hear(key, *fake);
    if (HasFatalFailure())
        return;
    fake = std::make_unique<FakeController>();
    fake->greeting = authentication(0x4, 6);
    ASSERT_TRUE(waitUntil([&] { return !controller->isConnected(key); }));
    controller->nodeDiscovered(key, recordFor(*fake));
    EXPECT_TRUE(waitUntil([&] { return controller->isConnected(key) && fake->connected(); }));
}

// A controller that closes the session in the middle of its status reply:
// the half frame is dropped, the status shown stays the last whole one, and
// the connection reads as lost, in words.
TEST_F(NodeSessionLossTest, ASessionClosedInTheMiddleOfAStatusReplyKeepsTheLastStatus)
{
    FakeController fake;
    fake.greeting = authentication(0x4, 5);
    const NodeKey key = keyOf(7, "HALF");
    hear(key, fake);
    if (HasFatalFailure())
        return;
    ControllerStatus whole;
    whole.projectText = QStringLiteral("Before");
    NetMessage first;
    buildStatus(first, whole);
    fake.send(first);
    ASSERT_TRUE(waitUntil([&] { return controller->nodeInfo(key).status.projectText == "Before"; }));
    ControllerStatus cut;
    cut.projectText = QStringLiteral("Half");
    NetMessage second;
    buildStatus(second, cut);
    const QByteArray bytes = second.toByteArray();
    fake.sendBytes(bytes.left(bytes.size() / 2));
    fake.hangUp();
    ASSERT_TRUE(waitUntil([&] { return controller->connectionState(key) == NodeController::ConnectionState::Lost; }));
    EXPECT_EQ(controller->nodeInfo(key).status.projectText, "Before");
    EXPECT_EQ(NodeController::connectionText(controller->connectionState(key)), "\u2715 Connection lost");
}

} // namespace NodeSessionLossTestFile
