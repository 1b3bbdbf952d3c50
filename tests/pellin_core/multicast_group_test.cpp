/*
 * Checks joining and leaving multicast groups on one named interface, against real sockets bound
 * to the loopback addresses. A membership belongs to the socket, so each test walks its own socket
 * through a fixed order of calls, where the result of one call depends on the joins and leaves
 * before it. The IPv6 test skips itself where the machine lacks the support it needs.
 */
#include "pellin_core/multicast_group.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace MulticastGroupTestFile {

// Takes the first interface flagged as loopback. With none, it returns a default-built interface,
// for which isValid() is false.
QNetworkInterface loopbackInterface()
{
    for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces()) {
        if (candidate.flags().testFlag(QNetworkInterface::IsLoopBack))
            return candidate;
    }
    return {};
}

TEST(MulticastGroupTest, Ipv4GroupOnTheLoopbackInterface)
{
    const QNetworkInterface loopback = loopbackInterface();
    ASSERT_TRUE(loopback.isValid());
    QUdpSocket socket;
    // Port 0 lets the system pick a free port, so the test cannot clash with a port already in
    // use.
    ASSERT_TRUE(socket.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const QHostAddress group(QStringLiteral("239.255.70.2"));

    EXPECT_FALSE(leaveMulticastGroupOn(socket, group, loopback)); // not a member
    EXPECT_TRUE(joinMulticastGroupOn(socket, group, loopback));
    EXPECT_FALSE(joinMulticastGroupOn(socket, group, loopback)); // already a member
    // Succeeds only if the refused second join left the first membership in place.
    EXPECT_TRUE(leaveMulticastGroupOn(socket, group, loopback));

    EXPECT_FALSE(joinMulticastGroupOn(socket, group, QNetworkInterface())); // no interface
}

TEST(MulticastGroupTest, Ipv4GroupNeedsAnOpenSocket)
{
    QUdpSocket unbound;
    EXPECT_FALSE(joinMulticastGroupOn(unbound, QHostAddress(QStringLiteral("239.255.70.2")), loopbackInterface()));
}

TEST(MulticastGroupTest, Ipv6GroupLeavesWithoutJoining)
{
    const QNetworkInterface loopback = loopbackInterface();
    ASSERT_TRUE(loopback.isValid());
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::LocalHostIPv6), 0))
        GTEST_SKIP() << "no IPv6 on the loopback interface";
    const QHostAddress group(QStringLiteral("ff12::4b49:4e45"));

    // Leaving a group the socket is not in fails; had it joined, the join
    // below would fail for an existing membership.
    EXPECT_FALSE(leaveMulticastGroupOn(socket, group, loopback));
    if (!joinMulticastGroupOn(socket, group, loopback))
        GTEST_SKIP() << "the loopback interface takes no IPv6 groups";
    EXPECT_TRUE(leaveMulticastGroupOn(socket, group, loopback));
    EXPECT_FALSE(leaveMulticastGroupOn(socket, group, loopback));
}

} // namespace MulticastGroupTestFile
