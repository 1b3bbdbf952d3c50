#include "project_fixture.h"

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_usage_calculator.h"
#include "archive/database_files.h"
#include "model/core/rd_key.h"
#include "model/core/remote_device.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/pixel_matrix_content_key.h"
#include "model/core/pixmat_fixture_info.h"
#include "model/core/pixel_matrix.h"
#include "model/output/controller.h"
#include "model/output/node_key.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/pixture.h"
#include "model/programming/pixture_container.h"
#include "patch_entry.h"
#include "support/temp_dir.h"

namespace OutputsTestFile {

using namespace UsageRecords;
using UsageTrackerTest::ProjectTest;
using UsageTrackerTest::patchEntry;

class OutputsTest : public ProjectTest
{
protected:
    static std::shared_ptr<Universe> universe(std::uint32_t controller, OutputProtocol kind, std::uint32_t number,
                                              std::uint16_t port = 0)
    {
        return std::make_shared<Universe>(controller, Universe::Address(kind, number, port));
    }
    static std::shared_ptr<Controller> controller(std::uint8_t type)
    {
        auto object = std::make_shared<Controller>();
        object->setModelType(type);
        return object;
    }
    static UniverseAddressKey key(std::uint16_t kind, std::uint32_t number, std::uint32_t port = 0)
    {
        return UniverseAddressKey{kind, number, port};
    }
};

TEST_F(OutputsTest, AddressesOfOneOutputShareTheirIndexEntries)
{
    add<Controller>(1, controller(1));
    add<Universe>(10, universe(1, OutputProtocol::ArtNet, 0x00005));
    add<Universe>(11, universe(1, OutputProtocol::ArtNet, 0x10005)); // differs above bit 15 only
    add<Universe>(12, universe(NoId, OutputProtocol::Sacn, 7));
    activate();
    EXPECT_EQ(UsageTracker::findUniverseByAddress(1, key(4, 5)), 11u);
    EXPECT_TRUE(UsageTracker::isUniverseAddressUsed(1, key(4, 0x20005)));
    EXPECT_EQ(UsageTracker::findUniverseByAddress(NoId, key(16, 7)), 12u);
    EXPECT_EQ(UsageTracker::getControllerUniverses(1), (IdSet{10, 11}));
    EXPECT_EQ(record<UniverseUsage>()->universesByOwner.count(NoId), 0u);
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(1), 2u);
    edit([] { UsageTracker::removeUniverse(*Archive::ConstObjectPtr<Universe>(Archive::get(30, 10))); });
    EXPECT_FALSE(UsageTracker::isUniverseAddressUsed(1, key(4, 5)));
}

