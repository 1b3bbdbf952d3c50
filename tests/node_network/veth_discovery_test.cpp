// Discovery on a real multicast interface: two network namespaces of the
// test's own joined by a veth pair, the played controller started in one on
// its end (--discovery-interface), and the desktop's own node table, with
// the computer's real interface list and the default discovery group, in the
// other. The table is run by this executable again inside that namespace
// (one of its own tests, chosen by an environment variable), so that it sees
// only the veth end and loopback. It finds the unit by discovery alone, no
// address typed: on the unit's subnet the answer comes straight back and the
// session opens; a unit that names a narrower network than the desktop's
// answers on the group, and is listed outside the subnet without a session.
// The namespaces (and with them the veth pair) are deleted after each case,
// on failure too; the test skips, saying why, where namespaces cannot be
// made (not root, no ip).

#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "node_network/patient_answer_timeouts.h"
#include "node_network/started_played_controller.h"
#include "support/peer_answer_timeout.h"
#include "support/wait_until.h"
#include "tools/fake_controller/played_options.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <unistd.h>

namespace VethDiscoveryTestFile {

constexpr int AnswerTimeoutMs = TestSupport::PeerAnswerTimeoutMs;
// Set in the child run: "SERIAL SESSION-PORT UNIT-ADDRESS CONNECTS" (1 or 0).
const QString ChildVariable = QStringLiteral("KIVORRA_TEST_VETH_DESKTOP");
const QString UnitAddress = QStringLiteral("10.99.7.1");
const QString Serial = QStringLiteral("VETH-7");

// Runs `ip` with the arguments; the reason in `error` when it fails.
bool ip(const QStringList& arguments, QString& error)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("ip"), arguments);
    if (!run.waitForFinished(AnswerTimeoutMs) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        error = QStringLiteral("ip %1: %2")
                    .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(run.readAll()).trimmed());
        return false;
    }
    return true;
}

// Two namespaces named after this process and a case number, joined by a
// veth pair whose ends hold the given addresses; deleted with the object.
class VethPair
{
public:
    VethPair(int number, const QString& unitEnd, const QString& desktopEnd)
    {
        const QString tag = QStringLiteral("%1x%2").arg(::getpid()).arg(number);
        unit = QStringLiteral("kv-unit-") + tag;
        desktop = QStringLiteral("kv-desk-") + tag;
        // Interface names hold 15 characters at most.
        const QString unitLink = QStringLiteral("kvu") + tag;
        const QString desktopLink = QStringLiteral("kvd") + tag;
        made = ip({QStringLiteral("netns"), QStringLiteral("add"), unit}, error);
        madeDesktop = made && ip({QStringLiteral("netns"), QStringLiteral("add"), desktop}, error);
        made = madeDesktop
               && ip({QStringLiteral("link"), QStringLiteral("add"), unitLink, QStringLiteral("netns"), unit,
                      QStringLiteral("type"), QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"),
                      desktopLink, QStringLiteral("netns"), desktop},
                     error)
               && raise(unit, unitLink, unitEnd) && raise(desktop, desktopLink, desktopEnd);
    }
    ~VethPair()
    {
        QString ignored;
        ip({QStringLiteral("netns"), QStringLiteral("delete"), unit}, ignored);
        if (madeDesktop)
            ip({QStringLiteral("netns"), QStringLiteral("delete"), desktop}, ignored);
    }
    VethPair(const VethPair&) = delete;
    VethPair& operator=(const VethPair&) = delete;

    QString unit;
    QString desktop;
    bool made = false;
    bool madeDesktop = false;
    QString error;

private:
    bool raise(const QString& space, const QString& link, const QString& address)
    {
        return ip({QStringLiteral("-n"), space, QStringLiteral("addr"), QStringLiteral("add"), address,
                   QStringLiteral("dev"), link},
                  error)
               && ip({QStringLiteral("-n"), space, QStringLiteral("link"), QStringLiteral("set"), link,
                      QStringLiteral("up")},
                     error)
               && ip({QStringLiteral("-n"), space, QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"),
                      QStringLiteral("up")},
                     error);
    }
};

// Why namespaces cannot be made here; empty when they can be tried.
QString whyNoNamespaces()
{
    if (::geteuid() != 0)
        return QStringLiteral("network namespaces need root, and this test runs as user %1").arg(::geteuid());
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
        return QStringLiteral("the ip command (Debian iproute2) is not installed");
    return {};
}

struct Case
{
    const char* name;
    // The unit's end as it names its network, and the desktop's end.
    const char* unitEnd;
    const char* desktopEnd;
    bool connects;
};

