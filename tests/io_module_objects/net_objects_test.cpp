/*
 * Runs Lua snippets against the iom.net, iom.rdm and iom.Mailgun objects and compares what they
 * return. The first tests use sockets and servers with no Qt object attached: calls give fixed
 * fallback answers, and async callbacks still run before the snippet ends. Later tests fetch the
 * C++ object behind a Lua global, hand it a real Qt server or socket, and check that signals reach
 * the script's handlers and that datagrams cross loopback. No event loop runs here, so these tests
 * pump events and deliver deferred deletions themselves.
 */
#include "io_modules/objects/iom_net_server.h"
#include "io_modules/objects/iom_net_tcp_socket.h"
#include "io_modules/objects/iom_net_udp_socket.h"

#include "iom_test_runtime.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace NetObjectsTestFile {

class NetObjectsTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so globals such as s, u or srv do not carry over
    // from one test to the next.
    IoMTestRuntime runtime;
};

TEST_F(NetObjectsTest, ANewTcpSocketKeepsItsNoSocketAnswers)
{
    // The same check runs before and after connect, disconnect and abort, which shows that these
    // calls leave the answers of a socketless object as they were.
    const char* const check = "return s.error == -1 and s.state == 0 and s.valid == false and s.local_address == '' "
                              "and s.remote_address == '' and s.local_port == 0 and s.remote_port == 0";
    ASSERT_EQ(runtime.run("s = iom.net.TcpSocket.new()"), "");
    EXPECT_TRUE(runtime.truth(check));
    EXPECT_EQ(runtime.run("s:connect('127.0.0.1', 80, 0) s:disconnect() s:abort()"), "");
    EXPECT_TRUE(runtime.truth(check));
    EXPECT_FALSE(runtime.truth("return s:bind(5000)"));
    // The chunk reads n right after bind_async, so the callback must run inside the call and not
    // later. n == 1 rules out a second call; got[1] is the socket and got[2] the result.
    EXPECT_TRUE(runtime.truth("local n, got = 0 s:bind_async(5000, function(sock, ok) n = n + 1 got = {sock, ok} end) "
                              "return n == 1 and got[1] ~= nil and got[2] == false"));
    // A handler property keeps whatever is assigned, even a number, and reads it back; the
    // assignment itself does not reject it.
    EXPECT_TRUE(runtime.truth("s.connected_handler = 7 return s.connected_handler == 7"));
    EXPECT_THAT(runtime.run("iom.net.TcpSocket.CONNECTED_STATE = 1"), HasSubstr("read-only"));
    // Constants belong to particular classes: CONNECTED_STATE is 3 on TcpSocket but nil on
    // UdpSocket. The numbers are those of Qt's socket enums, which scripts compare with state and
    // error.
    EXPECT_TRUE(runtime.truth("return iom.net.TcpSocket.CONNECTED_STATE == 3 and iom.net.UdpSocket.CONNECTED_STATE == nil "
                              "and iom.net.UdpSocket.SSL_INTERNAL_ERROR == 20 and iom.net.SslSocket.TEMPORARY_ERROR == 22"));
    // Arguments are converted even though there is no socket, so a wrong type is a script error
    // and not a plain false.
    EXPECT_THAT(runtime.run("s:bind('x')"), HasSubstr("number"));
}

