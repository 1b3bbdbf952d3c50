/*
 * Runs a NodeController against a FakeController on the loopback interface and checks both what
 * its requests, log-ins and transfers report and which bytes reach the other end. A typical test
 * scripts the fake's replies in onFrame, starts an operation, and turns the event loop with
 * waitUntil until a callback or a QSignalSpy has the result. Except in one test that uses real
 * timers, time-outs do not depend on elapsed time: the fixture hands the controller waits that a
 * test ends itself through expire or expireAll. A test of a silent controller therefore first
 * waits for the request's frame to arrive, then ends the wait, and only then looks for the result.
 * The tests of stored log-ins and of user-facing texts call the static functions directly and need
 * no connection.
 */
#include "controller_messages/controller_settings.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/identity_messages.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/discovery_info.h"
#include "node_network/loopback_host_interface.h"
#include "node_network/node_controller.h"
#include "node_network/node_entry.h"
#include "node_network/node_watcher.h"
#include "node_network/settings_node_login_store.h"
#include "node_network/upload_result.h"

#include "node_network/fake_controller.h"
#include "node_network/handed_over_answer_waits.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string_view>

#include <gtest/gtest.h>

namespace NodeRequestsTestFile {

using Wait = NodeAnswerTimeouts::Wait;

// The variant's alternative is picked by index, so the number lands in the first one whatever
// conversions the other alternatives would allow. Two calls with the same arguments give equal
// keys, which is why tests rebuild a key instead of passing it around.
NodeKey keyOf(std::uint8_t type, const QString& serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), serial);
}

// Serialises the greeting that opens a session. The session key given here also enters the log-in
// digest, so a test that checks a digest has to compute it with the same number, 77 for
// connectController.
QByteArray authentication(std::uint32_t groups, std::uint32_t sessionKey)
{
    NetMessage message;
    buildAuthentication(message, SecurityGroups::fromInt(static_cast<int>(groups)), sessionKey);
    return message.toByteArray();
}

// Reads the type through a view of the frame, without building a message. The view refers to the
// caller's bytes and lives only for this expression.
std::uint16_t typeOf(const QByteArray& frame)
{
    return NetMessageView(frame).type();
}

// The request argument is the type number of the frame being answered: a reply to a type-34 frame
// carries 34. In these tests a result of 0 means accepted, and another number is passed on to the
// requester as it stands.
void answerResult(FakeController& fake, std::uint32_t request, std::uint32_t result)
{
    NetMessage message;
    buildRequestResult(message, request, result);
    fake.send(message);
}

// Fixture with one controller and the waits it was given. The controller is declared last, so it
// is destroyed first, while the clock value and the waits that its context refers to still exist;
// keep that order when adding members.
class NodeRequestTest : public ::testing::Test
{
protected:
    // The context has to be complete before the controller is built from it. A test that needs
    // other settings changes the context and then builds a new controller, as changing it alone is
    // not relied on here.
    NodeRequestTest()
    {
        // The clock reads the fixture's member at the time of the call, through the captured this
        // pointer. No test here moves it, so uptime stands still at 1000 and elapsed time cannot
        // set anything off by itself.
        context.uptime = [this] { return now; };
        context.interfaces = TestSupport::loopbackOnly;
        context.answerTimeouts = waits.timeouts();
        controller = std::make_unique<NodeController>(context);
    }

    // Builds the record a discovery would deliver for a node on this machine. The port decides
    // where the controller connects, so it is the fake's port in tests with a peer and an
    // arbitrary one, such as 4000, where nothing needs to answer.
    DiscoveryInfo infoFor(std::uint8_t type, std::uint16_t port)
    {
        DiscoveryInfo info;
        info.type = type;
        info.sender = QHostAddress::LocalHost;
        info.port = port;
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = {2, 1, 1, 0};
        return info;
    }

    // A type-7 controller on the fake, its session up.
    NodeKey connectController(FakeController& fake, std::uint32_t groups = 0, const char* serial = "C")
    {
        // The greeting must be in place before the node is announced, because the announcement is
        // what makes the controller connect. Set later, it could miss the connection it is meant
        // for.
        fake.greeting = authentication(groups, 77);
        const NodeKey key = keyOf(7, QString::fromLatin1(serial));
        controller->nodeDiscovered(key, infoFor(7, fake.port()));
        // Waits for the type-32 frame as well as for the session. Were it left out, that frame
        // could arrive after the list is cleared below and turn up among the frames a test
        // inspects. A failure is recorded with EXPECT because the ASSERT macros cannot be used in
        // a function that returns a value.
        EXPECT_TRUE(waitUntil([&] { return controller->isConnected(key) && !fake.ofType(32).empty(); }));
        // Drops the frames of the connection's start, so that counts such as ofType(10).size() ==
        // 1 in the tests begin at zero.
        fake.received.clear();
        return key;
    }

    // Runs one request and waits for its answer; -1 when none came. One the
    // controller leaves unanswered waits until arrivedUnanswered holds and
    // then ends as the passing of the wait's time ends it.
    int answerOf(const std::function<void(QObject*, std::function<void(int)>)>& request,
                 const std::function<bool()>& arrivedUnanswered = {})
    {
        // The caller object lives until this function returns, so the controller finds it alive
        // for the whole wait. Tests of a vanished caller cannot use this helper and destroy their
        // own QObject instead.
        QObject caller;
        std::optional<int> result;
        request(&caller, [&](int value) { result = value; });
        // Checks that the callback did not run inside the request itself, even for a request
        // refused at once. Callers may rely on their own stack having unwound before the answer
        // arrives.
        EXPECT_FALSE(result) << "answered inside the call";
        if (arrivedUnanswered) {
            EXPECT_TRUE(waitUntil(arrivedUnanswered));
            // Gives a wrongly early answer that is already queued the chance to be delivered, so
            // that the next check would catch it before the wait is ended on purpose.
            QCoreApplication::processEvents();
            EXPECT_FALSE(result) << "answered before its wait ended";
            waits.expireAll();
        }
        // For an answered request this is the only wait. For a silent one the answer may still
        // need a turn of the event loop after expireAll, so it is not read directly.
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result.value_or(-1);
    }

    // Logs in with one fixed user and password. The digest checks elsewhere use the same password,
    // so changing it here means changing the expected digests too. Pass arrivedUnanswered when the
    // fake stays silent; without it nothing would end the handed-over wait.
    int loginOf(const NodeKey& key, const std::function<bool()>& arrivedUnanswered = {})
    {
        return answerOf(
            [&](QObject* caller, std::function<void(int)> done) {
                controller->loginAsync(key, "operator", "s3cret!", caller, std::move(done));
            },
            arrivedUnanswered);
    }

    std::int64_t now = 1000;
    // Collects the waits the controller starts. They can be counted and their requested lengths
    // read, and they end when a test says so, which keeps the time-out tests fast and independent
    // of the machine's load.
    TestSupport::HandedOverAnswerWaits waits;
    NodeControllerContext context;
    std::unique_ptr<NodeController> controller;
};

// Takes one node through the log-in outcomes in a fixed order: silence, no groups, a refused
// grant, then success. Success comes last because a node that is logged in no longer sends a
// log-in.
TEST_F(NodeRequestTest, LoginResultsFollowTheGrantedGroups)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    // While this is empty the fake says nothing to a log-in. The handler holds it by reference, so
    // assigning it later changes the reply to the next log-in without installing a new handler.
    std::optional<std::uint32_t> grant;
    fake.onFrame = [&](FakeController& peer, const QByteArray& frame) {
        if (typeOf(frame) == 10 && grant) {
            NetMessage result;
            // The value 0x80000000 does not fit a positive int; the cast keeps its bit pattern, so
            // the top bit alone reaches the peer's reply.
            buildAuthLoginResult(result, SecurityGroups::fromInt(static_cast<int>(*grant)));
            peer.send(result);
        }
    };
    QSignalSpy authenticated(controller.get(), &NodeController::nodeAuthenticated);
    EXPECT_EQ(loginOf(key, [&] { return fake.ofType(10).size() == 1; }), NodeController::LoginNoAnswer);
    // An empty grant, 0, reads as wrong credentials, whereas 0x80000000 reads as an account
    // without sufficient rights. Neither may leave a remembered login behind, which the check
    // after the second one makes sure of.
    grant = 0;
    EXPECT_EQ(loginOf(key), NodeController::LoginFailed);
    grant = 0x80000000u;
    EXPECT_EQ(loginOf(key), NodeController::LoginRefused);
    EXPECT_FALSE(controller->hasRememberedLogin(key));
    grant = 0x4;
    EXPECT_EQ(loginOf(key), NodeController::LoginOk);
    // Counted after four attempts: only the granted one may announce the node as authenticated.
    EXPECT_EQ(authenticated.count(), 1);
    EXPECT_TRUE(controller->hasRememberedLogin(key));
    EXPECT_TRUE(controller->isLoggedInAs(key, "operator"));

    const auto logins = fake.ofType(10);
    // One frame for each of the four attempts so far: the silent one, 0, 0x80000000 and 0x4.
    ASSERT_EQ(logins.size(), 4u);
    LoginDigest answer{};
    ASSERT_TRUE(readCredentialDigest(NetMessageView(logins.back()), answer));
    // The answer on the wire depends on the password and on the session key from the greeting,
    // here 77. A digest made for another session key would not match.
    EXPECT_EQ(answer, loginAnswerForPassword(LoginConstants::standard(), "s3cret!", 77));
    // Logged in already: nothing more to do.
    EXPECT_EQ(loginOf(key), NodeController::LoginNotAttempted);

    // Logging out has to undo both effects of the success: the credential kept for a later session
    // and the authenticated state of this one.
    EXPECT_TRUE(controller->logout(key));
    EXPECT_FALSE(controller->hasRememberedLogin(key));
    EXPECT_FALSE(controller->isAuthenticated(key));
}

