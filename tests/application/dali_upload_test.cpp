// Uploading the project's DALI settings to a simulated bus, and the whole
// way through the controller codec to a controller played on loopback with
// the simulated bus behind it.

#include "application/dali_controller_fixture.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/interface_messages.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "model/interfaces/dali_scene.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"

#include "node_network/fake_controller.h"

#include <QSignalSpy>

#include <algorithm>
#include <vector>

namespace DaliUploadTestFile {

using AppTest::DaliControllerFixture;

// addContent() builds the project: a DALI universe, two fixtures, two scenes, and the groups and
// instance of the interface. Patching is left to patch(), so a test can also run with fixtures
// that have no address.
class DaliUpload : public DaliControllerFixture
{
protected:
    static constexpr Archive::ObjectId UniverseId = 30;
    static constexpr Archive::ObjectId Lamp = 100;
    static constexpr Archive::ObjectId Plain = 101;

    void addContent() override
    {
        // The universe names the controller's interface in its address, which ties the patch
        // stored under UniverseId to the bus being configured.
        auto universe = std::make_shared<Universe>(ControllerId, Universe::Address{OutputProtocol::Dali,
                                                                                   std::uint32_t(OnController)});
        Archive::ObjectId id = UniverseId;
        universe->setObjectId(id);
        Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));

        // Each property has a value of its own, so a level written to the wrong place shows up in
        // the checks. Prolong time is sent only where prolongTimeSet is on; the other fixture sets
        // just its minimum level and keeps the defaults for the rest.
        DaliFixtureProperties lamp;
        lamp.minimumLevel = 10;
        lamp.maximumLevel = 200;
        lamp.powerOnLevel = 50;
        lamp.failureLevel = 60;
        lamp.fadeTime = 3;
        lamp.fadeRate = 4;
        lamp.prolongTime = 12;
        lamp.prolongTimeSet = true;
        DaliFixtureProperties plain;
        plain.minimumLevel = 20;
        for (const auto& [fixtureId, properties] : {std::pair{Lamp, lamp}, std::pair{Plain, plain}}) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setDaliProperties(properties);
            id = fixtureId;
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        }

        // Scene 0 holds the lamp at 100, scene 1 holds nothing, no scene
        // has the other numbers.
        auto scene = std::make_shared<DaliScene>();
        scene->setLevel(Lamp, 100);
        id = 1;
        Archive::addObject(DaliScene::_getArrayId(), id, Archive::PointerBase(scene));
        id = 2;
        Archive::addObject(DaliScene::_getArrayId(), id, Archive::PointerBase(std::make_shared<DaliScene>()));
        Archive::ObjectPtr<DaliSceneDirectory> directory(Archive::getMod(0, 8));
        // Scene numbers count from 0 and are separate from object ids: number 0 is object 1, which
        // holds the lamp, and number 1 is the empty object 2. Numbers 2 to 15 stay unassigned.
        directory->assignNumber(0, 1);
        directory->assignNumber(1, 2);

        auto interface = Archive::editObject<DaliInterface>(Archive::ObjectId(OnController));
        // The mask has one bit per short address, so 1 << 5 puts address 5 into group 3. The two
        // device groups below both hold address 3, and the device there should end up with bits 0
        // and 17.
        interface->setGroup(Dali::FrameType::Frame16, 3, DaliGroup(QString(), 1ull << 5));
        interface->setGroup(Dali::FrameType::Frame24, 0, DaliGroup(QString(), 1ull << 3));
        interface->setGroup(Dali::FrameType::Frame24, 17, DaliGroup(QString(), 1ull << 3));
        interface->setInstanceCount(3, 1);
        interface->setInstanceEnabled(3, 0x0000, false);
        // The group number sits in the high byte: 6 * 256 + 128 is 0x0680, and the device is
        // expected to end up with primary group 6.
        interface->setInstancePrimaryGroup(3, 0x0000, 6 * 256 + 128);
        interface->setInstanceEventScheme(3, 0x0000, 2);
        interface->setInstanceEventPriority(3, 0x0000, 1);
        interface->setInstanceEventFilter(3, 0x0000, {1, 0x0A0B0C});
    }
    void patch()
    {
        // The entries go in as address 5, then 2. The upload test relies on the cache giving them
        // back by address, 2 first.
        PatchRecordContainer::Entry plain;
        plain.objectId = std::int32_t(Plain);
        plain.address = 5;
        PatchRecordContainer::Entry lamp;
        lamp.objectId = std::int32_t(Lamp);
        lamp.address = 2;
        PatchCache::instance().setUniverseEntries(std::int32_t(UniverseId), {plain, lamp});
    }
    std::size_t count(std::uint32_t bits) const
    {
        // Compares the bits alone and not the frame size, so a 16-bit and a 24-bit frame of equal
        // value would both count.
        return std::size_t(std::count_if(transport->sent.begin(), transport->sent.end(),
                                         [&](const Dali::Frame& frame) { return frame.bits == bits; }));
    }
};

