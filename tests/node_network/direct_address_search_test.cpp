// The addresses a project or a user names are looked at until a unit
// answers there, whenever it comes up: at every pass for the first minutes
// after an address is named, at every pass while a page lists the units
// found, and at once when the user asks again. A unit that opens its session
// and names itself seconds later is taken, its silence meanwhile not taken
// for a cut; one that does not name itself in time is said by its address.
// The clock and the session's waits are the test's: nothing sleeps for the
// minutes it plays.

#include "controller_messages/identity_messages.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "node_network/loopback_host_interface.h"
#include "node_network/node_controller.h"
#include "node_network/node_entry.h"

#include "node_network/fake_controller.h"
#include "node_network/handed_over_answer_waits.h"
#include "node_network/patient_answer_timeouts.h"

#include <QSignalSpy>

#include <memory>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace DirectAddressSearchTestFile {

using Wait = NodeAnswerTimeouts::Wait;

const NodeKey Unit(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("LATER"));

QByteArray authentication()
{
    NetMessage message;
    buildAuthentication(message, SecurityGroups::fromInt(0x4), 9);
    return message.toByteArray();
}

bool isIdentityRequest(const QByteArray& frame)
{
    return NetMessageView(frame).type() == static_cast<std::uint16_t>(MessageType::IDENTITY_REQUEST);
}

void sendIdentity(FakeController& peer)
{
    DeviceIdentity identity;
    identity.model = 7;
    identity.serialNumber = Unit.getSerialNumber();
    const std::uint8_t firmware[4] = {2, 1, 1, 0};
    NetMessage reply;
    buildIdentity(reply, 1, identity, firmware);
    peer.send(reply);
}

// The unit, listening on the port: it opens its session and names itself
// when asked, unless `holdsIdentity` (then the test makes it speak).
std::unique_ptr<FakeController> unitOn(std::uint16_t port, bool holdsIdentity = false)
{
    auto unit = std::make_unique<FakeController>(QHostAddress::LocalHost, port);
    unit->greeting = authentication();
    unit->answersKeepAlive = !holdsIdentity;
    if (!holdsIdentity)
        unit->onFrame = [](FakeController& peer, const QByteArray& frame) {
            if (isIdentityRequest(frame))
                sendIdentity(peer);
        };
    return unit;
}

// A port on 127.0.0.1 held bound without listening: a connection to it is
// refused, as where nothing listens, and no test running beside this one
// can take it (a port merely found free once was, and its server answered)
// until the unit is switched on there.
class SilentPort
{
public:
    SilentPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentPort() { release(); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    std::uint16_t port() const { return m_port; }
    void release()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

private:
    int m_socket = -1;
    std::uint16_t m_port = 0;
};

class DirectAddressSearch : public ::testing::Test
{
protected:
    DirectAddressSearch()
    {
        context.uptime = [this] { return now; };
        context.interfaces = TestSupport::loopbackOnly;
        context.answerTimeouts = waits.handingOver(TestSupport::patientAnswerTimeouts(),
                                                   {Wait::KeepAlive, Wait::Silence, Wait::Identity});
        controller = std::make_unique<NodeController>(context);
    }
    ~DirectAddressSearch() override { controller->setDirectConnectAddresses({}); }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port); }

    // Names the address, whose first attempt finds nobody there.
    void nameUnanswered()
    {
        controller->setDirectConnectAddresses({address()});
        probe = controller->directProbe(QStringLiteral("127.0.0.1"), port);
        ASSERT_TRUE(probe && probe->entry);
        settle();
    }
    // The attempt under way ended (refused: nothing listens).
    void settle()
    {
        ASSERT_TRUE(
            waitUntil([&] { return !(probe->entry && (probe->entry->info().flags & Connecting)); }));
    }
    void passes(int count)
    {
        for (int pass = 0; pass < count; ++pass) {
            now += NodeController::TickMs;
            controller->runProbePass(now);
            settle();
            if (HasFatalFailure())
                return;
        }
    }
    bool connectedSoon() { return waitUntil([&] { return controller->isConnected(Unit); }); }
    // The unit switched on at the port held silent until now.
    std::unique_ptr<FakeController> switchOn(bool holdsIdentity = false)
    {
        silent->release();
        return unitOn(port, holdsIdentity);
    }

    std::int64_t now = 1000;
    TestSupport::HandedOverAnswerWaits waits;
    NodeControllerContext context;
    std::unique_ptr<NodeController> controller;
    std::unique_ptr<SilentPort> silent = std::make_unique<SilentPort>();
    std::uint16_t port = silent->port();
    NodeController::DirectProbe* probe = nullptr;
};

