/*
 * Runs a NodeController against a UDP socket on loopback that plays a touch panel, and checks how
 * a NodeWatcher edits that panel's display settings. The fixture first announces the panel and
 * waits until the controller holds its settings; a test then opens an edit, changes the pending
 * copy, and commits or cancels it. Controller and panel share one thread, so the panel answers
 * only while something runs the event loop. What was sent is judged by the datagrams the panel
 * recorded.
 */
#include "controller_messages/display_settings.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "node_network/node_watcher.h"

#include "node_network/fake_controller.h"

#include <QSignalSpy>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

// A touch panel on loopback that speaks DISPLAY_SETTINGS by UDP: it answers
// the controller's request with its settings, and a settings change with
// the result the test gives it.
class FakeTouchPanel : public QObject
{
public:
    FakeTouchPanel()
    {
        // Port 0 lets the system pick a free port; findPanel passes the one chosen to the
        // controller through port().
        socket.bind(QHostAddress::LocalHost, 0);
        connect(&socket, &QUdpSocket::readyRead, this, [this] { serve(); });
    }

    std::uint16_t port() const { return socket.localPort(); }

    void serve()
    {
        // Reads until nothing is left, because QUdpSocket does not signal readyRead for later
        // datagrams while one stays unread.
        while (socket.hasPendingDatagrams()) {
            QByteArray datagram(2048, '\0');
            QHostAddress from;
            quint16 fromPort = 0;
            datagram.resize(socket.readDatagram(datagram.data(), datagram.size(), &from, &fromPort));
            // Recorded before the type is looked at, so datagrams that get no reply are kept too.
            received.push_back(datagram);
            const NetMessageView view(datagram);
            NetMessage reply;
            // A settings change is answered with `result` but never stored in `current`, which
            // keeps the values the test put there.
            if (view.type() == static_cast<std::uint16_t>(MessageType::DISPLAY_SETTINGS_REQUEST))
                buildDisplaySettings(reply, 112, current);
            else if (view.type() == static_cast<std::uint16_t>(MessageType::DISPLAY_SETTINGS))
                buildRequestResult(reply, static_cast<std::uint32_t>(MessageType::DISPLAY_SETTINGS), result);
            else
                continue;
            socket.writeDatagram(reply.toByteArray(), from, fromPort);
        }
    }

    std::vector<QByteArray> ofType(MessageType type) const
    {
        std::vector<QByteArray> found;
        for (const QByteArray& d : received)
            if (NetMessageView(d).type() == static_cast<std::uint16_t>(type))
                found.push_back(d);
        return found;
    }

    QUdpSocket socket;
    DisplaySettings current;
    std::uint32_t result = 0;
    std::vector<QByteArray> received;
};

// Index 1 and prefix length 8 match the interfaceIndex and subnet that findPanel gives in the
// panel's DiscoveryInfo.
HostInterface loopbackInterface()
{
    HostInterface host;
    host.index = 1;
    host.usable = true;
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress::LocalHost);
    entry.setPrefixLength(8);
    host.entries.append(entry);
    return host;
}

class DisplaySettingsEdit : public ::testing::Test
{
protected:
    DisplaySettingsEdit()
    {
        context.uptime = [] { return std::int64_t(1000); };
        context.interfaces = [] { return QList<HostInterface>{loopbackInterface()}; };
        context.endpoints.recordGroup = QHostAddress::LocalHost;
        context.endpoints.messageGroup = QHostAddress::LocalHost;
        // Bound only to learn a free port. The probe closes when the constructor ends, so the port
        // is free again before findPanel starts the controller.
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        context.endpoints.firstMessagePort = probe.localPort();
        context.endpoints.lastMessagePort = static_cast<std::uint16_t>(probe.localPort() + 8);
    }

    // The panel is found and has told the controller its settings.
    NodeKey findPanel()
    {
        controller = std::make_unique<NodeController>(context);
        controller->start();
        // Filled in before the panel is announced, since the reply to the controller's request is
        // built from these values.
        panel.current.orientation = 1;
        panel.current.normalBrightness = 60;
        panel.current.inactiveBrightness = 10;
        panel.current.inactiveTimeoutMinutes = 5;
        panel.current.offTimeoutMinutes = 30;
        const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(112)), QStringLiteral("T"));
        DiscoveryInfo info;
        info.type = 112;
        info.sender = QHostAddress::LocalHost;
        info.port = panel.port();
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = {2, 1, 1, 0};
        info.webPort = 0;
        info.secureWebPort = 0;
        controller->nodeDiscovered(key, info);
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value; a test goes on even if this wait fails.
        EXPECT_TRUE(waitUntil([&] { return controller->nodeInfo(key).settingsBlock == panel.current; }));
        return key;
    }

    NodeControllerContext context;
    FakeTouchPanel panel;
    // Declared last and so destroyed first, while the panel and the context still exist.
    std::unique_ptr<NodeController> controller;
};

} // namespace