// Checks the callback form directly rather than through loginOf, so that two overlapping log-ins
// of one node can be watched.
TEST_F(NodeRequestTest, AnAsyncLoginAnswersLaterWithoutANestedLoop)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    std::optional<std::uint32_t> grant;
    fake.onFrame = [&](FakeController& peer, const QByteArray& frame) {
        if (typeOf(frame) == 10 && grant) {
            NetMessage result;
            buildAuthLoginResult(result, SecurityGroups::fromInt(static_cast<int>(*grant)));
            peer.send(result);
        }
    };
    // This local hides the fixture's member of the same name. Here it is only the QObject the
    // callbacks are tied to, not the controller's context.
    QObject context;
    std::vector<int> results;
    auto collect = [&](int result) { results.push_back(result); };
    // The successful case has to stay at the end: after it the node is logged in and a further
    // log-in would be answered with LoginNotAttempted. The empty grant in the third row leaves the
    // fake silent.
    const struct
    {
        std::optional<std::uint32_t> grant;
        int result;
    } cases[] = {{0u, NodeController::LoginFailed},
                 {0x80000000u, NodeController::LoginRefused},
                 {std::nullopt, NodeController::LoginNoAnswer},
                 {0x4u, NodeController::LoginOk}};
    QSignalSpy authenticated(controller.get(), &NodeController::nodeAuthenticated);
    std::size_t sent = 0;
    for (const auto& c : cases) {
        grant = c.grant;
        results.clear();
        controller->loginAsync(key, "operator", "s3cret!", &context, collect);
        // Returns at once; the answer comes through the event loop.
        EXPECT_TRUE(results.empty());
        // The pending state is set before the call returns, which is what lets the second call
        // below be turned away without asking the peer.
        EXPECT_TRUE(controller->isLoginPending(key));
        // A second login of the same node meanwhile is refused.
        controller->loginAsync(key, "operator", "s3cret!", &context, collect);
        // Counts one frame for each case, although loginAsync is called twice, because the refused
        // second call sends nothing. In the silent third case the fake must therefore have seen
        // exactly 3 frames.
        ++sent;
        if (!c.grant) {
            ASSERT_TRUE(waitUntil([&] { return fake.ofType(10).size() == sent; }));
            EXPECT_TRUE(controller->isLoginPending(key));
            waits.expireAll();
        }
        // Both callbacks report: the refusal needs no reply from the peer and comes first, so it
        // is results[0], and the real outcome is results[1].
        ASSERT_TRUE(waitUntil([&] { return results.size() == 2; })) << c.result;
        EXPECT_EQ(results[0], NodeController::LoginNotAttempted);
        EXPECT_EQ(results[1], c.result);
        EXPECT_FALSE(controller->isLoginPending(key));
    }
    EXPECT_EQ(authenticated.count(), 1);
    EXPECT_TRUE(controller->isLoggedInAs(key, "operator"));
    // The password itself is never kept: only its digest was sent.
    LoginDigest answer{};
    ASSERT_TRUE(readCredentialDigest(NetMessageView(fake.ofType(10).back()), answer));
    EXPECT_EQ(answer, loginAnswerForPassword(LoginConstants::standard(), "s3cret!", 77));
}

TEST_F(NodeRequestTest, AnAsyncLoginEndsWhenTheNodeGoesOrItsCallerIsGone)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    std::vector<int> results;
    {
        // Destroyed at the end of this block while its log-in is still pending. The log-in itself
        // goes on, since its frame still reaches the fake below; only the callback is dropped.
        QObject gone;
        controller->loginAsync(key, "operator", "s3cret!", &gone, [&](int result) { results.push_back(result); });
    }
    QObject context;
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(10).size() == 1; }));
    // The pending state has to end even though nobody is left to tell. Otherwise the next log-in
    // of this node would be refused as a second one.
    waits.expireAll();
    ASSERT_TRUE(waitUntil([&] { return !controller->isLoginPending(key); }));
    // Time for a stray callback to arrive. Without it the check below could pass merely because
    // the event loop had not run yet.
    QTest::qWait(50);
    EXPECT_TRUE(results.empty()); // nothing delivered to a destroyed caller
    controller->loginAsync(key, "operator", "s3cret!", &context, [&](int result) { results.push_back(result); });
    // Removing the node ends its pending log-in as if it had gone unanswered. No wait is expired
    // here, so the result can only come from the removal.
    controller->removeNode(controller->entry(key));
    ASSERT_TRUE(waitUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results[0], NodeController::LoginNoAnswer);
    // An unknown node: not attempted.
    controller->loginAsync(keyOf(7, "unknown"), "operator", "x", &context, [&](int result) { results.push_back(result); });
    ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results[1], NodeController::LoginNotAttempted);
}

// What a user on a site waits for a controller's answer: two seconds for a
// log-in, three for a request.
TEST_F(NodeRequestTest, ALoginAndARequestAwaitTheirAnswersForTheStandardTimes)
{
    // The literal numbers pin the default lengths themselves. The checks further down compare with
    // the named constants and would follow a changed default without noticing.
    EXPECT_EQ(NodeAnswerTimeouts().loginMs, 2000);
    EXPECT_EQ(NodeAnswerTimeouts().requestMs, 3000);
    FakeController fake;
    const NodeKey key = connectController(fake);
    QObject caller;
    std::vector<int> results;
    controller->loginAsync(key, "operator", "s3cret!", &caller, [&](int result) { results.push_back(result); });
    // Read straight after the call, with no turn of the event loop between, so the wait has to
    // start inside loginAsync and not when the frame is written.
    ASSERT_EQ(waits.started(Wait::Login), 1u);
    EXPECT_EQ(waits.latestMs(Wait::Login), NodeAnswerTimeouts::StandardLoginMs);
    ControllerSettings settings;
    settings.ipAddress = 0x0A000005;
    settings.subnetMask = 0xFF000000;
    // A log-in still waiting does not hold back a request to the same node: both have their own
    // wait, and both frames are expected at the fake.
    controller->configureNetworkAsync(key, settings, &caller, [&](int result) { results.push_back(result); });
    ASSERT_EQ(waits.started(Wait::Request), 1u);
    EXPECT_EQ(waits.latestMs(), NodeAnswerTimeouts::StandardRequestMs);
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(10).size() == 1 && fake.ofType(34).size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(results.empty()) << "a silent controller's waits end only with their time";
    waits.expireAll();
    ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }));
    // The log-in was started first and reports first. Silence has a different result for each
    // kind: LoginNoAnswer for the log-in and 1 for the request.
    EXPECT_EQ(results[0], NodeController::LoginNoAnswer);
    EXPECT_EQ(results[1], 1);
}

// A controller that accepts the connection but never names its session is
// given up when the wait for its session info ends, and only then; one that
// named it in time keeps its session when that wait ends late.
TEST_F(NodeRequestTest, AControllerThatNeverNamesItsSessionIsResetWhenItsWaitEnds)
{
    FakeController fake;
    bool closed = false;
    // Watches from the peer's side that the socket is really closed, not only that the controller
    // dropped its flags.
    fake.onDisconnected = [&](FakeController&) { closed = true; };
    const NodeKey key = keyOf(7, "mute");
    controller->nodeDiscovered(key, infoFor(7, fake.port()));
    ASSERT_TRUE(waitUntil([&] { return waits.started(Wait::SessionInfo) == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->nodeInfo(key).flags & Connecting) << "given up before its wait passed";
    EXPECT_FALSE(closed);
    waits.expire(Wait::SessionInfo);
    // The flags change inside expire, without a turn of the event loop. The peer learns of the
    // closing through its socket, so that is waited for on the next line.
    EXPECT_FALSE(controller->nodeInfo(key).flags & (Connecting | SessionUp));
    ASSERT_TRUE(waitUntil([&] { return closed; }));

    FakeController named;
    // A second peer with a serial of its own, so its key differs from the muted node's and the two
    // entries do not mix. Ending its session-info wait late must find nothing left to give up.
    const NodeKey up = connectController(named, 0, "named");
    waits.expire(Wait::SessionInfo);
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->isConnected(up));
}

// A resource list comes in parts: each part that says more follow starts the
// wait afresh, and when the wait ends the query is done with what came.
TEST_F(NodeRequestTest, AResourceQueryEndsWithItsWaitAndKeepsThePartsThatCame)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    const QUuid first = QUuid::createUuid();
    fake.onFrame = [&](FakeController& peer, const QByteArray& frame) {
        if (typeOf(frame) != std::uint16_t(MessageType::RESOURCE_LIST_REQUEST))
            return;
        NetMessage part;
        // The last argument marks the part as followed by more. No further part is ever sent, so
        // only the wait can end this query.
        buildResourceList(part, &first, 1, true);
        peer.send(part);
    };
    QSet<QUuid> uuids;
    int done = 0;
    // The query writes into the set passed here and runs the callback at its end, so both must
    // outlive it. The set fills as parts arrive, before the query is done.
    ASSERT_TRUE(controller->requestResourceList(key, &uuids, [&] { ++done; }));
    EXPECT_FALSE(controller->requestResourceList(key, &uuids, [] {})) << "one query at a time";
    ASSERT_TRUE(waitUntil([&] { return uuids.contains(first); }));
    // One start comes from the request itself and one from the part that announced more, which
    // makes 2.
    EXPECT_EQ(waits.started(Wait::ResourceQuery), 2u) << "the part that said more follow started the wait again";
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 0) << "done before its wait passed";
    // The callback runs inside expire, so it is checked without waiting. The partial set is kept
    // as it is, not emptied.
    waits.expire(Wait::ResourceQuery);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(uuids, QSet<QUuid>{first});
    // The finished query has freed the node for another one; the same call was refused while the
    // first was open.
    ASSERT_TRUE(controller->requestResourceList(key, &uuids, [&] { ++done; }));
}

// A node without a session cannot be asked: the query is refused at once
// instead of waiting for an answer that cannot come.
TEST_F(NodeRequestTest, AResourceQueryOfANodeWithoutASessionIsRefusedAtOnce)
{
    const NodeKey key = keyOf(7, "cloud");
    // Only the cloud listing knows this node. It is in the table, but no peer and no session exist
    // for it.
    controller->addCloudNode(key, 2, {2, 1, 1, 0}, 512, CloudNodeRecord{"site-1", "device-1", "text", 1, 0, 0});
    ASSERT_TRUE(controller->hasNode(key));
    QSet<QUuid> uuids;
    EXPECT_FALSE(controller->requestResourceList(key, &uuids, [] {}));
    // Being refused is not enough: a wait started for a refused query would later run out for a
    // query that does not exist.
    EXPECT_EQ(waits.started(Wait::ResourceQuery), 0u);
}

