#include "cloud_test_support.h"

namespace CloudPermissionsTestFile {

using Cloud::DevicePermission;
using Cloud::DevicePermissionMap;
using Cloud::DevicePermissions;

const DevicePermissions Both = DevicePermission::FileAdd | DevicePermission::FileTransfer;

// One "data" member for both permissions with the given resources.
QByteArray grants(const QByteArray& addResources, const QByteArray& transferResources)
{
    return R"({"data":{"logical_device:file:add":{"resources":[)" + addResources
           + R"(]},"logical_device:file:transfer":{"resources":[)" + transferResources + "]}}}";
}

QByteArray resource(const char* id, const char* type, const char* recipientType, const char* recipientId,
                    bool allowed)
{
    return QStringLiteral(R"({"resource_id":"%1","resource_type":"%2","recipients":[)"
                          R"({"recipient_type":"%3","recipient_id":"%4","allowed":%5}]})")
        .arg(QLatin1String(id), QLatin1String(type), QLatin1String(recipientType), QLatin1String(recipientId),
             allowed ? QStringLiteral("true") : QStringLiteral("false"))
        .toUtf8();
}

// The three questions share a path; the fake answers by the "context" item.
class CloudPermissions : public CloudServiceTest
{
protected:
    CloudPermissions()
    {
        logIn();
        connection->setSite(QStringLiteral("s1"), QStringLiteral("Site"));
    }