TEST_F(NetObjectsTest, AnSslSocketIgnoresPeerVerifyModeAndHandsOutConfigurationCopies)
{
    ASSERT_EQ(runtime.run("s = iom.net.SslSocket.new()"), "");
    EXPECT_TRUE(runtime.truth("return s.encrypted == false and s.mode == 0 and s.error == -1"));
    // The assignment raises no error but has no effect: the mode still reads back as 0.
    EXPECT_TRUE(runtime.truth("s.peer_verify_mode = 2 return s.peer_verify_mode == 0"));
    // Each read of configuration hands out a separate copy. Changing a reaches neither b nor the
    // socket.
    EXPECT_TRUE(runtime.truth("local a = s.configuration local b = s.configuration a.peer_verify_mode = 2 "
                              "return b.peer_verify_mode ~= 2 and s.configuration.peer_verify_mode ~= 2"));
    // A changed copy takes effect once it is assigned back to the property as a whole.
    EXPECT_TRUE(runtime.truth("local a = s.configuration a.peer_verify_mode = 2 s.configuration = a "
                              "return s.configuration.peer_verify_mode == 2"));
    EXPECT_EQ(runtime.run("s:connect_encrypted('127.0.0.1', 443, 0) s:start_client_encryption()"), "");
    // Before 2.1.0 there is no configuration class: reading it is an error, not a crash.
    IoMTestRuntime old(SoftwareVersion(2, 0, 0));
    EXPECT_NE(old.run("local c = iom.net.SslSocket.new().configuration"), "");
    // A version gate leaves single constants nil while the class itself can still be created and
    // used.
    EXPECT_TRUE(old.truth("return iom.net.SslSocket.VERIFY_PEER == nil and iom.net.SslSocket.new().mode == 0"));
    EXPECT_TRUE(runtime.truth("local got s:bind_async(1, function(sock, ok) got = ok end) return got == false"));
}

TEST_F(NetObjectsTest, AUdpSocketAnswersEveryCallWithoutASocket)
{
    ASSERT_EQ(runtime.run("u = iom.net.UdpSocket.new()"), "");
    // Counting the keys shows that a failed read returns a table with valid and nothing else. A
    // script has to test valid before it touches data or the sender fields.
    EXPECT_TRUE(runtime.truth("local d = u:read_datagram_bytes() local n = 0 for k in pairs(d) do n = n + 1 end "
                              "return n == 1 and d.valid == false"));
    EXPECT_TRUE(runtime.truth("return u:read_datagram_string().valid == false"));
    EXPECT_EQ(runtime.integer("return u:write_datagram_string('hello', '127.0.0.1', 9)"), -1);
    EXPECT_EQ(runtime.integer("return u:write_datagram_bytes({1, 2, 3}, '127.0.0.1', 9)"), -1);
    // An empty table still gives -1 here. That keeps failure apart from 0, the count for an empty
    // datagram that was sent.
    EXPECT_TRUE(runtime.truth("local got u:write_datagram_bytes_async({}, '127.0.0.1', 9, function(sock, n) got = n end) return got == -1"));
    // Lua's "or" moves on only while the calls before it gave false, so a false result means that
    // all three calls ran and refused.
    EXPECT_FALSE(runtime.truth("return u:join_multicast_group('239.1.1.1') or u:leave_multicast_group('239.1.1.1') or u:bind(0)"));
    EXPECT_TRUE(runtime.truth("local got u:join_multicast_group_async('239.1.1.1', function(sock, ok) got = {sock, ok} end) "
                              "return got[1] ~= nil and got[2] == false"));
    EXPECT_TRUE(runtime.truth("local got u:read_datagram_string_async(function(sock, d) got = d end) return got.valid == false"));
    EXPECT_TRUE(runtime.truth("return u.error == -1 and u.state == 0 and u.error_string == '' and u.local_port == 0"));
    // The elements are checked before the missing socket matters: 1.5 raises an error where {1, 2,
    // 3} gave -1.
    EXPECT_THAT(runtime.run("u:write_datagram_bytes({1.5}, '127.0.0.1', 9)"), HasSubstr("integer"));
    // A huge table is read only as far as one datagram can carry.
    EXPECT_EQ(runtime.integer("local t = {} for i = 1, 70000 do t[i] = 1 end return u:write_datagram_bytes(t, '127.0.0.1', 9)"), -1);
}

