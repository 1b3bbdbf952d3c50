#pragma once

// A project with a controller played on 127.0.0.1 for "Configure
// controller": the unit answers discovery, opens a logged-in session,
// reports its settings, storage, clock and accounts in its status, and
// answers the settings, account, storage and security requests (each with a
// result a test may turn into a refusal). The helper is opened on the unit
// by its serial number; the settings the unit was sent are read back from
// its frames. The application's own translations are in force.

#include "appengine/app/application_translator.h"
#include "appengine/engine/vesko_app_engine.h"
#include "application/activated_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "controller_messages/controller_settings.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "support/peer_answer_timeout.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/configure_controller/configure_controller_helper.h"
#include "model/output/controller.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QTranslator>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace AppTest {

// How the played unit shows itself on discovery.
struct PlayedUnit
{
    bool initialised = true;
    bool loggedIn = true;
    bool otherNetwork = false;
    std::array<std::uint8_t, 4> firmware = ControllerFirmware;
};

class ConfigureControllerProject : public ActivatedProject
{
protected:
    using Helper = ConfigureControllerHelper;

    static constexpr std::uint16_t SettingsType = std::uint16_t(MessageType::CONTROLLER_SETTINGS);
    static constexpr std::uint16_t UsersType = std::uint16_t(MessageType::USER_DATABASE_EDIT);
    static constexpr std::uint16_t FormatType = std::uint16_t(MessageType::FORMAT_STORAGE);
    static constexpr std::uint16_t AuthType = std::uint16_t(MessageType::AUTH);
    static constexpr std::uint32_t SntpServer = 0x0A000001; // 10.0.0.1

    using Unit = PlayedUnit;

    bool showsWindow() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        // The plural forms come from the application's translations.
        ASSERT_TRUE(loadApplicationTranslator(translator, QStringLiteral("en_GB")));
        QCoreApplication::installTranslator(&translator);
        status.clockSeconds = 1622536200;
        status.storageCapacity = 8ull << 30;
        status.statusValue1 = ControllerSettings::TimeServer;
        status.statusValue5 = SntpServer;
        status.statusValue8 = 300;
        status.statusByte2 = 2;
        fake.onFrame = [this](FakeController& peer, const QByteArray& frame) { answer(peer, frame); };
    }

    void TearDown() override
    {
        helper.reset();
        QCoreApplication::removeTranslator(&translator);
        ActivatedProject::TearDown();
    }

    // What the unit answers: the request's result, and for account edits
    // the database it then reports.
    void answer(FakeController& peer, const QByteArray& frame)
    {
        const NetMessageView view(frame);
        const std::uint16_t type = view.type();
        if (type != SettingsType && type != UsersType && type != FormatType && type != AuthType)
            return;
        if (type == AuthType && readAuthKind(view) != 3)
            return;
        const std::uint32_t result = results.count(type) ? results[type] : 0;
        UserEdit edit;
        if (result == 0 && type == UsersType && readUserEdit(view, edit)) {
            if (edit.kind == UserEditKind::Add)
                status.users[edit.userName] = edit.groups ? std::uint32_t(edit.groups->toInt()) : 0;
            else if (edit.kind == UserEditKind::Delete)
                status.users.erase(edit.userName);
            else if (edit.kind == UserEditKind::GuestPermissions && edit.groups)
                status.guestGroups = std::uint32_t(edit.groups->toInt());
            sendStatus();
        }
        NetMessage reply;
        buildRequestResult(reply, type, result);
        peer.send(reply);
    }

    void discover(const Unit& unit = {})
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(unit.loggedIn ? 0x7 : 0), 0x55);
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress(QHostAddress::LocalHost);
        info.port = fake.port();
        info.subnet = 8;
        // No interface of this computer holds the unit's network.
        info.interfaceIndex =
            unit.otherNetwork ? 424242 : QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
        info.firmwareVersion = unit.firmware;
        info.initialised = unit.initialised ? 1 : 0;
        engine->services().nodeController().nodeDiscovered(key, info);
        if (!unit.otherNetwork && unit.firmware == ControllerFirmware) {
            ASSERT_TRUE(waitUntil([&] { return fake.connected() && engine->services().nodeController().isConnected(key); }));
        }
        if (fake.connected())
            sendStatus();
    }

    void sendStatus()
    {
        NetMessage message;
        buildStatus(message, status);
        fake.send(message);
        const ControllerStatus expected = status;
        EXPECT_TRUE(waitUntil([&] { return engine->services().nodeController().nodeInfo(key).status == expected; },
                              TestSupport::PeerAnswerTimeoutMs));
    }

    // The unit as the project's controller 0, as a project assigned to it
    // holds it; for an addContent.
    Archive::ObjectPtr<Controller> addUnitToProject()
    {
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        auto controller = Archive::editObject<Controller>(0, open->db());
        if (!controller)
            return controller;
        controller->setModelType(7);
        controller->setSerialNumber(0, key.getSerialNumber());
        return controller;
    }

    Helper& openHelper(const QString& serial = QStringLiteral("K4242"))
    {
        helper = std::make_unique<Helper>(engine->services().nodeController(), serial);
        helper->start();
        helper->show();
        QCoreApplication::processEvents();
        return *helper;
    }

    std::vector<ControllerSettings> sentSettings() const
    {
        std::vector<ControllerSettings> sent;
        for (const QByteArray& frame : fake.ofType(SettingsType)) {
            ControllerSettings settings;
            if (readControllerSettings(NetMessageView(frame), settings))
                sent.push_back(settings);
        }
        return sent;
    }

    QTranslator translator;
    FakeController fake;
    ControllerStatus status;
    std::map<std::uint16_t, std::uint32_t> results;
    std::unique_ptr<Helper> helper;
    const NodeKey key{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K4242")};
};

} // namespace AppTest
