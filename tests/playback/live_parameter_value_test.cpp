// Reading back what a parameter plays: a look element loaded into the real
// engine reads back as the value the live parameter editor would make of the
// element itself, for levels and effects on 8-bit and 16-bit parameters;
// missing elements and parameters leave the value alone; a released element
// reads as a plain level. Read from the test thread while the engine runs,
// from the engine thread inside its own pass, and while the engine replaces
// the elements being read.

#include "fixture_play_test_support.h"
#include "model/programming/function_value.h"
#include "model/programming/look.h"
#include "model/programming/lkel.h"
#include "model/programming/static_scene.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"

#include <atomic>
#include <ostream>
#include <string>
#include <thread>

// Field by field in failure messages.
void PrintTo(const FunctionValue& v, std::ostream* os)
{
    *os << "{value " << v.value << ", flags " << v.flags << ", level mode " << v.levelMode << ", effect "
        << v.effectKind << ", depth " << v.effectDepth << ", period " << v.effectPeriod << ", offset "
        << v.effectOffset << ", size " << v.effectSize << ", spread " << v.effectSpread << ", shared "
        << v.effectSharedSize << ", flags " << v.effectMirror << v.effectReverse << v.effectSnapRelease << "}";
}

namespace FixturePlayTest {
namespace {

constexpr std::uint32_t LiveTilt = FunctionTilt; // 8 bit
constexpr std::uint32_t LivePan = FunctionPan;   // 16 bit
constexpr std::uint16_t LiveTiltHome = 40;

// One fixture whose element has an 8-bit intensity, a 16-bit pan over its
// whole range and an 8-bit tilt resting at 40.
class LiveValueProject : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        FixtureModelElement element;
        element.patchPoints = {{0, 4}};
        element.parameters[FunctionIntensity] = makeParameter(Parameter::Ltp8Bit, 0);
        element.parameters[LivePan] = makeParameter(Parameter::Ltp16Bit, 1, 0xFFFF);
        element.parameters[LiveTilt] = makeParameter(Parameter::Ltp8Bit, 3);
        element.parameters[LiveTilt].defaultValue = LiveTiltHome;
        addModel(1, element);
        elementId = addFixture(1, 1).at(0);
    }

    Lkel level(std::uint32_t func, std::uint16_t value, std::uint8_t path = 0) const
    {
        Lkel lkel;
        lkel.setElementId(static_cast<std::uint16_t>(elementId));
        lkel.setParameterId(static_cast<std::uint8_t>(func));
        lkel.setType(LKEL_VALUE);
        lkel.setValue(value);
        lkel.setCrossfadePath(path);
        return lkel;
    }

    struct Effect
    {
        std::uint8_t kind;
        std::uint8_t depth;
        std::int32_t period;
        std::int32_t offset;
        std::int32_t size;
        std::uint8_t spread;
        std::uint32_t flags; // Lkel::Flag bits
    };
    Lkel withEffect(Lkel lkel, const Effect& effect) const
    {
        lkel.setFxTable(effect.kind);
        lkel.setFxAmplitude(effect.depth);
        lkel.setFxTiming(effect.period, effect.offset, effect.size);
        lkel.setFxStyle(effect.spread);
        for (Lkel::Flag flag : {Lkel::FxMirror, Lkel::FxReverse, Lkel::FxBounce, Lkel::FxAtEnd, Lkel::SnapRelease})
            lkel.setFlag(flag, (effect.flags & flag) != 0);
        return lkel;
    }

    static FunctionValue madeFrom(const Lkel& lkel)
    {
        FunctionValue value;
        value.read(lkel);
        return value;
    }

    // A record holding something in every field, to see which ones a read
    // leaves alone.
    static FunctionValue stale()
    {
        FunctionValue value;
        value.value = 0x5A5A;
        value.flags = FunctionValue::Released;
        value.levelMode = 9;
        value.effectKind = 17;
        value.effectDepth = 0x3300;
        value.effectPeriod = 321;
        value.effectOffset = 12;
        value.effectSize = 99;
        value.effectSpread = 3;
        value.effectSharedSize = 1;
        value.effectMirror = true;
        value.effectReverse = true;
        value.effectSnapRelease = true;
        return value;
    }

    // What a read over a stale record gives where no level element plays:
    // the output value, set, no level mode and no effect; the other effect
    // fields are not the engine's.
    static FunctionValue withoutLevelElement(std::uint16_t output)
    {
        FunctionValue value = stale();
        value.value = output;
        value.flags = FunctionValue::Set;
        value.levelMode = 0;
        value.effectKind = 0;
        return value;
    }

    FunctionValue readLive(PlaybackEngine& engine, std::uint32_t func, FunctionValue value = {}) const
    {
        PlaybackAPI::getLiveParameterValue(engine, elementId, func, value);
        return value;
    }

