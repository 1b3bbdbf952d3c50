#include "cloud_test_support.h"

namespace CloudQueriesTestFile {

class CloudQueries : public CloudServiceTest
{
protected:
    CloudQueries()
    {
        logIn();
        connection->setSite(QStringLiteral("s1"), QStringLiteral("Old"));
    }
};

TEST_F(CloudQueries, TheSiteListRenamesTheChosenSiteWithoutSiteChanged)
{
    service.answer("GET", "/users/u1/projects", 200,
                   R"({"data":[{"id":"s0","attributes":{"name":"Zero"}},{"id":"s1","attributes":{"name":"New"}},)"
                   R"({"id":"s2"},{"id":5,"attributes":{"name":7}}]})");
    int siteSignals = 0;
    QObject::connect(connection.get(), &CloudConnection::siteChanged, [&](const QString&) { ++siteSignals; });
    const auto outcome = await(connection->queryCloudSites());
    const std::vector<Cloud::Site> expected{{"s0", "Zero"}, {"s1", "New"}, {"s2", ""}, {"", ""}};
    EXPECT_EQ(outcome.value, expected);
    EXPECT_EQ(connection->siteName(), QStringLiteral("New"));
    EXPECT_EQ(siteSignals, 0);
}

TEST_F(CloudQueries, AFailedSiteListKeepsTheSiteName)
{
    service.answer("GET", "/users/u1/projects", 403, R"({"errors":[{"detail":"No"}]})");
    EXPECT_EQ(await(connection->queryCloudSites()).error, QStringLiteral("No"));
    EXPECT_EQ(connection->siteName(), QStringLiteral("Old"));
}

TEST_F(CloudQueries, DevicesReadTheirModelBrandAndOnlineState)
{
    const QByteArray body = R"({"data":[)"
                            R"({"id":"d1","attributes":{"name":"A","model":"kdr x","serialNumber":"S1",)"
                            R"("manufacturerName":"Trelmor Connectivity","online":true}},)"
                            R"({"id":"d2","attributes":{"name":"B","model":"NOPE",)"
                            R"("manufacturerName":"Nobody Inc"}},)"
                            R"({"id":"d3","attributes":{"online":"yes"}}]})";
    service.answer("GET", "/projects/s1/logical_devices", 200, body);
    const auto outcome = await(connection->queryCloudDevices());
    ASSERT_EQ(outcome.value.size(), 3u);
    EXPECT_EQ(outcome.value[0],
              (Cloud::Device{"d1", "A", 2, "S1", 4, true}));
    EXPECT_EQ(outcome.value[1], (Cloud::Device{"d2", "B", 0, "", 0, false}));
    EXPECT_EQ(outcome.value[2], (Cloud::Device{"d3", "", 0, "", 0, false}));
}

TEST_F(CloudQueries, TasksWithAnIdThatIsNoUuidGetTheNullUuid)
{
    service.answer("GET", "/projects/s1/tasks", 200,
                   R"({"data":[{"id":"5f0c2a7e-8d7e-4c1a-9d59-0f1e2d3c4b5a","attributes":{"name":"T"}},)"
                   R"({"id":"task-7","attributes":{"name":"U"}}]})");
    const auto outcome = await(connection->queryCloudTasks());
    ASSERT_EQ(outcome.value.size(), 2u);
    EXPECT_EQ(outcome.value[0].id, QUuid::fromString(QStringLiteral("5f0c2a7e-8d7e-4c1a-9d59-0f1e2d3c4b5a")));
    EXPECT_TRUE(outcome.value[1].id.isNull());
    EXPECT_EQ(outcome.value[1].name, QStringLiteral("U"));
}

struct DetailsCase
{
    const char* name;
    QByteArray reported;
    SoftwareVersion version;
    std::int32_t capacity;
};

class DeviceDetailsAnswers : public CloudQueries, public ::testing::WithParamInterface<DetailsCase>
{
};

TEST_P(DeviceDetailsAnswers, ReadTheFirmwareAndChannelCapacity)
{
    service.answer("GET", "/logical_devices/d1", 200,
                   R"({"data":{"attributes":{"reported":)" + GetParam().reported + "}}}");
    const auto outcome = await(connection->getDeviceDetails(QStringLiteral("d1")));
    EXPECT_EQ(outcome.value.firmwareVersion, GetParam().version);
    EXPECT_EQ(outcome.value.channelCapacity, GetParam().capacity);
    EXPECT_EQ(service.last().query,
              (QList<QPair<QString, QString>>{{QStringLiteral("fields[logicalDevices]"), QStringLiteral("reported")}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cloud, DeviceDetailsAnswers,
    ::testing::Values(DetailsCase{"TwoParts", R"({"sw":{"fw":"1.2"},"if":{"dmx":{"ccmax":512}}})",
                                  SoftwareVersion(1, 2, 0), 512},
                      DetailsCase{"Beta", R"({"sw":{"fw":"beta"},"if":{"dmx":{"ccmax":2048}}})", SoftwareVersion(), 2048},
                      DetailsCase{"NoCapacity", R"({"sw":{"fw":"3.4.5"}})", SoftwareVersion(3, 4, 5), 0},
                      DetailsCase{"FractionalCapacity", R"({"if":{"dmx":{"ccmax":1.5}}})", SoftwareVersion(), 0},
                      DetailsCase{"TextCapacity", R"({"if":{"dmx":{"ccmax":"512"}}})", SoftwareVersion(), 0},
                      DetailsCase{"HugeCapacity", R"({"if":{"dmx":{"ccmax":1e12}}})", SoftwareVersion(), 0},
                      DetailsCase{"NotObject", R"(3)", SoftwareVersion(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudQueries, IdsArePercentEncodedInThePath)
{
    service.answer("GET", "/logical_devices/a%2Fb%20c%3Fd", 200, R"({"data":{}})");
    const auto outcome = await(connection->getDeviceDetails(QStringLiteral("a/b c?d")));
    EXPECT_EQ(outcome.error, QString());
    EXPECT_EQ(service.last().rawPath, "/logical_devices/a%2Fb%20c%3Fd");

    connection->setSiteId(QStringLiteral("../x"));
    service.answer("GET", "/projects/..%2Fx/tasks", 200, R"({"data":[]})");
    EXPECT_EQ(await(connection->queryCloudTasks()).error, QString());
    EXPECT_EQ(service.last().rawPath, "/projects/..%2Fx/tasks");
}

TEST_F(CloudQueries, EmptyIdsAreRefusedWithoutARequest)
{
    const auto before = service.requests().size();
    EXPECT_EQ(await(connection->getDeviceDetails(QString())).error, QStringLiteral("No device given"));
    connection->setSiteId(QString());
    const auto devices = await(connection->queryCloudDevices());
    EXPECT_EQ(devices.calls, 1);
    EXPECT_EQ(devices.error, QStringLiteral("No site chosen"));
    EXPECT_EQ(await(connection->queryCloudTasks()).error, QStringLiteral("No site chosen"));
    connection->logout();
    EXPECT_EQ(await(connection->queryCloudSites()).error, QStringLiteral("Not logged in"));
    EXPECT_EQ(service.requests().size(), before);
}

} // namespace CloudQueriesTestFile