TEST_F(NetObjectsTest, ANewServerNeverListensAndCallsBackOnce)
{
    ASSERT_EQ(runtime.run("srv = iom.net.TcpServer.new() ssl = iom.net.SslServer.new()"), "");
    for (const char* name : {"srv", "ssl"}) {
        // The snippets look the server up as _G[x], so the same Lua text serves both the plain and
        // the SSL server.
        runtime.setGlobal("x", std::string(name));
        EXPECT_TRUE(runtime.truth("local v = _G[x] return v.listening == false and v.port == 0 and v.max_pending_connections == 0 "
                                  "and v.has_pending_connections == false and v.error_string == ''"))
            << name;
        // Without a server behind it the limit of 5 is dropped and reads back as 0, and close,
        // pause and resume are accepted without error.
        EXPECT_TRUE(runtime.truth("local v = _G[x] v.max_pending_connections = 5 v:close() v:pause_accepting() v:resume_accepting() "
                                  "return v.max_pending_connections == 0 and v:listen(8080) == false and v:next_pending_connection() == nil"))
            << name;
        EXPECT_TRUE(runtime.truth("local v, n, got = _G[x], 0 v:listen_async(8080, function(server, ok) n = n + 1 got = {server, ok} end) "
                                  "return n == 1 and got[1] ~= nil and got[2] == false"))
            << name;
    }
    // got starts as 1 so that nil can come only from the callback. Had it started as nil, the test
    // would pass without any call.
    EXPECT_TRUE(runtime.truth("local got = 1 srv:next_pending_connection_async(function(server, sock) got = sock end) return got == nil"));
    EXPECT_TRUE(runtime.truth("return ssl:next_pending_secure_connection() == nil"));
}

TEST_F(NetObjectsTest, AnAttachedServerRunsTheHandlersAndAReplacedOneIsDeletedLater)
{
    // The handlers are set while no server is attached and must still fire for one attached later.
    // The first handler also takes the pending connection, to show that it is already there when
    // the handler runs.
    ASSERT_EQ(runtime.run("srv = iom.net.TcpServer.new() events = {} "
                          "srv.new_connection_handler = function(server) events[#events + 1] = 'new' "
                          "  local sock = server:next_pending_connection() events[#events + 1] = tostring(sock ~= nil) end "
                          "srv.accept_error_handler = function(server, e) events[#events + 1] = 'error ' .. e end"),
              "");
    std::shared_ptr<IoMNetServer> server;
    Lua::CallError error;
    // This takes a shared pointer to the object that the global srv holds, so the test can reach
    // setServer, which it calls from C++.
    ASSERT_TRUE(Lua::Ref::global(runtime.lua.state, "srv").get(server, error));
    // The server has no parent and the test does not delete it: setServer hands it over, and
    // replacing it later is what leads to its deletion.
    auto* first = new QTcpServer;
    ASSERT_TRUE(first->listen(QHostAddress::LocalHost));
    server->setServer(first);
    EXPECT_TRUE(runtime.truth("return srv.listening and srv.port > 0"));

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, first->serverPort());
    // Waits at most about two seconds, 200 rounds of 10 ms, and stops once a handler has recorded
    // something. waitForNewConnection lets the server accept without an event loop, and
    // processEvents serves the remaining Qt events.
    for (int i = 0; i < 200 && runtime.text("return table.concat(events, ',')").empty(); ++i) {
        first->waitForNewConnection(10);
        QCoreApplication::processEvents();
    }
    // Emitted by hand, as a real accept error is hard to provoke. SocketResourceError is 4 in Qt,
    // hence "error 4" below.
    emit first->acceptError(QAbstractSocket::SocketResourceError);
    EXPECT_EQ(runtime.text("return table.concat(events, ',')"), "new,true,error 4");

    // A QPointer turns null when its object is destroyed, so it can tell a deletion that is still
    // pending from one that has happened.
    QPointer<QTcpServer> watched = first;
    server->setServer(new QTcpServer);
    // The replaced server still exists and can emit, but the event list must stay the same:
    // setServer has to cut the old server's connections and not merely schedule its deletion.
    emit watched->acceptError(QAbstractSocket::SocketResourceError);
    EXPECT_EQ(runtime.text("return table.concat(events, ',')"), "new,true,error 4");
    EXPECT_FALSE(watched.isNull());
    // deleteLater only posts an event. With no event loop running, the event has to be sent
    // explicitly before the server goes away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    // The test's own reference goes first, so that collecting the Lua global can release the
    // object while the runtime still exists.
    server.reset();
    runtime.run("srv = nil collectgarbage()");
}

