// The Remote Site connection's actions and flow, on copies of a connection
// that talks to a stand-in of the service on 127.0.0.1 (plain http on
// loopback only): which actions show in which state, the same action twice
// while its flow runs, a log-in with a two-factor code followed by the site
// list and the site choice, a failed site query reported, a site list that
// arrives after the flow was left dropped, portal domains compared exactly.

#include "cloud/cloud_connection.h"
#include "cloud/cloud_login_state.h"
#include "cloud/cloud_service_settings.h"
#include "cloud/fake_cloud_service.h"
#include "cloud/online_cloud_provider_library.h"
#include "helpers/cloud_connection/cloud_connection_configurator.h"
#include "models/cloud_site_model.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace CloudConnectionConfiguratorTestFile {

using Configurator = CloudConnectionConfigurator;

class RemoteSiteFlow : public ::testing::Test
{
protected:
    RemoteSiteFlow()
        : providers(folder.path(), nullptr, nullptr, portalSettings()), configurator(&providers)
    {
        CloudServiceSettings settings;
        settings.scheme = QStringLiteral("http");
        settings.port = service.port();
        connection = std::make_shared<CloudConnection>(settings);
        service.answer("GET", "/users/current", 200, R"({"data":{"id":"u1"}})");
        service.answer("GET", "/users/u1/projects", 200,
                       R"({"data":[{"id":"s1","type":"projects","extra":[1,2],"attributes":{"name":"Atrium","colour":"red"}},
                                   {"id":"s2","attributes":{"name":"Lobby"}},{"unknown":true},7]})");
    }

    static CloudProviderSettings portalSettings()
    {
        CloudProviderSettings settings;
        settings.primaryPortal = QStringLiteral("portal.test");
        settings.primaryApi = QStringLiteral("127.0.0.1");
        settings.listBaseAddress.clear(); // the built-in entries only
        return settings;
    }

    std::vector<bool> visible() const
    {
        std::vector<bool> shown;
        for (int id = Configurator::ConnectAction; id <= Configurator::DisconnectAction; ++id)
            shown.push_back(configurator.action(Configurator::ActionId(id))->isVisible());
        return shown;
    }

    // Logs the current copy in; the service answers as an account with
    // two-factor authentication when asked.
    void logIn(bool twoFactor)
    {
        service.answer("POST", "/authenticate", 200,
                       twoFactor ? R"({"meta":{"token":"T0","two_factor_status":"active"}})" : R"({"meta":{"token":"T0"}})");
        service.answer("POST", "/two_factor_authenticate", 200, R"({"meta":{"token":"T1"}})");
        std::optional<Cloud::LoginState> state;
        configurator.currentConnection()->login(QStringLiteral("a@b.c"), QStringLiteral("pw"))->then(
            &configurator, [&](Cloud::LoginState value, const QString&) { state = value; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.has_value(); }, 5000));
        if (twoFactor) {
            ASSERT_EQ(*state, Cloud::LoginState::TwoFactorRequired);
            bool accepted = false;
            configurator.currentConnection()->twoFactorAuth(QStringLiteral("123456"))->then(
                &configurator, [&](bool ok, const QString&) { accepted = ok; });
            ASSERT_TRUE(QTest::qWaitFor([&] { return accepted; }, 5000));
            EXPECT_EQ(service.requestsTo("POST", "/two_factor_authenticate").front().json().value("one_time_password"),
                      QStringLiteral("123456"));
        }
    }

    FakeCloudService service;
    TestSupport::TempDir folder;
    OnlineCloudProviderLibrary providers;
    Configurator configurator;
    std::shared_ptr<CloudConnection> connection;
};

TEST_F(RemoteSiteFlow, TheActionsFollowTheConnection)
{
    // connect, login, logout, change portal, change site, disconnect
    configurator.setConnection(connection);
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, false, false, false}));
    connection->setOriginDomain("portal.test");
    connection->setSite(QStringLiteral("s1"), QStringLiteral("Atrium"));
    EXPECT_EQ(visible(), (std::vector<bool>{false, true, false, true, false, true}));
    EXPECT_EQ(configurator.action(Configurator::LoginAction)->text(),
              QStringLiteral("Login to ") + providers.displayName(QStringLiteral("portal.test")));
    // Disconnect acts on the configurator's copy only.
    configurator.action(Configurator::DisconnectAction)->trigger();
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(connection->siteId(), QStringLiteral("s1"));
}