TEST_F(OutputsTest, WhetherAnAddressIsUsedByKind)
{
    add<Controller>(1, controller(1));
    add<Universe>(1, universe(1, OutputProtocol::ArtNet, 0xFFFF));
    add<Universe>(2, universe(1, OutputProtocol::Kinet, 3, 1));
    add<Universe>(3, universe(1, OutputProtocol::JdzDmx, 20, 0));
    add<Universe>(4, universe(1, OutputProtocol::Dvi, 1));
    add<Universe>(5, universe(1, OutputProtocol::QvnDmx, 9));
    activate();
    struct Case
    {
        std::uint32_t controller;
        UniverseAddressKey address;
        bool used;
    };
    const Case cases[] = {
        {1, key(4, 0xFFFF), false}, // the numbered sets have no bit for 0xFFFF
        {1, key(8, 3, 1), false},   {1, key(128, 20, 0), false}, {1, key(256, 20, 0), false},
        {1, key(32, 99), true},     {2, key(32, 1), false},      {7, key(64, 9), true},
        {1, key(1, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsageTracker::isUniverseAddressUsed(c.controller, c.address), c.used)
            << c.address.kind << "/" << c.address.number;
    EXPECT_TRUE(UsageTracker::isUniverseAddressUsedAnywhere(key(64, 9)));
    EXPECT_TRUE(UsageTracker::hasDmxNodeUniverses());
    EXPECT_FALSE(UsageTracker::hasSdiNodeUniverses());
}

TEST_F(OutputsTest, AKinetPortKeepsItsFirstUniverse)
{
    add<Universe>(1, universe(2, OutputProtocol::Kinet, 3, 1));
    auto second = universe(2, OutputProtocol::Kinet, 3, 1);
    add<Universe>(2, second);
    activate();
    EXPECT_EQ(UsageTracker::findKinetUniverse(3, 1), 1u);
    edit([&] { UsageTracker::removeUniverse(*second); });
    EXPECT_EQ(UsageTracker::findKinetUniverse(3, 1), 1u);
    EXPECT_EQ(UsageTracker::getKinetPowerSupplyOfUniverse(1), 3u);
    EXPECT_EQ(UsageTracker::getKinetPowerSupplyOfUniverse(2), NoId);
}

TEST_F(OutputsTest, DaliHostsAndTheirControllerCounts)
{
    add<Controller>(1, controller(1));
    add<Controller>(2, controller(1));
    auto device = std::make_shared<RemoteDevice>(RDKey(115, 4));
    device->setController(1);
    device->setDaliInterfaceId(0, 6);
    device->setDaliInterfaceId(2, 7);
    add<RemoteDevice>(3, device);
    activate();
    EXPECT_EQ(UsageTracker::getDaliInterfaceCountOfController(1), 2u);
    EXPECT_EQ(UsageTracker::getDaliInterfaceHost(7), (ObjectRef{20, 3}));
    EXPECT_EQ(UsageTracker::getDaliInterfaceHostBus(7), 2u);
    // An interface already hosted keeps its first host and is not counted again.
    edit([] { UsageTracker::setDaliInterfaceHost(6, 19, 2, 0); });
    EXPECT_EQ(UsageTracker::getDaliInterfaceHost(6), (ObjectRef{20, 3}));
    EXPECT_EQ(UsageTracker::getDaliInterfaceCountOfController(2), 0u);
    EXPECT_EQ(UsageTracker::findRemoteDeviceByAddress({115, 4}), 3u);

    // The device moves to controller 2: removing a host lowers the count it raised.
    edit([&] {
        Archive::ObjectPtr<RemoteDevice>(Archive::getMod(20, 3))->setController(2);
        UsageTracker::removeDaliInterfaceHost(6);
    });
    EXPECT_EQ(UsageTracker::getDaliInterfaceCountOfController(1), 1u);
    EXPECT_EQ(UsageTracker::getDaliInterfaceCountOfController(2), 0u);

    edit([&] { UsageTracker::removeRemoteDevice(*device); });
    EXPECT_EQ(record<DaliInterfaceUsage>()->interfaceCountOfController.count(1), 0u);
    EXPECT_FALSE(UsageTracker::hasDaliInterfaceHost(7));
    EXPECT_EQ(UsageTracker::getDaliInterfaceHost(7), ObjectRef{});
    EXPECT_EQ(UsageTracker::getDaliInterfaceHostBus(7), NoId);
}

TEST_F(OutputsTest, RemoteDeviceIndexes)
{
    auto node = std::make_shared<RemoteDevice>(RDKey(101, 2));
    node->setController(5);
    node->setSerialNumber("A-17", 0);
    add<RemoteDevice>(4, node);
    add<Universe>(9, universe(5, OutputProtocol::QvnDmx, 4));
    auto loose = std::make_shared<RemoteDevice>(RDKey(104, 1));
    add<RemoteDevice>(6, loose);
    activate();
    EXPECT_EQ(UsageTracker::getControllerRemoteDevices(5), (IdSet{4}));
    EXPECT_EQ(UsageTracker::findRemoteDeviceBySerial(101, "A-17"), 4u);
    EXPECT_EQ(UsageTracker::findRemoteDeviceBySerial(102, "A-17"), ~std::uint64_t(0));
    EXPECT_TRUE(UsageTracker::getRemoteDeviceUniverses(4).test(9));
    EXPECT_TRUE(UsageTracker::getRemoteDeviceUniverses(77).none());
    EXPECT_EQ(UsageTracker::getRemoteDeviceUniverses(77).size(), 80u);
    EXPECT_TRUE(UsageTracker::isRemoteDeviceOutputOnController(4, 5));
    EXPECT_TRUE(UsageTracker::isGuiFeatureSupported(17));
    const auto before = record<RemoteDeviceUsage>()->devicesOfController;
    edit([&] { UsageTracker::removeRemoteDevice(*loose); }); // controller -1: the map stays as it was
    EXPECT_EQ(record<RemoteDeviceUsage>()->devicesOfController, before);
}

// Patch entries of universe 10 (Art-Net) and 11 (DVI) of controller 1.
class PatchUsageTest : public OutputsTest
{
protected:
    void SetUp() override
    {
        OutputsTest::SetUp();
        add<Controller>(1, controller(1));
        add<Universe>(10, universe(1, OutputProtocol::ArtNet, 1));
        add<Universe>(11, universe(1, OutputProtocol::Dvi, 1));
        add<Universe>(12, universe(1, OutputProtocol::Dali, 3));
        cache.setUniverseEntries(10, {
                                         patchEntry(1, 7, -1, 10, 0, 0, 4), // a whole object: counted once
                                         patchEntry(2, 7, -1, 10, 0, 0, 4),
                                         patchEntry(8, 9, 0, 10, 0, 3, 0), // per element: counted each time
                                         patchEntry(8, 9, 0, 10, 3, 3, 0),
                                     });
        cache.setUniverseEntries(11, {patchEntry(3, 3, -1, 11, 0, 0, 50)});
        cache.setUniverseEntries(12, {patchEntry(4, 4, -1, 12, 0, 0, 60)});
        activate();
    }

    PatchCache cache;
};

TEST_F(PatchUsageTest, EachWholeObjectCountsOnce)
{
    EXPECT_EQ(PatchUsageCalculator(1, nullptr, cache).channelCount(), 10u);
    PatchUsageCalculator::Filter noElements;
    noElements.entry = [](const PatchRecordContainer::Entry& entry) { return entry.containerId == -1; };
    EXPECT_EQ(PatchUsageCalculator(1, &noElements, cache).channelCount(), 4u);
    PatchUsageCalculator pending(1, nullptr, cache);
    PatchRecordContainer candidates;
    for (const auto& entry : {patchEntry(5, 7, -1, 10, 0, 0, 4), patchEntry(5, 30, -1, 10, 0, 0, 2), patchEntry(5, 31, -1, 11, 0, 0, 2)})
        candidates.append(entry);
    pending.addPatchRecords(candidates);
    EXPECT_EQ(pending.channelCount(), 12u);
}

TEST_F(PatchUsageTest, TheFigureIsCachedOutsideTransactionsOnly)
{
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(NoId, cache), 0u);
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(33, cache), 0u);
    EXPECT_TRUE(record<ControllerUsage>()->patchUsage.empty());

    // Inside a transaction the figure is returned, not stored.
    edit([&] { EXPECT_EQ(UsageTracker::getControllerPatchUsage(1, cache), 10u); });
    EXPECT_TRUE(record<ControllerUsage>()->patchUsage.empty());

    EXPECT_EQ(UsageTracker::getControllerPatchUsage(1, cache), 10u);
    ASSERT_EQ(record<ControllerUsage>()->patchUsage.count(1), 1u);
    cache.setUniverseEntries(10, {patchEntry(1, 7, -1, 10, 0, 0, 1)});
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(1, cache), 10u); // the cached figure
    edit([] { UsageTracker::markControllerPatchDirty(1); });
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(1, cache), 1u);
}