// The unit is switched on seconds or minutes after its address was named
// (the project opened, the address typed): the first pass after it listens
// connects it, not a retry a minute or more later.
TEST_F(DirectAddressSearch, AUnitSwitchedOnAfterItsAddressWasNamedIsConnectedAtTheNextPass)
{
    // 5 s, and 200 s: past the first and the second step of the spacing.
    for (const int before : {2, 80}) {
        SCOPED_TRACE(before);
        // A desktop started afresh for each.
        controller = std::make_unique<NodeController>(context);
        silent = std::make_unique<SilentPort>();
        port = silent->port();
        nameUnanswered();
        passes(before);
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(controller->isConnected(Unit));
        const auto unit = switchOn();
        ASSERT_TRUE(unit->isListening()) << unit->listenError().toStdString();
        passes(1);
        EXPECT_TRUE(connectedSoon());
        controller->setDirectConnectAddresses({});
    }
}

// Past those minutes the attempts are spaced again; a page that lists the
// units found tries every address at every pass while it is open.
TEST_F(DirectAddressSearch, AnOpenPageTriesAnAddressAtEveryPassPastItsFirstMinutes)
{
    nameUnanswered();
    passes(NodeController::NewAddressRetryPasses + 1);
    if (HasFatalFailure())
        return;
    const std::int64_t spaced = probe->lastAttempt;
    passes(2);
    EXPECT_EQ(probe->lastAttempt, spaced) << "spaced again after the first minutes";

    controller->beginPageSearch();
    passes(1);
    EXPECT_EQ(probe->lastAttempt, now) << "tried at the pass while a page lists the units";
    const auto unit = switchOn();
    passes(1);
    EXPECT_TRUE(connectedSoon());
    controller->endPageSearch();
    EXPECT_FALSE(controller->isPageSearching());
}

// A user who asks again (the list shown anew, Finish on the find page) has
// every address without a session tried at once, past its first minutes too.
TEST_F(DirectAddressSearch, ARequestToLookAgainTriesEveryAddressAtOnce)
{
    nameUnanswered();
    passes(NodeController::NewAddressRetryPasses + 3);
    if (HasFatalFailure())
        return;
    const auto unit = switchOn();
    now += 100;
    controller->searchAddressesNow();
    EXPECT_EQ(probe->lastAttempt, now);
    EXPECT_TRUE(connectedSoon());
}

// A busy unit opens its session and names itself seconds later, answering
// nothing meanwhile: the keep-alive's silence does not close that session,
// and the unit is taken once it names itself.
TEST_F(DirectAddressSearch, AUnitNamingItselfLateIsTakenItsSilenceBeforeNotACut)
{
    const auto unit = switchOn(true);
    controller->setDirectConnectAddresses({address()});
    probe = controller->directProbe(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(probe);
    ASSERT_TRUE(waitUntil([&] { return waits.started(Wait::KeepAlive) > 0; }));
    waits.expire(Wait::KeepAlive);
    ASSERT_TRUE(waitUntil([&] { return waits.started(Wait::Silence) > 0; }));
    waits.expire(Wait::Silence);
    ASSERT_TRUE(probe->entry);
    EXPECT_TRUE(probe->entry->info().flags & SessionUp) << "its silence before it named itself is no cut";

    sendIdentity(*unit);
    EXPECT_TRUE(connectedSoon());
    EXPECT_TRUE(controller->unnamedAnswerAddresses().isEmpty());
}

// One that does not name itself in time: the session closes, the address is
// told as answering without a name, and the next pass tries it again; once
// a unit names itself there, the address is no longer told.
TEST_F(DirectAddressSearch, AUnitThatDoesNotNameItselfInTimeIsToldByItsAddressAndTriedAgain)
{
    auto unit = switchOn(true);
    QSignalSpy told(controller.get(), &NodeController::directAddressesChanged);
    controller->setDirectConnectAddresses({address()});
    probe = controller->directProbe(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(probe);
    ASSERT_TRUE(waitUntil([&] { return waits.started(Wait::Identity) > 0; }));
    waits.expire(Wait::Identity);
    ASSERT_TRUE(probe->entry);
    EXPECT_FALSE(probe->entry->info().flags & (SessionUp | Connecting));
    EXPECT_EQ(controller->unnamedAnswerAddresses(), QStringList{address()});
    EXPECT_EQ(told.count(), 1);
    EXPECT_FALSE(controller->hasNode(Unit));

    unit.reset();
    unit = switchOn(); // names itself at once this time
    passes(1);
    EXPECT_TRUE(connectedSoon());
    EXPECT_TRUE(controller->unnamedAnswerAddresses().isEmpty());
    EXPECT_EQ(told.count(), 2);
}

} // namespace DirectAddressSearchTestFile
