// A controller session that stops answering without closing, as on a cut
// network: the keep-alive finds the silence and takes the session down, so
// that the node reads lost and a log-in under way ends in words; one that
// answers its keep-alive stays up. The waits are handed over, so that the
// test ends each once it has seen what comes before.

#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "node_network/discovery_info.h"
#include "node_network/loopback_host_interface.h"
#include "node_network/node_controller.h"

#include "node_network/fake_controller.h"
#include "node_network/handed_over_answer_waits.h"

#include <QSignalSpy>

#include <optional>

#include <gtest/gtest.h>

namespace NodeKeepAliveTestFile {

using Wait = NodeAnswerTimeouts::Wait;

class NodeKeepAliveTest : public ::testing::Test
{
protected:
    NodeKeepAliveTest()
    {
        context.uptime = [this] { return now; };
        context.interfaces = TestSupport::loopbackOnly;
        context.answerTimeouts = waits.timeouts();
        controller = std::make_unique<NodeController>(context);
    }

    // A type-7 controller on the fake, its session up.
    void connect()
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(0), 77);
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress::LocalHost;
        info.port = fake.port();
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = {2, 1, 1, 0};
        controller->nodeDiscovered(key, info);
        ASSERT_TRUE(waitUntil([&] { return controller->isConnected(key); }));
        fake.received.clear();
    }

    // The keep-alive's time passed: its request goes out (and arrives,
    // unless the fake is deaf).
    void keepAliveDue()
    {
        ASSERT_TRUE(waitUntil([&] { return waits.started(Wait::KeepAlive) > 0; }));
        waits.expire(Wait::KeepAlive);
        ASSERT_EQ(waits.started(Wait::Silence), 1u) << "no answer awaited after the keep-alive";
    }

    std::int64_t now = 100000;
    TestSupport::HandedOverAnswerWaits waits;
    NodeControllerContext context;
    std::unique_ptr<NodeController> controller;
    FakeController fake;
    const NodeKey key{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("C")};
};

// Answered, the keep-alive leaves the session up and waits again.
TEST_F(NodeKeepAliveTest, AnAnsweredKeepAliveKeepsTheSessionUp)
{
    EXPECT_EQ(NodeAnswerTimeouts().keepAliveMs + NodeAnswerTimeouts().silenceMs, 2500);
    connect();
    ASSERT_FALSE(HasFatalFailure());
    fake.onFrame = [](FakeController& self, const QByteArray& frame) {
        if (NetMessageView(frame).type() == std::uint16_t(MessageType::IDENTITY_REQUEST)) {
            NetMessage answer;
            buildEmptyMessage(answer, MessageType::STATUS_REQUEST);
            self.send(answer);
        }
    };
    keepAliveDue();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return !fake.ofType(std::uint16_t(MessageType::IDENTITY_REQUEST)).empty(); }));
    ASSERT_TRUE(waitUntil([&] { return waits.started(Wait::KeepAlive) > 0; })) << "no new keep-alive after the answer";
    waits.expire(Wait::Silence); // late: the answer came first
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->isConnected(key));
    EXPECT_EQ(controller->connectionState(key), NodeController::ConnectionState::Connected);
}

// The answer came while this program was busy past the silence (its own
// event loop held up by a long layout or a save): the answer waits unread in
// the socket when the silence ends, and is read then, so the session stays.
TEST_F(NodeKeepAliveTest, AnAnswerWaitingUnreadWhenTheSilenceEndsKeepsTheSessionUp)
{
    connect();
    ASSERT_FALSE(HasFatalFailure());
    keepAliveDue();
    ASSERT_FALSE(HasFatalFailure());
    // Sent and flushed to this computer's loopback at once; no event is
    // handled before the silence ends, so the node has not read it.
    NetMessage answer;
    buildEmptyMessage(answer, MessageType::STATUS_REQUEST);
    fake.send(answer);
    waits.expire(Wait::Silence);
    EXPECT_TRUE(controller->isConnected(key));
    EXPECT_EQ(controller->connectionState(key), NodeController::ConnectionState::Connected);
    EXPECT_GT(waits.started(Wait::KeepAlive), 0u) << "the next keep-alive awaited";
}

// Silent after its keep-alive, as a controller behind a cut network is: the
// session goes down, the node reads "Connection lost", and a log-in waiting
// on it ends at once, saying that the connection was lost.
TEST_F(NodeKeepAliveTest, ASilentSessionIsLostAndItsLogInSaysSo)
{
    connect();
    ASSERT_FALSE(HasFatalFailure());
    QObject caller;
    std::optional<int> login;
    controller->loginAsync(key, QStringLiteral("admin"), QStringLiteral("secret"), &caller,
                           [&](int result) { login = result; });
    ASSERT_TRUE(waitUntil([&] { return !fake.ofType(std::uint16_t(MessageType::AUTH)).empty(); }));
    fake.deaf = true;
    QSignalSpy changed(controller.get(), &NodeController::nodeConfigChanged);
    keepAliveDue();
    ASSERT_FALSE(HasFatalFailure());
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->isConnected(key)) << "lost before the silence ended";
    waits.expire(Wait::Silence);
    EXPECT_FALSE(controller->isConnected(key));
    EXPECT_EQ(controller->connectionState(key), NodeController::ConnectionState::Lost);
    EXPECT_EQ(NodeController::connectionText(controller->connectionState(key)),
              QStringLiteral("\u2715 Connection lost"));
    EXPECT_FALSE(changed.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return login.has_value(); }));
    EXPECT_EQ(*login, NodeController::LoginConnectionLost);
    EXPECT_TRUE(NodeController::loginResultText(*login).startsWith(
        QStringLiteral("The connection to the controller was lost during the log-in")))
        << NodeController::loginResultText(*login).toStdString();
}

// A connection that does not come up is given up after its time, so that a
// new one is tried once the network is back; one that came up is not.
TEST_F(NodeKeepAliveTest, AConnectionAwaitsItsTimeAndAnUpOneIsNotGivenUp)
{
    EXPECT_EQ(NodeAnswerTimeouts().connectMs, 2000);
    connect();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(waits.latestMs(Wait::Connect), NodeAnswerTimeouts::StandardConnectMs);
    waits.expire(Wait::Connect);
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->isConnected(key));
}

} // namespace NodeKeepAliveTestFile