// Runs the whole upload for two ballasts and checks it twice: by the frames that were sent and by
// what the simulated gear holds afterwards.
TEST_F(DaliUpload, BallastsGetTheirFixturesLevelsFadesGroupsAndScenes)
{
    addGear({2, 5});
    for (FakeDaliBus::Gear& unit : bus().gear) {
        // The gear starts in all 16 groups and with a level in each scene, so the upload has to
        // take settings away as well as write them. With gear that started empty, a removal that
        // was never sent would go unnoticed.
        unit.groups = 0xFFFF;
        unit.scenes.fill(0);
    }
    patch();
    goOnline();
    QSignalSpy texts(controller.get(), &DaliController::progressText);
    QSignalSpy progress(controller.get(), &DaliController::progress);
    QSignalSpy errors(controller.get(), &DaliController::error);
    controller->action(Dali::FrameType::Frame16, DaliController::Action::UploadConfiguration)->trigger();
    ASSERT_TRUE(run());
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(texts.first().at(0).toString(), QStringLiteral("Configuring ballasts..."));
    // Progress ends at 64, although only two ballasts are configured.
    EXPECT_EQ(progress.last().at(0).toInt(), 64);
    // The cache's order: address 2 first.
    EXPECT_EQ(transport->sent[6].bits, 0xA30Au);
    EXPECT_EQ(transport->sent[7].bits, 0x052Bu);
    // Six levels, prolong time for the lamp only, 16 groups, 16 scenes.
    EXPECT_EQ(transport->sent.size(), 12u + 2 * (18 + 32 + 48) + 4);
    EXPECT_EQ(count(0xC101), 1u);
    const FakeDaliBus::Gear& lamp = bus().gear[0];
    EXPECT_EQ(lamp.minimumLevel, 10);
    EXPECT_EQ(lamp.maximumLevel, 200);
    EXPECT_EQ(lamp.powerOnLevel, 50);
    EXPECT_EQ(lamp.failureLevel, 60);
    EXPECT_EQ(lamp.fadeTime, 3);
    EXPECT_EQ(lamp.fadeRate, 4);
    EXPECT_EQ(lamp.prolongTime, 12);
    // No group of the project holds address 2, so the lamp is taken out of all 16.
    EXPECT_EQ(lamp.groups, 0);
    EXPECT_EQ(lamp.scenes[0], 100);
    const FakeDaliBus::Gear& plain = bus().gear[1];
    EXPECT_EQ(plain.minimumLevel, 20);
    EXPECT_EQ(plain.prolongTime, 0);
    // Group 3 was given the mask 1 << 5, which turns into bit 3 in the ballast at address 5.
    EXPECT_EQ(plain.groups, 1 << 3);
    EXPECT_EQ(plain.scenes[0], 255); // not in scene 0
    // A scene number the project does not use takes the ballast out of it.
    for (int scene = 1; scene < 16; ++scene) {
        EXPECT_EQ(lamp.scenes[scene], 255) << scene;
        EXPECT_EQ(plain.scenes[scene], 255) << scene;
    }
    std::vector<QString> said;
    for (const QList<QVariant>& call : texts)
        said.push_back(call.at(0).toString());
    EXPECT_EQ(std::count(said.begin(), said.end(), QStringLiteral("Configuring prolong time...")), 1);
    EXPECT_NE(std::find(said.begin(), said.end(), QStringLiteral("Configuring maxmimum level...")), said.end());
}