// Without a start of its own, a wait is a timer of the event loop of the
// length given: a silent controller's log-in and request end unanswered.
TEST_F(NodeRequestTest, WithoutAStartOfItsOwnAWaitEndsByTheEventLoopsTimer)
{
    // Assigning the defaults removes the handed-over start functions, so real timers are used.
    // Only two lengths are shortened to 1 ms; the session-info wait keeps its standard length, as
    // connectController needs time to receive the greeting.
    context.answerTimeouts = NodeAnswerTimeouts();
    context.answerTimeouts.loginMs = 1;
    context.answerTimeouts.requestMs = 1;
    // Replaces the controller the fixture built, which was made with the handed-over waits.
    controller = std::make_unique<NodeController>(context);
    FakeController fake;
    const NodeKey key = connectController(fake);
    // No arrival condition is passed here: the timer ends the wait by itself, so answerOf has
    // nothing to expire.
    EXPECT_EQ(loginOf(key), NodeController::LoginNoAnswer);
    ControllerSettings settings;
    settings.ipAddress = 0x0A000005;
    settings.subnetMask = 0xFF000000;
    EXPECT_EQ(
        answerOf([&](QObject* caller, auto done) { controller->configureNetworkAsync(key, settings, caller, done); }),
        1);
    // With waits of 1 ms the result can be there before the peer has read the frame, so the frames
    // are waited for and not counted at once.
    EXPECT_TRUE(waitUntil([&] { return fake.ofType(10).size() == 1 && fake.ofType(34).size() == 1; }));
    // Shows that the fixture's recorder was not used, so the results above came from the timers.
    EXPECT_EQ(waits.started(), 0u);
}

// Runs the same request against a peer that accepts it, refuses it with 4 and stays silent. The
// node's number is passed through unchanged, and silence becomes 1.
TEST_F(NodeRequestTest, AsyncNetworkSettingsAnswerWithTheNodesResult)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    std::optional<std::uint32_t> answer = 0;
    fake.onFrame = [&](FakeController& peer, const QByteArray& frame) {
        if (typeOf(frame) == 34 && answer)
            answerResult(peer, 34, *answer);
    };
    ControllerSettings settings;
    settings.ipAddress = 0x0A000005;
    settings.subnetMask = 0xFF000000;
    QObject context;
    std::vector<int> results;
    for (const std::optional<std::uint32_t> given : {std::optional<std::uint32_t>(0u), std::optional<std::uint32_t>(4u),
                                                      std::optional<std::uint32_t>()}) {
        answer = given;
        results.clear();
        controller->configureNetworkAsync(key, settings, &context, [&](int result) { results.push_back(result); });
        EXPECT_TRUE(results.empty());
        if (!given) {
            // Silence is the third pass, so the third type-34 frame is the one to wait for.
            // Waiting for a mere frame would be satisfied by the earlier two and could end the
            // wait before this request went out.
            ASSERT_TRUE(waitUntil([&] { return fake.ofType(34).size() == 3; }));
            waits.expireAll();
        }
        ASSERT_TRUE(waitUntil([&] { return !results.empty(); }));
        // With 0 the callback gets 0, with 4 it gets 4, and without an answer it gets 1. A peer
        // that itself answers 1 would look the same as silence to the caller.
        EXPECT_EQ(results[0], given ? int(*given) : 1);
    }
    EXPECT_EQ(fake.ofType(34).size(), 3u);
}

// One request per node may wait at a time. The second is of another kind, a clock setting after an
// account change, so the rule covers different kinds of request too.
TEST_F(NodeRequestTest, ARequestWhileAnotherOfTheNodeWaitsSendsNothing)
{
    FakeController fake;
    const NodeKey key = connectController(fake, 0x4);
    QObject caller;
    std::vector<int> results;
    controller->setAccountGroupsAsync(key, 0x1, &caller, [&](int result) { results.push_back(result); });
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(62).size() == 1; }));
    // Nobody answers the first: the second is refused before it is sent.
    bool clockTaken = true;
    // The flag starts as true, so it can only end as false if the callback ran and said so. The -1
    // marks in the shared list which of the two callbacks came first.
    controller->setClockAsync(key, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), &caller, [&](bool taken) {
        clockTaken = taken;
        results.push_back(-1);
    });
    waits.expireAll();
    ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }));
    // The refusal was queued before the first request's wait ended, so it is delivered ahead of
    // that request's result of 1.
    EXPECT_EQ(results[0], -1);
    EXPECT_FALSE(clockTaken);
    EXPECT_EQ(results[1], 1);
    EXPECT_TRUE(fake.ofType(35).empty());
}

// The node goes while answerOf is turning the event loop. The request then ends with 1, the same
// number as silence, and without any wait having been expired.
TEST_F(NodeRequestTest, ANodeRemovedDuringAWaitAnswersOne)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    // Tied to the controller, so the timer cannot fire after it is gone. The request is sent well
    // inside the 50 ms, which makes the removal fall into its wait.
    QTimer::singleShot(50, controller.get(), [&] { controller->removeNode(controller->entry(key)); });
    EXPECT_EQ(answerOf([&](QObject* caller, auto done) { controller->setAccountGroupsAsync(key, 0x1, caller, done); }),
              1);
    EXPECT_FALSE(controller->hasNode(key));
}

// Pins the layout of the account messages byte by byte, since a changed offset would go unnoticed
// by a fake that merely answers with success.
TEST_F(NodeRequestTest, UserAccountMessages)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
        if (typeOf(frame) == 62)
            answerResult(peer, 62, 0);
    };
    const LoginDigest digest = passwordDigest(LoginConstants::standard(), "pa55word");
    EXPECT_EQ(
        answerOf([&](QObject* caller, auto done) { controller->addUserAsync(key, "tech", 0x3, digest, caller, done); }),
        0);
    EXPECT_EQ(answerOf([&](QObject* caller, auto done) { controller->deleteUserAsync(key, "tech", caller, done); }), 0);
    const auto edits = fake.ofType(62);
    ASSERT_EQ(edits.size(), 2u);
    const QByteArray& add = edits[0];
    // The length adds up as 12 bytes before the body, two single bytes, two name fields of 28, 4
    // bytes of groups and 32 of digest: 12 + 2 + 56 + 4 + 32 = 106.
    ASSERT_EQ(add.size(), 106);
    EXPECT_EQ(add[12], 0);
    EXPECT_EQ(add[13], 7);
    // Adding a user puts the same name into both name fields, at 14 and at 42; deleting sends only
    // the first, so that message ends at 42.
    EXPECT_EQ(add.mid(14, 4), "tech");
    EXPECT_EQ(add.mid(42, 4), "tech");
    // The groups travel with the highest byte first, so 0x3 is 00 00 00 03.
    EXPECT_EQ(add.mid(70, 4), QByteArray::fromHex("00000003"));
    EXPECT_EQ(add.mid(74, 32), QByteArray(reinterpret_cast<const char*>(digest.data()), 32));
    EXPECT_EQ(edits[1].size(), 42);
    // The byte at 12 tells the two edits apart: 0 in the message that adds, 1 in the one that
    // deletes.
    EXPECT_EQ(edits[1][12], 1);
    EXPECT_EQ(answerOf([&](QObject* caller, auto done) {
                  controller->addUserAsync(keyOf(7, "unknown"), "tech", 0x3, digest, caller, done);
              }),
              NodeController::UnknownNode);
}

// Runs five requests through one loop against the same replies. They differ in the frame they
// send, type 62 for the account changes and type 48 for the format, but share the rule for
// results.
TEST_F(NodeRequestTest, AsyncAccountAndFormatRequestsAnswerWithTheNodesResult)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    std::optional<std::uint32_t> answer = 0;
    fake.onFrame = [&](FakeController& peer, const QByteArray& frame) {
        const std::uint16_t type = typeOf(frame);
        // Answers with the type it received, so the reply matches whichever request is waiting.
        if ((type == 62 || type == 48) && answer)
            answerResult(peer, type, *answer);
    };
    QObject context;
    const LoginDigest digest = passwordDigest(LoginConstants::standard(), "pa55word");
    using Request = std::function<void(std::function<void(int)>)>;
    // Each entry takes just the callback; key, digest and caller are captured by reference and
    // have to stay in scope for the loop below.
    const std::pair<const char*, Request> requests[] = {
        {"add", [&](auto done) { controller->addUserAsync(key, "tech", 0x3, digest, &context, done); }},
        {"modify", [&](auto done) {
             controller->modifyUserAsync(key, "tech", QStringLiteral("lead"), 0x7u, std::nullopt, &context, done);
         }},
        {"delete", [&](auto done) { controller->deleteUserAsync(key, "tech", &context, done); }},
        {"guest", [&](auto done) { controller->setAccountGroupsAsync(key, 0x1, &context, done); }},
        {"format", [&](auto done) { controller->formatStorageAsync(key, &context, done); }},
    };
    const std::optional<std::uint32_t> answered[] = {0u, 3u};
    const std::optional<std::uint32_t> silent[] = {0u, 3u, std::nullopt};
    for (const auto& [what, request] : requests) {
        // One request waits out the controller's silence; the others share its code.
        const bool waitsOut = std::string_view(what) == "format";
        // The arrays hold 2 and 3 entries and so have different types. Converting both to a span
        // gives the conditional one common type and the loop one range.
        for (const std::optional<std::uint32_t> given : waitsOut ? std::span<const std::optional<std::uint32_t>>(silent)
                                                                         : std::span<const std::optional<std::uint32_t>>(answered)) {
            SCOPED_TRACE(what);
            answer = given;
            std::vector<int> results;
            request([&](int result) { results.push_back(result); });
            // Never answered at once: the caller's stack unwinds first.
            EXPECT_TRUE(results.empty());
            if (!given) {
                // The silent pass is the third format request. As only that request sends type 48,
                // the count is 3 even though account frames arrived before it.
                ASSERT_TRUE(waitUntil([&] { return fake.ofType(48).size() == 3; }));
                waits.expireAll();
            }
            ASSERT_TRUE(waitUntil([&] { return !results.empty(); }));
            EXPECT_EQ(results[0], given ? int(*given) : 1);
        }
    }
    // Four account requests with two answers each make 8 frames, and the one format request with
    // three passes makes 3. A request sent twice or not at all would show here.
    EXPECT_EQ(fake.ofType(62).size(), 8u);
    EXPECT_EQ(fake.ofType(48).size(), 3u);
    // The new account's login is kept only from an accepted add, as the
    // digest, never the password.
    EXPECT_TRUE(controller->hasRememberedLogin(key));

    // Not reachable: answered later with 1, nothing sent.
    std::vector<int> results;
    // The callback still comes later for a node that is not in the table, so a caller can treat
    // this like any other failure.
    controller->formatStorageAsync(keyOf(7, "unknown"), &context, [&](int result) { results.push_back(result); });
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(waitUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results[0], 1);
    // A caller gone before the answer hears nothing.
    answer = 0;
    bool heard = false;
    {
        QObject gone;
        controller->setAccountGroupsAsync(key, 0x1, &gone, [&](int) { heard = true; });
    }
    // The peer does answer this request, so the pause gives that answer time to arrive and to find
    // its caller gone.
    QTest::qWait(100);
    EXPECT_FALSE(heard);
}

