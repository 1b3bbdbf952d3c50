// Cloud device discovery against the fake remote-site service and the real
// node table: usable devices become nodes, details and permissions follow,
// polling starts and stops with the site.

#include "cloud_test_support.h"
#include "s3_test_support.h"

#include "cloud/cloud_device_discovery.h"
#include "node_network/node_controller.h"

#include <QSignalSpy>

namespace CloudDeviceDiscoveryTestFile {

NodeKey keyOf(std::uint8_t type, const char* serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), QString::fromLatin1(serial));
}

QByteArray device(const char* id, const char* model, const char* serial)
{
    return QByteArray(R"({"id":")") + id + R"(","attributes":{"name":"N-)" + id + R"(","model":")" + model +
           R"(","serialNumber":")" + serial + R"(","manufacturerName":"Trelmor Connectivity","online":true}})";
}

QByteArray permissionAnswer(const char* addIds)
{
    QByteArray resources;
    for (const QByteArray& id : QByteArray(addIds).split(',')) {
        if (id.isEmpty())
            continue;
        if (!resources.isEmpty())
            resources += ',';
        resources += R"({"resource_id":")" + id +
                     R"(","resource_type":"logical_device","recipients":[{"recipient_type":"user","recipient_id":"u1","allowed":true}]})";
    }
    return R"({"data":{"logical_device:file:add":{"resources":[)" + resources +
           R"(]},"logical_device:file:transfer":{"resources":[]}}})";
}

class CloudDiscovery : public CloudServiceTest
{
protected:
    CloudDiscovery()
    {
        NodeControllerContext context;
        context.uptime = [] { return std::int64_t(1000); };
        context.interfaces = [] { return QList<HostInterface>{}; };
        nodes = std::make_unique<NodeController>(context);
        logIn();
        service.answer("GET", "/logical_devices/d1", 200,
                       R"({"data":{"attributes":{"reported":{"sw":{"fw":"2.1.1"},"if":{"dmx":{"ccmax":1024}}}}}})");
        service.answer("GET", "/logical_devices/d4", 200, R"({"data":{"attributes":{"reported":{}}}})");
        service.answer("GET", "/permissions/get_cumulated", 200, permissionAnswer("d1"));
    }

    int requestsTo(const QByteArray& method, const QByteArray& path) const
    {
        return int(service.requestsTo(method, path).size());
    }

    std::unique_ptr<NodeController> nodes;
};

TEST_F(CloudDiscovery, UsableDevicesBecomeNodesWithDetailsAndTheFirstKeyGetsThePermissions)
{
    service.answer("GET", "/projects/s1/logical_devices", 200,
                   "{\"data\":[" + device("d1", "kdr x", "S1") + "," + device("d2", "kdr x", "") + "," +
                       device("d3", "unknown", "S3") + "," + device("d1", "kdr x", "S9") + "]}");
    connection->setSite(QStringLiteral("s1"), QStringLiteral("Site"));
    CloudDeviceDiscovery discovery(connection.get(), nodes.get());
    EXPECT_TRUE(discovery.isPolling());
    EXPECT_EQ(discovery.siteId(), QStringLiteral("s1"));
    ASSERT_TRUE(spinUntil([&] { return requestsTo("GET", "/permissions/get_cumulated") == 3; }, 5000));
    spinUntil([&] { return nodes->nodeInfo(keyOf(2, "S1")).cloudPermissions != std::uint32_t(-1); }, 5000);

    EXPECT_EQ(requestsTo("GET", "/logical_devices/d1"), 2); // both devices named d1
    EXPECT_EQ(requestsTo("GET", "/logical_devices/d2"), 0);
    EXPECT_EQ(requestsTo("GET", "/logical_devices/d3"), 0);
    const NodeInfo first = nodes->nodeInfo(keyOf(2, "S1"));
    EXPECT_EQ(first.cloudDeviceId, QStringLiteral("d1"));
    EXPECT_EQ(first.cloudSiteId, QStringLiteral("s1"));
    EXPECT_EQ(first.cloudText, QStringLiteral("N-d1"));
    EXPECT_EQ(first.firmwareVersion, (std::array<std::uint8_t, 4>{2, 1, 1, 0}));
    EXPECT_EQ(first.cloudPermissions, std::uint32_t(Cloud::DevicePermission::FileAdd));
    const NodeInfo second = nodes->nodeInfo(keyOf(2, "S9"));
    EXPECT_EQ(second.cloudDeviceId, QStringLiteral("d1"));
    EXPECT_EQ(second.cloudPermissions, std::uint32_t(-1)); // untouched: the id's flags went to the first key
    EXPECT_TRUE(nodes->nodeInfo(keyOf(0, "S3")).cloudDeviceId.isNull());
}