// The fixtures exist but patch() is not called. The request ends at once, with the operation still
// Idle and not even the opening frames sent, so there is nothing to run().
TEST_F(DaliUpload, WithoutPatchedBallastsNothingIsUploaded)
{
    goOnline();
    QSignalSpy texts(controller.get(), &DaliController::progressText);
    controller->configureAllOnInterface(Dali::FrameType::Frame16, OnController);
    EXPECT_EQ(controller->operation(), DaliController::Idle);
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_EQ(texts.count(), 0);
}

// No patch() here: device groups and instance settings come from the interface object and do not
// depend on patched fixtures.
TEST_F(DaliUpload, ControlDevicesGetTheirDeviceGroupsAndInstanceSettings)
{
    FakeDaliBus::Device device;
    device.shortAddress = 3;
    // Starts in groups 16 to 31. Ending with only 0 and 17 means that one group was added, one was
    // kept and the other 15 were removed.
    device.groups = 0xFFFF0000;
    device.instances = {FakeDaliBus::Instance{}};
    bus().devices.push_back(device);
    goOnline(Dali::FrameType::Frame24);
    QSignalSpy errors(controller.get(), &DaliController::error);
    controller->configureAllOnInterface(Dali::FrameType::Frame24, OnController);
    ASSERT_TRUE(run());
    EXPECT_EQ(errors.count(), 0);
    // Every short address gets the 16 device-group frames; the device with
    // an instance gets its 16 instance frames.
    EXPECT_EQ(transport->sent.size(), 12u + 64 * 16 + 16);
    const FakeDaliBus::Device& result = bus().devices[0];
    EXPECT_EQ(result.groups, (1u << 0) | (1u << 17));
    const FakeDaliBus::Instance& instance = result.instances[0];
    EXPECT_FALSE(instance.enabled);
    EXPECT_EQ(instance.primaryGroup, 6);
    EXPECT_EQ(instance.scheme, 2);
    EXPECT_EQ(instance.priority, 1);
    EXPECT_EQ(instance.filter, 0x0A0B0Cu);
}

// With no frame getting through, the first step waits 2000 ms, is sent again, waits another 2000
// ms and gives up. run() still returns true, because the operation did come to an end; the failure
// is told through the error signal.
TEST_F(DaliUpload, AStepUnansweredTwiceEndsTheUpload)
{
    addGear({2, 5});
    patch();
    bus().drop = [](const Dali::Frame&) { return true; };
    goOnline();
    QSignalSpy errors(controller.get(), &DaliController::error);
    controller->configureAllOnInterface(Dali::FrameType::Frame16, OnController);
    ASSERT_TRUE(run());
    EXPECT_EQ(timing->starts, (std::vector<int>{2000, 2000}));
    ASSERT_EQ(errors.count(), 1);
    // 6 + 3 + 3 + 6 = 18 frames. The closing frames are sent even after a failure, and no further
    // step or ballast is tried.
    EXPECT_EQ(errors.first().at(0).toString(), QStringLiteral("Timeout during configure process"));
    // The first step went out twice, then the stop bracket.
    EXPECT_EQ(transport->sent.size(), 6u + 3 + 3 + 6);
}

// ---- through the codec