    void addScene(Archive::ObjectId id, const Look& look)
    {
        Archive::EditContext edit;
        auto scene = std::make_shared<StaticScene>();
        scene->getLook() = look;
        Archive::addObject(StaticScene::_getArrayId(), id, Archive::PointerBase(scene));
        edit.commit();
    }

    std::uint16_t tiltOutput(PlaybackEngine& engine) const
    {
        return engine.getPlayFixElement(elementId)->getParam(LiveTilt)->getOutput();
    }

    std::uint32_t elementId = 0;
};

TEST_F(LiveValueProject, LookElementsReadBackAsTheEditorMakesThemFromTheElement)
{
    struct Row
    {
        std::string name;
        Lkel lkel;
    };
    const Row rows[] = {
        {"8-bit level on the parameter's own path", level(LiveTilt, 200)},
        {"8-bit level on path 5", level(LiveTilt, 17, 5)},
        {"16-bit level on path 3", level(LivePan, 0x1234, 3)},
        {"16-bit effect, mirrored",
         withEffect(level(LivePan, 0x8000, 4), {3, 128, 400, 100, 200, 2, Lkel::FxMirror})},
        {"8-bit effect, offset beyond the period, reversed with snap release",
         withEffect(level(LiveTilt, 90), {7, 255, 1000, 1500, 1000, 4, Lkel::FxReverse | Lkel::SnapRelease})},
        {"8-bit effect, every flag the editor keeps",
         withEffect(level(LiveTilt, 1, 6),
                    {31, 1, 60, 0, 15, 0, Lkel::FxMirror | Lkel::FxReverse | Lkel::SnapRelease})},
        {"16-bit effect, shallow, active part at the end", withEffect(level(LivePan, 0xFFFF), {1, 9, 2500, 2499, 700, 1, Lkel::FxAtEnd})},
    };
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Look look;
        look.addElement(row.lkel);
        PlaybackAPI::setLiveLook(engine, look, true);
        settle(engine);
        // No effect table is loaded, so an effect adds nothing to the output.
        EXPECT_EQ(readLive(engine, row.lkel.getParameterId()), madeFrom(row.lkel));
        // A full record is overwritten in every field the element holds.
        FunctionValue expected = madeFrom(row.lkel);
        if (expected.effectKind == 0) {
            const std::uint32_t levelMode = expected.levelMode;
            expected = withoutLevelElement(expected.value);
            expected.levelMode = levelMode;
        }
        EXPECT_EQ(readLive(engine, row.lkel.getParameterId(), stale()), expected);
        PlaybackAPI::releaseLiveLook(engine);
    }
    finish(engine);
}

TEST_F(LiveValueProject, MissingElementsAndParametersLeaveTheValueAlone)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    settle(engine);
    FunctionValue value = stale();
    PlaybackAPI::getLiveParameterValue(engine, elementId, 7, value); // no parameter for function 7
    EXPECT_EQ(value, stale());
    for (std::uint32_t missing : {elementId + 1, 1999u, 2000u, 0xFFFFFFFFu}) {
        PlaybackAPI::getLiveParameterValue(engine, missing, LiveTilt, value);
        EXPECT_EQ(value, stale()) << missing;
    }
    // A parameter with nothing playing on it: its resting value.
    EXPECT_EQ(readLive(engine, LiveTilt, stale()), withoutLevelElement(LiveTiltHome));
    finish(engine);
}

TEST_F(LiveValueProject, TheOutputValueCarriesAPresenceBitAndIsZeroForMissingParameters)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    Look look;
    look.addElement(level(LivePan, 0x1234));
    PlaybackAPI::setLiveLook(engine, look, true);
    settle(engine);
    EXPECT_EQ(PlaybackAPI::getOutputValue(engine, elementId, LivePan), (std::uint64_t(1) << 32) | 0x1234);
    EXPECT_EQ(PlaybackAPI::getOutputValue(engine, elementId, LiveTilt), (std::uint64_t(1) << 32) | LiveTiltHome);
    EXPECT_EQ(PlaybackAPI::getOutputValue(engine, elementId, 7), 0u);
    EXPECT_EQ(PlaybackAPI::getOutputValue(engine, elementId + 1, LivePan), 0u);
    finish(engine);
}