TEST_F(NodeRequestTest, SettingsClockLogsAndLiveOutput)
{
    FakeController fake;
    const NodeKey key = connectController(fake, 0x4);
    fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
        // Log, format and live-output frames get no reply from this handler; only the settings and
        // clock requests wait for one.
        if (typeOf(frame) == 34 || typeOf(frame) == 35)
            answerResult(peer, typeOf(frame), 0);
    };
    ControllerSettings settings;
    settings.ipAddress = 0x0A000002;
    EXPECT_EQ(
        answerOf([&](QObject* caller, auto done) { controller->configureNetworkAsync(key, settings, caller, done); }),
        0);
    ASSERT_EQ(fake.ofType(34).size(), 1u);
    EXPECT_EQ(fake.ofType(34)[0].size(), 57);

    EXPECT_EQ(answerOf([&](QObject* caller, std::function<void(int)> done) {
                  // The clock request reports a bool. It is turned into 1 or 0 to fit answerOf, so
                  // here 1 means taken, the opposite sense of the other requests, where 0 is
                  // success.
                  controller->setClockAsync(key, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), caller,
                                            [done](bool taken) { done(taken ? 1 : 0); });
              }),
              1);
    ASSERT_EQ(fake.ofType(35).size(), 1u);
    // For 14:07:09 on 5 March 2024 the body begins with seconds 09, minutes 07 and hours 0e. The
    // day and the month are sent as one less than the calendar number, 04 and 02, and the year as
    // 24, which is 18 in hex.
    EXPECT_EQ(fake.ofType(35)[0].mid(12), QByteArray::fromHex("09070e02040218"));

    // These calls report nothing back, so their effect can only be seen in the frames that arrive.
    // They are sent in this order over one connection, and the byte checks below rely on it.
    controller->followLog(key, true);
    controller->clearLog(key);
    controller->followLog(key, false);
    const QUuid project = QUuid::createUuid();
    controller->endLiveOutput(project);
    EXPECT_TRUE(controller->formatStorage(key));
    // The frames may arrive over several turns of the event loop. Waiting for the full counts
    // first keeps the indexed accesses below within bounds.
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(37).size() == 3 && fake.ofType(36).size() == 1 && !fake.ofType(48).empty(); }));
    // Following on, clearing and following off share type 37 and differ in the byte at 12: 5, 8
    // and 2 in the order of the calls.
    EXPECT_EQ(fake.ofType(37)[0][12], 5);
    EXPECT_EQ(fake.ofType(37)[1][12], 8);
    EXPECT_EQ(fake.ofType(37)[2][12], 2);
    const QByteArray end = fake.ofType(36)[0];
    // 12 bytes before the body, the project's 16 in RFC 4122 order, and two closing bytes FF FF
    // make 30.
    ASSERT_EQ(end.size(), 30);
    EXPECT_EQ(end.mid(12, 16), project.toRfc4122());
    EXPECT_EQ(end.mid(28, 2), QByteArray::fromHex("FFFF"));
    // A format request has no body: the 12 bytes are what comes before the body in the other
    // messages too.
    EXPECT_EQ(fake.ofType(48)[0].size(), 12);
}

// Nothing waits in the call: an event queued before a request is handled
// only after the call returned, and the answer (or the controller's silence
// for the time-out) arrives later still.
TEST_F(NodeRequestTest, TheClockAndTheDeviceKeyAnswerLaterWithoutANestedLoop)
{
    FakeController fake;
    const NodeKey key = connectController(fake, 0x4);
    std::optional<std::uint32_t> answer;
    fake.onFrame = [&](FakeController& peer, const QByteArray& frame) {
        if ((typeOf(frame) == 35 || typeOf(frame) == 58) && answer)
            answerResult(peer, typeOf(frame), *answer);
    };
    using Request = std::function<void(QObject*, std::function<void(int)>)>;
    // Brings the clock's bool into the shape of the other requests: 1 when taken, 0 otherwise. A
    // refusal and a silence both become 0 and cannot be told apart by the caller, as the table
    // below shows.
    const Request setClock = [&](QObject* caller, std::function<void(int)> done) {
        controller->setClockAsync(key, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), caller,
                                  [done](bool taken) { done(taken ? 1 : 0); });
    };
    const Request sendKey = [&](QObject* caller, std::function<void(int)> done) {
        controller->sendDeviceKeyAsync(key, QByteArrayLiteral("tok.user.secret.pool"), caller, std::move(done));
    };
    const struct
    {
        const char* what;
        // Held by reference on purpose: the loop finds out which request a row uses by comparing
        // addresses. A copy stored here would match neither original, and the clock rows would be
        // looked up under type 58.
        const Request& request;
        std::optional<std::uint32_t> answer;
        int result;
    } cases[] = {
        {"clock taken", setClock, 0u, 1},
        {"clock refused", setClock, 3u, 0},
        {"clock unanswered", setClock, std::nullopt, 0},
        {"key taken", sendKey, 0u, 0},
        {"key refused", sendKey, 4u, 4},
        {"key unanswered", sendKey, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answer = c.answer;
        bool queuedRan = false;
        // A probe for a nested event loop. If the request turned the loop while inside the call,
        // this zero-length timer would fire and the first check after the call would fail.
        QTimer::singleShot(0, controller.get(), [&] { queuedRan = true; });
        QObject caller;
        std::optional<int> result;
        const std::uint16_t type = &c.request == &setClock ? 35 : 58;
        // Frames pile up over the rows, so the wait below looks for one more than before and not
        // for a fixed count.
        const std::size_t sentBefore = fake.ofType(type).size();
        c.request(&caller, [&](int value) { result = value; });
        EXPECT_FALSE(queuedRan);
        EXPECT_FALSE(result);
        if (!c.answer) {
            ASSERT_TRUE(waitUntil([&] { return fake.ofType(type).size() == sentBefore + 1; }));
            waits.expireAll();
        }
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
        // By the time the answer is there the queued event has run, which shows that it was really
        // waiting and could have caught a nested loop.
        EXPECT_TRUE(queuedRan);
        EXPECT_EQ(*result, c.result);
    }
    EXPECT_EQ(fake.ofType(35).size(), 3u);
    EXPECT_EQ(fake.ofType(58).size(), 3u);

    // A caller gone before the answer hears nothing, and the node's answer
    // arriving afterwards harms nothing.
    answer = 0;
    bool heard = false;
    for (const Request& request : {setClock, sendKey}) {
        // Without the clearing, frames of the earlier rows would satisfy the wait below before
        // this request had been sent.
        fake.received.clear();
        {
            QObject gone;
            request(&gone, [&](int) { heard = true; });
        }
        ASSERT_TRUE(waitUntil([&] { return !fake.received.empty(); }));
        // The frame has arrived and the fake answers it; the pause lets that answer reach a
        // request whose caller no longer exists.
        QTest::qWait(50);
    }
    EXPECT_FALSE(heard);
}

// Covers settings for nodes that have no session: none of these nodes has a peer, so each answer
// comes from the controller's own checks.
TEST_F(NodeRequestTest, DatagramNetworkSettingsAndRefusals)
{
    const NodeKey panel = keyOf(111, "P");
    controller->nodeDiscovered(panel, infoFor(111, 4000));
    ControllerSettings unchanged;
    // Settings marked as unedited are turned down with 2.
    unchanged.flags = ControllerSettings::Unedited;
    EXPECT_EQ(answerOf([&](QObject* caller, auto done) {
                  controller->configureNetworkAsync(panel, unchanged, caller, done);
              }),
              2);

    // A controller outside the subnet needs the remembered credential for its
    // multicast session.
    DiscoveryInfo far = infoFor(7, 4000);
    far.sender = QHostAddress(QStringLiteral("10.9.8.7"));
    // The record names a sender outside the loopback network and carries a multicast key, but no
    // log-in was remembered for the node. The attempt therefore ends with 3.
    far.multicastKey = 0x99;
    const NodeKey key = keyOf(7, "far");
    controller->nodeDiscovered(key, far);
    EXPECT_EQ(answerOf([&](QObject* caller, auto done) {
                  controller->configureNetworkAsync(key, ControllerSettings(), caller, done);
              }),
              3);

    // The password is judged before anything is sent: the node cannot be reached, yet the result
    // is WeakPassword. A rejected password must not be remembered either.
    EXPECT_EQ(answerOf([&](QObject* caller, auto done) {
                  controller->initialiseSecurityAsync(key, "owner", "abc", caller, done);
              }),
              NodeController::WeakPassword);
    EXPECT_FALSE(controller->hasRememberedLogin(key));
}

// ---- transfers

std::shared_ptr<QBuffer> bufferWith(const QByteArray& bytes)
{
    // The bytes are set before the buffer is opened because QBuffer ignores setData while it is
    // open. Shared ownership keeps the data alive for an upload that goes on after the calling
    // expression has ended.
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

// An empty file a download writes into.
std::shared_ptr<QBuffer> writableFile()
{
    auto file = std::make_shared<QBuffer>();
    file->open(QIODevice::WriteOnly);
    return file;
}

// The value is the running total of bytes received, not the size of the latest chunk: 40 and then
// 70 means 30 more. Some very large values stand for refusals instead of totals. A firmware's
// total includes its digest.
void acknowledge(FakeController& fake, std::uint64_t value)
{
    NetMessage ack;
    buildTransferAck(ack, 3, value);
    fake.send(ack);
}

// A controller answers a status request with its status.
bool answerStatusRequest(FakeController& fake, const QByteArray& frame)
{
    // Returns whether the frame was a status request and has been answered, so that a handler can
    // try this first and go on to its own replies otherwise.
    if (typeOf(frame) != std::uint16_t(MessageType::STATUS_REQUEST))
        return false;
    NetMessage status;
    buildStatus(status, ControllerStatus());
    fake.send(status);
    return true;
}

// For ten bytes of firmware the transfer is 26 bytes long, the content followed by its 16-byte
// MD5. The total announced, the acknowledgement that completes it and the chunk itself all have to
// include those 16.
TEST_F(NodeRequestTest, AFirmwareUploadCarriesItsDigestAndTheNodeReloads)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    const QByteArray firmware("0123456789");
    fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
        if (typeOf(frame) == 7)
            acknowledge(peer, 26);
    };
    QSignalSpy result(controller.get(), &NodeController::nodeUploadResult);
    QSignalSpy lost(controller.get(), &NodeController::nodeLost);
    ASSERT_TRUE(controller->uploadFirmware(key, bufferWith(firmware)));
    // The loss of the node is awaited, not the result, as it comes last: after accepted firmware
    // the node leaves the table. The result must already have been reported once by then.
    ASSERT_TRUE(waitUntil([&] { return lost.count() == 1; }));
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result.at(0).at(1).toInt(), 0);
    const auto chunks = fake.ofType(7);
    ASSERT_EQ(chunks.size(), 1u);
    // A first chunk has 24 bytes ahead of its data, the last 8 of them the announced total: 24 +
    // 10 + 16 = 50.
    ASSERT_EQ(chunks[0].size(), 50);
    EXPECT_EQ(chunks[0].mid(16, 8), QByteArray::fromHex("000000000000001A"));
    EXPECT_EQ(chunks[0].mid(24, 10), firmware);
    EXPECT_EQ(chunks[0].mid(34), QCryptographicHash::hash(firmware, QCryptographicHash::Md5));
    EXPECT_FALSE(controller->hasNode(key));
}

