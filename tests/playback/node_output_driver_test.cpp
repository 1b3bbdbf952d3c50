#include "archive/typed_access.h"
#include "engine_change_feed.h"
#include "fixture_play_test_support.h"
#include "frame_bytes.h"
#include "frame_receiver.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "output/controller_output_drivers.h"
#include "output/jdz_output_driver.h"
#include "output/live_output_frame.h"
#include "output/output_live_mask.h"
#include "output/qvn_dmx_output_driver.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"

namespace FixturePlayTest {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(const QByteArray& frame, int from, int count)
{
    return Bytes(frame.begin() + from, frame.begin() + from + count);
}

// One fixture (5) of one element whose intensity takes one channel; one
// controller (3) on which the tests put node and remote-IO universes.
class NodeOutput : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        FixtureModelElement element;
        element.patchPoints = {{0, 1}};
        element.parameters[FunctionIntensity] = makeParameter(Parameter::Ltp8Bit, 0);
        addModel(1, element);
        elementId = addFixture(5, 1).at(0);
        Archive::EditContext edit;
        auto controller = std::make_shared<Controller>();
        controller->setModelType(1);
        Archive::addObject(Controller::_getArrayId(), controllerId, Archive::PointerBase(controller));
        edit.commit();
    }

    void addUniverse(Archive::ObjectId id, const Universe::Address& address, std::vector<std::uint16_t> patched = {})
    {
        Archive::EditContext edit;
        auto universe = std::make_shared<Universe>(controllerId, address);
        universe->setObjectId(id);
        for (std::uint16_t channel : patched) {
            PatchRecord record;
            record.objectId = elementId;
            record.value = 0;
            record.startChannel = channel;
            record.channelCount = 1;
            universe->addPatchRecord(record);
        }
        Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));
        edit.commit();
    }
    void setOutputMode(DmxRefreshRate mode)
    {
        Archive::EditContext edit;
        Archive::editObject<Controller>(controllerId)->setDmxOutputMode(mode);
        edit.commit();
    }
    void holdIntensity(PlaybackEngine& engine, std::uint16_t value)
    {
        std::unique_ptr<PlayEl> el = std::make_unique<ValuePlayEl>(engine.getLayer(2), 7, value);
        PlayFixElement& element = *engine.getPlayFixElement(elementId);
        element.getParam(FunctionIntensity)->addPlayEl(el, false);
        ParameterChangeHook::Pass pass(engine.getParameterChangeHook());
        element.refresh();
    }
    ControllerOutputDrivers& drivers(PlaybackEngine& engine) { return *engine.getControllerOutputDrivers(controllerId); }
    Archive::ConstObjectPtr<Universe> universe(Archive::ObjectId id) { return Archive::ConstObjectPtr<Universe>(id, db); }

    Archive::ObjectId controllerId = 3;
    std::uint32_t elementId = 0;
};

TEST_F(NodeOutput, AnSdiPortOf1536ChannelsLeavesAsThreePartsSharingTheMask)
{
    addUniverse(1, {OutputProtocol::JdzSdi, 0x1234, 7}, {0, 513, 1535});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    holdIntensity(engine, 200);
    FrameReceiver receiver;
    EXPECT_TRUE(drivers(engine).sendAll());
    const auto frames = receiver.take();
    ASSERT_EQ(frames.size(), 3u);
    for (std::size_t part = 0; part < 3; ++part) {
        const QByteArray& frame = frames[part].second;
        EXPECT_EQ(frames[part].first, controllerId);
        ASSERT_EQ(frame.size(), LiveOutputFrame::Size);
        EXPECT_EQ(word(frame, 0), 0x0100);
        EXPECT_EQ(bytes(frame, 2, 64), Bytes(64, 0xFF)) << "the one 512-bit mask in part " << part;
        EXPECT_EQ(word(frame, 66), 0x1234);
        EXPECT_EQ(bytes(frame, 68, 4), (Bytes{0, 7, static_cast<std::uint8_t>(part), 0}));
        EXPECT_EQ(bytes(frame, 584, 3), Bytes(3, 0));
    }
    EXPECT_EQ(at(frames[0].second, 72), 200);
    // Channel 513 (0-based) is byte 73 of part 1; 1535 the last of part 2.
    EXPECT_EQ(at(frames[1].second, 72), 0);
    EXPECT_EQ(at(frames[1].second, 73), 200);
    EXPECT_EQ(at(frames[2].second, 72 + 511), 200);
    engine.unload();
}

