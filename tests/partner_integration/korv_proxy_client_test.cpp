// The partner proxy client against a scripted fake proxy on loopback.

#include "partner_integration/fake_korv_proxy.h"
#include "partner_integration/korv_proxy_client.h"
#include "pellin_core/network_error_texts.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Gives each test a client that is connected and whose three opening messages have already arrived
// at the proxy. Members are destroyed in reverse order, so the client goes before the proxy and
// never outlives its server.
class KorvClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(proxy.isListening());
        // The port has to be in place first, because a new address makes the client connect.
        client.setPort(proxy.port());
        client.setServerAddress(proxy.address());
        // Waiting for the three messages as well keeps the opening traffic out of what a test does
        // next. A fatal failure here skips the test body.
        ASSERT_TRUE(waitUntil([this] { return client.isConnected() && proxy.receivedIds().size() == 3; }));
    }

    FakeKorvProxy proxy;
    KorvProxyClient client;
};

} // namespace

TEST_F(KorvClient, EveryConnectionStartsWithEnableAndTheTwoRequests)
{
    const QList<QJsonObject> first = proxy.received();
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first.at(0), (QJsonObject{{QStringLiteral("id"), 0}, {QStringLiteral("enable"), true}}));
    EXPECT_EQ(first.at(1), (QJsonObject{{QStringLiteral("id"), 1}}));
    EXPECT_EQ(first.at(2), (QJsonObject{{QStringLiteral("id"), 2}}));

    QSignalSpy lost(&client, &KorvProxyClient::lostConnection);
    proxy.dropPeer();
    ASSERT_TRUE(waitUntil([&] { return lost.count() == 1; }));
    // The stored address again does not reconnect; reconnect does.
    client.setServerAddress(proxy.address());
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(proxy.connections(), 1);
    client.reconnect();
    // The proxy empties its record for each new connection, so these three messages belong to the
    // second one.
    ASSERT_TRUE(waitUntil([this] { return proxy.connections() == 2 && proxy.receivedIds().size() == 3; }));
    EXPECT_EQ(proxy.receivedIds(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(lost.count(), 1);
}

TEST_F(KorvClient, AMessageSplitOverSegmentsIsDispatchedOnceWhenItsLineEnds)
{
    QSignalSpy states(&client, &KorvProxyClient::stateChanged);
    // The line has 27 bytes: 25 of JSON, then CR and LF. The pieces end after 5, 25, 26 and 27
    // bytes.
    const QByteArray line = "{\"id\":10,\"state\":\"ready\"}\r\n";
    proxy.send(line.left(5));
    // TCP may join separate writes into one segment. Waiting for the count after each piece makes
    // sure that the client has seen them one at a time.
    ASSERT_TRUE(waitUntil([&] { return client.pendingBytes() == 5; }));
    proxy.send(line.mid(5, 20));
    ASSERT_TRUE(waitUntil([&] { return client.pendingBytes() == 25; }));
    proxy.send(line.mid(25, 1)); // the CR alone
    ASSERT_TRUE(waitUntil([&] { return client.pendingBytes() == 26; }));
    EXPECT_EQ(states.count(), 0);
    proxy.send(line.mid(26));
    ASSERT_TRUE(waitUntil([&] { return states.count() == 1; }));
    EXPECT_EQ(states.at(0).at(0).value<Korv::State>(), Korv::State::Ready);
    EXPECT_EQ(client.pendingBytes(), 0);
}

TEST_F(KorvClient, TwoMessagesInOneSegmentAreDispatchedInOrder)
{
    QList<int> order;
    QObject::connect(&client, &KorvProxyClient::stateChanged, [&](Korv::State s) { order.append(static_cast<int>(s)); });
    // Both signals write into one list, since two separate spies could not show which came first.
    // 100 and 101 stand for a good and a failed import.
    QObject::connect(&client, &KorvProxyClient::importComplete, [&](bool ok) { order.append(ok ? 100 : 101); });
    proxy.send("{\"id\":10,\"state\":\"perform_pairing\"}\r\n{\"id\":13,\"import_result\":false}\r\n");
    ASSERT_TRUE(waitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (QList<int>{10, 101}));
}

TEST_F(KorvClient, BadLinesAreDroppedAndTheGoodOnesBehindThemStillArrive)
{
    QList<int> events;
    QObject::connect(&client, &KorvProxyClient::stateChanged, [&](Korv::State s) { events.append(static_cast<int>(s)); });
    // The 7 would appear if one of the malformed processor messages got through.
    QObject::connect(&client, &KorvProxyClient::processorsChanged, [&](const Korv::ProcessorMap&) { events.append(7); });
    QObject::connect(&client, &KorvProxyClient::importComplete, [&](bool) { events.append(13); });
    // LF alone joins the next line: both fail together. Then an empty line,
    // wrong types, unknown ids, a line that is not an object, deep nesting.
    proxy.send("{\"id\":10,\"state\":\"ready\"}\n{\"id\":10,\"state\":\"pairing\"}\r\n"
               "\r\n"
               "{\"id\":7}\r\n{\"id\":7,\"processors\":{}}\r\n{\"id\":\"7\"}\r\n{\"id\":1,\"extra\":5}\r\n"
               "{\"id\":14}\r\n[1]\r\n{\"id\":10,\"state\":{\"a\":[[[[]]]]}}\r\n" +
               QByteArray(5000, '[') + "\r\n" + "{\"id\":10,\"state\":\"Ready\"}\r\n{\"id\":13,\"import_result\":true}\r\n");
    ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
    // "Ready" with a capital matches no state name, but the line is well formed, so it is
    // delivered as the unknown state, 2147483647, rather than dropped.
    EXPECT_EQ(events, (QList<int>{2147483647, 13}));
    EXPECT_TRUE(client.isConnected());
}

TEST_F(KorvClient, APeerThatNeverEndsItsLineIsDroppedAtTheBound)
{
    QSignalSpy lost(&client, &KorvProxyClient::lostConnection);
    QSignalSpy states(&client, &KorvProxyClient::stateChanged);
    // Five chunks make 1,310,720 bytes without a line end, which has to exceed the client's bound.
    const QByteArray chunk(256 * 1024, 'x');
    for (int i = 0; i < 5; ++i)
        proxy.send(chunk);
    ASSERT_TRUE(waitUntil([&] { return lost.count() == 1; }));
    EXPECT_EQ(client.pendingBytes(), 0);
    EXPECT_FALSE(lost.at(0).at(0).toString().isEmpty());
    EXPECT_EQ(states.count(), 0);
    EXPECT_FALSE(client.isConnected());
    // The condition cannot hold, so this just runs the event loop for 50 ms, in which a second
    // loss signal would show.
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(lost.count(), 1);
}

TEST_F(KorvClient, AConnectionDroppedMidMessageEmitsNoHalfMessage)
{
    QSignalSpy lost(&client, &KorvProxyClient::lostConnection);
    QSignalSpy pairing(&client, &KorvProxyClient::pairingComplete);
    proxy.send("{\"id\":8,\"pairing_result\":{\"processor_serial\":\"P\",\"error_m");
    // The fragment must have reached the client before the connection drops, or nothing half
    // received would be tested.
    ASSERT_TRUE(waitUntil([&] { return client.pendingBytes() > 0; }));
    proxy.dropPeer();
    ASSERT_TRUE(waitUntil([&] { return lost.count() == 1; }));
    EXPECT_EQ(pairing.count(), 0);
    // The reason in words, not Qt's socket text.
    EXPECT_EQ(lost.at(0).at(0).toString(), Pellin::socketErrorText(QAbstractSocket::RemoteHostClosedError));
}

TEST_F(KorvClient, ChangingTheAddressAbortsWithoutALoss)
{
    // The client keeps its port, so the second proxy must listen on the same number at another
    // loopback address.
    FakeKorvProxy other(QHostAddress(QStringLiteral("127.0.0.2")), proxy.port());
    if (!other.isListening())
        GTEST_SKIP() << "127.0.0.2 is not available on this loopback";
    QSignalSpy lost(&client, &KorvProxyClient::lostConnection);
    client.setServerAddress(other.address());
    ASSERT_TRUE(waitUntil([&] { return other.receivedIds().size() == 3; }));
    EXPECT_EQ(lost.count(), 0);
    // The old proxy learns of the abort through its own socket, later than the new one gets its
    // messages. The count is checked again afterwards to catch a late loss signal.
    ASSERT_TRUE(waitUntil([&] { return !proxy.hasPeer(); }));
    EXPECT_EQ(lost.count(), 0);
}

TEST_F(KorvClient, SendingWhileUnconnectedFailsAndDisconnectingReportsNoLoss)
{
    QSignalSpy lost(&client, &KorvProxyClient::lostConnection);
    // Shows that the same call succeeds while connected, so the failures below come from the
    // missing connection.
    EXPECT_TRUE(client.sendStartImport());
    client.disconnectFromServer(false);
    EXPECT_FALSE(client.sendStartImport());
    EXPECT_FALSE(client.sendPairProcessor("S", QStringLiteral("123456")));
    EXPECT_FALSE(client.isConnected());
    // A loss could also be reported from the event loop, so it gets 50 ms to do so.
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(lost.count(), 0);
    KorvProxyClient never;
    EXPECT_FALSE(never.sendEnable(true));
}