// The project is 40000 bytes and goes out in chunks of at most 1024. The sender stops after 32 of
// them, 32768 bytes, until an acknowledgement makes room.
TEST_F(NodeRequestTest, AProjectUploadKeepsOneWindowInFlight)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    QByteArray project(40000, '\0');
    for (int i = 0; i < project.size(); ++i)
        project[i] = char(i * 7);
    QSignalSpy result(controller.get(), &NodeController::nodeUploadResult);
    ASSERT_TRUE(controller->uploadProject(key, bufferWith(project), 1));
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(7).size() + fake.ofType(8).size() == 32; }));
    // Lets whatever is still queued run, so that a chunk beyond the window would arrive and be
    // counted on the next line.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(fake.ofType(7).size() + fake.ofType(8).size(), 32u);
    EXPECT_EQ(fake.ofType(7)[0][12], 2); // kind 1 travels as 2
    // Acknowledging the whole window releases the rest: 40000 - 32768 = 7232 bytes, which is seven
    // full chunks and one of 64, bringing the count from 32 to 40.
    acknowledge(fake, 32768);
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(7).size() + fake.ofType(8).size() == 40; }));
    QByteArray received;
    // The list holds frames of other types too, in the order of arrival. Only the chunks are
    // joined, each without the 24 bytes ahead of its data.
    for (const QByteArray& chunk : fake.received) {
        if (typeOf(chunk) == 7 || typeOf(chunk) == 8)
            received.append(chunk.mid(24));
    }
    EXPECT_EQ(received, project); // no digest on a project upload
    // The upload ends only when the acknowledged total reaches the project's size, not when the
    // last chunk has been sent. Unlike firmware, a project leaves the node in the table.
    acknowledge(fake, 40000);
    ASSERT_TRUE(waitUntil([&] { return result.count() == 1; }));
    EXPECT_EQ(result.at(0).at(1).toInt(), 0);
    EXPECT_TRUE(controller->hasNode(key));
}

// The first four values lie just below 2^63, far above any possible byte count, and each ends the
// upload with the result beside it. The last is an ordinary number, but 5000 acknowledged for an
// upload of 100 bytes cannot be right and ends it with 3.
TEST_F(NodeRequestTest, RefusedAndImpossibleAcknowledgementsEndTheUpload)
{
    struct Case
    {
        std::uint64_t ack;
        int result;
    };
    const Case cases[] = {
        {0x7FFFFFFFFFFFFFFEULL, 4},
        {0x7FFFFFFFFFFFFFFCULL, 7},
        {0x7FFFFFFFFFFFFFFDULL, 6},
        {0x7FFFFFFFFFFFFF9BULL, 3},
        {5000, 3}, // beyond the bytes sent
    };
    FakeController fake;
    const NodeKey key = connectController(fake);
    // The handler replies only to status requests. Chunks stay unanswered, so the acknowledgement
    // sent in the loop is the only one the upload sees.
    fake.onFrame = [](FakeController& peer, const QByteArray& frame) { answerStatusRequest(peer, frame); };
    QSignalSpy result(controller.get(), &NodeController::nodeUploadResult);
    for (const Case& c : cases) {
        result.clear();
        // Also checks that a refused upload leaves the node ready: each pass starts a new one on
        // the same session straight after the last result.
        ASSERT_TRUE(controller->uploadProject(key, bufferWith(QByteArray(100, 'p')), 1));
        acknowledge(fake, c.ack);
        ASSERT_TRUE(waitUntil([&] { return result.count() == 1; }));
        EXPECT_EQ(result.at(0).at(1).toInt(), c.result) << c.ack;
    }
}

// The controller refuses an upload at its first chunk and answers the chunks
// still on their way with refusals too, which reach the desktop only after
// the next upload has begun. The next upload takes only its own answers and
// succeeds; the controller was told to drop the refused one.
TEST_F(NodeRequestTest, AnUploadRightAfterARefusedOneIsNotEndedByTheOldRefusals)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    // A type-7 frame opens an upload, so counting those tells the handler which of the two uploads
    // it is serving.
    int uploads = 0;
    int held = 0;
    std::uint64_t received = 0;
    fake.onFrame = [&](FakeController& peer, const QByteArray& frame) {
        const std::uint16_t type = typeOf(frame);
        if (type == 7)
            ++uploads;
        // The 3000 bytes make three chunks of 1024, 1024 and 952. The first is refused at once;
        // the two type-8 chunks are only counted, so that their refusals can be sent later.
        if (uploads == 1 && type == 8) {
            ++held;
            return;
        }
        // Whatever follows the refused upload's chunks comes after their answers.
        for (; held > 0; --held)
            acknowledge(peer, 0x7FFFFFFFFFFFFF9BULL);
        // Runs after the held refusals were sent, so a status reply follows them on the same
        // connection and the controller reads them in that order.
        if (answerStatusRequest(peer, frame) || (type != 7 && type != 8))
            return;
        if (uploads == 1) {
            acknowledge(peer, 0x7FFFFFFFFFFFFF9BULL);
            return;
        }
        // For the second upload the total grows by each chunk's data without its 24 leading bytes:
        // 1024, 2048, 3000. The last value is the one that completes it.
        received += std::uint64_t(frame.size() - 24);
        acknowledge(peer, received);
    };
    QSignalSpy result(controller.get(), &NodeController::nodeUploadResult);
    const QByteArray project(3000, 'p');
    ASSERT_TRUE(controller->uploadProject(key, bufferWith(project), 1));
    ASSERT_TRUE(waitUntil([&] { return result.count() == 1; }));
    EXPECT_EQ(result.at(0).at(1).toInt(), 3);
    ASSERT_TRUE(controller->uploadProject(key, bufferWith(project), 1));
    ASSERT_TRUE(waitUntil([&] { return result.count() == 2; }));
    EXPECT_EQ(result.at(1).at(1).toInt(), 0);
    EXPECT_EQ(received, 3000u);
    // Exactly one abort over both uploads: the refused one is called off, and the successful one
    // must not be.
    EXPECT_EQ(fake.ofType(std::uint16_t(MessageType::TRANSFER_ABORT)).size(), 1u);
}

// What a user on a site waits for the session's own answers: two seconds for
// a controller's session info and for each part of a resource list, two and
// a half for an upload's acknowledgement, five for the answer to its first
// chunk (fifteen on a small-window device) and for each part of a download.
TEST_F(NodeRequestTest, TheSessionsWaitsAskForTheStandardLengths)
{
    const NodeAnswerTimeouts standard;
    EXPECT_EQ(standard.sessionInfoMs, 2000);
    EXPECT_EQ(standard.resourceQueryMs, 2000);
    EXPECT_EQ(standard.transferAckMs, 2500);
    EXPECT_EQ(standard.firstChunkMs, 5000);
    EXPECT_EQ(standard.smallWindowFirstChunkMs, 15000);
    EXPECT_EQ(standard.downloadMs, 5000);

    FakeController fake;
    const NodeKey key = connectController(fake, 0x4);
    EXPECT_EQ(waits.latestMs(Wait::SessionInfo), standard.sessionInfoMs);
    QSet<QUuid> uuids;
    ASSERT_TRUE(controller->requestResourceList(key, &uuids, [] {}));
    EXPECT_EQ(waits.latestMs(Wait::ResourceQuery), standard.resourceQueryMs);
    ASSERT_TRUE(controller->uploadProject(key, bufferWith(QByteArray(100, 'p')), 1));
    EXPECT_EQ(waits.latestMs(Wait::FirstChunk), standard.firstChunkMs);
    // Half of the 100 bytes is enough to count as an answer to the first chunk. From then on the
    // shorter wait between acknowledgements applies.
    acknowledge(fake, 50);
    ASSERT_TRUE(waitUntil([&] { return waits.started(Wait::TransferAck) == 1; }));
    EXPECT_EQ(waits.latestMs(Wait::TransferAck), standard.transferAckMs);
    // A node carries one transfer at a time, so the unfinished upload has to go before the
    // download can start.
    ASSERT_TRUE(controller->cancelUpload(key));
    auto file = writableFile();
    ASSERT_TRUE(controller->downloadOverrideDatabase(key, file));
    EXPECT_EQ(waits.latestMs(Wait::Download), standard.downloadMs);

    FakeController smallWindow;
    const NodeKey device = keyOf(114, "W");
    controller->nodeDiscovered(device, infoFor(114, smallWindow.port()));
    // This device was not brought up through connectController; the upload is accepted before a
    // session exists. The wait is therefore read only after the first chunk has reached the peer.
    ASSERT_TRUE(controller->uploadFirmware(device, bufferWith(QByteArray(3000, 'f'))));
    ASSERT_TRUE(waitUntil([&] { return smallWindow.ofType(7).size() == 1; }));
    EXPECT_EQ(waits.latestMs(Wait::FirstChunk), standard.smallWindowFirstChunkMs);
}

// A silent peer leads to result 1, a node that is no longer busy and an abort sent to the peer.
TEST_F(NodeRequestTest, ASilentNodeEndsAWholeUploadWithATimeOut)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    QSignalSpy result(controller.get(), &NodeController::nodeUploadResult);
    ASSERT_TRUE(controller->uploadProject(key, bufferWith(QByteArray(10, 'p')), 1));
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(7).size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(result.count(), 0) << "ended before its wait passed";
    EXPECT_TRUE(controller->nodeInfo(key).flags & Busy);
    ASSERT_EQ(waits.started(Wait::FirstChunk), 1u);
    waits.expire(Wait::FirstChunk);
    // The result is reported inside expire, so no event has to be awaited. The abort travels over
    // the socket and is.
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result.at(0).at(1).toInt(), 1);
    EXPECT_FALSE(controller->nodeInfo(key).flags & Busy);
    ASSERT_TRUE(waitUntil([&] { return !fake.ofType(std::uint16_t(MessageType::TRANSFER_ABORT)).empty(); }));
}