    // Answers the next three questions in turn; the fake cannot tell them apart
    // by path, so each test gives one answer for all three or checks the order.
    void answerAll(int status, const QByteArray& body)
    {
        service.answer("GET", "/permissions/get_cumulated", status, body);
    }
};

TEST_F(CloudPermissions, ThreeQuestionsAreAskedInOrderWithTheirItems)
{
    answerAll(200, grants("", ""));
    const auto outcome = await(connection->getDevicePermissions({QStringLiteral("d1"), QStringLiteral("d 2")}));
    EXPECT_EQ(outcome.calls, 1);
    const auto asked = service.requestsTo("GET", "/permissions/get_cumulated");
    ASSERT_EQ(asked.size(), 3u);
    using Items = QList<QPair<QString, QString>>;
    const Items common{{"recipientType", "user"}, {"recipientIds[]", "u1"}, {"resourceType", "logical_device"}};
    std::vector<Items> seen;
    for (const auto& request : asked)
        seen.push_back(request.query);
    std::sort(seen.begin(), seen.end(), [](const Items& a, const Items& b) { return a.size() < b.size(); });
    EXPECT_EQ(seen[0], (common + Items{{"context", "tenant"}}));
    const Items project = common + Items{{"context", "project"}, {"contextId", "s1"}};
    const Items resources = common + Items{{"resourceIds[]", "d1"}, {"resourceIds[]", "d 2"}};
    EXPECT_TRUE((seen[1] == project && seen[2] == resources) || (seen[1] == resources && seen[2] == project));
    EXPECT_EQ(outcome.value, (DevicePermissionMap{{"d 2", {}}, {"d1", {}}}));
    EXPECT_EQ(outcome.error, QString());
}

TEST_F(CloudPermissions, AWildcardGrantGivesEveryAskedDeviceBothRights)
{
    // Read by all three questions: site and tenant take the "*" resource,
    // the resources question takes "*" as a device of its own.
    answerAll(200, grants(resource("*", "logical_device", "user", "*", true),
                          resource("*", "logical_device", "user", "u1", true)));
    const auto outcome = await(connection->getDevicePermissions({QStringLiteral("d1"), QStringLiteral("d2")}));
    EXPECT_EQ(outcome.value, (DevicePermissionMap{{"*", Both}, {"d1", Both}, {"d2", Both}}));
}

struct GrantCase
{
    const char* name;
    QByteArray body;
    DevicePermissionMap expected;
};

class PermissionAnswers : public CloudPermissions, public ::testing::WithParamInterface<GrantCase>
{
};

TEST_P(PermissionAnswers, MergeIntoTheAskedDevices)
{
    answerAll(200, GetParam().body);
    const auto outcome = await(connection->getDevicePermissions({QStringLiteral("d1")}));
    EXPECT_EQ(outcome.value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cloud, PermissionAnswers,
    ::testing::Values(
        GrantCase{"DeviceNotAskedIsAdded", grants(resource("d9", "logical_device", "user", "u1", true), ""),
                  {{"d1", {}}, {"d9", DevicePermission::FileAdd}}},
        GrantCase{"GroupRecipientIgnored", grants(resource("d1", "logical_device", "group", "u1", true), ""),
                  {{"d1", {}}}},
        GrantCase{"OtherUserIgnored", grants(resource("d1", "logical_device", "user", "u2", true), ""),
                  {{"d1", {}}}},
        GrantCase{"ProjectResourceIgnored", grants(resource("*", "project", "user", "u1", true), ""),
                  {{"d1", {}}}},
        GrantCase{"TransferOnly", grants("", resource("d1", "logical_device", "user", "*", true)),
                  {{"d1", DevicePermission::FileTransfer}}},
        GrantCase{"Denied", grants(resource("d1", "logical_device", "user", "u1", false), ""), {{"d1", {}}}},
        GrantCase{"WrongTypes", R"({"data":{"logical_device:file:add":{"resources":[{"resource_id":1,)"
                                R"("resource_type":"logical_device","recipients":"x"}]}}})",
                  {{"d1", {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudPermissions, ATenantGrantCoversEveryAskedDeviceWhateverTheResourcesSay)
{
    const QByteArray none = grants("", "");
    answerAll(200, none);
    service.answerWhere("GET", "/permissions/get_cumulated", "context", "tenant", 200,
                        grants(resource("*", "logical_device", "user", "u1", true),
                               resource("*", "logical_device", "user", "*", true)));
    const auto outcome = await(connection->getDevicePermissions({QStringLiteral("d1"), QStringLiteral("d2")}));
    EXPECT_EQ(outcome.value, (DevicePermissionMap{{"d1", Both}, {"d2", Both}}));
    EXPECT_EQ(outcome.error, QString());
}

TEST_F(CloudPermissions, OneFailedQuestionKeepsTheRightsOfTheOthers)
{
    answerAll(200, grants(resource("d1", "logical_device", "user", "u1", true), ""));
    service.answerWhere("GET", "/permissions/get_cumulated", "context", "tenant", 500,
                        R"({"errors":[{"detail":"Tenant down"}]})");
    service.answerWhere("GET", "/permissions/get_cumulated", "context", "project", 200,
                        grants("", resource("*", "logical_device", "user", "u1", true)));
    const auto outcome = await(connection->getDevicePermissions({QStringLiteral("d1"), QStringLiteral("d2")}));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.value, (DevicePermissionMap{{"d1", Both}, {"d2", DevicePermission::FileTransfer}}));
    EXPECT_EQ(outcome.error, QStringLiteral("Tenant down"));
}

TEST_F(CloudPermissions, FailuresGiveTheirTextOnceAndNoRights)
{
    answerAll(403, R"({"errors":[{"detail":"Forbidden"}]})");
    const auto outcome = await(connection->getDevicePermissions({QStringLiteral("d1"), QStringLiteral("d2")}));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.error, QStringLiteral("Forbidden"));
    EXPECT_EQ(outcome.value, (DevicePermissionMap{{"d1", {}}, {"d2", {}}}));
}

TEST_F(CloudPermissions, NoDeviceIdsSendNoResourceItem)
{
    answerAll(200, grants(resource("d4", "logical_device", "user", "u1", true), ""));
    const auto outcome = await(connection->getDevicePermissions({}));
    for (const auto& request : service.requestsTo("GET", "/permissions/get_cumulated"))
        EXPECT_TRUE(request.queryValues(QStringLiteral("resourceIds[]")).isEmpty());
    EXPECT_EQ(outcome.value, (DevicePermissionMap{{"d4", DevicePermission::FileAdd}}));
}

TEST_F(CloudPermissions, DroppingThePromiseAbortsNothingAndDeliversNothing)
{
    answerAll(200, grants("", ""));
    connection->getDevicePermissions({QStringLiteral("d1")}).reset();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return service.requestsTo("GET", "/permissions/get_cumulated").size() == 3; }, 5000));
}

TEST_F(CloudPermissions, CreatingADeviceJoinsTheConnectionData)
{
    service.answer("POST", "/logical_devices/connection_data", 201,
                   R"({"meta":{"deviceToken":"tok","cognitoUsername":"user","cognitoPassword":"pw",)"
                   R"("userPoolId":"pool"}})");
    const auto outcome = await(connection->createDevice(QStringLiteral("Lobby")));
    EXPECT_EQ(outcome.value, QStringLiteral("tok.user.pw.pool"));
    EXPECT_EQ(service.last().body, R"({"meta":{"logicalDeviceName":"Lobby","projectId":"s1"}})");

    service.answer("POST", "/logical_devices/connection_data", 201, R"({"data":{}})");
    EXPECT_EQ(await(connection->createDevice(QStringLiteral("Lobby"))).value, QStringLiteral("..."));
    service.answer("POST", "/logical_devices/connection_data", 422, R"({"errors":[{"detail":"Taken"}]})");
    const auto failed = await(connection->createDevice(QStringLiteral("Lobby")));
    EXPECT_EQ(failed.value, QString());
    EXPECT_EQ(failed.error, QStringLiteral("Taken"));
}

} // namespace CloudPermissionsTestFile
