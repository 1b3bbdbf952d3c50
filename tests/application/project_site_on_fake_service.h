#pragma once

// Connects the open project to a Remote Site on the fake cloud service as the
// configure-site helper would leave it: a connection logged in as user u1 to
// the portal "portal.test", site p1 with the given name, set through the
// undo framework.

#include "appengine/cloud/set_cloud_connection_command.h"
#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/services/undo_framework.h"
#include "cloud/cloud_connection.h"
#include "cloud/cloud_service_settings.h"
#include "cloud/fake_cloud_service.h"
#include "node_network/fake_controller.h"

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace AppTest {

inline void connectProjectToFakeSite(VeskoAppEngine& engine, FakeCloudService& service, const QString& siteName)
{
    service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0"}})");
    service.answer("GET", "/users/current", 200, R"({"data":{"id":"u1"}})");
    service.answer("GET", "/projects/p1/logical_devices", 200, R"({"data":[]})");
    CloudServiceSettings settings;
    settings.scheme = QStringLiteral("http");
    settings.port = service.port();
    auto connection = std::make_shared<CloudConnection>(settings);
    connection->setOriginDomain("portal.test");
    connection->setApiDomain(QStringLiteral("127.0.0.1"));
    bool loggedIn = false;
    const auto login = connection->login(QStringLiteral("a@b.c"), QStringLiteral("pw"));
    login->setCallback([&](auto&&, auto&&) { loggedIn = true; });
    ASSERT_TRUE(waitUntil([&] { return loggedIn; }));
    connection->setSite(QStringLiteral("p1"), siteName);
    auto command = std::make_unique<SetCloudConnectionCommand>(connection);
    ASSERT_TRUE(engine.services().undoFramework().push(command));
    QCoreApplication::processEvents();
    ASSERT_TRUE(engine.cloudFacade().isConnectedToSite());
}

} // namespace AppTest
