#include "cloud_test_support.h"

#include <QVariant>

namespace CloudLoginTestFile {

using Cloud::LoginState;

struct LoginCase
{
    const char* name;
    QByteArray answer;
    LoginState state;
    bool queriesUser;
};

class LoginAnswers : public CloudServiceTest, public ::testing::WithParamInterface<LoginCase>
{
};

TEST_P(LoginAnswers, DecideTheStateAndWhetherTheUserIsQueried)
{
    service.answer("POST", "/authenticate", 200, GetParam().answer);
    service.answer("GET", "/users/current", 200, R"({"data":{"id":"u1"}})");
    int connectedSignals = 0;
    bool lastConnected = false;
    QObject::connect(connection.get(), &CloudConnection::connectedChanged, [&](bool on) {
        ++connectedSignals;
        lastConnected = on;
    });
    const auto outcome = await(connection->login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.value, GetParam().state);
    EXPECT_EQ(outcome.error, QString());
    EXPECT_EQ(service.requestsTo("GET", "/users/current").size(), GetParam().queriesUser ? 1u : 0u);
    EXPECT_EQ(connection->userId(), GetParam().queriesUser ? QStringLiteral("u1") : QString());
    EXPECT_EQ(connectedSignals, GetParam().queriesUser ? 1 : 0);
    EXPECT_EQ(lastConnected, GetParam().queriesUser);
    EXPECT_EQ(connection->authorization(), "Bearer T0");
}

INSTANTIATE_TEST_SUITE_P(
    Cloud, LoginAnswers,
    ::testing::Values(
        LoginCase{"Active", R"({"meta":{"token":"T0","two_factor_status":"active"}})",
                  LoginState::TwoFactorRequired, false},
        LoginCase{"NeedsSetup", R"({"meta":{"token":"T0","two_factor_status":"needs_setup"}})",
                  LoginState::TwoFactorSetupRequired, false},
        LoginCase{"OtherCase", R"({"meta":{"token":"T0","two_factor_status":"Active"}})", LoginState::LoggedIn,
                  true},
        LoginCase{"NoStatus", R"({"meta":{"token":"T0"}})", LoginState::LoggedIn, true},
        LoginCase{"StatusNotString", R"({"meta":{"token":"T0","two_factor_status":1}})", LoginState::LoggedIn,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudServiceTest, ALogInWithoutMetaQueriesTheUserWithTheTokenHeld)
{
    service.answer("POST", "/authenticate", 200, R"({"data":{}})");
    service.answer("GET", "/users/current", 200, R"({"data":{"id":"u9"}})");
    const auto outcome = await(connection->login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    EXPECT_EQ(outcome.value, LoginState::LoggedIn);
    EXPECT_EQ(connection->userId(), QStringLiteral("u9"));
    EXPECT_TRUE(connection->authorization().isEmpty());
}

TEST_F(CloudServiceTest, ARefusedLogInFailsWithTheServiceTextAndQueriesNothing)
{
    service.answer("POST", "/authenticate", 401, R"({"errors":[{"detail":"Invalid credentials"}]})");
    int signalCount = 0;
    QObject::connect(connection.get(), &CloudConnection::connectedChanged, [&](bool) { ++signalCount; });
    const auto outcome = await(connection->login(QStringLiteral("a@b.c"), QStringLiteral("bad")));
    EXPECT_EQ(outcome.value, LoginState::Failed);
    EXPECT_EQ(outcome.error, QStringLiteral("Invalid credentials"));
    EXPECT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(signalCount, 0);
}

TEST_F(CloudServiceTest, TheSecondFactorCarriesTheLogInTokenAndReplacesIt)
{
    service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0","two_factor_status":"active"}})");
    service.answer("POST", "/two_factor_authenticate", 200, R"({"meta":{"token":"T1"}})");
    service.answer("GET", "/users/current", 200, R"({"data":{"id":"u1"}})");
    EXPECT_EQ(await(connection->login(QStringLiteral("a@b.c"), QStringLiteral("pw"))).value,
              LoginState::TwoFactorRequired);
    EXPECT_FALSE(connection->isConnected());

    const auto outcome = await(connection->twoFactorAuth(QStringLiteral("123456")));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.value);
    const auto second = service.requestsTo("POST", "/two_factor_authenticate");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].headers.value("authorization"), "Bearer T0");
    EXPECT_EQ(second[0].body, R"({"one_time_password":"123456"})");
    EXPECT_EQ(service.last().headers.value("authorization"), "Bearer T1");
    EXPECT_EQ(connection->authorization(), "Bearer T1");
    EXPECT_TRUE(connection->isConnected());
}