// A model of two elements of 3 and 2 channels in patch point 0.
std::shared_ptr<FixtureModel> fiveChannelModel()
{
    auto model = std::make_shared<FixtureModel>();
    for (std::uint16_t channels : {3, 2}) {
        FixtureModelElement element;
        element.elementIndex = static_cast<std::uint16_t>(model->getElements().size());
        element.patchPoints = {{0, channels}};
        model->addElement(element);
    }
    model->setPatchMapEntries({{0, 0}, {0, 1}});
    return model;
}

TEST_F(OutputsTest, PixelContentAndPendingFixturesAddTheirChannels)
{
    auto model = fiveChannelModel();
    add<FixtureModel>(1, model);
    auto container = std::make_shared<PixtureContainer>(100);
    Pixture pixture;
    pixture.modelId = 1;
    for (std::int64_t index : {0, 1, 4})
        container->add(index, pixture, model.get());
    add<PixtureContainer>(7, container);
    auto video = controller(5);
    video->setPictureContainerId(7);
    video->setVideoSwitch(true);
    add<Controller>(2, video);
    auto fixture = std::make_shared<Fixture>();
    fixture->setModelId(1);
    fixture->setElementIds({100, 101});
    add<Fixture>(3, fixture);
    activate();
    PatchCache cache;
    PatchUsageCalculator calculator(2, nullptr, cache);
    EXPECT_EQ(calculator.channelCount(), 15u);
    calculator.addFixtureModelCopies(*model, 4);
    EXPECT_EQ(calculator.channelCount(), 35u);
    // Entry indexes and element ids share the counted set: element 100 is new, element 1 is not.
    calculator.addFixture(3, 0);
    EXPECT_EQ(calculator.channelCount(), 40u);
    calculator.addFixture(3, 0);
    EXPECT_EQ(calculator.channelCount(), 40u);
    // Without the pixel switch the container adds nothing.
    edit([] { Archive::ObjectPtr<Controller>(Archive::getMod(19, 2))->setVideoSwitch(false); });
    EXPECT_EQ(PatchUsageCalculator(2, nullptr, cache).channelCount(), 0u);
}