// Every acknowledgement starts the wait for the next one afresh: the upload
// ends with a time-out only when the node falls silent after it, and a wait
// that ends after the upload finished changes nothing.
TEST_F(NodeRequestTest, AnUploadTimesOutOnlyAfterTheLatestAcknowledgement)
{
    FakeController fake;
    const NodeKey key = connectController(fake);
    QSignalSpy result(controller.get(), &NodeController::nodeUploadResult);
    ASSERT_TRUE(controller->uploadProject(key, bufferWith(QByteArray(100, 'p')), 1));
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(7).size() == 1; }));
    acknowledge(fake, 40);
    ASSERT_TRUE(waitUntil([&] { return waits.started(Wait::TransferAck) == 1; }));
    // Ends the first chunk's wait after an acknowledgement has replaced it. If it still counted,
    // the upload would be reported as timed out here.
    waits.expire(Wait::FirstChunk);
    QCoreApplication::processEvents();
    EXPECT_EQ(result.count(), 0) << "the first chunk's wait outlived its acknowledgement";
    acknowledge(fake, 70);
    ASSERT_TRUE(waitUntil([&] { return waits.started(Wait::TransferAck) == 2; }));
    EXPECT_EQ(result.count(), 0);
    // Two waits of this kind were started, after 40 and after 70 bytes. Once the peer has fallen
    // silent, ending them must yield one result and not two.
    waits.expire(Wait::TransferAck);
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result.at(0).at(1).toInt(), 1);

    // A whole upload, then its waits end late.
    fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
        // The acknowledgement of 100 covers the whole second upload, so its first chunk alone
        // completes it. Status requests are answered as well, which the earlier part of the test
        // did without.
        if (!answerStatusRequest(peer, frame) && typeOf(frame) == 7)
            acknowledge(peer, 100);
    };
    ASSERT_TRUE(waitUntil([&] { return !fake.ofType(32).empty(); })); // the node settled
    ASSERT_TRUE(controller->uploadProject(key, bufferWith(QByteArray(100, 'p')), 1));
    ASSERT_TRUE(waitUntil([&] { return result.count() == 2; }));
    EXPECT_EQ(result.at(1).at(1).toInt(), 0);
    // Ends waits left over from a finished upload. The count staying at 2 shows that a late end
    // neither reports again nor turns a success into a time-out.
    waits.expireAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(result.count(), 2);
}