TEST_F(RemoteSiteFlow, PortalDomainsAreComparedExactly)
{
    const struct
    {
        const char* domain;
        bool known;
    } cases[] = {{"portal.test", true}, {"Portal.Test", false}, {"PORTAL.TEST", false}, {"", false}, {"other.test", false}};
    for (const auto& c : cases)
        EXPECT_EQ(configurator.isKnownPortal(QString::fromLatin1(c.domain)), c.known) << c.domain;
}

TEST_F(RemoteSiteFlow, ConnectingRunsPortalLoginWithTwoFactorSitesAndChoiceOnACopy)
{
    configurator.setConnection(connection);
    QSignalSpy states(&configurator, &Configurator::stateChanged);
    configurator.action(Configurator::ConnectAction)->trigger();
    EXPECT_EQ(configurator.state(), Configurator::SelectPortal);
    EXPECT_TRUE(configurator.hasEditCopy());
    EXPECT_EQ(configurator.portalPageButtons(), 10);
    // The same action again while its flow runs does nothing more.
    configurator.action(Configurator::ConnectAction)->trigger();
    EXPECT_EQ(states.count(), 1);
    configurator.setPortal(QStringLiteral("portal.test"));
    EXPECT_EQ(configurator.state(), Configurator::Login);
    EXPECT_EQ(configurator.loginPageButtons(), 10);
    logIn(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return configurator.state() == Configurator::SelectSite; }, 5000));
    EXPECT_TRUE(configurator.siteError().isEmpty());
    // Entries with unknown fields are read; those without an id are not sites.
    ASSERT_GE(configurator.sites().size(), 2u);
    EXPECT_EQ(configurator.sites()[0].name, QStringLiteral("Atrium"));
    EXPECT_EQ(configurator.siteModel()->rowCount(), int(configurator.sites().size()));
    EXPECT_TRUE(connection->siteId().isEmpty()); // the host's connection is untouched
    configurator.selectSite(QStringLiteral("s2"));
    EXPECT_EQ(configurator.state(), Configurator::Idle);
    EXPECT_FALSE(configurator.hasEditCopy());
    EXPECT_EQ(configurator.currentConnection()->siteId(), QStringLiteral("s2"));
    EXPECT_EQ(configurator.currentConnection()->siteName(), QStringLiteral("Lobby"));
    EXPECT_EQ(visible(), (std::vector<bool>{false, false, true, true, true, true}));
    EXPECT_TRUE(connection->siteId().isEmpty());
}

TEST_F(RemoteSiteFlow, AFailedSiteQueryIsReportedAndALateListIsDropped)
{
    connection->setOriginDomain("portal.test");
    connection->setApiDomain(QStringLiteral("127.0.0.1"));
    connection->setSite(QStringLiteral("s1"), QStringLiteral("Atrium"));
    configurator.setConnection(connection);
    logIn(false);
    QSignalSpy failed(&configurator, &Configurator::siteQueryFailed);
    service.answer("GET", "/users/u1/projects", 500, R"({"errors":[{"detail":"Service unavailable"}]})");
    configurator.action(Configurator::ChangeSiteAction)->trigger();
    EXPECT_EQ(configurator.state(), Configurator::GettingSites);
    ASSERT_TRUE(QTest::qWaitFor([&] { return configurator.state() == Configurator::SelectSite; }, 5000));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_FALSE(configurator.siteError().isEmpty());
    configurator.cancel();

    // A list that arrives after the user cancelled the wait changes nothing.
    service.stall("GET", "/users/u1/projects");
    configurator.action(Configurator::ChangeSiteAction)->trigger();
    ASSERT_EQ(configurator.state(), Configurator::GettingSites);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.requestsTo("GET", "/users/u1/projects").empty(); }, 5000));
    configurator.cancel();
    EXPECT_EQ(configurator.state(), Configurator::Idle);
    const auto before = configurator.sites();
    service.finishStalled(200, R"({"data":[{"id":"s9","attributes":{"name":"Late"}}]})");
    QTest::qWait(100);
    EXPECT_EQ(configurator.state(), Configurator::Idle);
    EXPECT_EQ(configurator.sites(), before);
}

} // namespace CloudConnectionConfiguratorTestFile
