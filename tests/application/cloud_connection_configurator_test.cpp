// The Remote Site connection's actions and flow, on copies of a connection
// that talks to a stand-in of the service on 127.0.0.1 (plain http on
// loopback only): which actions show in which state, the same action twice
// while its flow runs, a log-in with a two-factor code followed by the site
// list and the site choice, a failed site query reported, a site list that
// arrives after the flow was left dropped, portal domains compared exactly.
// Then the pages a helper hosts for it, driven through their widgets: the
// overview's cards, the portal field, the log-in with a two-factor code,
// wrong credentials and codes, late answers, the site list and its error.

#include "cloud/cloud_connection.h"
#include "cloud/cloud_login_state.h"
#include "cloud/cloud_service_settings.h"
#include "cloud/fake_cloud_service.h"
#include "cloud/online_cloud_provider_library.h"
#include "helpers/cloud_connection_configurator.h"
#include "helpers/cloud_connection_helper_module.h"
#include "helpers/cloud_login_page.h"
#include "helpers/configure_cloud_connection_page.h"
#include "helpers/select_cloud_portal_page.h"
#include "helpers/select_cloud_site_page.h"
#include "helpers/cloud_two_factor_authentication_widget.h"
#include "helpers/helper_login_widget.h"
#include "helpers/helper_widget.h"
#include "helpers/wait_for_predicate_page.h"
#include "models/cloud_site_model.h"
#include "pellin_core/settings/versioned_settings.h"
#include "style/card_button.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "support/temp_dir.h"
#include "widgets/password_widget.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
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
        : providers(folder.path(), VersionedSettings::instance(), nullptr, nullptr, portalSettings())
        , configurator(&providers)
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

// ---- the pages, hosted by a helper ----

class RemoteSitePages : public RemoteSiteFlow
{
protected:
    RemoteSitePages()
    {
        settings().setValue(QString::fromLatin1(SelectCloudPortalPage::LastOriginDomainKey), QString());
        settings().setValue(QString::fromLatin1(CloudLoginPage::LastUsernameKey), QString());
        window.resize(800, 600);
        window.show();
        helper = std::make_unique<HelperWidget>(&window);
        helper->addPage(0, new HelperPage(*helper));
        module = new CloudConnectionHelperModule(*helper, providers, VersionedSettings::instance());
        module->setFinishHandler([this] {
            committed = std::shared_ptr<CloudConnection>(module->currentConnection()->clone());
            helper->goBackToPage(0);
            return false;
        });
        helper->show();
        helper->showFirstPage();
    }
    ~RemoteSitePages() override { helper.reset(); }

    static VersionedSettings& settings() { return VersionedSettings::instance(); }
    HelperPage* current() const { return helper->getCurrentPage(); }
    CardButton* card(Configurator::ActionId id) const { return module->overviewPage()->card(id); }
    std::vector<bool> cardsShown() const
    {
        std::vector<bool> shown;
        for (int id = Configurator::ConnectAction; id <= Configurator::DisconnectAction; ++id)
            shown.push_back(card(Configurator::ActionId(id))->isVisibleTo(module->overviewPage()));
        return shown;
    }
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    void enterCredentials(const QString& user, const QString& password)
    {
        type(module->loginPage()->loginForm()->usernameField(), user);
        type(module->loginPage()->loginForm()->passwordField()->lineEdit(), password);
    }
    // From the overview through the portal page to the login page.
    void toLoginPage()
    {
        module->start(connection);
        QTest::mouseClick(card(Configurator::ConnectAction), Qt::LeftButton);
        ASSERT_EQ(current(), module->portalPage());
        type(module->portalPage()->domainEdit(), QStringLiteral("portal.test"));
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(), module->loginPage());
    }

    QWidget window;
    std::unique_ptr<HelperWidget> helper;
    CloudConnectionHelperModule* module = nullptr;
    std::shared_ptr<CloudConnection> committed;
};

