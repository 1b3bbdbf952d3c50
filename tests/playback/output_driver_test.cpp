#include "archive/typed_access.h"
#include "fixture_play_test_support.h"
#include "frame_bytes.h"
#include "frame_receiver.h"
#include "model/output/controller.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "output/controller_output_drivers.h"
#include "output/dmx_output_driver.h"
#include "output/dmx_output_event.h"
#include "output/live_output.h"
#include "output/live_output_frame.h"
#include "output/output_live_mask.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"

#include <QCoreApplication>

#include <cstring>
#include <utility>

namespace FixturePlayTest {
namespace {

constexpr std::uint32_t FunctionTiltId = FunctionTilt;

// One fixture (5) whose element has two patch points: point 0 with
// intensity (8 bit, channel 0), pan (16 bit, channels 1-2), a constant 77
// at 3 and a duplicate of intensity at 4; point 1 with tilt (channel 5).
class OutputProject : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        FixtureModelElement element;
        element.patchPoints = {{0, 5}, {1, 1}};
        element.parameters[FunctionIntensity] = makeParameter(Parameter::Ltp8Bit, 0);
        element.parameters[FunctionPan] = makeParameter(Parameter::Ltp16Bit, 1, 0xFFFF);
        element.parameters[FunctionTiltId] = makeParameter(Parameter::Ltp8Bit, 5);
        element.constantChannels = {{3, 77}};
        element.duplicateChannels = {{4, 0}};
        addModel(1, element);
        elementId = addFixture(5, 1).at(0);
        Archive::EditContext edit;
        auto controller = std::make_shared<Controller>();
        controller->setModelType(1);
        Archive::addObject(Controller::_getArrayId(), controllerId, Archive::PointerBase(controller));
        edit.commit();
    }

    Archive::ObjectId addUniverse(Archive::ObjectId id, const Universe::Address& address,
                                  const std::vector<PatchRecord>& records = {})
    {
        Archive::EditContext edit;
        auto universe = std::make_shared<Universe>(controllerId, address);
        universe->setObjectId(id);
        for (const PatchRecord& record : records)
            universe->addPatchRecord(record);
        Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));
        edit.commit();
        return id;
    }
    PatchRecord record(std::uint64_t patchPoint, std::uint16_t start, std::uint16_t count) const
    {
        PatchRecord result;
        result.objectId = elementId;
        result.value = static_cast<std::uint32_t>(patchPoint);
        result.startChannel = start;
        result.channelCount = count;
        return result;
    }
    void hold(PlaybackEngine& engine, std::uint32_t funcId, std::uint16_t value)
    {
        std::unique_ptr<PlayEl> el = std::make_unique<ValuePlayEl>(engine.getLayer(2), funcId + 1, value);
        engine.getPlayFixElement(elementId)->getParam(funcId)->addPlayEl(el, false);
    }
    void refresh(PlaybackEngine& engine)
    {
        ParameterChangeHook::Pass pass(engine.getParameterChangeHook());
        engine.getPlayFixElement(elementId)->refresh();
    }
    std::vector<std::uint8_t> channels(PlaybackEngine& engine, Archive::ObjectId universeId, std::size_t first,
                                       std::size_t count)
    {
        std::vector<std::uint8_t> values;
        EXPECT_TRUE(engine.getChannelValues(universeId, values));
        if (values.size() < first + count)
            return values;
        return {values.begin() + static_cast<std::ptrdiff_t>(first),
                values.begin() + static_cast<std::ptrdiff_t>(first + count)};
    }
    ControllerOutputDrivers& drivers(PlaybackEngine& engine) { return *engine.getControllerOutputDrivers(controllerId); }
    Archive::ConstObjectPtr<Universe> universe(Archive::ObjectId id) { return Archive::ConstObjectPtr<Universe>(id, db); }

    Archive::ObjectId controllerId = 3;
    std::uint32_t elementId = 0;
};

using Bytes = std::vector<std::uint8_t>;