TEST_F(CloudServiceTest, AWrongOneTimePasswordKeepsTheTokenForAnotherTry)
{
    service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0","two_factor_status":"active"}})");
    service.answer("POST", "/two_factor_authenticate", 401, R"({"errors":[{"detail":"Wrong code"}]})");
    await(connection->login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    const auto outcome = await(connection->twoFactorAuth(QStringLiteral("000000")));
    EXPECT_FALSE(outcome.value);
    EXPECT_EQ(outcome.error, QStringLiteral("Wrong code"));
    EXPECT_EQ(connection->authorization(), "Bearer T0");
    EXPECT_TRUE(service.requestsTo("GET", "/users/current").empty());
}

TEST_F(CloudServiceTest, AUserAnswerWithoutIdStillDeliversAndReportsNotConnected)
{
    std::vector<bool> connected;
    QObject::connect(connection.get(), &CloudConnection::connectedChanged,
                     [&](bool on) { connected.push_back(on); });
    service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0"}})");
    service.answer("GET", "/users/current", 200, R"({"data":{"name":"x"}})");
    const auto outcome = await(connection->login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.value, LoginState::LoggedIn);
    EXPECT_EQ(outcome.error, QString());
    EXPECT_EQ(connection->userId(), QString());
    EXPECT_EQ(connected, std::vector<bool>{false});
}

TEST_F(CloudServiceTest, AFailedUserQueryStillEndsTheLogInOnceWithItsText)
{
    service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0"}})");
    service.answer("GET", "/users/current", 500, "");
    const auto outcome = await(connection->login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.value, LoginState::LoggedIn);
    EXPECT_EQ(outcome.error, QStringLiteral("Connection error: The server failed while answering. Try again later."));
    EXPECT_FALSE(connection->isConnected());
}

TEST_F(CloudServiceTest, ALogInBoundToAContextStaysSilentWhenTheContextGoesDuringTheUserQuery)
{
    service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0"}})");
    service.stall("GET", "/users/current");
    int calls = 0;
    auto context = std::make_unique<QObject>();
    connection->login(QStringLiteral("a@b.c"), QStringLiteral("pw"))
        ->then(context.get(), [&calls](LoginState, const QString&) { ++calls; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("GET", "/users/current").size() == 1; }, 5000));
    context.reset();
    service.finishStalled(200, R"({"data":{"id":"u1"}})");
    EXPECT_TRUE(QTest::qWaitFor([&] { return connection->isConnected(); }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(calls, 0);
}

// Everything Qt prints while a log-in runs.
QStringList* capturedMessages = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (capturedMessages)
        capturedMessages->append(text);
}

TEST_F(CloudServiceTest, SecretsNeverReachTheLog)
{
    QStringList messages;
    capturedMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"SECRET-TOKEN","two_factor_status":"active"}})");
    service.answer("POST", "/two_factor_authenticate", 401, R"({"errors":[{"detail":"Wrong code"}]})");
    await(connection->login(QStringLiteral("a@b.c"), QStringLiteral("SECRET-PASSWORD")));
    await(connection->twoFactorAuth(QStringLiteral("SECRET-OTP")));
    service.answer("GET", "/users/current", 500, "not json");
    await(connection->cacheUserId());
    qInstallMessageHandler(previous);
    capturedMessages = nullptr;
    for (const QString& text : messages) {
        EXPECT_FALSE(text.contains(QLatin1String("SECRET"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Bearer"))) << text.toStdString();
    }
}

TEST(CloudConnectionMetaType, ASharedConnectionTravelsInAVariant)
{
    auto connection = std::make_shared<const CloudConnection>();
    const QVariant variant = QVariant::fromValue(std::shared_ptr<const CloudConnection>(connection));
    EXPECT_EQ(variant.value<std::shared_ptr<const CloudConnection>>(), connection);
}

} // namespace CloudLoginTestFile
