/*
 * Puts discovered devices into the RDM table and checks what it shows and does through its
 * item-model interface: cell texts and roles, type matching, address clashes, edits and the patch
 * plan. The class below prepares a library with two definitions and builds the table on request;
 * devices go in through addDevice, directly or from a discovery's signal. Tests that expect
 * requests connect a fake controller and compare the type 43 messages it received from byte 12 on,
 * where the sub-kind starts. The memory of chosen types belongs to the test, not to the table, so
 * it survives a change of table.
 */
#include "rdm/rdm_device_discovery.h"
#include "rdm/rdm_device_model.h"
#include "rdm/rdm_personality.h"
#include "rdm/rdm_universe_comms_interface.h"

#include "fixture_library/fixture_library.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/patch_point_data.h"

#include "rdm_test_fixture.h"

#include <QColor>
#include <QTemporaryDir>

namespace RdmDeviceModelTestFile {

// Both models get a footprint of 12 in the library, but washKey is registered with an RDM key and
// spotKey without one. A device can therefore match Wash automatically, while Spot has to be
// chosen.
const FixtureModelKey washKey(40, 3, 0);
const FixtureModelKey spotKey(40, 4, 0);

// Builds a model with a single element that has one patch point per entry of pointChannels,
// numbered from 0. {12} gives point 0 with 12 channels, which the table compares with a device's
// footprint of 12. Without rdm the model carries no RDM key.
FixtureModel modelOf(const FixtureModelKey& key, const QString& name, std::vector<std::uint16_t> pointChannels,
                     std::optional<RdmKey> rdm = std::nullopt)
{
    FixtureModel model;
    model.getSpec().key = key;
    model.getSpec().name = name;
    if (rdm)
        model.getSpec().rdmKeys.insert(*rdm);
    FixtureModelElement element;
    for (std::size_t i = 0; i < pointChannels.size(); ++i) {
        PatchPointData point;
        point.patchPoint = i;
        point.channelCount = pointChannels[i];
        element.patchPoints.push_back(point);
    }
    model.addElement(element);
    return model;
}

RdmKey rdmKey(std::uint16_t manufacturer, std::uint16_t model, std::uint8_t personality)
{
    RdmKey key;
    key.manufacturerId = manufacturer;
    key.modelId = model;
    key.personality = personality;
    return key;
}

// Owns what a table refers to. Call makeTable before cell, which reads the current table, and
// patch fixtures before adding the devices that should be linked to them.
class RdmDeviceModelTest : public RdmTest
{
protected:
    void SetUp() override
    {
        RdmTest::SetUp();
        library = std::make_unique<FixtureLibrary>(dir.filePath("system"), dir.filePath("user"),
                                                   dir.filePath("downloads"));
        // A device matches this entry when it reports manufacturer 0x7FF0, model 0x0300 and
        // personality 1. The device() helper reports model 0x0102, so tests that want the match
        // set deviceModel to 0x0300 themselves.
        library->addDefinition(modelOf(washKey, "Wash", {12}, rdmKey(0x7FF0, 0x0300, 1)), 5, QString());
        library->addDefinition(modelOf(spotKey, "Spot", {12}), 5, QString());
    }
    void TearDown() override
    {
        // Destroying a table can still send a request to its controller, to switch identification
        // off, so the table goes before the base class tears down.
        table.reset();
        RdmTest::TearDown();
    }

    // Replaces the current table, which makes references from earlier calls invalid. The context
    // hands over the test's own memory, so a type chosen in one table is known to the next. With
    // the default key the table has no controller, which is enough for tests that send nothing.
    RdmDeviceModel& makeTable(const NodeKey& key = NodeKey())
    {
        table = std::make_unique<RdmDeviceModel>(universe, RdmDeviceModelContext{*library, memory, 0}, *controller);
        table->setNodeKey(key);
        return *table;
    }

    // A fixture of the project carrying the UID, of a model of that footprint.
    void patchFixture(Archive::ObjectId id, const QString& name, std::uint16_t footprint, std::uint64_t uid)
    {
        // The project gets its own copy of the Wash model with the wanted footprint, separate from
        // the library's. Model and fixture share the number id in two different arrays, and
        // setModelId ties them together. The UID is what links the fixture to a discovered device.
        auto model = std::make_shared<FixtureModel>(modelOf(washKey, "Wash", {footprint}));
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserId(UserObjectId(id, name));
        fixture->setModelId(id);
        fixture->addRdmUid(uid);
        edit([&] {
            Archive::ObjectId modelId = id;
            Archive::addObject(34, modelId, Archive::PointerBase(model));
            Archive::ObjectId fixtureId = id;
            Archive::addObject(2, fixtureId, Archive::PointerBase(fixture));
        });
        // Runs as a second edit, once the model and the fixture are in the project.
        edit([] { UsageTracker::activateProject(); });
    }

    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return table->data(table->index(row, column), role);
    }

