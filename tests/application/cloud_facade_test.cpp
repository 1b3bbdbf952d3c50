// The application's cloud front over a real project: the remote-site feature,
// the connection loaded from the project's settings, changes of the project's
// connection, and deactivation.

#include "appengine/app/change_handler_bindings.h"
#include "appengine/cloud/project_cloud_connection.h"
#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/services/vesko_preferences.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "cloud/cloud_device_discovery.h"
#include "cloud/fake_cloud_service.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "model/core/project_properties.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace CloudFacadeTestFile {

using AppTest::OpenProject;

class CloudFacade : public ::testing::Test
{
protected:
    void TearDown() override { binding.reset(); }
    // Activation loads the connection inside its edit of the project's
    // records; the relay of the project's connection object follows, as the
    // shell makes it from its row of the routing table.
    void activate(OpenProject& open)
    {
        bool routed = false;
        for (const PellinApp::TransponderBinding& row : makeChangeHandlerBindings([] { return nullptr; })) {
            routed = routed
                     || (row.arrayId == ProjectCloudConnection::_getArrayId()
                         && row.objectId == int(ProjectCloudConnection::SingletonId));
        }
        ASSERT_TRUE(routed);
        binding = std::make_unique<AppTest::ProjectBinding>(
            open.db(),
            [this](AppTest::ChangeRelays& relays) {
                Archive::EditContext edit(0);
                facade.activateProject();
                edit.commit();
                relays.followObject(ProjectCloudConnection::_getArrayId(), ProjectCloudConnection::SingletonId,
                                    [this](const Archive::ObjectChangeSignal& signal) {
                                        facade.onProjectCloudConnectionChanged(signal);
                                    });
            },
            [this] { facade.deactivateProject(); });
        open.beforeClose = [this] { binding.reset(); };
        binding->activate();
    }
    void deactivate() { binding->deactivate(); }
    void setFeature(GuiFeatures::State state)
    {
        Archive::EditContext edit(0);
        if (auto features = Archive::editObject<GuiFeatures>(2, 0))
            features->setState(GuiFeatureIds::RemoteSite, state);
        edit.commit();
    }
    // Stores a connection into the project as the dialogs' command does.
    void store(const CloudConnection& connection)
    {
        Archive::EditContext edit(0);
        auto object = Archive::editObject<ProjectCloudConnection>(ProjectCloudConnection::SingletonId, 0);
        ASSERT_TRUE(object);
        object->setConnection(std::shared_ptr<CloudConnection>(connection.clone()));
        edit.commit();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    AppTest::FakeServices services;
    VeskoCloudFacade facade{services.nodeController(), services.preferences()};
    std::unique_ptr<AppTest::ProjectBinding> binding;
};

TEST_F(CloudFacade, WithTheRemoteSiteFeatureOffThereIsNoConnection)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    setFeature(GuiFeatures::Disabled);
    activate(open);
    EXPECT_FALSE(facade.configureAction()->isVisible());
    EXPECT_FALSE(facade.configureAction()->isEnabled());
    EXPECT_FALSE(facade.connection());
    EXPECT_FALSE(facade.isConnectedToSite());
    EXPECT_EQ(facade.cloudSiteName(QStringLiteral("s1")), QStringLiteral("Remote Site"));
    EXPECT_EQ(facade.cloudSiteName(QString()), QStringLiteral("Remote Site"));