TEST_F(LiveValueProject, AReleasedElementReadsAsItsFadingLevelWithoutEffect)
{
    const Lkel tilt = withEffect(level(LiveTilt, 250, 5), {4, 200, 300, 0, 300, 0, 0});
    Look look;
    look.addElement(tilt);
    addScene(3, look);
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    PlaybackAPI::startStaticScene(engine, 3, engine.getEngineTime());
    settle(engine);
    EXPECT_EQ(readLive(engine, LiveTilt), madeFrom(tilt));

    // A long release: the element still fades the value out, but it plays
    // no level of its own.
    PlaybackAPI::releaseStaticScene(engine, 3, 100000, engine.getEngineTime());
    settle(engine);
    EXPECT_EQ(readLive(engine, LiveTilt, stale()), withoutLevelElement(tiltOutput(engine)));

    // Released at once: back to the resting value.
    PlaybackAPI::startStaticScene(engine, 3, engine.getEngineTime());
    PlaybackAPI::releaseStaticScene(engine, 3, 0, engine.getEngineTime());
    settle(engine);
    for (int i = 0; i < 50 && tiltOutput(engine) != LiveTiltHome; ++i)
        settle(engine);
    EXPECT_EQ(tiltOutput(engine), LiveTiltHome);
    EXPECT_EQ(readLive(engine, LiveTilt, stale()), withoutLevelElement(LiveTiltHome));
    finish(engine);
}

struct EngineThreadRead
{
    PlaybackEngine* engine = nullptr;
    std::uint32_t elementId = 0;
    std::uint16_t awaited = 0;
    std::atomic<bool> done{false};
    bool onEngineThread = false;
    FunctionValue value;
};

void readOnTheEngineThread(std::int32_t elementId, std::uint32_t functionId, void* context)
{
    auto* read = static_cast<EngineThreadRead*>(context);
    if (read->done.load() || static_cast<std::uint32_t>(elementId) != read->elementId || functionId != LivePan)
        return;
    // Parameters report once when they are made; wait for the look's value.
    FunctionValue value;
    PlaybackAPI::getLiveParameterValue(*read->engine, read->elementId, LivePan, value);
    if (value.value != read->awaited)
        return;
    read->onEngineThread = read->engine->isEngineThread();
    read->value = value;
    read->done = true;
}

TEST_F(LiveValueProject, OnTheEngineThreadItReadsWithinThePass)
{
    const Lkel pan = withEffect(level(LivePan, 0x4000, 7), {2, 64, 800, 200, 400, 3, Lkel::FxReverse});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    // The change hook runs on the engine thread while the pass refreshes
    // parameters: the read must neither wait for the pass it is in nor
    // see anything but the element the parameter just played.
    EngineThreadRead read;
    read.engine = &engine;
    read.elementId = elementId;
    read.awaited = pan.getRawValue();
    engine.getParameterChangeHook().install(&readOnTheEngineThread, &read);
    runFree(engine);
    Look look;
    look.addElement(pan);
    PlaybackAPI::setLiveLook(engine, look, true);
    settle(engine);
    engine.getParameterChangeHook().remove();
    ASSERT_TRUE(read.done.load());
    EXPECT_TRUE(read.onEngineThread);
    EXPECT_EQ(read.value, madeFrom(pan));
    finish(engine);
}

TEST_F(LiveValueProject, ReadsWhileTheEngineReplacesTheElementGiveWholeRecords)
{
    // Two looks take turns on pan while the test thread reads: every read is
    // one of the two records, never a mixture or a freed element's. (The
    // value is the same in both: the output lags a new element by a tick.)
    const Lkel a = withEffect(level(LivePan, 0x8000, 2), {5, 10, 100, 10, 50, 1, Lkel::FxMirror});
    const Lkel b = withEffect(level(LivePan, 0x8000, 6), {9, 240, 3000, 2900, 1500, 3, Lkel::SnapRelease});
    const FunctionValue readA = madeFrom(a);
    const FunctionValue readB = madeFrom(b);
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    Look lookA;
    lookA.addElement(a);
    Look lookB;
    lookB.addElement(b);
    PlaybackAPI::setLiveLook(engine, lookA, true);
    PlaybackAPI::waitForCommands(engine);
    PlaybackAPI::waitForCommands(engine);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; i < 400 && !stop; ++i) {
            PlaybackAPI::setLiveLook(engine, i % 2 ? lookA : lookB, true);
            if (i % 8 == 0)
                PlaybackAPI::waitForCommands(engine);
        }
    });
    int mixed = 0;
    int seenA = 0;
    int seenB = 0;
    for (int i = 0; i < 4000; ++i) {
        const FunctionValue value = readLive(engine, LivePan);
        if (value == readA)
            ++seenA;
        else if (value == readB)
            ++seenB;
        else if (value.effectKind != 0 || value.levelMode != 0)
            ++mixed; // between two looks a tick may find no element: level mode and kind 0
    }
    stop = true;
    writer.join();
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(seenA + seenB, 0);
    finish(engine);
}

} // namespace
} // namespace FixturePlayTest