TEST_F(CloudDiscovery, ASiteWithoutUsableDevicesAsksNothingFurther)
{
    service.answer("GET", "/projects/s1/logical_devices", 200,
                   "{\"data\":[" + device("d2", "kdr x", "") + "," + device("d3", "nothing", "S3") + "]}");
    connection->setSite(QStringLiteral("s1"), QStringLiteral("Site"));
    CloudDeviceDiscovery discovery(connection.get(), nodes.get());
    ASSERT_TRUE(spinUntil([&] { return requestsTo("GET", "/projects/s1/logical_devices") == 1; }, 5000));
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(requestsTo("GET", "/permissions/get_cumulated"), 0);
    EXPECT_EQ(service.requests().size(), 3u); // log-in, user, device list
}

TEST_F(CloudDiscovery, PollRequestsAndTheSiteStartAndStopPolling)
{
    service.answer("GET", "/projects/s1/logical_devices", 200, "{\"data\":[" + device("d1", "kdr x", "S1") + "]}");
    CloudDeviceDiscovery discovery(connection.get(), nodes.get());
    EXPECT_FALSE(discovery.isPolling());
    emit nodes->requestCloudPoll(); // no site: nothing
    spinUntil([] { return false; }, 50);
    EXPECT_EQ(requestsTo("GET", "/projects/s1/logical_devices"), 0);

    connection->setSite(QStringLiteral("s1"), QStringLiteral("Site")); // connected: polls at once
    ASSERT_TRUE(discovery.isPolling());
    ASSERT_TRUE(spinUntil([&] { return !nodes->nodeInfo(keyOf(2, "S1")).cloudDeviceId.isNull(); }, 5000));
    spinUntil([] { return false; }, 150);
    const int before = discovery.remainingTime();
    emit nodes->requestCloudPoll();
    ASSERT_TRUE(spinUntil([&] { return requestsTo("GET", "/projects/s1/logical_devices") == 2; }, 5000));
    EXPECT_LE(discovery.remainingTime(), before); // the 60 s schedule was not restarted

    QSignalSpy lost(nodes.get(), &NodeController::nodeLost);
    connection->setSite(QString(), QString());
    EXPECT_FALSE(discovery.isPolling());
    EXPECT_TRUE(discovery.siteId().isEmpty());
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(nodes->nodeInfo(keyOf(2, "S1")).cloudDeviceId.isNull());

    connection->setSite(QStringLiteral("s1"), QStringLiteral("Site"));
    EXPECT_TRUE(discovery.isPolling());
    EXPECT_TRUE(spinUntil([&] { return requestsTo("GET", "/projects/s1/logical_devices") == 3; }, 5000));
}

TEST_F(CloudDiscovery, ADestroyedDiscoveryRemovesItsNodesAndHearsNoMoreAnswers)
{
    service.answer("GET", "/projects/s1/logical_devices", 200, "{\"data\":[" + device("d1", "kdr x", "S1") + "]}");
    connection->setSite(QStringLiteral("s1"), QStringLiteral("Site"));
    {
        CloudDeviceDiscovery discovery(connection.get(), nodes.get());
        ASSERT_TRUE(spinUntil([&] { return !nodes->nodeInfo(keyOf(2, "S1")).cloudDeviceId.isNull(); }, 5000));
    }
    EXPECT_TRUE(nodes->nodeInfo(keyOf(2, "S1")).cloudDeviceId.isNull());
    spinUntil([] { return false; }, 200); // a permission answer still on its way changes nothing
    EXPECT_TRUE(nodes->nodeInfo(keyOf(2, "S1")).cloudDeviceId.isNull());
}

} // namespace CloudDeviceDiscoveryTestFile