TEST_F(NodeOutput, ChannelCountsAndPartsFollowTheOutputMode)
{
    struct Case
    {
        OutputProtocol kind;
        DmxRefreshRate mode;
        std::uint32_t channels;
        std::size_t frames;
    };
    const Case cases[] = {
        {OutputProtocol::JdzDmx, DmxRefreshRate::Normal, 512, 1}, {OutputProtocol::JdzDmx, DmxRefreshRate::ShortFrames, 340, 1},
        {OutputProtocol::JdzSdi, DmxRefreshRate::Fast, 1536, 3},  {OutputProtocol::JdzSdi, DmxRefreshRate::ShortFrames, 1020, 2},
        {OutputProtocol::QvnDmx, DmxRefreshRate::Slow, 512, 1},   {OutputProtocol::QvnDmx, DmxRefreshRate::ShortFrames, 340, 1},
    };
    for (const Case& c : cases) {
        setOutputMode(c.mode);
        std::unique_ptr<OutputDriver> driver = createOutputDriver(
            static_cast<std::int32_t>(controllerId), static_cast<std::uint16_t>(c.kind), OutputLiveMask::instance());
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(driver->type(), static_cast<std::uint16_t>(c.kind));
        const Universe universe(static_cast<std::uint32_t>(controllerId), {c.kind, 9, 1});
        driver->addUniverse(universe, 0);
        const OutputChannel* first = nullptr;
        const OutputChannel* end = nullptr;
        ASSERT_TRUE(driver->getChannels(universe, first, end));
        EXPECT_EQ(end - first, static_cast<std::ptrdiff_t>(c.channels)) << static_cast<int>(c.kind);
        FrameReceiver receiver;
        EXPECT_TRUE(driver->send());
        EXPECT_EQ(receiver.take().size(), c.frames) << static_cast<int>(c.kind);
    }
}

TEST_F(NodeOutput, AShortQvnFrameCarries340ValuesAnd172Zeros)
{
    setOutputMode(DmxRefreshRate::ShortFrames);
    addUniverse(1, {OutputProtocol::QvnDmx, 0x00012345});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    for (std::uint32_t channel = 0; channel < 512; ++channel)
        engine.parkChannel(1, channel, 7); // parks beyond the 340 channels change nothing
    FrameReceiver receiver;
    drivers(engine).sendAll();
    auto frames = receiver.take();
    ASSERT_EQ(frames.size(), 1u);
    const QByteArray& frame = frames[0].second;
    EXPECT_EQ(word(frame, 0), 0x0040);
    EXPECT_EQ(bytes(frame, 2, 64), Bytes(64, 0xFF));
    EXPECT_EQ(word(frame, 66), 0x2345);
    EXPECT_EQ(bytes(frame, 68, 340), Bytes(340, 7));
    EXPECT_EQ(bytes(frame, 68 + 340, 172), Bytes(172, 0));
    EXPECT_EQ(bytes(frame, 580, 7), Bytes(7, 0));
    engine.unload();
}

