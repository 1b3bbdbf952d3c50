/*
 * Gives each test a fresh project database and a node controller with a fixed uptime, one loopback
 * interface and long answer timeouts. SetUp makes the database current before it builds the
 * controller, and TearDown takes the two down in the opposite order. A test calls connect with a
 * fake, which plays a discovery through nodeDiscovered and waits for the session, and can then use
 * reports built by device and deviceReport.
 */
#pragma once

// A project database, the controller connections and a fake controller on
// 127.0.0.1 for the RDM tests: the controller logs the desktop in, records
// every request byte for byte and sends the reports a test gives it.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/rdm_messages.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"

#include "node_network/fake_controller.h"
#include "node_network/patient_answer_timeouts.h"

#include <gtest/gtest.h>

#include <memory>

class RdmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
        context.uptime = [] { return std::int64_t(1000); };
        context.interfaces = [this] {
            HostInterface host;
            host.index = 1;
            host.usable = true;
            QNetworkAddressEntry entry;
            entry.setIp(hostAddress);
            entry.setPrefixLength(8);
            host.entries.append(entry);
            return QList<HostInterface>{host};
        };
        // A controller's answers are awaited as long as any other process's.
        context.answerTimeouts = TestSupport::patientAnswerTimeouts();
        controller = std::make_unique<NodeController>(context);
    }
    void TearDown() override
    {
        // The controller goes first, while the database it was built beside still exists.
        controller.reset();
        Archive::cleanupDatabase(db);
    }

    static NodeKey keyOf(std::uint8_t type, const QString& serial)
    {
        // The index picks the first alternative outright, so the choice does not rest on how a
        // small integer converts.
        return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), serial);
    }

    // Commits only after work has returned; if work throws, the commit is skipped.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }

    DiscoveryInfo infoOf(std::uint8_t type, std::uint16_t port, std::array<std::uint8_t, 4> firmware = {2, 1, 1, 0})
    {
        DiscoveryInfo info;
        info.type = type;
        info.sender = QHostAddress::LocalHost;
        info.port = port;
        // Same prefix length and index as the interface SetUp offers; change them together.
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = firmware;
        return info;
    }

    // A controller with an up session on the fake; an administrator session
    // unless told otherwise.
    NodeKey connect(FakeController& fake, const QString& serial, bool admin = true)
    {
        // Built and set before the discovery, so the login answer is ready when the controller
        // connects.
        fake.greeting = [admin] {
            NetMessage message;
            buildAuthentication(message, admin ? SecurityGroup::Administration : SecurityGroup::Status, 1);
            return message.toByteArray();
        }();
        const NodeKey key = keyOf(7, serial);
        controller->nodeDiscovered(key, infoOf(7, fake.port()));
        EXPECT_TRUE(waitUntil([&] { return controller->isConnected(key); }));
        if (admin)
            EXPECT_TRUE(waitUntil([&] { return controller->isAuthenticated(key); }));
        // Drops what the login sent, so a test finds only the requests made after connect.
        fake.received.clear();
        return key;
    }

    static NetMessage deviceReport(const Rdm::UniverseKey& universe, const Rdm::DeviceInfo& device)
    {
        NetMessage message;
        buildRdmDeviceFound(message, universe, device);
        return message;
    }

    // The defaults take slots 1 to 10 (start 1, footprint 10), so a second device that must not
    // overlap starts at 11 or later.
    static Rdm::DeviceInfo device(std::uint16_t manufacturer, std::uint32_t number, std::uint16_t start = 1,
                                  std::uint16_t footprint = 10)
    {
        Rdm::DeviceInfo info;
        info.device = Rdm::DeviceId(manufacturer, 0, number);
        info.deviceModel = 0x0102;
        info.softwareVersion = 7;
        info.personality = 1;
        info.personalityCount = 1;
        info.footprint = footprint;
        info.startAddress = start;
        return info;
    }

    Archive::DatabaseId db = 0;
    QHostAddress hostAddress = QHostAddress::LocalHost;
    NodeControllerContext context;
    std::unique_ptr<NodeController> controller;
};