TEST_F(RemoteSitePages, TheOverviewShowsTheCardsTheConnectionAllows)
{
    const struct
    {
        bool site, loggedIn;
        std::vector<bool> shown; // connect, login, logout, change portal, change site, disconnect
    } cases[] = {
        {false, false, {true, false, false, false, false, false}},
        {true, false, {false, true, false, true, false, true}},
        {true, true, {false, false, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site + 2 * c.loggedIn);
        CloudServiceSettings service_settings;
        service_settings.scheme = QStringLiteral("http");
        service_settings.port = service.port();
        connection = std::make_shared<CloudConnection>(service_settings);
        connection->setOriginDomain("portal.test");
        connection->setApiDomain(QStringLiteral("127.0.0.1"));
        if (c.loggedIn) {
            configurator.setConnection(connection);
            logIn(false);
        }
        if (c.site)
            connection->setSite(QStringLiteral("s1"), QStringLiteral("Atrium"));
        module->start(connection);
        ASSERT_EQ(current(), module->overviewPage());
        EXPECT_EQ(cardsShown(), c.shown);
        EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
        EXPECT_EQ(card(Configurator::ConnectAction)->text(), QStringLiteral("Connect to a Remote Site"));
        // The change cards name the portal and the site, or show no line.
        EXPECT_EQ(bool(card(Configurator::ChangeSiteAction)->card.flags & CardStyle::HasSubtitle), c.site);
        if (c.site) {
            EXPECT_EQ(card(Configurator::ChangeSiteAction)->card.subtitle, QStringLiteral("Atrium"));
            EXPECT_EQ(card(Configurator::ChangePortalAction)->card.subtitle,
                      providers.displayName(QStringLiteral("portal.test")));
        }
        helper->goBackToPage(0);
    }
    // The host's connection is a copy's source only.
    QTest::mouseClick(card(Configurator::DisconnectAction), Qt::LeftButton);
    EXPECT_EQ(connection->siteId(), QStringLiteral("s1"));
}

TEST_F(RemoteSitePages, ConnectingThroughThePagesWithATwoFactorCodeAndASiteChoice)
{
    // The connection's own portal is offered before the last one typed.
    settings().setValue(QString::fromLatin1(SelectCloudPortalPage::LastOriginDomainKey), QStringLiteral("last.test"));
    connection->setOriginDomain("own.test");
    module->start(connection);
    QTest::mouseClick(card(Configurator::ConnectAction), Qt::LeftButton);
    QTest::mouseClick(card(Configurator::ConnectAction), Qt::LeftButton); // twice: nothing more
    ASSERT_EQ(current(), module->portalPage());
    EXPECT_EQ(module->portalPage()->domainEdit()->text(), QStringLiteral("own.test"));
    EXPECT_FALSE(helper->nextButton()->isEnabled()); // not a listed portal
    type(module->portalPage()->domainEdit(), QStringLiteral("Portal.Test"));
    EXPECT_FALSE(helper->nextButton()->isEnabled()); // letter case counts
    // A disabled Next says why, and names the portals it knows.
    QLabel* problem = module->portalPage()->problemLabel();
    EXPECT_TRUE(problem->isVisibleTo(helper.get()));
    EXPECT_TRUE(problem->text().contains(QStringLiteral("\"Portal.Test\" is not a known Portal")))
        << problem->text().toStdString();
    EXPECT_TRUE(problem->text().contains(QStringLiteral("portal.test")));
    QTest::keyClick(module->portalPage()->domainEdit(), Qt::Key_Return);
    EXPECT_EQ(current(), module->portalPage());
    type(module->portalPage()->domainEdit(), QStringLiteral("portal.test"));
    ASSERT_TRUE(helper->nextButton()->isEnabled());
    EXPECT_FALSE(problem->isVisibleTo(helper.get()));
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_EQ(current(), module->loginPage());
    EXPECT_EQ(settings().value(QString::fromLatin1(SelectCloudPortalPage::LastOriginDomainKey)).toString(),
              QStringLiteral("portal.test"));

    // A portal flow continues with Next ("Login").
    EXPECT_TRUE(helper->nextButton()->isVisible());
    EXPECT_FALSE(helper->finishButton()->isVisible());
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Login"));
    const QString portal = providers.displayName(QStringLiteral("portal.test"));
    EXPECT_EQ(module->loginPage()->header()->titleLabel()->text(), QStringLiteral("Login to ") + portal);
    service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0","two_factor_status":"active"}})");
    service.answer("POST", "/two_factor_authenticate", 200, R"({"meta":{"token":"T1"}})");
    enterCredentials(QStringLiteral("ana@studio.test"), QStringLiteral("pw"));
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    CloudLoginPage* login = module->loginPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->loginState() == CloudLoginPage::EnteringCode; }, 5000));
    EXPECT_EQ(login->views()->currentWidget(), login->codeForm());
    EXPECT_EQ(login->header()->subtitleLabel()->text(), portal + QStringLiteral(" requires two-factor authentication."));
    EXPECT_EQ(settings().value(QString::fromLatin1(CloudLoginPage::LastUsernameKey)).toString(),
              QStringLiteral("ana@studio.test"));
    type(login->codeForm()->codeEdit(), QStringLiteral("12345"));
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    QTest::keyClicks(login->codeForm()->codeEdit(), QStringLiteral("6"));
    ASSERT_TRUE(helper->nextButton()->isEnabled());
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return current() == module->sitePage(); }, 5000));
    EXPECT_EQ(service.requestsTo("POST", "/two_factor_authenticate").front().json().value("one_time_password"),
              QStringLiteral("123456"));

    // Nothing checked after a portal change: only Cancel until a site is.
    EXPECT_TRUE(helper->finishButton()->isVisible());
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Select Site"));
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    CloudSiteModel* sites = module->configurator()->siteModel();
    ASSERT_GE(sites->rowCount(), 2);
    int lobby = -1;
    for (int row = 0; row < sites->rowCount(); ++row)
        if (sites->index(row).data().toString() == QStringLiteral("Lobby"))
            lobby = row;
    ASSERT_GE(lobby, 0);
    ASSERT_TRUE(sites->setData(sites->index(lobby), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(helper->finishButton()->isEnabled());
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    ASSERT_EQ(current(), module->overviewPage());
    EXPECT_EQ(cardsShown(), (std::vector<bool>{false, false, true, true, true, true}));
    EXPECT_EQ(card(Configurator::ChangeSiteAction)->card.subtitle, QStringLiteral("Lobby"));
    EXPECT_TRUE(connection->siteId().isEmpty()); // still the host's own
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton); // "Commit"
    ASSERT_TRUE(committed);
    EXPECT_EQ(committed->siteId(), QStringLiteral("s2"));
    EXPECT_EQ(committed->originDomain(), QByteArray("portal.test"));
    EXPECT_TRUE(committed->isConnected());
}

