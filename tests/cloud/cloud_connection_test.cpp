#include "cloud_test_support.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QUrlQuery>

#include <vector>

namespace CloudConnectionTestFile {

using Sites = std::vector<Cloud::Site>;

// Every signal of a connection as text, in order.
std::shared_ptr<QStringList> recordSignals(CloudConnection& connection)
{
    auto log = std::make_shared<QStringList>();
    QObject::connect(&connection, &CloudConnection::originDomainChanged, [log](const QByteArray& domain) {
        log->append(QStringLiteral("origin(%1)").arg(QString::fromUtf8(domain)));
    });
    QObject::connect(&connection, &CloudConnection::siteChanged,
                     [log](const QString& id) { log->append(QStringLiteral("site(%1)").arg(id)); });
    QObject::connect(&connection, &CloudConnection::connectedChanged,
                     [log](bool on) { log->append(QStringLiteral("connected(%1)").arg(on)); });
    QObject::connect(&connection, &CloudConnection::connectedToSiteChanged,
                     [log](bool on) { log->append(QStringLiteral("toSite(%1)").arg(on)); });
    return log;
}

class CloudConnectionTest : public CloudServiceTest
{
};

TEST_F(CloudConnectionTest, EveryRequestCarriesTheServiceHeadersAndAuthorizationOnlyWithAToken)
{
    service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0","two_factor_status":"active"}})");
    await(connection->login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    const auto first = service.last();
    EXPECT_EQ(first.headers.value("origin"), "https://portal.example");
    EXPECT_EQ(first.headers.value("accept"), "application/vnd.api+json");
    EXPECT_EQ(first.headers.value("accept-version"), "v1");
    EXPECT_EQ(first.headers.value("content-type"), "application/json");
    EXPECT_FALSE(first.hasHeader("authorization"));
    EXPECT_EQ(first.body, R"({"email":"a@b.c","password":"pw"})");

    service.answer("GET", "/users/current", 200, R"({"data":{"id":"u1"}})");
    await(connection->cacheUserId());
    EXPECT_EQ(service.last().headers.value("authorization"), "Bearer T0");
    EXPECT_EQ(service.last().headers.value("content-type"), "application/json");
}

struct ErrorCase
{
    const char* name;
    QByteArray body;
    QString expected;
};

// A 400 answer without the service's own text: the cause the network names.
const QString BadRequestText = QStringLiteral(
    "Connection error: The server did not accept the request as it was sent. Check what was entered, then try again.");

class ErrorAnswers : public CloudServiceTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(ErrorAnswers, GiveTheJoinedDetailsAndKeepTheToken)
{
    logIn();
    const QByteArray before = connection->authorization();
    service.answer("GET", "/users/u1/projects", 400, GetParam().body);
    const auto outcome = await(connection->queryCloudSites());
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.value.empty());
    EXPECT_EQ(outcome.error, GetParam().expected);
    EXPECT_EQ(connection->authorization(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cloud, ErrorAnswers,
    ::testing::Values(
        ErrorCase{"TwoDetails", R"({"errors":[{"detail":"a"},{"detail":"b"}]})", QStringLiteral("a, b")},
        ErrorCase{"DetailNotString", R"({"errors":[{"detail":"a"},{"detail":4},{"title":"x"},7,{"detail":"b"}]})",
                  QStringLiteral("a, b")},
        ErrorCase{"EmptyBody", "", BadRequestText}, ErrorCase{"NotJson", "<html>oops</html>", BadRequestText},
        ErrorCase{"ErrorsNotArray", R"({"errors":{"detail":"a"}})", BadRequestText},
        ErrorCase{"TokenInError", R"({"errors":[{"detail":"gone"}],"meta":{"token":"EVIL"}})", QStringLiteral("gone")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudConnectionTest, AnEmptyTokenIsStoredAndSentWhileAnAnswerWithoutMetaKeepsIt)
{
    logIn();
    service.answer("GET", "/users/u1/projects", 200, R"({"data":[]})");
    await(connection->queryCloudSites());
    EXPECT_EQ(connection->authorization(), "Bearer T0");

    service.answer("GET", "/users/u1/projects", 200, R"({"data":[],"meta":{"token":""}})");
    await(connection->queryCloudSites());
    EXPECT_EQ(connection->authorization(), "Bearer ");
    await(connection->queryCloudSites());
    ASSERT_TRUE(service.last().hasHeader("authorization"));
    EXPECT_EQ(service.last().headers.value("authorization"), "Bearer");

    service.answer("GET", "/users/u1/projects", 200, R"({"data":[],"meta":{"token":7}})");
    await(connection->queryCloudSites());
    EXPECT_EQ(connection->authorization(), "Bearer ");
}

TEST_F(CloudConnectionTest, ASuccessfulAnswerThatIsNoObjectGivesEmptyValuesWithoutError)
{
    logIn();
    for (const QByteArray& body : {QByteArray("[1,2]"), QByteArray("not json"), QByteArray(""),
                                  QByteArray(R"({"data":"x"})"), QByteArray(2000, '[') + QByteArray(2000, ']')}) {
        service.answer("GET", "/users/u1/projects", 200, body);
        const auto outcome = await(connection->queryCloudSites());
        EXPECT_EQ(outcome.calls, 1) << body.left(20).constData();
        EXPECT_TRUE(outcome.value.empty());
        EXPECT_EQ(outcome.error, QString());
    }
}

TEST_F(CloudConnectionTest, SignalsOfTheSettersComeInTheirOrder)
{
    CloudConnection empty;
    auto emptyLog = recordSignals(empty);
    empty.logout();
    EXPECT_TRUE(emptyLog->isEmpty());
    empty.setSiteId(QStringLiteral("s1"));
    EXPECT_EQ(*emptyLog, (QStringList{"connected(0)", "toSite(0)", "site(s1)"}));

    logIn();
    connection->setSite(QStringLiteral("s1"), QStringLiteral("One"));
    auto log = recordSignals(*connection);
    EXPECT_FALSE(connection->setOriginDomain("portal.example"));
    EXPECT_TRUE(log->isEmpty());
    EXPECT_TRUE(connection->setOriginDomain("other.example"));
    EXPECT_EQ(*log, (QStringList{"connected(1)", "toSite(0)", "site()", "connected(0)", "toSite(0)",
                                 "origin(other.example)"}));
    EXPECT_TRUE(connection->authorization().isEmpty());

    log->clear();
    connection->clear();
    EXPECT_EQ(*log, (QStringList{"origin()"}));
    EXPECT_TRUE(connection->apiDomain().isEmpty());
}

TEST_F(CloudConnectionTest, ANewApiDomainDropsTheLoginButKeepsTheSite)
{
    logIn();
    connection->setSite(QStringLiteral("s1"), QStringLiteral("One"));
    auto log = recordSignals(*connection);
    EXPECT_FALSE(connection->setApiDomain(QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(log->isEmpty());
    EXPECT_TRUE(connection->setApiDomain(QStringLiteral("localhost")));
    EXPECT_EQ(*log, (QStringList{"connected(0)", "toSite(0)"}));
    EXPECT_EQ(connection->siteId(), QStringLiteral("s1"));
    EXPECT_TRUE(connection->authorization().isEmpty());
    log->clear();
    connection->announceState();
    EXPECT_EQ(*log, (QStringList{"connected(0)", "toSite(0)"}));
}

TEST_F(CloudConnectionTest, ClonesCompareEqualUntilOneLogsOut)
{
    logIn();
    connection->setSite(QStringLiteral("s1"), QStringLiteral("One"));
    const auto a = connection->clone();
    const auto b = connection->clone();
    EXPECT_TRUE(*a == *b);
    EXPECT_TRUE(*a == *connection);
    EXPECT_EQ(a->authorization(), "Bearer T0");
    b->logout();
    EXPECT_FALSE(*a == *b);
}

TEST_F(CloudConnectionTest, ADroppedPromiseAbortsItsRequestAndNeverCallsBack)
{
    logIn();
    service.stall("GET", "/users/u1/projects");
    int calls = 0;
    {
        auto promise = connection->queryCloudSites();
        promise->setCallback([&calls](const Sites&, const QString&) { ++calls; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("GET", "/users/u1/projects").size() == 1; }, 5000));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.abortedConnections() == 1; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(calls, 0);
}

TEST_F(CloudConnectionTest, APromiseBoundToAContextDiesWithItAndOutlivesTheCaller)
{
    logIn();
    service.answer("GET", "/users/u1/projects", 200, R"({"data":[{"id":"s1","attributes":{"name":"One"}}]})");
    int calls = 0;
    QObject context;
    connection->queryCloudSites()->then(&context, [&calls](const Sites& sites, const QString&) {
        ++calls;
        EXPECT_EQ(sites.size(), 1u);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(calls, 1);

    service.stall("GET", "/users/u1/projects");
    auto gone = std::make_unique<QObject>();
    connection->queryCloudSites()->then(gone.get(), [&calls](const Sites&, const QString&) { ++calls; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("GET", "/users/u1/projects").size() == 2; }, 5000));
    gone.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.abortedConnections() == 1; }, 5000));
    EXPECT_EQ(calls, 1);
}

TEST_F(CloudConnectionTest, DestroyingTheConnectionSilencesItsRunningRequests)
{
    logIn();
    service.stall("GET", "/users/u1/projects");
    int calls = 0;
    auto promise = connection->queryCloudSites();
    promise->setCallback([&calls](const Sites&, const QString&) { ++calls; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("GET", "/users/u1/projects").size() == 1; }, 5000));
    connection.reset();
    promise.reset();
    QTest::qWait(50);
    EXPECT_EQ(calls, 0);
}

class SlowService : public CloudServiceTest
{
protected:
    SlowService()
        : CloudServiceTest(CloudServiceSettings{QString(), 0, std::chrono::milliseconds(300), 8 * 1024 * 1024})
    {
    }
};

TEST_F(SlowService, AStalledServiceEndsInConnectionErrorAfterTheTransferTimeOut)
{
    service.stall("POST", "/authenticate");
    const auto outcome = await(connection->login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.value, Cloud::LoginState::Failed);
    // Qt ends a request past its transfer time-out as cancelled.
    EXPECT_EQ(outcome.error, QStringLiteral("Connection error: The request was stopped before it finished: it was "
                                            "cancelled, or the server took too long to answer. Try again."));
}

class SmallAnswers : public CloudServiceTest
{
protected:
    SmallAnswers()
        : CloudServiceTest(CloudServiceSettings{QString(), 0, std::chrono::milliseconds(30000), 1024})
    {
    }
};

TEST_F(SmallAnswers, AnAnswerOverTheBoundIsDroppedWithConnectionError)
{
    logIn();
    const QByteArray huge = R"({"data":[)" + QByteArray(4096, ' ') + "]}";
    for (const auto mode : {FakeCloudService::Mode::Answer, FakeCloudService::Mode::NoLength}) {
        service.answer("GET", "/users/u1/projects", 200, huge, mode);
        const auto outcome = await(connection->queryCloudSites());
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.value.empty());
        EXPECT_EQ(outcome.error, QStringLiteral("Connection error: The service's answer was larger than this program "
                                                "takes, so it was dropped. Try again later."));
    }
    service.answer("GET", "/users/u1/projects", 200, R"({"data":[{"id":"s1"}]})");
    EXPECT_EQ(await(connection->queryCloudSites()).value.size(), 1u);
}

// A service that is not there: nothing listens on its port of 127.0.0.1.
class AbsentService : public CloudServiceTest
{
protected:
    AbsentService()
        : CloudServiceTest(CloudServiceSettings{}, closedPort())
    {
    }

    static int closedPort()
    {
        QTcpServer taken;
        if (!taken.listen(QHostAddress::LocalHost, 0))
            return 0;
        const int port = taken.serverPort();
        taken.close();
        return port;
    }
};

TEST_F(AbsentService, ALogInReadsAsRefusedWithWhatToCheck)
{
    const auto outcome = await(connection->login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.value, Cloud::LoginState::Failed);
    EXPECT_EQ(outcome.error, QStringLiteral("Connection error: The server refused the connection. Check the address, "
                                            "and that the service is running."));
}

TEST(CloudServiceUrl, PlainHttpOnlyReachesThisMachine)
{
    CloudServiceSettings settings;
    settings.scheme = QStringLiteral("http");
    settings.port = 8080;
    const struct
    {
        const char* host;
        const char* scheme;
    } cases[] = {{"127.0.0.1", "http"}, {"localhost", "http"}, {"::1", "http"},
                 {"api.example", "https"}, {"10.0.0.1", "https"}, {"127.0.0.1.example", "https"}};
    for (const auto& c : cases) {
        const QUrl url = Cloud::serviceUrl(settings, QString::fromLatin1(c.host), QStringLiteral("/x"), {});
        EXPECT_EQ(url.scheme(), QLatin1String(c.scheme)) << c.host;
        EXPECT_EQ(url.port(), 8080);
    }
    settings.scheme = QStringLiteral("ftp");
    EXPECT_EQ(Cloud::serviceUrl(settings, QStringLiteral("127.0.0.1"), QStringLiteral("/x"), {}).scheme(),
              QStringLiteral("https"));
}

TEST(CloudServiceUrl, IdsAndQueryValuesCannotBreakOutOfTheirPlace)
{
    QUrlQuery query;
    Cloud::addQueryItem(query, QStringLiteral("to_sign"), QStringLiteral("a&b=c+d%e f\n#"));
    const QUrl url = Cloud::serviceUrl({}, QStringLiteral("api.example"),
                                       QStringLiteral("/logical_devices/") + Cloud::pathSegment("../x/y?z#w"), query);
    EXPECT_EQ(url.path(QUrl::FullyEncoded), QStringLiteral("/logical_devices/..%2Fx%2Fy%3Fz%23w"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("to_sign"), QUrl::FullyDecoded),
              QStringLiteral("a&b=c+d%e f\n#"));
}

} // namespace CloudConnectionTestFile