TEST_F(DisplaySettingsEdit, UnchangedSettingsAreNotSent)
{
    const NodeKey key = findPanel();
    NodeWatcher watcher(*controller);
    watcher.setNodeKey(key);
    EXPECT_EQ(watcher.settingsBlock(), panel.current);
    EXPECT_TRUE(watcher.commitDisplaySettings()); // no edit open
    watcher.beginDisplaySettingsEdit();
    EXPECT_TRUE(watcher.isEditingDisplaySettings());
    EXPECT_EQ(watcher.pendingDisplaySettings(), panel.current);
    EXPECT_FALSE(watcher.hasDisplaySettingsChanges());
    EXPECT_TRUE(watcher.commitDisplaySettings());
    // Gives the panel a chance to read a datagram sent by mistake; without this the list could be
    // empty merely because nothing had been read yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel.ofType(MessageType::DISPLAY_SETTINGS).empty());

    // The accessor gives a reference, so this changes the watcher's pending copy from 60 to 99.
    watcher.pendingDisplaySettings().normalBrightness = 99;
    EXPECT_TRUE(watcher.hasDisplaySettingsChanges());
    watcher.cancelDisplaySettingsEdit();
    EXPECT_FALSE(watcher.hasDisplaySettingsChanges());
    EXPECT_TRUE(watcher.commitDisplaySettings());
    EXPECT_TRUE(panel.ofType(MessageType::DISPLAY_SETTINGS).empty());
    controller->stop();
}

TEST_F(DisplaySettingsEdit, AFailedCommitKeepsTheEditAndACommitSendsBigEndianSettings)
{
    const NodeKey key = findPanel();
    NodeWatcher watcher(*controller);
    watcher.setNodeKey(key);
    QSignalSpy changed(&watcher, &NodeWatcher::nodeChanged);

    watcher.beginDisplaySettingsEdit();
    watcher.pendingDisplaySettings().normalBrightness = 90;
    // 258 and 772: the two bytes of each value differ, so a swapped byte order would show in the
    // datagram.
    watcher.pendingDisplaySettings().inactiveTimeoutMinutes = 0x0102;
    watcher.pendingDisplaySettings().offTimeoutMinutes = 0x0304;
    // Any result but 0 would do to play a refusal; it must be set before the commit, which returns
    // the panel's verdict.
    panel.result = 5;
    EXPECT_FALSE(watcher.commitDisplaySettings());
    EXPECT_TRUE(watcher.isEditingDisplaySettings());
    EXPECT_TRUE(watcher.hasDisplaySettingsChanges());
    EXPECT_EQ(watcher.settingsBlock(), panel.current);
    EXPECT_EQ(watcher.pendingDisplaySettings().normalBrightness, 90);
    EXPECT_EQ(controller->nodeInfo(key).settingsBlock, panel.current);

    // No wait is needed: the panel reads on this thread, so its answer can only have come from
    // events handled inside the commit.
    const auto sent = panel.ofType(MessageType::DISPLAY_SETTINGS);
    ASSERT_EQ(sent.size(), 1u);
    // 12 bytes before the settings and 8 bytes of settings: 0x70 is type 112, 0x5a is 90 and 0x0a
    // is 10.
    ASSERT_EQ(sent[0].size(), 20);
    // Model, orientation, brightness, inactive brightness, then the two
    // timeouts most significant byte first.
    EXPECT_EQ(sent[0].mid(12).toHex(), QByteArray("70" "01" "5a" "0a" "0102" "0304"));

    panel.result = 0;
    // Drops signals from before the second commit, so that the count below speaks for that commit
    // alone.
    changed.clear();
    EXPECT_TRUE(watcher.commitDisplaySettings());
    EXPECT_FALSE(watcher.isEditingDisplaySettings());
    EXPECT_FALSE(watcher.hasDisplaySettingsChanges());
    // The panel would still report 60, so 90 shows that the accepted commit itself updated the
    // stored settings.
    EXPECT_EQ(watcher.settingsBlock().normalBrightness, 90);
    EXPECT_EQ(watcher.settingsBlock().offTimeoutMinutes, 0x0304);
    EXPECT_EQ(controller->nodeInfo(key).settingsBlock, watcher.settingsBlock());
    EXPECT_GE(changed.count(), 1);
    // The refused commit and the accepted one; the retry needed no new edit.
    EXPECT_EQ(panel.ofType(MessageType::DISPLAY_SETTINGS).size(), 2u);
    controller->stop();
}