class DaliOverTheNetwork : public DaliControllerFixture
{
protected:
    void TearDown() override
    {
        // The order matters: dali works on the node controller owned by services, so it goes
        // first, then the peer, and only then does the base class take down the rest.
        dali.reset();
        fake.reset();
        DaliControllerFixture::TearDown();
    }
    // The project's controller found on loopback with an administrator's
    // session; every DALI frame it is sent goes to the simulated bus and
    // its report comes back.
    void connect()
    {
        fake = std::make_unique<FakeController>();
        // The lambda is called on the spot, so greeting holds the finished bytes of the login
        // message and not a function.
        fake->greeting = [] {
            NetMessage message;
            buildAuthentication(message, SecurityGroup::Administration, 1);
            return message.toByteArray();
        }();
        fake->onFrame = [this](FakeController& peer, const QByteArray& frame) {
            const NetMessageView view(frame);
            // The length is checked before any field is read: nine bytes from offset 12 cover the
            // bytes up to 20. Byte 14 has to be 5; other messages get no answer here.
            if (!view.is(MessageType::INTERFACE_COMMAND) || !view.has(12, 9) || view.u8(14) != 5)
                return;
            frames.push_back(frame);
            // The frame is noted above whether or not the bus reports on it. Without a report
            // nothing is sent back.
            if (const auto report = gear.take(Dali::unpackFrame(view.u32(15)))) {
                NetMessage reply;
                buildDaliFrameReply(reply, DaliFrameReply{Dali::unpackFrame(report->frame), report->value,
                                                          report->answered});
                peer.send(reply);
            }
        };
        const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, 7), QStringLiteral("D1"));
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress::LocalHost;
        // The port comes from the peer that was just created, so it has to exist before the node
        // is announced.
        info.port = fake->port();
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = ControllerFirmware;
        services.nodeController().nodeDiscovered(key, info);
        // A failed ASSERT leaves only connect(). The test would go on and stop at its own wait for
        // the Online state.
        ASSERT_TRUE(waitUntil([&] { return services.nodeController().isAuthenticated(key); }));
    }

    // The bus is a member of this class, and its list of units is also called gear, hence
    // gear.gear in the test. The peer's handler works on it through this.
    FakeDaliBus gear;
    std::unique_ptr<FakeController> fake;
    std::unique_ptr<DaliController> dali;
    std::vector<QByteArray> frames;
};

// Unlike the tests above, messages really travel over a socket, so the steps are awaited with
// waitUntil() and not driven by run().
TEST_F(DaliOverTheNetwork, BallastsAreFoundAndAddressedThroughTheController)
{
    for (const int address : {1, 4}) {
        FakeDaliBus::Gear unit;
        unit.shortAddress = address;
        unit.random = 0x200000u + std::uint32_t(address);
        gear.gear.push_back(unit);
    }
    FakeDaliBus::Gear fresh;
    // This unit has no short address yet; the value is the random address it takes on when the bus
    // is told to randomise, and it turns up in the model at the end.
    fresh.randomise = 0x0ABCDE;
    gear.gear.push_back(fresh);
    dali = std::make_unique<DaliController>(services.nodeController(), PatchCache::instance());
    QSignalSpy online(dali.get(), &DaliController::onlineStateChanged);
    // The interface is chosen while the controller is still unknown, so the state has to go from
    // NotFound to Online by itself once the node is announced and logged in.
    dali->setInterface(OnController);
    EXPECT_EQ(dali->onlineState(), DaliController::NotFound);
    connect();
    ASSERT_TRUE(waitUntil([&] { return dali->onlineState() == DaliController::Online; }));

    QSignalSpy errors(dali.get(), &DaliController::error);
    dali->action(Dali::FrameType::Frame16, DaliController::Action::FindAddressed)->trigger();
    ASSERT_TRUE(waitUntil([&] { return dali->operation() == DaliController::Idle; }, 20000));
    DaliBallastModel& found = *dali->ballastModel();
    // The search lists units that already have an address, 1 and 4; the fresh one is not among
    // them.
    EXPECT_EQ(found.rowCount(), 2);
    EXPECT_EQ(found.randomAddress(4), 0x200004u);
    dali->action(Dali::FrameType::Frame16, DaliController::Action::Address)->trigger();
    ASSERT_TRUE(waitUntil([&] { return dali->operation() == DaliController::Idle; }, 20000));
    EXPECT_EQ(errors.count(), 0);
    // Given in the order in which the units were added: 1 and 4 keep their addresses, and the
    // fresh one gets the lowest free address, 0.
    EXPECT_EQ(gear.gearAddresses(), (std::vector<int>{1, 4, 0}));
    EXPECT_EQ(found.state(0), DaliBallastState::Addressed);
    EXPECT_EQ(found.randomAddress(0), 0x0ABCDEu);
    // The frames went to the controller's own unit, on bus 0.
    ASSERT_FALSE(frames.empty());
    // Byte 14, the last of these three, is the 5 that the peer's handler filters on; the bus
    // number is at byte 19, behind the four bytes of the DALI frame.
    EXPECT_EQ(frames.front().mid(12, 3), QByteArray::fromHex("640105"));
    EXPECT_EQ(std::uint8_t(frames.front().at(19)), 0);
}

} // namespace DaliUploadTestFile