TEST(VethDiscovery, TheDesktopFindsThePlayedControllerByDiscoveryAlone)
{
    if (qEnvironmentVariableIsSet(qPrintable(ChildVariable)))
        GTEST_SKIP() << "inside the desktop's namespace";
    if (const QString why = whyNoNamespaces(); !why.isEmpty())
        GTEST_SKIP() << "discovery over a veth pair not tried: " << why.toStdString();
    const Case cases[] = {
        {"the desktop on the unit's subnet: answered straight back, session opened", "10.99.7.1/24", "10.99.7.2/24",
         true},
        {"the desktop outside the unit's network: answered on the group, listed outside the subnet", "10.99.7.1/30",
         "10.99.7.9/24", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const VethPair pair(int(&each - cases), QString::fromLatin1(each.unitEnd),
                            QString::fromLatin1(each.desktopEnd));
        if (!pair.made)
            GTEST_SKIP() << "discovery over a veth pair not tried: namespaces could not be made: "
                         << pair.error.toStdString();
        StartedPlayedController played;
        played.launcher = {QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), pair.unit};
        ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                                 {playedArgument(PlayedOption::Serial), Serial, playedArgument(PlayedOption::DiscoveryInterface),
                                  QString::fromLatin1(each.unitEnd)}))
            << played.error.toStdString();

        QProcess desktop;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* shardVariable : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
            environment.remove(QString::fromLatin1(shardVariable));
        environment.insert(ChildVariable, QStringLiteral("%1 %2 %3 %4")
                                              .arg(Serial)
                                              .arg(played.sessionPort)
                                              .arg(UnitAddress)
                                              .arg(each.connects ? 1 : 0));
        desktop.setProcessEnvironment(environment);
        desktop.setProcessChannelMode(QProcess::MergedChannels);
        desktop.start(QStringLiteral("ip"),
                      {QStringLiteral("netns"), QStringLiteral("exec"), pair.desktop,
                       QCoreApplication::applicationFilePath(),
                       QStringLiteral("--gtest_filter=VethDiscoveryDesktop.FindsTheUnitItIsToldOf")});
        ASSERT_TRUE(desktop.waitForFinished(3 * AnswerTimeoutMs)) << "the desktop's run did not finish";
        const QByteArray output = desktop.readAll();
        const bool passed = output.contains("[  PASSED  ] 1 test.") && !output.contains("[  FAILED  ]")
                            && !output.contains("[  SKIPPED ]");
        ASSERT_TRUE(desktop.exitCode() == 0 && passed) << output.toStdString();
        if (each.connects) {
            ASSERT_TRUE(waitUntil([&] { return played.saw("session opened"); }, AnswerTimeoutMs))
                << played.output.toStdString();
        }
        ASSERT_TRUE(waitUntil([&] { return played.saw("discovery answered"); }, AnswerTimeoutMs))
            << played.output.toStdString();
    }
}

// The desktop's side, run by the test above inside the desktop's namespace.
TEST(VethDiscoveryDesktop, FindsTheUnitItIsToldOf)
{
    const QStringList told = qEnvironmentVariable(qPrintable(ChildVariable)).split(QLatin1Char(' '));
    if (told.size() != 4)
        GTEST_SKIP() << "run by VethDiscovery inside a namespace of its own";
    const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), told[0]);
    const bool connects = told[3] == QLatin1String("1");
    NodeControllerContext context;
    context.answerTimeouts = TestSupport::patientAnswerTimeouts();
    NodeController nodes(context);
    QSignalSpy found(&nodes, &NodeController::nodeFound);
    nodes.start();
    ASSERT_TRUE(waitUntil([&] { return found.count() > 0; }, AnswerTimeoutMs)) << "nothing was discovered";
    EXPECT_EQ(found.at(0).at(0).value<NodeKey>(), key);
    const NodeInfo info = nodes.nodeInfo(key);
    EXPECT_EQ(info.discoveredAddress.ip(), QHostAddress(told[2]));
    EXPECT_EQ(info.address.ip(), QHostAddress(told[2]));
    EXPECT_EQ(info.port, told[1].toUInt());
    if (connects) {
        EXPECT_EQ(info.flags & OutsideSubnet, 0u);
        ASSERT_TRUE(waitUntil([&] { return nodes.isConnected(key); }, AnswerTimeoutMs)) << "no session opened";
    } else {
        EXPECT_NE(info.flags & OutsideSubnet, 0u);
        EXPECT_EQ(info.flags & (Connecting | SessionUp), 0u);
    }
    nodes.stop();
}

} // namespace VethDiscoveryTestFile