    QSignalSpy changed(&facade, &VeskoCloudFacade::connectedToSiteChanged);
    deactivate();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

TEST_F(CloudFacade, ASavedSiteWithoutLoginShowsNotAuthenticatedAndRunsNoDiscovery)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    setFeature(GuiFeatures::Enabled);
    {
        Archive::EditContext edit(0);
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, 0);
        ASSERT_TRUE(properties);
        properties->setCloudOriginDomain(QStringLiteral("portal.test"));
        properties->setCloudApiHost(QStringLiteral("127.0.0.1"));
        properties->setCloudSite(QStringLiteral("s1"));
        properties->setCloudText(QStringLiteral("Stored name"));
        edit.commit();
    }
    facade.setServiceHostLookup([](const QString& origin) {
        return origin == QStringLiteral("portal.test") ? QStringLiteral("api.portal.test") : QString();
    });
    QSignalSpy changed(&facade, &VeskoCloudFacade::connectedToSiteChanged);
    activate(open);
    EXPECT_TRUE(facade.configureAction()->isVisible());
    ASSERT_TRUE(facade.connection());
    EXPECT_EQ(facade.connection()->siteId(), QStringLiteral("s1"));
    EXPECT_EQ(facade.connection()->originDomain(), QByteArray("portal.test"));
    // The host comes from the program's settings, not from the file.
    EXPECT_EQ(facade.connection()->apiDomain(), QStringLiteral("api.portal.test"));
    EXPECT_EQ(facade.stateIconName(), QStringLiteral("cloud_not_authenticated"));
    EXPECT_EQ(facade.discovery(), nullptr);
    EXPECT_FALSE(facade.isConnectedToSite());
    // The stored site name is not applied.
    EXPECT_EQ(facade.cloudSiteName(QStringLiteral("s1")), QStringLiteral("Remote Site"));
    const Archive::ConstObjectPtr<ProjectCloudConnection> object(
        Archive::getFromContext(37, ProjectCloudConnection::SingletonId, 0));
    ASSERT_TRUE(object && object->connection());
    EXPECT_EQ(object->connection()->siteId(), QStringLiteral("s1"));
    ASSERT_GE(changed.count(), 1);
    EXPECT_FALSE(changed.last().at(0).toBool());
}

TEST_F(CloudFacade, AProjectFileNamingAnUnknownPortalSendsNothingAnywhere)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    setFeature(GuiFeatures::Enabled);
    {
        Archive::EditContext edit(0);
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, 0);
        ASSERT_TRUE(properties);
        properties->setCloudOriginDomain(QStringLiteral("portal.test"));
        properties->setCloudApiHost(QStringLiteral("collector.invalid"));
        properties->setCloudSite(QStringLiteral("s1"));
        edit.commit();
    }
    // The settings know no such portal: the file's host is never taken.
    facade.setServiceHostLookup([](const QString&) { return QString(); });
    activate(open);
    ASSERT_TRUE(facade.connection());
    EXPECT_TRUE(facade.connection()->apiDomain().isEmpty());
    EXPECT_TRUE(facade.connection()->originDomain().isEmpty());
    EXPECT_TRUE(facade.connection()->siteId().isEmpty());
    EXPECT_FALSE(facade.isConnectedToSite());
}

TEST_F(CloudFacade, StoringALoggedInConnectionConnectsOnceAndStartsDiscovery)
{
    FakeCloudService service;
    service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0"}})");
    service.answer("GET", "/users/current", 200, R"({"data":{"id":"u1"}})");
    service.answer("GET", "/projects/s1/logical_devices", 200, R"({"data":[]})");
    CloudServiceSettings settings;
    settings.scheme = QStringLiteral("http");
    settings.port = service.port();
    CloudConnection connection(settings);
    connection.setOriginDomain("portal.test");
    connection.setApiDomain(QStringLiteral("127.0.0.1"));
    bool loggedIn = false;
    const auto login = connection.login(QStringLiteral("a@b.c"), QStringLiteral("pw"));
    login->setCallback([&](auto&&, auto&&) { loggedIn = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return loggedIn; }, 5000));
    ASSERT_TRUE(connection.isConnected());
    connection.setSite(QStringLiteral("s1"), QStringLiteral("Site A"));

    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    setFeature(GuiFeatures::Enabled);
    activate(open);
    QSignalSpy changed(&facade, &VeskoCloudFacade::connectedToSiteChanged);

    store(connection);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(facade.isConnectedToSite());
    EXPECT_NE(facade.discovery(), nullptr);
    EXPECT_EQ(facade.stateIconName(), QStringLiteral("cloud_connected"));
    EXPECT_EQ(facade.cloudSiteName(QStringLiteral("s1")), QStringLiteral("Site A"));
    EXPECT_EQ(facade.cloudSiteName(QStringLiteral("s2")), QStringLiteral("Remote Site"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !service.requestsTo("GET", "/projects/s1/logical_devices").empty(); }, 5000));

    store(connection);
    EXPECT_EQ(changed.count(), 1);

    deactivate();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_FALSE(changed.at(1).at(0).toBool());
    EXPECT_FALSE(facade.connection());
}

} // namespace CloudFacadeTestFile