// The counterpart for downloads: the request reaches the peer, nothing comes back, and ending the
// one wait gives result 1 and clears the busy flag.
TEST_F(NodeRequestTest, ASilentNodeEndsADownloadWithATimeOut)
{
    FakeController fake;
    const NodeKey key = connectController(fake, 0x4);
    QSignalSpy result(controller.get(), &NodeController::nodeDownloadResult);
    auto file = writableFile();
    ASSERT_TRUE(controller->downloadOverrideDatabase(key, file));
    ASSERT_TRUE(waitUntil([&] { return !fake.ofType(50).empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(result.count(), 0) << "ended before its wait passed";
    ASSERT_EQ(waits.started(Wait::Download), 1u);
    waits.expire(Wait::Download);
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result.at(0).at(1).toInt(), 1);
    EXPECT_FALSE(controller->nodeInfo(key).flags & Busy);
}

TEST_F(NodeRequestTest, ASmallWindowDeviceOnEarlyFirmwareGetsQuarterChunks)
{
    FakeController fake;
    const NodeKey key = keyOf(114, "W");
    DiscoveryInfo info = infoFor(114, fake.port());
    // The firmware version is what sets this device apart from the one of the same type in the
    // test of wait lengths, so it has to be changed before the node is announced.
    info.firmwareVersion = {0, 9, 0, 0};
    controller->nodeDiscovered(key, info);
    ASSERT_TRUE(controller->uploadFirmware(key, bufferWith(QByteArray(3000, 'f'))));
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(7).size() + fake.ofType(8).size() == 4; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::size_t inFlight = 0;
    for (const QByteArray& chunk : fake.received) {
        if (typeOf(chunk) == 7 || typeOf(chunk) == 8) {
            // Chunks carry 256 bytes here instead of 1024. Four of them fill a window of 1024
            // bytes, and the other 1976 bytes stay back until something is acknowledged.
            EXPECT_EQ(chunk.size(), 24 + 256);
            inFlight += static_cast<std::size_t>(chunk.size() - 24);
        }
    }
    EXPECT_EQ(inFlight, 1024u);
    // 0xBB8 is 3000, the size of the content alone. With a digest it would have been 3016.
    EXPECT_EQ(fake.ofType(7)[0].mid(16, 8), QByteArray::fromHex("0000000000000BB8")); // no digest
}

TEST_F(NodeRequestTest, DownloadsCheckPositionsAndTheAnnouncedSize)
{
    const QByteArray content = QByteArray(2500, 'd') + QByteArray(500, 'e');
    // The meaning of the value depends on the kind of chunk: the first announces the total size, a
    // later one gives the position at which its data belongs. An empty later chunk marks the end
    // of the transfer.
    const auto chunk = [&](bool first, std::uint64_t value, const QByteArray& data) {
        NetMessage message;
        if (first)
            buildTransferFirstChunk(message, 2, value, data.constData(), static_cast<std::size_t>(data.size()));
        else
            buildTransferChunk(message, 2, value, data.constData(), static_cast<std::size_t>(data.size()));
        return message.toByteArray();
    };
    struct Case
    {
        const char* name;
        std::vector<QByteArray> frames;
        int result;
    };
    // The whole download runs 0 to 1000, 1000 to 2000, 2000 to 3000 and then an empty chunk at
    // 3000. The others break one rule each: data at 1500 when 1000 is due, an end at 1000 of 3000,
    // and 10 bytes more than the 1000 announced.
    const Case cases[] = {
        {"whole",
         {chunk(true, 3000, content.left(1000)), chunk(false, 1000, content.mid(1000, 1000)),
          chunk(false, 2000, content.mid(2000)), chunk(false, 3000, QByteArray())},
         0},
        {"a position that skips data", {chunk(true, 3000, content.left(1000)), chunk(false, 1500, content.mid(1500, 500))}, 3},
        {"an early end", {chunk(true, 3000, content.left(1000)), chunk(false, 1000, QByteArray())}, 3},
        {"more than announced", {chunk(true, 1000, content.left(1000)), chunk(false, 1000, content.mid(1000, 10))}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeController fake;
        // The case's name is also the node's serial, so each pass has a node of its own and cannot
        // meet the state the previous one left behind.
        const NodeKey key = connectController(fake, 0x4, c.name);
        std::vector<QByteArray> frames = c.frames;
        fake.onFrame = [&frames](FakeController& peer, const QByteArray& frame) {
            if (typeOf(frame) == 49) {
                for (const QByteArray& bytes : frames)
                    peer.sendBytes(bytes);
            }
        };
        auto file = std::make_shared<QBuffer>();
        file->open(QIODevice::WriteOnly);
        QSignalSpy result(controller.get(), &NodeController::nodeDownloadResult);
        ASSERT_TRUE(controller->downloadProject(key, 0x3, file));
        ASSERT_TRUE(waitUntil([&] { return result.count() == 1; }));
        EXPECT_EQ(result.at(0).at(1).toInt(), c.result);
        if (c.result == 0)
            EXPECT_EQ(file->data(), content);
        EXPECT_EQ(fake.ofType(49)[0][12], 3);
    }
    // This key was not announced to the table, so the download is refused in the call and no
    // result signal is to be expected.
    EXPECT_FALSE(controller->downloadProject(keyOf(111, "device"), 0x3, std::make_shared<QBuffer>()));
}

TEST_F(NodeRequestTest, ADownloadCutOrCancelledEndsOnce)
{
    FakeController fake;
    const NodeKey key = connectController(fake, 0x4);
    QSignalSpy result(controller.get(), &NodeController::nodeDownloadResult);
    auto file = writableFile();
    ASSERT_TRUE(controller->downloadOverrideDatabase(key, file));
    EXPECT_FALSE(controller->downloadOverrideDatabase(key, file)); // one transfer at a time
    // The result, 5 for a cancelled transfer, is there when the call returns. The peer is told by
    // a frame, which takes a turn of the event loop to arrive.
    ASSERT_TRUE(controller->cancelDownload(key));
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result.at(0).at(1).toInt(), 5);
    ASSERT_TRUE(waitUntil([&] { return !fake.ofType(14).empty(); }));

    ASSERT_TRUE(controller->downloadOverrideDatabase(key, file));
    ASSERT_TRUE(waitUntil([&] { return !fake.ofType(50).empty(); }));
    // Cuts the connection from the peer's side. The download ends with 2, and the events processed
    // afterwards must not add a further result for the same transfer.
    fake.reset();
    ASSERT_TRUE(waitUntil([&] { return result.count() == 2; }));
    EXPECT_EQ(result.at(1).at(1).toInt(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(result.count(), 2);
}

// ---- cloud and direct nodes

TEST_F(NodeRequestTest, CloudListingsJoinTheTable)
{
    const NodeKey key = keyOf(7, "cloud");
    CloudNodeRecord record{"site-1", "device-1", "third", 1, 0, 0};
    QSignalSpy found(controller.get(), &NodeController::nodeFound);
    QSignalSpy config(controller.get(), &NodeController::nodeConfigChanged);
    QSignalSpy lost(controller.get(), &NodeController::nodeLost);
    controller->addCloudNode(key, 2, {2, 1, 1, 0}, 512, record);
    ASSERT_EQ(found.count(), 1);
    // A node known from the cloud alone has no revision, permissions or interface yet; these
    // fields hold -1 until something sets them.
    NodeInfo info = controller->nodeInfo(key);
    EXPECT_FALSE(info.flags & FirmwareMismatch);
    EXPECT_EQ(info.revision, std::uint32_t(-1));
    EXPECT_EQ(info.cloudPermissions, std::uint32_t(-1));
    EXPECT_EQ(info.interfaceIndex, -1);
    // The same listing a second time must stay silent. Only a change, such as the online field
    // below, is announced, so listings can be repeated freely.
    controller->addCloudNode(key, 2, {2, 1, 1, 0}, 512, record);
    EXPECT_EQ(config.count(), 0);
    record.online = 0;
    controller->addCloudNode(key, 2, {2, 1, 1, 0}, 512, record);
    EXPECT_EQ(config.count(), 1);
    // Set twice with the same value but counted once: together with the online change that makes 2
    // announcements.
    controller->setCloudPermissions(key, 1);
    controller->setCloudPermissions(key, 1);
    EXPECT_EQ(config.count(), 2);

    // Also heard locally: the site's removal only clears the cloud fields.
    const NodeKey local = keyOf(111, "local");
    controller->nodeDiscovered(local, infoFor(111, 4000));
    // The same record is used for both nodes, so they belong to the same site and one removal
    // affects both. The node that was heard locally must survive it.
    controller->addCloudNode(local, 0, {2, 1, 1, 0}, 0, record);
    controller->removeCloudNode("site-1");
    ASSERT_EQ(lost.count(), 1);
    EXPECT_EQ(lost.at(0).at(0).value<NodeKey>(), key);
    ASSERT_TRUE(controller->hasNode(local));
    EXPECT_TRUE(controller->nodeInfo(local).cloudDeviceId.isNull());
}

TEST_F(NodeRequestTest, DirectAddressesBecomeProbes)
{
    // Two of the four texts are usable: one without a port, which gets 38008, and one with a port.
    // Too many colons or a port that is not a number makes a text drop out without stopping the
    // others.
    controller->setDirectConnectAddresses({"10.0.0.9", "10.0.0.9:4000", "a:b:c", "10.0.0.8:port"});
    EXPECT_EQ(controller->directProbes().size(), 2u);
    EXPECT_TRUE(controller->directProbe("10.0.0.9", 38008));
    EXPECT_TRUE(controller->directProbe("10.0.0.9", 4000));
    // The list replaces the earlier one rather than adding to it, so the probe left out here has
    // to disappear.
    controller->setDirectConnectAddresses({"10.0.0.9:4000"});
    EXPECT_EQ(controller->directProbes().size(), 1u);
}

// What a test run's store keeps between two node tables.
class MemoryLoginStore : public NodeLoginStore
{
public:
    std::vector<KeptLogin> load() override { return kept; }
    void save(const std::vector<KeptLogin>& logins) override
    {
        // Takes the whole list each time. A forgotten login is thus seen as a shorter list, and
        // after a log-out of the only node as an empty one.
        kept = logins;
        ++saves;
    }
    std::vector<KeptLogin> kept;
    int saves = 0;
};

// A login granted in one run is kept as the password's digest (never the
// password) and logs the next run's session in by itself, at that address;
// a log-out forgets it for the next run too.
TEST_F(NodeRequestTest, AGrantedLoginIsKeptForTheNextRunAsADigest)
{
    auto store = std::make_shared<MemoryLoginStore>();
    context.keptLogins = store;
    // Built anew because the fixture's controller was made from a context without a store.
    controller = std::make_unique<NodeController>(context);
    FakeController fake;
    const NodeKey key = connectController(fake);
    fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
        if (typeOf(frame) == 10) {
            NetMessage result;
            buildAuthLoginResult(result, SecurityGroup::Status | SecurityGroup::Administration);
            peer.send(result);
        }
    };
    ASSERT_EQ(loginOf(key), NodeController::LoginOk);
    ASSERT_EQ(store->kept.size(), 1u);
    EXPECT_EQ(store->kept[0].key, key);
    EXPECT_EQ(store->kept[0].userName, "operator");
    EXPECT_EQ(store->kept[0].digest, passwordDigest(LoginConstants::standard(), "s3cret!"));
    const QString stored = SettingsNodeLoginStore::encode(store->kept[0]);
    EXPECT_FALSE(stored.contains("s3cret!")) << stored.toStdString();
    const auto decoded = SettingsNodeLoginStore::decode(stored);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->digest, store->kept[0].digest);
    // The address is kept with the login, so the port has to be the one the session was made to.
    EXPECT_EQ(decoded->port, fake.port());

    // The next run: a new table over the same store, the same controller.
    controller = std::make_unique<NodeController>(context);
    // Separates the runs: the log-in frames counted below have to come from the new table alone.
    // The fake itself goes on and greets with the same session key.
    fake.received.clear();
    QSignalSpy authenticated(controller.get(), &NodeController::nodeAuthenticated);
    controller->nodeDiscovered(key, infoFor(7, fake.port()));
    // No log-in is requested in this run. The signal can only come from the credential loaded from
    // the store.
    ASSERT_TRUE(waitUntil([&] { return authenticated.count() == 1; }));
    EXPECT_TRUE(controller->isLoggedInAs(key, "operator"));
    const auto logins = fake.ofType(10);
    ASSERT_EQ(logins.size(), 1u);
    LoginDigest answer{};
    ASSERT_TRUE(readCredentialDigest(NetMessageView(logins[0]), answer));
    // The answer was made from the kept digest, yet it equals the one computed from the password.
    // The digest is therefore enough to log in to a later session.
    EXPECT_EQ(answer, loginAnswerForPassword(LoginConstants::standard(), "s3cret!", 77));

    EXPECT_TRUE(controller->logout(key));
    EXPECT_TRUE(store->kept.empty());
}

// Stored texts that are not a credential of ours are left out, and the
// store never holds more than its bound.
TEST(SettingsNodeLoginStoreTexts, MalformedEntriesAreLeftOut)
{
    KeptLogin login;
    login.key = keyOf(7, "K1234");
    // The name contains the semicolon that separates the fields and a percent sign. Both have to
    // survive the round trip, or a user name could shift the fields after it.
    login.userName = "a;b%c";
    login.digest.fill(0xAB);
    login.host = QHostAddress::LocalHost;
    login.port = 4000;
    const QString good = SettingsNodeLoginStore::encode(login);
    const auto back = SettingsNodeLoginStore::decode(good);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->userName, "a;b%c");
    EXPECT_EQ(back->key, login.key);
    QString shortDigest = good;
    // The digest is written as hex, 32 times ab. Taking the four digits before the separator away
    // leaves 30 bytes, too short but otherwise well formed.
    shortDigest.replace(QStringLiteral("abab;"), QStringLiteral(";"));
    // Each text breaks one thing: nothing at all, a digest of one byte, the shortened digest, a
    // port above 65535, a host that is no address, a leading type number of 200, and a text made
    // too long by 600 characters.
    for (const QString& bad : {QString(), QStringLiteral("7;K;u;00;127.0.0.1;1"), shortDigest,
                               QString(good).replace(QStringLiteral(";4000"), QStringLiteral(";70000")),
                               QString(good).replace(QStringLiteral("127.0.0.1"), QStringLiteral("nowhere")),
                               QStringLiteral("200;") + good.section(QLatin1Char(';'), 1), good + QString(600, 'x')})
        EXPECT_FALSE(SettingsNodeLoginStore::decode(bad)) << bad.toStdString();
}

TEST_F(NodeRequestTest, ProbesAreRetriedWithGrowingSpacing)
{
    controller->setDirectConnectAddresses({"127.0.0.1:9"});
    // The pointer refers to the controller's own probe and is used through the whole test, so the
    // address list must not be set again in between.
    NodeController::DirectProbe* probe = controller->directProbe("127.0.0.1", 9);
    ASSERT_TRUE(probe && probe->entry);
    ASSERT_TRUE(waitUntil([&] { return !(probe->entry->info().flags & Connecting); })); // refused
    struct Case
    {
        int attempts;
        std::int64_t wait;
    };
    // The spacing grows with the attempts made: after 3 the probe waits 180000 ms, after 7 it
    // waits 300000.
    for (const Case& c : {Case{3, 180000}, Case{7, 300000}}) {
        // Past the passes of a newly named address, which try it at every pass.
        probe->quickRetries = 0;
        probe->attempts = c.attempts;
        probe->lastAttempt = 0;
        // With the last attempt at 0, a pass exactly at the limit does not try yet; one
        // millisecond later it does. The attempt counter rising by one is the sign.
        controller->runProbePass(c.wait);
        EXPECT_EQ(probe->attempts, c.attempts) << c.attempts;
        controller->runProbePass(c.wait + 1);
        EXPECT_EQ(probe->attempts, c.attempts + 1) << c.attempts;
        // The connection started by the pass has to end before the next case sets the counters, as
        // a probe still connecting would not be in the state the case assumes.
        ASSERT_TRUE(waitUntil([&] { return !(probe->entry->info().flags & Connecting); }));
    }
}

// The same exchange is run for two models. Model 7 joins the table, while model 5 identifies
// itself just as properly but its probe is marked as failed and no node appears.
TEST_F(NodeRequestTest, ADirectNodeJoinsWhenItIdentifiesAsAController)
{
    for (const std::uint8_t model : {std::uint8_t(7), std::uint8_t(5)}) {
        SCOPED_TRACE(model);
        FakeController fake;
        fake.greeting = authentication(0x4, 5);
        fake.onFrame = [model](FakeController& peer, const QByteArray& frame) {
            // The serial becomes known only through this reply. Until then the controller has just
            // an address, so the test looks the probe up by address and port, not by key.
            if (typeOf(frame) != 11)
                return;
            DeviceIdentity identity;
            identity.model = model;
            identity.serialNumber = "DIRECT";
            identity.httpsPort = 443;
            const std::uint8_t firmware[4] = {2, 1, 1, 0};
            NetMessage reply;
            buildIdentity(reply, 1, identity, firmware);
            peer.send(reply);
        };
        QSignalSpy found(controller.get(), &NodeController::nodeFound);
        controller->setDirectConnectAddresses({QStringLiteral("127.0.0.1:%1").arg(fake.port())});
        NodeController::DirectProbe* probe = controller->directProbe("127.0.0.1", fake.port());
        ASSERT_TRUE(probe);
        ASSERT_TRUE(waitUntil([&] { return probe->found || probe->failed; }));
        const NodeKey key = keyOf(model, "DIRECT");
        if (model == 7) {
            EXPECT_EQ(found.count(), 1);
            EXPECT_TRUE(controller->hasNode(key));
            EXPECT_TRUE(controller->nodeInfo(key).flags & DirectConnect);
            EXPECT_FALSE(controller->nodeInfo(key).flags & OutsideSubnet);
        } else {
            EXPECT_TRUE(probe->failed);
            EXPECT_EQ(found.count(), 0);
            EXPECT_FALSE(controller->hasNode(key));
        }
        // Drops the probe before this pass's fake goes out of scope, so the next pass starts
        // without one that points at a closed port.
        controller->setDirectConnectAddresses({});
    }
}

// A direct node whose session later names another serial (a unit that took
// its address) is not renamed: the request it had waiting fails with
// AnsweredForAnotherController, the entry leaves the table, and the other
// unit never shares the first one's entry.
TEST_F(NodeRequestTest, ASessionNamingAnotherSerialEndsAndFailsItsWaitingRequest)
{
    FakeController fake;
    fake.greeting = authentication(0x4, 5);
    QString named = QStringLiteral("DIRECT");
    fake.onFrame = [&named](FakeController& peer, const QByteArray& frame) {
        const std::uint16_t type = typeOf(frame);
        // The name changes on arrival of the settings request and before the reply is built, so
        // the request is answered with the identity of another unit instead of a result.
        if (type == 34)
            named = QStringLiteral("OTHER");
        if (type != 11 && type != 34)
            return;
        DeviceIdentity identity;
        identity.model = 7;
        identity.serialNumber = named;
        const std::uint8_t firmware[4] = {2, 1, 1, 0};
        NetMessage reply;
        buildIdentity(reply, 1, identity, firmware);
        peer.send(reply);
    };
    controller->setDirectConnectAddresses({QStringLiteral("127.0.0.1:%1").arg(fake.port())});
    NodeController::DirectProbe* probe = controller->directProbe("127.0.0.1", fake.port());
    ASSERT_TRUE(probe);
    const NodeKey key = keyOf(7, "DIRECT");
    // The node must have joined under its first serial and be connected. Otherwise the request
    // below would fail for want of a session and not for the changed name.
    ASSERT_TRUE(waitUntil([&] { return controller->hasNode(key) && controller->isConnected(key); }));
    QSignalSpy lost(controller.get(), &NodeController::nodeLost);
    std::optional<int> result;
    QObject context;
    controller->configureNetworkAsync(key, ControllerSettings(), &context, [&](int code) { result = code; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, NodeController::AnsweredForAnotherController);
    // The answer is asked for under the old key and still works although that node has left the
    // table, so a caller can say which unit replied instead.
    EXPECT_EQ(controller->answeredAsAnother(key), std::optional<NodeKey>(keyOf(7, "OTHER")));
    EXPECT_FALSE(controller->hasNode(key));
    ASSERT_GE(lost.count(), 1);
    EXPECT_EQ(lost.front().front().value<NodeKey>(), key);
    controller->setDirectConnectAddresses({});
}

// ---- what a failed transfer or log-in tells the user

// Every result a transfer of a node can end with has its cause in words;
// only success has none. The results run up to the last one the node entry
// names, so a new result without a text of its own fails here.
TEST(TransferResultTexts, EveryResultNamesItsCause)
{
    // One past the last result gives the text for unknown numbers. The cases below compare with it
    // to make sure that none falls back to it.
    const QString unknown = NodeEntry::transferResultText(NodeEntry::LastTransferResult + 1);
    EXPECT_FALSE(unknown.isEmpty());
    EXPECT_TRUE(NodeEntry::transferResultText(NodeEntry::TransferSucceeded).isEmpty());
    const struct
    {
        int result;
        const char* text;
    } cases[] = {
        {NodeEntry::TransferTimedOut, "The device stopped answering during the transfer. Check that it is switched "
                                      "on and connected to the network, then try again."},
        {NodeEntry::TransferReset, "The connection to the device was lost, or could not be made. Check the network "
                                   "cable and that the device is switched on, then try again."},
        {NodeEntry::TransferRefused, "The device refused the transfer, or sent data that did not fit together. "
                                     "Restart the device, then try again."},
        {NodeEntry::TransferRefused4, "The device refused the transfer for a reason of its own. Restart the device "
                                      "and try again; if it refuses again, reload its firmware."},
        {NodeEntry::TransferCancelled, "The transfer was cancelled before it finished."},
        {NodeEntry::TransferRefused6, "The device refused the transfer for a reason of its own. Restart the device "
                                      "and try again; if it refuses again, reload its firmware."},
        {NodeEntry::TransferRefused7, "The device refused the transfer for a reason of its own. Restart the device "
                                      "and try again; if it refuses again, reload its firmware."},
    };
    std::set<int> covered;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        const QString text = NodeEntry::transferResultText(c.result);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_NE(text, unknown);
        // The text must explain the cause without showing the bare result number.
        EXPECT_FALSE(text.contains(QString::number(c.result)));
        covered.insert(c.result);
    }
    // Walks the whole range of failures, so extending LastTransferResult without adding a row
    // above fails here even if the new result has a text.
    for (int result = NodeEntry::TransferTimedOut; result <= NodeEntry::LastTransferResult; ++result)
        EXPECT_EQ(covered.count(result), 1u) << "result " << result << " has no case";
    // The cloud upload manager reports with the same numbers.
    EXPECT_EQ(NodeEntry::transferResultText(static_cast<int>(UploadResult::RemoteError)),
              NodeEntry::transferResultText(NodeEntry::TransferRefused));
}

TEST(LoginResultTexts, EveryFailedLogInSaysWhatToDo)
{
    // Each failure text begins with the cause and goes on with what to do; success is the one
    // result with an empty text.
    const struct
    {
        int result;
        const char* text;
    } cases[] = {
        {NodeController::LoginNotAttempted,
         "There was a communication error. The log-in could not be sent: check that the controller is online and "
         "that no other log-in to it is under way, then try again."},
        {NodeController::LoginNoAnswer, "The login attempt timed out. The controller did not answer in time: check "
                                        "that it is switched on and connected to the network, then try again."},
        {NodeController::LoginFailed, "Invalid credentials. The controller refused the user name or the password: "
                                      "check both (they are the controller's own accounts), then try again."},
        {NodeController::LoginRefused,
         "This user has insufficient privileges. The controller took the log-in, but only an administrator's account "
         "may do this: log in as an administrator."},
        {NodeController::LoginOk, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NodeController::loginResultText(c.result), QString::fromUtf8(c.text)) << c.result;
}

// A port on 127.0.0.1 that nothing listens on: taken, then given back.
std::uint16_t closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    // The port is read while the server still listens, since QTcpServer reports 0 once it is
    // closed. Listening on port 0 had the system choose a free one. A return of 0 means that
    // listening failed, and the caller checks for it.
    const std::uint16_t port = server.serverPort();
    server.close();
    return port;
}

TEST_F(NodeRequestTest, AFirmwareUploadToAClosedPortSaysTheConnectionWasRefused)
{
    const std::uint16_t port = closedPort();
    ASSERT_NE(port, 0);
    const NodeKey key = keyOf(7, "closed");
    controller->nodeDiscovered(key, infoFor(7, port));
    QSignalSpy result(controller.get(), &NodeController::nodeUploadResult);
    // Accepting the upload does not mean that the node can be reached. The failed connection is
    // reported afterwards through the result signal, as TransferReset.
    ASSERT_TRUE(controller->uploadFirmware(key, bufferWith(QByteArray(100, 'f'))));
    ASSERT_TRUE(waitUntil([&] { return result.count() == 1; }));
    EXPECT_EQ(result.at(0).at(1).toInt(), NodeEntry::TransferReset);
    NodeWatcher watcher(*controller);
    watcher.setNodeKey(key);
    // The same result covers a lost and a refused connection. The socket error kept with the node
    // is what lets the watcher name the refusal.
    EXPECT_EQ(controller->nodeInfo(key).connectionError, QAbstractSocket::ConnectionRefusedError);
    EXPECT_TRUE(watcher.transferFailureText(NodeEntry::TransferReset)
                    .startsWith(QStringLiteral("The connection was refused: nothing at that address takes")))
        << watcher.transferFailureText(NodeEntry::TransferReset).toStdString();
    // Other results keep their own texts.
    EXPECT_EQ(watcher.transferFailureText(NodeEntry::TransferTimedOut),
              NodeEntry::transferResultText(NodeEntry::TransferTimedOut));
}

TEST_F(NodeRequestTest, ADownloadCutByTheControllerSaysItClosedTheConnection)
{
    FakeController fake;
    const NodeKey key = connectController(fake, 0x4);
    // UnknownSocketError is the value of a node without a failure so far, so the text checked
    // below has to come from the cut that follows.
    EXPECT_EQ(controller->nodeInfo(key).connectionError, QAbstractSocket::UnknownSocketError);
    QSignalSpy result(controller.get(), &NodeController::nodeDownloadResult);
    auto file = writableFile();
    ASSERT_TRUE(controller->downloadProject(key, 0x3, file));
    ASSERT_TRUE(waitUntil([&] { return !fake.received.empty(); }));
    fake.reset();
    ASSERT_TRUE(waitUntil([&] { return result.count() == 1; }));
    EXPECT_EQ(result.at(0).at(1).toInt(), NodeEntry::TransferReset);
    NodeWatcher watcher(*controller);
    watcher.setNodeKey(key);
    EXPECT_TRUE(watcher.transferFailureText(NodeEntry::TransferReset)
                    .startsWith(QStringLiteral("The other end closed the connection.")))
        << watcher.transferFailureText(NodeEntry::TransferReset).toStdString();
}

// An upload cut in its middle, and the controller then gone: the
// reconnection is refused, but the upload ended for the cut, which is what
// its text says; the node says the transfer was cut.
TEST_F(NodeRequestTest, AnUploadCutInItsMiddleSaysWhyItWasCutNotWhyTheReconnectionFailed)
{
    // Held by pointer because the peer has to disappear in the middle of the test, which a local
    // object could not do.
    auto fake = std::make_unique<FakeController>();
    const NodeKey key = connectController(*fake, 0x4);
    QSignalSpy result(controller.get(), &NodeController::nodeUploadResult);
    ASSERT_TRUE(controller->uploadProject(key, bufferWith(QByteArray(40000, 'p')), 1));
    ASSERT_TRUE(waitUntil([&] { return !fake->ofType(std::uint16_t(MessageType::TRANSFER_FIRST_CHUNK)).empty(); }));
    // This calls the fake's own reset, which cuts the connection but leaves the peer listening.
    // The call with a dot further down is the pointer's reset and destroys the peer.
    fake->reset();
    ASSERT_TRUE(waitUntil([&] { return result.count() == 1; }));
    EXPECT_EQ(result.at(0).at(1).toInt(), NodeEntry::TransferReset);
    // Gone; its next record has the node table connect again.
    const std::uint16_t port = fake->port();
    // The port was read beforehand, as the fake is gone after this. Announcing it again makes the
    // controller try an address where nothing listens any more.
    fake.reset();
    controller->nodeDiscovered(key, infoFor(7, port));
    // Waits until the later refusal has been recorded with the node. Only then does the text below
    // prove that the cause of the cut is kept apart from the latest connection error.
    ASSERT_TRUE(waitUntil(
        [&] { return controller->nodeInfo(key).connectionError == QAbstractSocket::ConnectionRefusedError; }));
    NodeWatcher watcher(*controller);
    watcher.setNodeKey(key);
    EXPECT_TRUE(watcher.wasTransferCut());
    const QString text = watcher.transferFailureText(NodeEntry::TransferReset);
    EXPECT_TRUE(text.startsWith(QStringLiteral("The other end closed the connection."))) << text.toStdString();
}

} // namespace NodeRequestsTestFile