TEST_F(NodeOutput, LeavingShortFramesGrowsEveryUniverseWithZerosUntilPatched)
{
    setOutputMode(DmxRefreshRate::ShortFrames);
    addUniverse(1, {OutputProtocol::QvnDmx, 4}, {339});
    addUniverse(2, {OutputProtocol::JdzSdi, 2, 1}, {1019});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    EngineChangeFeed feed(engine, db);
    holdIntensity(engine, 90);
    // Patched beyond the short universe: skipped, nothing changes.
    {
        Archive::EditContext edit;
        PatchRecord record;
        record.objectId = elementId;
        record.value = 0;
        record.startChannel = 400;
        Archive::editObject<Universe>(1)->addPatchRecord(record);
        edit.commit();
    }
    engine.processArchiveChanges();
    setOutputMode(DmxRefreshRate::Normal);
    engine.processArchiveChanges(); // the controller step re-reads the mode
    EXPECT_EQ(engine.getChangeFlags(), 0u);

    std::vector<std::uint8_t> values;
    ASSERT_TRUE(engine.getChannelValues(1, values));
    ASSERT_EQ(values.size(), 512u);
    EXPECT_EQ(values[339], 90);
    EXPECT_EQ(Bytes(values.begin() + 340, values.end()), Bytes(172, 0));
    ASSERT_TRUE(engine.getChannelValues(2, values));
    ASSERT_EQ(values.size(), 1536u);
    EXPECT_EQ(values[1019], 90);
    EXPECT_EQ(Bytes(values.begin() + 1020, values.end()), Bytes(516, 0));

    FrameReceiver receiver;
    drivers(engine).sendAll();
    const auto frames = receiver.take();
    ASSERT_EQ(frames.size(), 4u); // QVN, then the SDI port's three parts
    EXPECT_EQ(at(frames[0].second, 68 + 339), 90);
    EXPECT_EQ(bytes(frames[0].second, 68 + 340, 172), Bytes(172, 0));
    EXPECT_EQ(at(frames[2].second, 72 + 1019 - 512), 90);
    EXPECT_EQ(bytes(frames[3].second, 72, 512), Bytes(512, 0));
    engine.unload();
}

TEST_F(NodeOutput, UnknownUniversesAndPortsChangeNothing)
{
    JdzOutputDriver driver(static_cast<std::int32_t>(controllerId), OutputLiveMask::instance(), JdzOutputDriver::Dmx);
    const Universe kept(static_cast<std::uint32_t>(controllerId), {OutputProtocol::JdzDmx, 5, 2});
    const Universe stranger(static_cast<std::uint32_t>(controllerId), {OutputProtocol::JdzDmx, 6, 2});
    // Keys that would take another port's, or all ones.
    const Universe wide(static_cast<std::uint32_t>(controllerId), {OutputProtocol::JdzDmx, 0x1000000, 2});
    const Universe highPort(static_cast<std::uint32_t>(controllerId), {OutputProtocol::JdzDmx, 5, 0x102});
    const Universe allOnes(static_cast<std::uint32_t>(controllerId), {OutputProtocol::JdzDmx, 0xFFFFFF, 0xFF});

    EXPECT_FALSE(driver.send()) << "no universes";
    driver.addUniverse(kept, 0);
    driver.addUniverse(kept, 0); // twice keeps the first record
    driver.addUniverse(wide, 0);
    driver.addUniverse(highPort, 0);
    driver.addUniverse(allOnes, 0);
    ASSERT_EQ(driver.getUniverses().size(), 1u);
    EXPECT_EQ(driver.getUniverses().begin()->first, (5u << 8) | 2u);
    driver.removeUniverse(stranger);
    driver.removeUniverse(allOnes);
    EXPECT_EQ(driver.getUniverses().size(), 1u);

    // Live output off: nothing leaves, the answer still tells it holds universes.
    OutputLive::setLiveOutputReceiver(nullptr);
    EXPECT_TRUE(driver.send());
    QvnDmxOutputDriver qvn(static_cast<std::int32_t>(controllerId), OutputLiveMask::instance());
    EXPECT_FALSE(qvn.send());
    qvn.addUniverse(Universe(static_cast<std::uint32_t>(controllerId), {OutputProtocol::QvnDmx, 8}), 0);
    EXPECT_TRUE(qvn.send());
    driver.removeUniverse(kept);
    EXPECT_FALSE(driver.send());
}

} // namespace
} // namespace FixturePlayTest
