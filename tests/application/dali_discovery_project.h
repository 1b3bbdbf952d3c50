#pragma once

// A project for the DALI discovery helper in the running program: controller
// 0 (hardware type 7) carrying the new project's DALI universe, played on
// 127.0.0.1 by a fake controller that puts every DALI frame it is sent on a
// simulated bus and sends the bus's answer back; a fixture library with one
// or two DALI ballast types of one channel, or the library the program ships.

#include "application/activated_project.h"
#include "application/fake_dali_bus.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "common/appengine/dali_controller.h"
#include "controller_messages/interface_messages.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "model/core/fixture_model_key.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "support/built_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AppTest {

class DaliDiscoveryProject : public ActivatedProject
{
protected:
    void SetUp() override
    {
        if (usesShippedLibrary())
            fixture.options.systemLibraryFolder =
                TestSupport::builtPath(KIVORRA_SOURCE_DIR "/resources/system_library");
        else
            writeLibrary(fixture.folders.file(QStringLiteral("system")), typeCount());
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_GE(universe, 0) << "the new project has no DALI universe";
        fake.onFrame = [this](FakeController& peer, const QByteArray& frame) { answer(peer, frame); };
    }
    bool followsCommits() const override { return true; }
    // DALI ballast types in the library: "Lumo Driver", then "Lumo Driver Plus".
    virtual int typeCount() const { return 2; }
    // The library the program ships in place of those types.
    virtual bool usesShippedLibrary() const { return false; }

    void addContent() override
    {
        const Archive::DatabaseId db = open->db();
        Archive::EditContext transaction(db);
        if (!Archive::findObject<Controller>(0, db)) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()), db);
        }
        auto controller = Archive::editObject<Controller>(0, db);
        ASSERT_TRUE(controller);
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        auto each = Archive::ObjectIterator<Universe>::begin(db);
        while (each.next())
            if (each->getAddress().getProtocol() == OutputProtocol::Dali)
                universe = std::int32_t(each.getObjectId());
        if (universe < 0) {
            // As a new project of the program gets it: the controller's own
            // DALI interface and its universe.
            Archive::ObjectId interfaceId = Archive::INVALID_OBJECT;
            Archive::addObject(DaliInterface::_getArrayId(), interfaceId,
                               Archive::PointerBase(std::make_shared<DaliInterface>()), db);
            controller->setDaliInterfaceId(std::uint32_t(interfaceId));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Universe::_getArrayId(), id,
                               Archive::PointerBase(
                                   std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dali, interfaceId))),
                               db);
            universe = std::int32_t(id);
        }
        transaction.commit();
    }

    // Every DALI frame goes to the bus; its report comes back. A log-in is
    // granted administration.
    void answer(FakeController& peer, const QByteArray& frame)
    {
        const NetMessageView view(frame);
        if (view.is(MessageType::AUTH)) {
            ++logins;
            NetMessage result;
            buildAuthLoginResult(result, SecurityGroup::Administration);
            peer.send(result);
            return;
        }
        if (!view.is(MessageType::INTERFACE_COMMAND) || !view.has(12, 9) || view.u8(14) != 5)
            return;
        ++daliFrames;
        if (deafToDali)
            return;
        if (const auto report = bus.take(Dali::unpackFrame(view.u32(15)))) {
            NetMessage reply;
            buildDaliFrameReply(reply,
                                DaliFrameReply{Dali::unpackFrame(report->frame), report->value, report->answered});
            peer.send(reply);
        }
    }

    // The controller found on loopback, with an administrator's session
    // unless told otherwise (then its session opens without rights).
    void connectUnit(bool loggedIn = true)
    {
        NetMessage greeting;
        buildAuthentication(greeting, loggedIn ? SecurityGroups(SecurityGroup::Administration) : SecurityGroups(), 1);
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress(QHostAddress::LocalHost);
        info.port = fake.port();
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = ControllerFirmware;
        engine->services().nodeController().nodeDiscovered(unit, info);
        if (loggedIn)
            ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isAuthenticated(unit); }));
        else
            // The session is up once the unit's greeting was read.
            ASSERT_TRUE(waitUntil([&] { return (engine->services().nodeController().nodeInfo(unit).flags & SessionUp) != 0; }));
    }

    // Ballasts already holding these short addresses (an address given
    // twice is a clash).
    void addGear(std::initializer_list<int> addresses)
    {
        std::uint32_t random = 0x300000;
        for (const int address : addresses) {
            FakeDaliBus::Gear unit;
            unit.shortAddress = address;
            unit.random = random++;
            unit.randomise = 0x400000u + random;
            bus.gear.push_back(unit);
        }
    }

    static void write(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static QByteArray definition(const QByteArray& name, int model)
    {
        return "version = 4\nfixture = " + name + "\nmanuid = 201\nmodelid = " + QByteArray::number(model)
               + "\nmodeid = 0\nclass = dali\ndimensions = 20x20\npatchgroup = fixture\n"
                 "parameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n";
    }
    static void writeLibrary(const QString& system, int types)
    {
        write(system + "/fixtures/manufacturers.txt", "Generic = 0\nVelmar Lighting = 201\n");
        write(system + "/fixtures/functions.txt", "Intensity = i\n");
        write(system + "/fixtures/velmar/lumo_driver.txt", definition("Lumo Driver", 1));
        if (types > 1)
            write(system + "/fixtures/velmar/lumo_driver_plus.txt", definition("Lumo Driver Plus", 2));
    }
    static FixtureModelKey driverKey() { return FixtureModelKey(201, 1, 0); }
    static FixtureModelKey plusKey() { return FixtureModelKey(201, 2, 0); }

    FakeController fake;
    FakeDaliBus bus;
    bool deafToDali = false;
    int daliFrames = 0;
    int logins = 0;
    std::int32_t universe = -1;
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234")};
};

} // namespace AppTest