TEST_F(OutputsTest, APixelMatrixAddsThreeChannelsPerObjectNotYetCounted)
{
    add<FixtureModel>(1, fiveChannelModel());
    auto matrix = std::make_shared<PixelMatrix>();
    matrix->setSize(QSize(20, 1));
    for (std::uint32_t id = 0; id < 10; ++id) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setModelId(1);
        fixture->setElementIds({id + 10});
        add<Fixture>(id, fixture);
    }
    for (std::uint32_t id = 0; id < 10; ++id)
        matrix->addFixture(PixmatFixtureInfo({id, PixelMatrixContentKey::WholeFixture}, QPoint(int(id), 0)),
                           DatabasePixelMatrixContext());
    add<PixelMatrix>(4, matrix);
    auto video = controller(2);
    video->setVideoMatrixId(4);
    add<Controller>(2, video);
    add<Universe>(1, universe(2, OutputProtocol::ArtNet, 1));
    activate();
    PatchCache cache;
    cache.setUniverseEntries(1, {patchEntry(10, 0, 0, 1, 0, 1, 0), patchEntry(11, 1, 0, 1, 0, 1, 0), patchEntry(12, 2, 0, 1, 0, 1, 0), patchEntry(13, 3, 0, 1, 0, 1, 0)});
    // Four elements come from the universe, the other six from the matrix.
    EXPECT_EQ(PatchUsageCalculator(2, nullptr, cache).channelCount(), 4u + 18u);
}

TEST(PatchUsageOnDisk, StoringTheFigureLeavesTheProjectUnmodified)
{
    TestSupport::TempDir dir;
    const Archive::DatabaseId db = Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
        Tarnel::projectArrayDefinitions());
    Archive::setCurrentDatabase(db);
    Archive::OpenInitialiser create;
    create.path = dir.file("project");
    create.version = Tarnel::archiveVersion;
    create.openExisting = 0;
    create.headerData = QByteArray("header");
    Archive::openDatabase(create, db);
    {
        Archive::EditContext context;
        Archive::ObjectId id = 1;
        auto object = std::make_shared<Controller>();
        object->setModelType(1);
        Archive::addObject(19, id, Archive::PointerBase(object));
        UsageTracker::activateProject();
        context.commit();
    }
    Archive::updateDatabase(db, Archive::UpdateForce);
    ASSERT_FALSE(Archive::isDatabaseModified(db));
    PatchCache cache;
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(1, cache), 0u);
    EXPECT_EQ(UsageTracker::committedRecord<ControllerUsage>()->patchUsage.count(1), 1u);
    EXPECT_FALSE(Archive::isDatabaseModified(db));
    Archive::cleanupDatabase(db);
}

TEST_F(OutputsTest, LayoutsOfControllersAndProxies)
{
    auto video = controller(5);
    video->setPictureContainerId(4);
    add<Controller>(1, video);
    auto proxied = controller(1);
    proxied->setPairedControllerId(3);
    add<Controller>(2, proxied);
    activate();
    EXPECT_TRUE(UsageTracker::isLayoutUsedByController(4));
    EXPECT_EQ(UsageTracker::getLayoutKindCode(4), 98u);
    EXPECT_EQ(UsageTracker::getLayoutKindCode(5), 4u);
    EXPECT_EQ(UsageTracker::findControllerByDmxProxyNumber(3, false), 2u);
    EXPECT_TRUE(UsageTracker::getDmxProxyBits().test(3));
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(22), 1u);
    edit([] {
        UsageTracker::removeDmxProxy(2);
        UsageTracker::removeDmxProxy(2); // holds none now: no second release
    });
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(22));
    edit([] {
        UsageTracker::addControllerSerial(1, 0, 3, "S1");
        UsageTracker::addControllerSerial(2, 0, 3, "S1"); // an existing entry keeps its value
    });
    EXPECT_EQ(UsageTracker::findControllerBySerial(3, "S1"), 1u);
    EXPECT_EQ(UsageTracker::findControllerBySerial(4, "S1"), ~std::uint64_t(0));
    EXPECT_TRUE(UsageTracker::isNodeKeyRecorded(3, "S1"));
    EXPECT_FALSE(UsageTracker::isNodeKeyRecorded(103, "S1"));
    EXPECT_TRUE(UsageTracker::isNodeKeyRecorded(NodeKey(std::uint8_t(3), "S1")));
    EXPECT_FALSE(UsageTracker::isNodeKeyRecorded(NodeKey(std::uint16_t(3), "S1")));
}

} // namespace OutputsTestFile