TEST_F(NetObjectsTest, AnAttachedSocketReportsErrorAndStateAfterStoringThem)
{
    // Each handler records its argument next to the property of the same meaning. If the property
    // were stored after the call, the pair would differ, for example "error 1 -1" with the
    // starting value -1.
    ASSERT_EQ(runtime.run("s = iom.net.TcpSocket.new() seen = {} "
                          "s.error_handler = function(sock, e) seen[#seen + 1] = 'error ' .. e .. ' ' .. sock.error end "
                          "s.state_changed_handler = function(sock, st) seen[#seen + 1] = 'state ' .. st .. ' ' .. sock.state end"),
              "");
    std::shared_ptr<IoMNetTcpSocket> socket;
    Lua::CallError error;
    ASSERT_TRUE(Lua::Ref::global(runtime.lua.state, "s").get(socket, error));
    auto* device = new QTcpSocket;
    socket->setDevice(device);
    // No connection is needed, as the signals are emitted directly. RemoteHostClosedError is 1 and
    // ClosingState is 6, which gives "error 1 1" and "state 6 6".
    emit device->errorOccurred(QAbstractSocket::RemoteHostClosedError);
    emit device->stateChanged(QAbstractSocket::ClosingState);
    EXPECT_EQ(runtime.text("return table.concat(seen, ',')"), "error 1 1,state 6 6");
    socket.reset();
    runtime.run("s = nil collectgarbage()");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(NetObjectsTest, AnAttachedUdpSocketCarriesDatagramsOnLoopback)
{
    ASSERT_EQ(runtime.run("u = iom.net.UdpSocket.new()"), "");
    std::shared_ptr<IoMNetUdpSocket> socket;
    Lua::CallError error;
    ASSERT_TRUE(Lua::Ref::global(runtime.lua.state, "u").get(socket, error));
    auto* device = new QUdpSocket;
    // Port 0 lets the system pick a free port, so runs do not collide; localPort() tells the other
    // side which one it was.
    ASSERT_TRUE(device->bind(QHostAddress::LocalHost, 0));
    socket->setSocket(device);
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
    runtime.setGlobal("peer_port", static_cast<std::int32_t>(peer.localPort()));

    // The string form sends only up to the first zero byte: of the five bytes in 'ab\0cd' two go
    // out.
    EXPECT_EQ(runtime.integer("return u:write_datagram_string('ab\\0cd', '127.0.0.1', peer_port)"), 2);
    // Numbers are cut to their low byte and the first non-number ends the data. 300 - 256 = 44,
    // which is 0x2C, then 1; 'end' stops the read, so 9 is not sent.
    EXPECT_EQ(runtime.integer("return u:write_datagram_bytes({300, 1, 'end', 9}, '127.0.0.1', peer_port)"), 2);
    ASSERT_TRUE(peer.waitForReadyRead(2000));
    // The buffer takes the size of the waiting datagram, because readDatagram discards whatever
    // does not fit.
    QByteArray first(static_cast<qsizetype>(peer.pendingDatagramSize()), '\0');
    peer.readDatagram(first.data(), first.size());
    EXPECT_EQ(first, "ab");
    // Both datagrams may have arrived by now. Waiting for yet another one would then run into the
    // timeout.
    if (!peer.hasPendingDatagrams()) {
        ASSERT_TRUE(peer.waitForReadyRead(2000));
    }
    QByteArray second(static_cast<qsizetype>(peer.pendingDatagramSize()), '\0');
    peer.readDatagram(second.data(), second.size());
    EXPECT_EQ(second, QByteArray("\x2C\x01", 2));

    // An empty datagram is a real one: it must read as valid with no data, unlike the answer when
    // nothing is waiting.
    peer.writeDatagram(QByteArray(), QHostAddress::LocalHost, device->localPort());
    peer.writeDatagram(QByteArray("\xFF\x00", 2), QHostAddress::LocalHost, device->localPort());
    for (int i = 0; i < 200 && !device->hasPendingDatagrams(); ++i)
        device->waitForReadyRead(10);
    EXPECT_TRUE(runtime.truth("local d = u:read_datagram_bytes() return d.valid and #d.data == 0 "
                              "and d.sender_address == '127.0.0.1' and d.sender_port == " + std::to_string(peer.localPort())));
    for (int i = 0; i < 200 && !device->hasPendingDatagrams(); ++i)
        device->waitForReadyRead(10);
    EXPECT_TRUE(runtime.truth("local d = u:read_datagram_bytes() return d.valid and #d.data == 2 and d.data[1] == 255 and d.data[2] == 0"));
    // Both datagrams have been read, so an attached socket with an empty queue also answers valid
    // == false.
    EXPECT_TRUE(runtime.truth("return u:read_datagram_string().valid == false"));
    socket.reset();
    runtime.run("u = nil collectgarbage()");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(NetObjectsTest, IcmpRdmAndMailDoNothing)
{
    EXPECT_TRUE(runtime.truth("local p = iom.net.ICMP.new(3) p:send_ping('127.0.0.1', 1) "
                              "return p.error == 0 and p.error_string == '' and iom.net.ICMP.HOST_NOT_FOUND == 1"));
    EXPECT_THAT(runtime.run("iom.net.ICMP.new()"), HasSubstr("number"));
    // The rdm calls return nil for a string, nil or number in the first argument, without a type
    // error. Keys compare by value: two separately built Art-Net keys for 7 are equal, and keys of
    // different kinds can be ordered.
    EXPECT_TRUE(runtime.truth("local k = iom.rdm.UniverseKey.new_artnet(7) "
                              "return iom.rdm.discover('x', k) == nil and iom.rdm.get(nil, k, 96, nil) == nil "
                              "and iom.rdm.set(nil, k, 96, 1) == nil and iom.rdm.device_info(1, k) == nil "
                              "and k.port == 7 and k.universe == 7 and tostring(k) ~= '' "
                              "and k == iom.rdm.UniverseKey.new_artnet(7) and iom.rdm.UniverseKey.new_dmx(1) < k "
                              "and iom.rdm.DeviceId.new_whole(5) ~= nil"));
    EXPECT_TRUE(runtime.truth("return iom.rdm.LANGUAGE_CAPABILITES == 160 and iom.rdm.PRESET_PLAYBACK == 4145 "
                              "and iom.rdm.USER_CANCELLED == 4"));
    IoMTestRuntime older(SoftwareVersion(2, 6, 0));
    // The API grows in steps: at 2.6.0 the rdm table exists but its keys have no universe field,
    // and at 2.2.0 neither rdm nor ICMP is there.
    EXPECT_TRUE(older.truth("return iom.rdm ~= nil and iom.rdm.UniverseKey.new_dmx(1).universe == nil "
                            "and iom.net.ICMP ~= nil"));
    IoMTestRuntime oldest(SoftwareVersion(2, 2, 0));
    EXPECT_TRUE(oldest.truth("return iom.rdm == nil and iom.net.ICMP == nil"));

    // Cleared so that the search for the key below sees only the lines logged from here on.
    runtime.log.lines.clear();
    // The e-mail object needs no runtime.
    IoMRuntimeContext::detach(runtime.lua.state);
    EXPECT_TRUE(runtime.truth("m = iom.Mailgun.new('', 'secret-service-key') "
                              "m.reply_handler = function() replied = true end "
                              "m:send_mail('a', 'b', 'c', 'd', {x = 1}) return m.reply_handler ~= nil"));
    // Queued work and deferred deletions get their chance to run first; otherwise a late reply
    // would go unnoticed by the check below.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(runtime.truth("return replied"));
    // The service key must not show up in any captured log line.
    for (const LogCapture::Line& line : runtime.log.lines)
        EXPECT_EQ(line.text.find("secret-service-key"), std::string::npos);
    // Undoes the detach above, so that the fixture's runtime is torn down with its context
    // attached.
    runtime.context.attach(runtime.lua.state);
}

} // namespace NetObjectsTestFile