    QTemporaryDir dir;
    std::unique_ptr<FixtureLibrary> library;
    RdmTypeMemory memory;
    const Rdm::UniverseKey universe{Rdm::UniverseKey::DmxKind, 1};
    std::unique_ptr<RdmDeviceModel> table;
};

const QString ClashTip = "The device's address clashes with another discovered device.";

TEST_F(RdmDeviceModelTest, CellsShowTheDevice)
{
    RdmDeviceModel& model = makeTable();
    // Starts with a device that has no usable address and a footprint of 600, more than the 512
    // channels of a universe, to reach the fallback texts.
    Rdm::DeviceInfo unaddressed = device(0x1234, 0xAB, Rdm::DeviceInfo::NoStartAddress, 600);
    unaddressed.device = Rdm::DeviceId(0x1234, 3, 0xAB);
    unaddressed.flags = Rdm::DeviceInfo::IsProxy | Rdm::DeviceInfo::BehindProxy;
    model.addDevice(unaddressed);
    Rdm::DeviceInfo wash = device(0x7FF0, 0x10, 20, 12);
    wash.deviceModel = 0x0300;
    model.addDevice(wash);

    ASSERT_EQ(model.rowCount(), 2);
    // The columns as used by these tests: 0 identify, 1 device ID, 2 fixture, 3 manufacturer, 4
    // device model, 5 personality, 6 type, 7 footprint, 8 start address, 9 proxy state. The
    // numbers are written out below, so a moved column breaks the tests.
    EXPECT_EQ(model.columnCount(), 10);
    // The serial number in eight hex digits, then the middle part of the ID after a colon. A
    // middle part of 0 is left out, as with 00000003 in the discovery test below.
    EXPECT_EQ(cell(0, 1).toString(), "000000ab:3");
    EXPECT_EQ(cell(0, 3).toString(), "Unknown (id: 0x1234)");
    EXPECT_EQ(cell(0, 4).toString(), "0x0102");
    EXPECT_EQ(cell(0, 5).toString(), "1");
    EXPECT_EQ(cell(0, 6).toString(), "Unknown");
    EXPECT_EQ(cell(0, 6, Qt::ToolTipRole).toString(), "The device's type is unknown.");
    EXPECT_FALSE(cell(0, 7).isValid()) << "a footprint beyond the universe is not shown";
    EXPECT_EQ(cell(0, 8).toString(), "-");
    EXPECT_EQ(cell(0, 9).toString(), "Proxy, Proxied");
    // Sorting goes by serial number first and by the middle part second: 0xAB shifted by 16 bits
    // is 11206656, plus 3 gives 11206659.
    EXPECT_EQ(cell(0, 1, RdmDeviceModel::SortRole).toULongLong(), (0xABull << 16) + 3);

    // Matched by the library: its type, footprint and single mode.
    EXPECT_EQ(cell(1, 6).toString(), "Wash");
    const auto match = cell(1, 6, RdmDeviceModel::TypeMatchRole).value<RdmTypeMatch>();
    EXPECT_TRUE(match.automatic);
    EXPECT_EQ(match.key, washKey);
    EXPECT_EQ(match.mode, 0u);
    EXPECT_EQ(match.footprint, 12u);
    EXPECT_EQ(model.mismatchFlags(1), 0u);
    EXPECT_FALSE(model.flags(model.index(1, 6)) & Qt::ItemIsEditable) << "an automatic match is not chosen";
    EXPECT_EQ(cell(1, 8).toUInt(), 20u);
    EXPECT_EQ(model.headerData(8, Qt::Horizontal).toString(), "Start Address");
    // The identify cell is not editable by its flags, although setData on it does switch
    // identification.
    EXPECT_EQ(model.flags(model.index(0, 0)), Qt::ItemIsEnabled);

    // A repeated report updates its row.
    wash.startAddress = 40;
    model.addDevice(wash);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(cell(1, 8).toUInt(), 40u);
}