TEST_F(RemoteSitePages, RefusedLoginsAndCodesStayOnTheLoginPage)
{
    const struct
    {
        const char* name;
        int status;
        QByteArray body;
        CloudLoginPage::LoginState state;
        const char* message; // a part of the form's message
        bool nameKept;
    } cases[] = {
        {"wrong password", 401, R"({"errors":[{"detail":"Invalid email or password"}]})",
         CloudLoginPage::EnteringCredentials, "Invalid email or password", false},
        {"two-factor to set up", 200, R"({"meta":{"token":"T0","two_factor_status":"needs_setup"}})",
         CloudLoginPage::Idle, "Please set this up on the Remote Site", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().setValue(QString::fromLatin1(CloudLoginPage::LastUsernameKey), QString());
        toLoginPage();
        service.answer("POST", "/authenticate", c.status, c.body);
        enterCredentials(QStringLiteral("ana@studio.test"), QStringLiteral("wrong"));
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        CloudLoginPage* login = module->loginPage();
        ASSERT_TRUE(QTest::qWaitFor([&] { return login->loginState() == c.state; }, 5000));
        EXPECT_EQ(current(), login);
        EXPECT_TRUE(login->loginForm()->message().contains(QString::fromLatin1(c.message)))
            << login->loginForm()->message().toStdString();
        EXPECT_EQ(helper->nextButton()->isEnabled(), c.state == CloudLoginPage::EnteringCredentials);
        // Never remembered from a refused login.
        EXPECT_TRUE(settings().value(QString::fromLatin1(CloudLoginPage::LastUsernameKey)).toString().isEmpty());
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
        ASSERT_EQ(current(), module->overviewPage());
    }

    // A wrong one-time password: its message, the field emptied, asked again.
    toLoginPage();
    service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0","two_factor_status":"active"}})");
    service.answer("POST", "/two_factor_authenticate", 401, R"({"errors":[{"detail":"Invalid code"}]})");
    enterCredentials(QStringLiteral("ana@studio.test"), QStringLiteral("pw"));
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    CloudLoginPage* login = module->loginPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->loginState() == CloudLoginPage::EnteringCode; }, 5000));
    type(login->codeForm()->codeEdit(), QStringLiteral("000000"));
    QTest::keyClick(login->codeForm()->codeEdit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login->codeForm()->errorLabel()->text().isEmpty(); }, 5000));
    EXPECT_EQ(login->loginState(), CloudLoginPage::EnteringCode);
    EXPECT_TRUE(login->codeForm()->codeEdit()->text().isEmpty());
    EXPECT_EQ(current(), login);
}