TEST_F(OutputProject, PatchedChannelsReadParametersConstantsAndDuplicates)
{
    addUniverse(1, {OutputProtocol::ArtNet, 0}, {record(0, 10, 5), record(1, 20, 1)});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);

    struct Case
    {
        std::uint16_t intensity, pan, tilt;
        Bytes first;  // channels 10-15
        Bytes second; // channels 19-21
    };
    const Case cases[] = {
        {200, 0x1234, 9, {200, 0x12, 0x34, 77, 200, 0}, {0, 9, 0}},
        {0, 0xFFFF, 255, {0, 0xFF, 0xFF, 77, 0, 0}, {0, 255, 0}},
        {1, 0x00FF, 0, {1, 0x00, 0xFF, 77, 1, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        hold(engine, FunctionIntensity, c.intensity);
        hold(engine, FunctionPan, c.pan);
        hold(engine, FunctionTiltId, c.tilt);
        refresh(engine);
        EXPECT_EQ(channels(engine, 1, 10, 6), c.first) << c.intensity;
        // Tilt belongs to patch point 1: only the second record links it.
        EXPECT_EQ(channels(engine, 1, 19, 3), c.second) << c.intensity;
    }
    engine.unload();
}

TEST_F(OutputProject, APatchThatOverlapsOrOverrunsChangesNothing)
{
    addUniverse(1, {OutputProtocol::ArtNet, 0}, {record(0, 10, 5)});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    hold(engine, FunctionIntensity, 50);
    hold(engine, FunctionPan, 0x0102);
    refresh(engine);
    const auto u = universe(1);
    const PlayFixElement& element = *engine.getPlayFixElement(elementId);
    const FixtureModelElement& model = *element.getModelElement();
    // Starting on the last channel of the first patch: nothing of it is applied.
    drivers(engine).patchElement(*u, static_cast<std::int32_t>(elementId), model, record(0, 14, 5), element);
    EXPECT_EQ(channels(engine, 1, 14, 6), (Bytes{50, 0, 0, 0, 0, 0}));
    // Ending past channel 512.
    drivers(engine).patchElement(*u, static_cast<std::int32_t>(elementId), model, record(0, 508, 5), element);
    EXPECT_EQ(channels(engine, 1, 508, 4), (Bytes{0, 0, 0, 0}));
    engine.unload();
}

TEST_F(OutputProject, AParkHoldsThroughUnpatchAndRepatchUntilUnparked)
{
    addUniverse(1, {OutputProtocol::ArtNet, 0}, {record(0, 10, 5)});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    hold(engine, FunctionIntensity, 200);
    refresh(engine);
    const auto u = universe(1);
    const PlayFixElement& element = *engine.getPlayFixElement(elementId);
    EXPECT_TRUE(engine.parkChannel(1, 10, 9));
    EXPECT_TRUE(engine.parkChannel(1, 600, 9)); // beyond the array: found, nothing changed
    EXPECT_FALSE(engine.parkChannel(77, 10, 9)); // no such universe
    EXPECT_EQ(channels(engine, 1, 10, 1), Bytes{9});
    drivers(engine).unpatchElement(*u, record(0, 10, 5));
    EXPECT_EQ(channels(engine, 1, 10, 5), (Bytes{9, 0, 0, 0, 0}));
    drivers(engine).patchElement(*u, static_cast<std::int32_t>(elementId), *element.getModelElement(), record(0, 10, 5),
                                 element);
    EXPECT_EQ(channels(engine, 1, 10, 5), (Bytes{9, 0, 0, 77, 200}));
    engine.unparkChannel(1, 10);
    EXPECT_EQ(channels(engine, 1, 10, 1), Bytes{200});
    engine.unload();
}

TEST_F(OutputProject, DriversExistPerKindWhileTheyHoldUniverses)
{
    const OutputProtocol withoutDriver[] = {OutputProtocol::Wendlorn, OutputProtocol::Dvi, OutputProtocol::Dali,
                                            OutputProtocol::CorvaneBrevlox};
    Archive::ObjectId id = 1;
    for (OutputProtocol kind : withoutDriver)
        addUniverse(id++, {kind, 1});
    addUniverse(10, {OutputProtocol::ArtNet, 1});
    addUniverse(11, {OutputProtocol::ArtNet, 2});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ControllerOutputDrivers& set = drivers(engine);
    for (OutputProtocol kind : withoutDriver)
        EXPECT_EQ(set.getDriver(static_cast<std::uint16_t>(kind)), nullptr);
    const auto artNet = static_cast<std::uint16_t>(OutputProtocol::ArtNet);
    OutputDriver* driver = set.getDriver(artNet);
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(set.getUniverseCount(artNet), 2);
    set.removeUniverse(*universe(10));
    EXPECT_EQ(set.getDriver(artNet), driver);
    std::vector<std::uint8_t> values;
    EXPECT_FALSE(engine.getChannelValues(10, values));
    EXPECT_TRUE(engine.getChannelValues(11, values));
    set.removeUniverse(*universe(11));
    EXPECT_EQ(set.getDriver(artNet), nullptr);
    EXPECT_FALSE(engine.getChannelValues(11, values));
    engine.unload();
}

TEST_F(OutputProject, LiveOutputFramesOfArtNetSacnAndKinet)
{
    {
        Archive::EditContext edit;
        auto supply = std::make_shared<KinetPowerSupply>();
        supply->setProtocolVersion(2);
        supply->setChromasic(true);
        supply->setIpAddress(0x0A000105);
        Archive::ObjectId supplyId = 5;
        Archive::addObject(KinetPowerSupply::_getArrayId(), supplyId, Archive::PointerBase(supply));
        edit.commit();
    }
    addUniverse(1, {OutputProtocol::ArtNet, 0x7FFF}, {record(0, 0, 5)});
    addUniverse(2, {OutputProtocol::ArtNet, 0x8000});
    addUniverse(3, {OutputProtocol::Sacn, 63998});
    addUniverse(4, {OutputProtocol::Sacn, 63999});
    addUniverse(5, {OutputProtocol::Kinet, 5, 3}, {record(0, 510, 2)});
    addUniverse(6, {OutputProtocol::Kinet, 80, 0});
    addUniverse(7, {OutputProtocol::Kinet, 4, 0xFFFF});
    addUniverse(8, {OutputProtocol::Kinet, 6, 1}); // its supply does not exist
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    hold(engine, FunctionIntensity, 200);
    hold(engine, FunctionPan, 0xABCD);
    refresh(engine);

    {
        // Live output off: nothing is posted.
        FrameReceiver idle;
        OutputLive::setLiveOutputReceiver(nullptr);
        drivers(engine).sendAll();
        EXPECT_TRUE(idle.take().empty());
    }

    FrameReceiver receiver;
    EXPECT_TRUE(drivers(engine).sendAll());
    const auto frames = receiver.take();
    // In kind order: Art-Net, KiNET, sACN.
    ASSERT_EQ(frames.size(), 3u);
    for (const auto& [controller, frame] : frames) {
        EXPECT_EQ(controller, controllerId);
        ASSERT_EQ(frame.size(), LiveOutputFrame::Size);
        for (int i = 2; i < 66; ++i)
            ASSERT_EQ(at(frame, i), 0xFF) << i; // every channel is live
    }
    const QByteArray& artNet = frames[0].second;
    EXPECT_EQ(word(artNet, 0), 4);
    EXPECT_EQ(word(artNet, 66), 0x7FFF);
    EXPECT_EQ(Bytes(artNet.begin() + 68, artNet.begin() + 74), (Bytes{200, 0xAB, 0xCD, 77, 200, 0}));
    EXPECT_EQ(artNet.mid(580), QByteArray(7, '\0'));

    const QByteArray& kinet = frames[1].second;
    EXPECT_EQ(word(kinet, 0), 8);
    EXPECT_EQ(Bytes(kinet.begin() + 66, kinet.begin() + 75), (Bytes{2, 1, 3, 0, 5, 10, 0, 1, 5}));
    EXPECT_EQ(at(kinet, 75 + 509), 0);
    EXPECT_EQ(at(kinet, 75 + 510), 200);
    EXPECT_EQ(at(kinet, 75 + 511), 0xAB); // the patch is cut at 512 channels
    EXPECT_EQ(kinet.size(), 587);

    const QByteArray& sacn = frames[2].second;
    EXPECT_EQ(word(sacn, 0), 16);
    EXPECT_EQ(word(sacn, 66), 63998);
    EXPECT_EQ(sacn.mid(68), QByteArray(519, '\0'));
    engine.unload();
}

TEST_F(OutputProject, DmxPortsUpToTheHighestUniverseLeaveEveryTick)
{
    addUniverse(1, {OutputProtocol::Dmx, 1}, {record(0, 0, 5)});
    addUniverse(2, {OutputProtocol::Dmx, 3}, {record(0, 338, 5)});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    hold(engine, FunctionIntensity, 200);
    hold(engine, FunctionPan, 0x0102);
    refresh(engine);
    FrameReceiver receiver;
    drivers(engine).sendAll();
    auto frames = receiver.take();
    ASSERT_EQ(frames.size(), 4u);
    for (std::uint16_t port = 0; port < 4; ++port) {
        EXPECT_EQ(word(frames[port].second, 0), 1);
        EXPECT_EQ(word(frames[port].second, 66), port);
    }
    EXPECT_EQ(frames[0].second.mid(2), QByteArray(585, '\0')); // no universe: no live mask, no values
    EXPECT_EQ(at(frames[1].second, 68), 200);
    EXPECT_EQ(at(frames[3].second, 68 + 338), 200);
    EXPECT_EQ(at(frames[3].second, 68 + 342), 200);

    // Short frames: slots 341-512 leave as zero; the patches below stay.
    {
        Archive::EditContext edit;
        Archive::editObject<Controller>(controllerId)->setDmxOutputMode(DmxRefreshRate::ShortFrames);
        edit.commit();
    }
    drivers(engine).refreshAll();
    drivers(engine).sendAll();
    frames = receiver.take();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(Bytes(frames[3].second.begin() + 68 + 338, frames[3].second.begin() + 68 + 343),
              (Bytes{200, 1, 0, 0, 0}));
    EXPECT_EQ(Bytes(frames[1].second.begin() + 68, frames[1].second.begin() + 73), (Bytes{200, 1, 2, 77, 200}));

    // The highest universe goes: so do the zero ports below it.
    drivers(engine).removeUniverse(*universe(2));
    drivers(engine).sendAll();
    frames = receiver.take();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(word(frames[1].second, 66), 1);
    engine.unload();
}

TEST_F(OutputProject, TheRunningEngineSendsOneFramePerUniverseAndTick)
{
    addUniverse(1, {OutputProtocol::ArtNet, 3}, {record(0, 0, 5)});
    addUniverse(2, {OutputProtocol::Sacn, 0});
    FrameReceiver receiver;
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setPaused(false);
    runTo(engine, 5);
    // The first pass after activation sends nothing.
    const std::uint64_t passes = engine.getOutputPassCount();
    EXPECT_EQ(passes, 4u);
    finish(engine);
    const auto frames = receiver.take();
    ASSERT_EQ(frames.size(), 2 * passes);
    for (std::size_t i = 0; i < frames.size(); i += 2) {
        EXPECT_EQ(word(frames[i].second, 0), 4);
        EXPECT_EQ(word(frames[i].second, 66), 3);
        EXPECT_EQ(at(frames[i].second, 71), 77); // the constant channel
        EXPECT_EQ(word(frames[i + 1].second, 0), 16);
    }
}

// A real driver that, before it builds its frames, lets the receiver take
// whatever the tick has posted so far, and counts what it took.
class FrameWatchingDriver : public OutputDriver
{
public:
    static inline FrameReceiver* receiver = nullptr;
    static inline std::size_t takenMidTick = 0;
    // The mask the last driver made was handed.
    static inline const OutputLiveMask* handedMask = nullptr;

    FrameWatchingDriver(std::int32_t controllerId, std::unique_ptr<OutputDriver> real)
        : OutputDriver(controllerId)
        , m_real(std::move(real))
    {
    }
    static std::unique_ptr<OutputDriver> create(std::int32_t controllerId, std::uint16_t kind,
                                                const OutputLiveMask& liveMask)
    {
        handedMask = &liveMask;
        std::unique_ptr<OutputDriver> real = createOutputDriver(controllerId, kind, liveMask);
        if (!real)
            return nullptr;
        return std::make_unique<FrameWatchingDriver>(controllerId, std::move(real));
    }

    std::uint16_t type() const override { return m_real->type(); }
    void addUniverse(const Universe& universe, std::uint8_t flag) override { m_real->addUniverse(universe, flag); }
    void removeUniverse(const Universe& universe) override { m_real->removeUniverse(universe); }
    bool send() override
    {
        if (receiver) {
            QCoreApplication::sendPostedEvents(receiver);
            takenMidTick += std::exchange(receiver->frames, {}).size();
        }
        return m_real->send();
    }
    void patchElement(const Universe& universe, std::int32_t fixElementId, const FixtureModelElement& model,
                      const PatchRecord& record, const PlayFixElement& element) override
    {
        m_real->patchElement(universe, fixElementId, model, record, element);
    }
    void unpatchElement(const Universe& universe, const PatchRecord& record) override
    {
        m_real->unpatchElement(universe, record);
    }
    bool getChannels(const Universe& universe, const OutputChannel*& first, const OutputChannel*& end) const override
    {
        return m_real->getChannels(universe, first, end);
    }
    void swapChannels(const Universe& universe, std::vector<OutputChannel>& channels) override
    {
        m_real->swapChannels(universe, channels);
    }

private:
    std::unique_ptr<OutputDriver> m_real;
};

// The engine posts a tick's frames once every driver has built its own: a
// receiver on another thread, woken by the first frame, then does not take
// the processor from the tick before the rest are built. The frames and
// their order are those of the drivers.
TEST_F(OutputProject, ATicksFramesArePostedOnceEveryDriverBuiltItsOwn)
{
    addUniverse(1, {OutputProtocol::ArtNet, 3}, {record(0, 0, 5)});
    addUniverse(2, {OutputProtocol::ArtNet, 4});
    addUniverse(3, {OutputProtocol::Sacn, 0});
    FrameReceiver receiver;
    PlaybackEngine::Context watching = context();
    watching.driverFactory = &FrameWatchingDriver::create;
    PlaybackEngine engine(watching);
    engine.activateProject(-1, folder.path(), false);
    engine.setPaused(false);
    FrameWatchingDriver::receiver = &receiver;
    FrameWatchingDriver::takenMidTick = 0;
    engine.step(0); // the first tick after activation sends nothing
    engine.step(6);
    FrameWatchingDriver::receiver = nullptr;
    EXPECT_EQ(FrameWatchingDriver::takenMidTick, 0u);
    const auto frames = receiver.take();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(word(frames[0].second, 0), 4);
    EXPECT_EQ(word(frames[0].second, 66), 3);
    EXPECT_EQ(at(frames[0].second, 71), 77); // the constant channel
    EXPECT_EQ(word(frames[1].second, 66), 4);
    EXPECT_EQ(word(frames[2].second, 0), 16);

    // Live output switched off before a tick ends: none of its frames leaves.
    OutputLive::setLiveOutputReceiver(nullptr);
    engine.step(12);
    OutputLive::setLiveOutputReceiver(&receiver);
    EXPECT_TRUE(receiver.take().empty());
    engine.step(18);
    EXPECT_EQ(receiver.take().size(), 3u);
    engine.unload();
}

// An engine's drivers are made with the live masks the engine is given:
// two engines given different masks each hand their drivers their own.
TEST_F(OutputProject, AnEnginesDriversAreMadeWithTheLiveMasksItIsGiven)
{
    addUniverse(1, {OutputProtocol::ArtNet, 3});
    for (int attempt = 0; attempt < 2; ++attempt) {
        OutputLiveMask masks;
        PlaybackEngine::Context given = context();
        given.driverFactory = &FrameWatchingDriver::create;
        given.liveMask = &masks;
        FrameWatchingDriver::handedMask = nullptr;
        PlaybackEngine engine(given);
        engine.activateProject(-1, folder.path(), false);
        EXPECT_EQ(FrameWatchingDriver::handedMask, &masks) << attempt;
        engine.unload();
    }
}

TEST_F(OutputProject, UniverseChangesMovePatchesAndParks)
{
    addUniverse(1, {OutputProtocol::ArtNet, 0}, {record(0, 10, 5)});
    {
        Archive::EditContext edit;
        Archive::ObjectId second = 4;
        Archive::addObject(Controller::_getArrayId(), second, Archive::PointerBase(std::make_shared<Controller>()));
        edit.commit();
    }
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    hold(engine, FunctionIntensity, 200);
    refresh(engine);
    EXPECT_TRUE(engine.parkChannel(1, 11, 9));
    const Universe before = *universe(1);

    // Moved to controller 4: the channels, their patch and the park go along.
    Universe moved(4, before.getAddress());
    moved.setObjectId(1);
    for (const PatchRecord& r : before.getPatchRecords())
        moved.addPatchRecord(r);
    moved.addPatchRecord(record(1, 40, 1));
    engine.changeUniverse(&before, &moved);
    EXPECT_EQ(drivers(engine).getDriver(4), nullptr);
    const OutputChannel* first = nullptr;
    const OutputChannel* end = nullptr;
    ControllerOutputDrivers& target = *engine.getControllerOutputDrivers(4);
    ASSERT_TRUE(target.getChannels(moved, first, end));
    ASSERT_EQ(end - first, 512);
    hold(engine, FunctionTiltId, 33);
    refresh(engine);
    EXPECT_EQ((Bytes{first[10].value(), first[11].value(), first[13].value(), first[40].value()}), (Bytes{200, 9, 77, 33}));

    // A record goes: its channels clear, the park stays.
    Universe fewer(4, before.getAddress());
    fewer.setObjectId(1);
    fewer.addPatchRecord(record(1, 40, 1));
    engine.changeUniverse(&moved, &fewer);
    ASSERT_TRUE(target.getChannels(fewer, first, end));
    EXPECT_EQ((Bytes{first[10].value(), first[11].value(), first[40].value()}), (Bytes{0, 9, 33}));

    // Removed: the driver goes with its last universe.
    engine.changeUniverse(&fewer, nullptr);
    EXPECT_EQ(target.getDriver(static_cast<std::uint16_t>(OutputProtocol::ArtNet)), nullptr);
    engine.unload();
}

TEST_F(OutputProject, HighlightFramesTakeTheHeaderOfTheirUniverse)
{
    {
        Archive::EditContext edit;
        auto supply = std::make_shared<KinetPowerSupply>();
        supply->setProtocolVersion(1);
        supply->setIpAddress(0xC0A80001);
        Archive::ObjectId supplyId = 5;
        Archive::addObject(KinetPowerSupply::_getArrayId(), supplyId, Archive::PointerBase(supply));
        edit.commit();
    }
    addUniverse(1, {OutputProtocol::Kinet, 5, 3});
    addUniverse(2, {OutputProtocol::Sacn, 9});
    addUniverse(3, {OutputProtocol::Kinet, 6, 2}); // no such supply
    std::uint8_t frame[LiveOutputFrame::Size] = {};
    LiveOutputFrame::initFrame(frame, 8, true);
    LiveOutputFrame::fillFrameHeader(frame, 1, 0);
    EXPECT_EQ(Bytes(frame + 66, frame + 75), (Bytes{1, 0, 3, 0, 5, 192, 168, 0, 1}));
    LiveOutputFrame::initFrame(frame, 8, true);
    LiveOutputFrame::fillFrameHeader(frame, 3, 0);
    EXPECT_EQ(Bytes(frame + 66, frame + 75), (Bytes{1, 0, 2, 0, 6, 192, 168, 0, 1})); // supply fields as they were
    LiveOutputFrame::initFrame(frame, 16, false);
    LiveOutputFrame::fillFrameHeader(frame, 2, 0);
    EXPECT_EQ(word(QByteArray(reinterpret_cast<const char*>(frame), 587), 66), 9);
    LiveOutputFrame::fillFrameHeader(frame, 99, 0); // no such universe: unchanged
    EXPECT_EQ(frame[67], 9);
}

TEST(LiveOutputFrame, InitClearsTheDataAreaOfItsKind)
{
    struct Case
    {
        std::uint16_t kind;
        int dataStart, dataLength;
    };
    const Case cases[] = {{1, 68, 512}, {8, 75, 512}, {32, 71, 450}, {128, 72, 512}, {1024, 68, 16}, {0xFFFF, 0, 0}};
    for (const Case& c : cases) {
        std::uint8_t frame[LiveOutputFrame::Size];
        std::memset(frame, 0xAA, sizeof frame);
        LiveOutputFrame::initFrame(frame, c.kind, false);
        EXPECT_EQ(frame[0], c.kind >> 8);
        EXPECT_EQ(frame[1], c.kind & 0xFF);
        for (int i = 2; i < 66; ++i)
            ASSERT_EQ(frame[i], 0) << c.kind;
        for (int i = 66; i < LiveOutputFrame::Size; ++i) {
            const bool cleared = i >= c.dataStart && i < c.dataStart + c.dataLength;
            ASSERT_EQ(frame[i], cleared ? 0 : 0xAA) << c.kind << " byte " << i;
        }
        LiveOutputFrame::initFrame(frame, c.kind, true);
        EXPECT_EQ(frame[2], 0xFF);
        EXPECT_EQ(frame[65], 0xFF);
    }
}

} // namespace
} // namespace FixturePlayTest