TEST_F(RdmDeviceModelTest, OverlappingFootprintsClashUntilAnAddressReportSeparatesThem)
{
    FakeController fake;
    const NodeKey key = connect(fake, "M1");
    RdmDeviceModel& model = makeTable(key);
    // The devices cover channels 1 to 10, 5 to 14 and 30 to 39. The first two share 5 to 10 and
    // clash; the third is free.
    model.addDevice(device(0x1234, 1, 1, 10));
    model.addDevice(device(0x1234, 2, 5, 10));
    model.addDevice(device(0x1234, 3, 30, 10));
    EXPECT_EQ(cell(0, 8, Qt::ToolTipRole).toString(), ClashTip);
    EXPECT_EQ(cell(1, 8, Qt::ToolTipRole).toString(), ClashTip);
    EXPECT_FALSE(cell(2, 8, Qt::ToolTipRole).isValid());
    EXPECT_EQ(cell(1, 8, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    EXPECT_FALSE(model.setData(model.index(1, 8), 5u)) << "the same address is not sent";
    EXPECT_FALSE(model.setData(model.index(1, 8), 513u));
    // Moves the second device to 15 to 24, clear of both others. The clash disappears at once,
    // without waiting for an answer from the controller.
    EXPECT_TRUE(model.setData(model.index(1, 8), 15u));
    EXPECT_FALSE(cell(0, 8, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(cell(1, 8, Qt::ToolTipRole).isValid());
    EXPECT_EQ(cell(1, 8).toUInt(), 15u);
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(43).size() == 1; }));
    // Sub-kind 3, the universe, the device ID and the address 15 as 000f. It is the first message
    // received, so the two refused edits before it sent nothing.
    EXPECT_EQ(fake.ofType(43)[0].mid(12), QByteArray::fromHex("03000100000001" "1234000000000002" "000f"));
}

TEST_F(RdmDeviceModelTest, AChosenTypeIsTakenByLaterDevicesOfTheSameKey)
{
    RdmDeviceModel& model = makeTable();
    model.addDevice(device(0x4444, 1, 1, 12));
    ASSERT_TRUE(model.flags(model.index(0, 6)) & Qt::ItemIsEditable);
    // No definition carries this device's key, so the type is unknown and there is no footprint to
    // agree with. Choosing Spot, with its 12 channels, clears both flags.
    EXPECT_EQ(model.mismatchFlags(0), std::uint32_t(RdmDeviceModel::TypeUnknown | RdmDeviceModel::FootprintDiffers));
    EXPECT_FALSE(model.setData(model.index(0, 6), QVariant(12))) << "a value of the wrong type";
    EXPECT_TRUE(model.setData(model.index(0, 6), QVariant::fromValue(spotKey)));
    EXPECT_FALSE(model.setData(model.index(0, 6), QVariant::fromValue(spotKey)));
    EXPECT_EQ(model.mismatchFlags(0), 0u);
    EXPECT_EQ(cell(0, 6).toString(), "Spot");

    model.addDevice(device(0x4444, 2, 20, 12));
    const auto match = cell(1, 6, RdmDeviceModel::TypeMatchRole).value<RdmTypeMatch>();
    EXPECT_EQ(match.key, spotKey);
    EXPECT_FALSE(match.automatic);
    // The choice is remembered by manufacturer, model and personality. Serial number and address
    // play no part, which is why device 2 took it over.
    EXPECT_EQ(memory.at(rdmKey(0x4444, 0x0102, 1)), spotKey);

    // Another table of the run remembers it too.
    table.reset();
    RdmDeviceModel& second = makeTable();
    second.addDevice(device(0x4444, 3, 1, 12));
    EXPECT_EQ(cell(0, 6).toString(), "Spot");
    second.addDevice(device(0x4444, 4, 13, 12));
    // Devices 3 and 4 both took Spot from the memory, so two differ from Wash. Applying Wash to
    // the key changes both and leaves none.
    EXPECT_EQ(second.countDifferentTypes(rdmKey(0x4444, 0x0102, 1), washKey), 2);
    second.applyTypeToSimilar(rdmKey(0x4444, 0x0102, 1), washKey);
    EXPECT_EQ(second.countDifferentTypes(rdmKey(0x4444, 0x0102, 1), washKey), 0);
}

TEST_F(RdmDeviceModelTest, PersonalitiesAreEditedOnlyWithAChoice)
{
    FakeController fake;
    const NodeKey key = connect(fake, "P1");
    RdmDeviceModel& model = makeTable(key);
    model.addDevice(device(0x1234, 1));
    Rdm::DeviceInfo many = device(0x1234, 2, 40);
    many.personalityCount = 3;
    model.addDevice(many);
    EXPECT_FALSE(model.flags(model.index(0, 5)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(1, 5)) & Qt::ItemIsEditable);

    RdmPersonality chosen = cell(1, 5, Qt::EditRole).value<RdmPersonality>();
    // No descriptions have arrived, so the three personalities are named by their numbers.
    EXPECT_EQ(chosen.descriptions, (QStringList{"1", "2", "3"}));
    // Refused in turn: the personality already set, number 4 of a device with 3, and a valid
    // number for a device that offers no choice. Number 2 on the second device is then accepted
    // and sent with sub-kind 4.
    EXPECT_FALSE(model.setData(model.index(1, 5), QVariant::fromValue(chosen)));
    chosen.current = 4;
    EXPECT_FALSE(model.setData(model.index(1, 5), QVariant::fromValue(chosen)));
    chosen.current = 2;
    EXPECT_FALSE(model.setData(model.index(0, 5), QVariant::fromValue(chosen)));
    EXPECT_TRUE(model.setData(model.index(1, 5), QVariant::fromValue(chosen)));
    EXPECT_EQ(cell(1, 5).toString(), "2");
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(43).size() == 1; }));
    EXPECT_EQ(fake.ofType(43)[0].mid(12), QByteArray::fromHex("04000100000001" "1234000000000002" "0002"));
}