TEST_F(RemoteSitePages, AnswersArrivingAfterTheUserLeftChangeNothing)
{
    // A login answer after Cancel: the copy was dropped, the overview stays.
    toLoginPage();
    service.stall("POST", "/authenticate");
    service.answer("GET", "/users/current", 200, R"({"data":{"id":"u1"}})");
    enterCredentials(QStringLiteral("ana@studio.test"), QStringLiteral("pw"));
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.requestsTo("POST", "/authenticate").empty(); }, 5000));
    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    ASSERT_EQ(current(), module->overviewPage());
    service.finishStalled(200, R"({"meta":{"token":"T0"}})");
    QTest::qWait(100);
    EXPECT_EQ(current(), module->overviewPage());
    EXPECT_EQ(module->configurator()->state(), Configurator::Idle);
    EXPECT_FALSE(module->currentConnection()->isConnected());
    EXPECT_EQ(cardsShown(), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(RemoteSitePages, AFailedSiteQueryIsShownOnTheSitePage)
{
    connection->setOriginDomain("portal.test");
    connection->setApiDomain(QStringLiteral("127.0.0.1"));
    connection->setSite(QStringLiteral("s1"), QStringLiteral("Atrium"));
    configurator.setConnection(connection);
    logIn(false);
    module->start(connection);
    service.answer("GET", "/users/u1/projects", 500, R"({"errors":[{"detail":"Service unavailable"}]})");
    ASSERT_TRUE(card(Configurator::ChangeSiteAction)->isVisibleTo(module->overviewPage()));
    QTest::mouseClick(card(Configurator::ChangeSiteAction), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return current() == module->sitePage(); }, 5000));
    const QString shown = module->sitePage()->header()->subtitleLabel()->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("The sites could not be fetched"))) << shown.toStdString();
    // The current site stays checked, so the user may keep it.
    EXPECT_TRUE(helper->finishButton()->isEnabled());
    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(current(), module->overviewPage());
    EXPECT_EQ(module->currentConnection()->siteId(), QStringLiteral("s1"));
}

} // namespace CloudConnectionConfiguratorTestFile