TEST_F(RdmDeviceModelTest, IdentifyingAnotherDeviceSwitchesThePreviousOffFirst)
{
    FakeController fake;
    const NodeKey key = connect(fake, "I1");
    {
        RdmDeviceModel& model = makeTable(key);
        model.addDevice(device(0x1234, 0xA));
        model.addDevice(device(0x1234, 0xB, 20));
        // setData returns false here even when it takes effect; the cell's text and the messages
        // sent show the result.
        EXPECT_FALSE(model.setData(model.index(0, 0), true));
        EXPECT_EQ(cell(0, 0).toString(), "Yes");
        EXPECT_FALSE(model.setData(model.index(1, 0), true));
        // Repeating the request for the device already identifying sends nothing, which keeps the
        // total at four messages.
        EXPECT_FALSE(model.setData(model.index(1, 0), true));
        EXPECT_EQ(cell(0, 0).toString(), QString());
        EXPECT_EQ(cell(1, 0).toString(), "Yes");
        table.reset(); // destruction switches identification off
    }
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(43).size() == 4; }));
    // Leaves time for a surplus fifth message to arrive before the count is checked again.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const auto sent = fake.ofType(43);
    ASSERT_EQ(sent.size(), 4u);
    // Sub-kind 2, the universe and the upper part of the device ID. The serial number and a byte
    // for on or off follow, giving the order A on, A off, B on, B off.
    const QByteArray head = QByteArray::fromHex("02000100000001" "12340000");
    EXPECT_EQ(sent[0].mid(12), head + QByteArray::fromHex("0000000a01"));
    EXPECT_EQ(sent[1].mid(12), head + QByteArray::fromHex("0000000a00"));
    EXPECT_EQ(sent[2].mid(12), head + QByteArray::fromHex("0000000b01"));
    EXPECT_EQ(sent[3].mid(12), head + QByteArray::fromHex("0000000b00"));
}

TEST_F(RdmDeviceModelTest, APatchedFixtureOfAnotherFootprintIsFlaggedAndLeftOutOfThePlan)
{
    // Lobby 1 has 10 channels where its device reports 12, so it is a mismatch. Lobby 2 agrees
    // with its device.
    patchFixture(5, "Lobby 1", 10, Rdm::DeviceId(0x7FF0, 0, 1).toNumber());
    patchFixture(6, "Lobby 2", 12, Rdm::DeviceId(0x7FF0, 0, 2).toNumber());
    RdmDeviceModel& model = makeTable();
    Rdm::DeviceInfo first = device(0x7FF0, 1, 1, 12);
    first.deviceModel = 0x0300;
    Rdm::DeviceInfo second = device(0x7FF0, 2, 13, 12);
    second.deviceModel = 0x0300;
    Rdm::DeviceInfo fresh = device(0x7FF0, 3, 25, 12);
    fresh.deviceModel = 0x0300;
    Rdm::DeviceInfo unknown = device(0x1111, 4, 40, 12);
    model.addDevice(first);
    model.addDevice(second);
    model.addDevice(fresh);
    model.addDevice(unknown);

    EXPECT_EQ(cell(0, 2).toString(), "Lobby 1");
    EXPECT_EQ(cell(0, 2, RdmDeviceModel::FixtureIdRole).toInt(), 5);
    EXPECT_EQ(cell(0, 6, Qt::ToolTipRole).toString(), "The device's footprint doesn't match the footprint of Lobby 1.");
    EXPECT_FALSE(model.flags(model.index(0, 6)) & Qt::ItemIsEditable);
    EXPECT_EQ(model.mismatchFlags(1), 0u);
    EXPECT_TRUE(model.hasProblems());

    const RdmPatchPlan plan = model.buildPatchPlan();
    // Four devices give two entries. The first is left out for its mismatch and the last because
    // its type is unknown.
    ASSERT_EQ(plan.entries().size(), 2u);
    EXPECT_EQ(plan.entries()[0].kind, RdmPatchPlan::Entry::Readdress);
    EXPECT_EQ(plan.entries()[0].fixtureId, 6);
    // Starts in the plan count from 0, so the device at address 13 gives 12 and the one at 25
    // gives 24.
    EXPECT_EQ(plan.entries()[0].start, 12u);
    EXPECT_EQ(plan.entries()[1].kind, RdmPatchPlan::Entry::NewFixture);
    EXPECT_EQ(plan.entries()[1].start, 24u);
    EXPECT_EQ(plan.entries()[1].modelKey, washKey);
    EXPECT_EQ(plan.entries()[1].uid, fresh.device.toNumber());
    EXPECT_EQ(plan.entries()[1].channelCount, 12u);

    // Unlinked, the first device is a new fixture of its matched type.
    model.unlinkMismatchedFixtures();
    EXPECT_EQ(cell(0, 2, RdmDeviceModel::FixtureIdRole).toInt(), -1);
    EXPECT_EQ(model.mismatchFlags(0), 0u);
    EXPECT_EQ(model.buildPatchPlan().entries().size(), 3u);
    // Unlinking changed the table alone. The fixture in the project still carries the UID, so a
    // refresh finds it again.
    model.refreshFixtures();
    EXPECT_EQ(cell(0, 2, RdmDeviceModel::FixtureIdRole).toInt(), 5);
}

TEST_F(RdmDeviceModelTest, DiscoveredDevicesFillTheTableAndMalformedReportsLeaveItAlone)
{
    FakeController fake;
    const NodeKey key = connect(fake, "T1");
    RdmDeviceModel& model = makeTable(key);
    RdmDeviceDiscovery discovery;
    // Discovery and table share one comms interface, so they follow the same controller and
    // universe.
    discovery.setCommsInterface(model.commsInterface());
    QObject::connect(&discovery, &RdmDeviceDiscovery::deviceDiscovered, &model, &RdmDeviceModel::addDevice);
    ASSERT_TRUE(discovery.start());

    fake.send(deviceReport(universe, device(0x1234, 1)));
    // The same device again with address 3; it must update the first row instead of adding
    // another.
    fake.send(deviceReport(universe, device(0x1234, 1, 3)));
    QByteArray cut = deviceReport(universe, device(0x1234, 2)).toByteArray();
    cut.truncate(30);
    cut[7] = 30; // the header's length (the whole frame) matches the cut
    fake.sendBytes(cut);
    RdmParameterDescription lost;
    // A personality description that names no personality. It has to be dropped without disturbing
    // the reports after it.
    lost.parameterId = 0x00E1;
    NetMessage message;
    buildRdmParameterDescription(message, lost);
    fake.send(message);
    fake.send(deviceReport(universe, device(0x1234, 3, 50)));
    RdmParameterDescription name;
    name.manufacturer = 0x1234;
    name.deviceModel = 0x0102;
    name.softwareVersion = 7;
    name.parameterId = 0x0080;
    // The explicit length of 11 keeps the two null bytes and the text behind them in the message.
    // The table shows the text up to the first null, "Bar 4".
    name.description = QByteArray("Bar 4\0\0junk", 11);
    buildRdmParameterDescription(message, name);
    fake.send(message);
    // The end marker: it finishes the discovery and adds no row, so devices 1 and 3 make up the
    // two rows.
    fake.send(deviceReport(universe, device(0xFFFF, 0xFFFFFFFF)));
    ASSERT_TRUE(waitUntil([&] { return discovery.status() == RdmDeviceDiscovery::Ready; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(cell(0, 8).toUInt(), 3u);
    EXPECT_EQ(cell(1, 1).toString(), "00000003");
    EXPECT_EQ(cell(1, 4).toString(), "Bar 4");
    EXPECT_TRUE(controller->isConnected(key));

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace RdmDeviceModelTestFile
