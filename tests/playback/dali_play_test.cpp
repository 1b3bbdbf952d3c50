#include "fixture_play_test_support.h"
#include "model/core/dali_fade_time.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "output/dali_output_event.h"
#include "output/live_output.h"
#include "playback/dali_play_el.h"
#include "playback/dali_play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_base.h"

#include <array>
#include <climits>
#include <map>
#include <vector>

namespace FixturePlayTest {
namespace {

// A DALI fixture (5) of intensity, cyan, magenta and yellow in group 3,
// patched to short address 7 of DALI interface 2.
class FixturePlayThreadDali : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        FixtureModelElement element;
        element.patchPoints = {{0, 1}, {1, 3}};
        for (std::uint32_t f = 0; f < 4; ++f)
            element.parameters[f] = makeParameter(Parameter::Ltp8Bit, f);
        addModel(1, element);
        elementId = addFixture(5, 1, [](Fixture& fixture) { fixture.setDaliColourKind(0); }).at(0);
        addGroup(3, {5});
    }

    DaliPlayFixElement& activate(PlaybackEngine& engine)
    {
        engine.activateProject(-1, folder.path(), false);
        engine.setPaused(false);
        auto* element = dynamic_cast<DaliPlayFixElement*>(engine.getPlayFixElement(elementId));
        EXPECT_NE(element, nullptr);
        element->addDaliDevice(2, 7, 0);
        return *element;
    }

    std::uint32_t elementId = 0;
};

// Removed, the element's level leaves the desktop, and the bus follows it
// home once: left at 200 it would stay lit while the desktop shows it off.
TEST_F(FixturePlayThreadDali, ALevelWithoutFadeJumpsReleaseKeepsItRemovalReturnsHome)
{
    DaliReceiver receiver;
    PlaybackEngine engine(context());
    DaliPlayFixElement& element = activate(engine);
    PlaybackBase& layer = engine.getLayer(2);
    PlayParam& intensity = *element.getParam(0);

    layer.applyDaliEl(element, {{0, 200}}, 255);
    auto sent = receiver.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].interface(), 2);
    EXPECT_EQ(sent[0].addressByte(), 0x40 | 7);
    EXPECT_EQ(sent[0].kind(), Dali::Command::DirectLevel);
    EXPECT_EQ(sent[0].fadeTimeCode(), 255);
    EXPECT_EQ(sent[0].value(), 200);

    runTo(engine, 1);
    EXPECT_EQ(intensity.getOutput(), 200); // the first tick
    engine.releasePlaybackOnElements(layer, layer.getPosition(), 0);
    runTo(engine, 2);
    EXPECT_EQ(intensity.getOutput(), 200);
    engine.removePlaybackFromElements(layer);
    runTo(engine, 3);
    EXPECT_EQ(intensity.getOutput(), 0);
    EXPECT_EQ(intensity.getLastFadeBase(), 0);
    sent = receiver.take();
    EXPECT_EQ(sent.size(), 1u) << "the home level the desktop shows";
    if (!sent.empty()) {
        EXPECT_EQ(sent[0].value(), 0);
        EXPECT_EQ(sent[0].fadeTimeCode(), 0);
    }
    runTo(engine, 6);
    EXPECT_TRUE(receiver.take().empty()) << "once";
    finish(engine);
}

// A DALI element over another one, both sent, then the upper one's playback
// removed (it ended, or a preview stopped): the bus gets the level of the
// one below it again, the desktop's level, once.
TEST_F(FixturePlayThreadDali, ARemovedDaliElementGivesTheBusTheDaliLevelBelowIt)
{
    DaliReceiver receiver;
    PlaybackEngine engine(context());
    DaliPlayFixElement& element = activate(engine);
    PlaybackBase& below = engine.getLayer(2);
    PlaybackBase& above = engine.getLayer(1); // the higher priority
    below.applyDaliEl(element, {{0, 60}}, 255);
    runTo(engine, 1);
    above.applyDaliEl(element, {{0, 254}}, 255);
    runTo(engine, 2);
    ASSERT_EQ(element.getParam(0)->getOutput(), 254);
    ASSERT_EQ(receiver.take().size(), 2u);

    engine.removePlaybackFromElements(above);
    runTo(engine, 3);
    EXPECT_EQ(element.getParam(0)->getOutput(), 60);
    auto sent = receiver.take();
    EXPECT_EQ(sent.size(), 1u) << "the level below";
    if (!sent.empty())
        EXPECT_EQ(sent[0].value(), 60);
    runTo(engine, 8);
    EXPECT_TRUE(receiver.take().empty()) << "once";
    finish(engine);
}

// Live output switched on with nothing held: the home level goes out; then a
// DALI element's level, and its playback removed while live output is on:
// the bus follows the desktop home again rather than keeping the level.
TEST_F(FixturePlayThreadDali, ADaliElementThatLeavesWhileLiveOutputIsOnLeavesTheBusHome)
{
    PlaybackEngine engine(context());
    DaliPlayFixElement& element = activate(engine);
    PlaybackBase& layer = engine.getLayer(2);
    runTo(engine, 1);
    DaliReceiver receiver;
    runTo(engine, 2);
    receiver.take();
    layer.applyDaliEl(element, {{0, 254}}, 255);
    runTo(engine, 3);
    ASSERT_EQ(receiver.take().size(), 1u);
    engine.removePlaybackFromElements(layer);
    runTo(engine, 4);
    auto sent = receiver.take();
    EXPECT_EQ(sent.size(), 1u);
    if (!sent.empty())
        EXPECT_EQ(sent[0].value(), 0);
    finish(engine);
}

TEST_F(FixturePlayThreadDali, AnElementStartingLaterHoldsItsFromLevelThenFades)
{
    DaliReceiver receiver;
    PlaybackEngine engine(context());
    DaliPlayFixElement& element = activate(engine);
    PlaybackBase& layer = engine.getLayer(2);
    PlayParam& intensity = *element.getParam(0);
    layer.applyDaliEl(element, {{0, 50}}, 255);
    runTo(engine, 1);
    ASSERT_EQ(intensity.getOutput(), 50);

    // Fade code 1 (0.7 s) towards 120, starting 12 cs after the layer's time.
    const std::int32_t start = layer.getPosition() + 12;
    auto el = std::make_unique<DaliPlayEl>(layer);
    el->start(intensity, 120, 1, start);
    std::unique_ptr<PlayEl> any = std::move(el);
    intensity.addPlayEl(any, false);
    const std::int32_t fade = static_cast<std::int32_t>(Dali::fadeTimeSeconds(1) * 100);
    for (std::uint64_t pass = 2; pass <= 16; ++pass) {
        runTo(engine, pass);
        const std::int64_t elapsed = std::int64_t(layer.getPosition()) - start;
        std::int64_t expected = 50;
        if (elapsed >= fade)
            expected = 120;
        else if (elapsed > 0)
            expected = 50 + (((elapsed * 65536 / fade) * 70 + 0x8000) >> 16);
        EXPECT_EQ(intensity.getOutput(), expected) << "pass " << pass << " elapsed " << elapsed;
    }
    finish(engine);
}

TEST_F(FixturePlayThreadDali, LoweringAMasterResendsTheLevelWithTheRestOfTheFade)
{
    DaliReceiver receiver;
    PlaybackEngine engine(context());
    DaliPlayFixElement& element = activate(engine);
    PlaybackBase& layer = engine.getLayer(2);
    // Sent at 0 ms with a 4 s fade (code 7).
    layer.applyDaliEl(element, {{0, 200}}, 7);
    ASSERT_EQ(receiver.take().size(), 1u);
    engine.setGroupFaderLevel(Group3, 0, 0x8000, 0, 0);
    const std::uint64_t fadeEnd = static_cast<std::uint64_t>(Dali::fadeTimeSeconds(7) * 1000);

    // Passes start every 60 ms; the first check is due at 250 ms after the send.
    for (std::uint64_t pass = 1; pass <= 5; ++pass) {
        runTo(engine, pass);
        EXPECT_TRUE(receiver.take().empty()) << "pass " << pass;
    }
    runTo(engine, 6); // 300 ms
    auto sent = receiver.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value(), 100);
    EXPECT_EQ(sent[0].fadeTimeCode(), Dali::fadeTimeCode(static_cast<std::uint32_t>((fadeEnd - 300) / 10)));
    EXPECT_EQ(element.getSentLevel(), 100);

    // Once the fade is over a further change is sent with code 0, within 250 ms.
    engine.setGroupFaderLevel(Group3, engine.getEngineTime(), 0x4000, 0, 0);
    std::uint64_t pass = 7;
    for (; pass <= 80; ++pass) {
        runTo(engine, pass);
        sent = receiver.take();
        if (!sent.empty())
            break;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value(), 50);
    EXPECT_LE((pass - 6) * 60, 300u);
    finish(engine);
}

// The look of a timeline cue or a live edit: one value of the DALI fixture's
// function, with its own fade in hundredths.
Look lookOf(std::uint32_t elementId, std::uint32_t function, std::uint16_t value, std::int32_t fade = 0)
{
    Lkel lkel;
    lkel.setElementId(static_cast<std::uint16_t>(elementId));
    lkel.setParameterId(static_cast<std::uint8_t>(function));
    lkel.setType(LKEL_VALUE);
    lkel.setValue(value);
    lkel.setCrossfadePath(1);
    lkel.setFadeTime(fade);
    Look look;
    look.addElement(lkel);
    return look;
}

// What a timeline's "White" elements give a DALI fixture: look elements on
// its parameters. Their levels leave as DALI commands, a fade as a falling
// run of steps, unchanged ticks send nothing, and the playback leaving sends
// the home level once.
TEST_F(FixturePlayThreadDali, LookElementLevelsAndTheirFadesReachTheBus)
{
    DaliReceiver receiver;
    PlaybackEngine engine(context());
    DaliPlayFixElement& element = activate(engine);
    PlaybackBase& layer = engine.getLayer(2);

    layer.setLiveLook(lookOf(elementId, 0, 230), INT_MAX, 0);
    runTo(engine, 1);
    auto sent = receiver.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].addressByte(), 0x40 | 7);
    EXPECT_EQ(sent[0].kind(), Dali::Command::DirectLevel);
    EXPECT_EQ(sent[0].value(), 230);
    EXPECT_EQ(sent[0].fadeTimeCode(), 0); // a step: the ballast jumps to it
    runTo(engine, 3);
    EXPECT_TRUE(receiver.take().empty()) << "an unchanged level is not sent again";

    // To 40 over 1.2 s: twenty passes of 60 ms.
    layer.setLiveLook(lookOf(elementId, 0, 40, 120), INT_MAX, 0);
    std::vector<int> levels;
    for (std::uint64_t pass = 4; pass <= 30; ++pass) {
        runTo(engine, pass);
        for (const Dali::Command& command : receiver.take()) {
            EXPECT_EQ(command.kind(), Dali::Command::DirectLevel);
            levels.push_back(command.value());
        }
    }
    ASSERT_GE(levels.size(), 10u) << "the fade reaches the bus as steps";
    for (std::size_t i = 1; i < levels.size(); ++i)
        EXPECT_LT(levels[i], levels[i - 1]) << "step " << i;
    EXPECT_LT(levels.front(), 230);
    EXPECT_EQ(levels.back(), 40);

    // A master scales what the look holds.
    engine.setGroupFaderLevel(Group3, engine.getEngineTime(), 0x8000, 0, 0);
    runTo(engine, 32);
    sent = receiver.take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().value(), 20);

    engine.removePlaybackFromElements(layer);
    runTo(engine, 34);
    sent = receiver.take();
    ASSERT_EQ(sent.size(), 1u) << "the home level, once";
    EXPECT_EQ(sent[0].value(), 0);
    runTo(engine, 36);
    EXPECT_TRUE(receiver.take().empty());
    finish(engine);
}

// A look over a DALI element (a timeline over a space's Off scene) leaves:
// the bus gets the DALI element's level back, not the look's last one.
TEST_F(FixturePlayThreadDali, ALookThatLeavesGivesTheBusTheDaliLevelBelowItBack)
{
    DaliReceiver receiver;
    PlaybackEngine engine(context());
    DaliPlayFixElement& element = activate(engine);
    PlaybackBase& below = engine.getLayer(2);
    PlaybackBase& look = engine.getLayer(1); // the higher priority
    below.applyDaliEl(element, {{0, 0}}, 255);
    runTo(engine, 1);
    ASSERT_EQ(receiver.take().size(), 1u);
    look.setLiveLook(lookOf(elementId, 0, 230), INT_MAX, 0);
    runTo(engine, 2);
    auto sent = receiver.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value(), 230);

    engine.removePlaybackFromElements(look);
    runTo(engine, 3);
    EXPECT_EQ(element.getParam(0)->getOutput(), 0);
    sent = receiver.take();
    ASSERT_EQ(sent.size(), 1u) << "the level below the look";
    EXPECT_EQ(sent[0].value(), 0);
    runTo(engine, 5);
    EXPECT_TRUE(receiver.take().empty());
    finish(engine);
}

// Live output switched on after a look set its level: the level is sent
// then, not only when it next changes.
TEST_F(FixturePlayThreadDali, ALookLevelIsSentWhenLiveOutputComesOn)
{
    PlaybackEngine engine(context());
    activate(engine);
    PlaybackBase& layer = engine.getLayer(2);
    layer.setLiveLook(lookOf(elementId, 0, 230), INT_MAX, 0);
    runTo(engine, 2);
    DaliReceiver receiver;
    runTo(engine, 3);
    auto sent = receiver.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value(), 230);
    runTo(engine, 4);
    EXPECT_TRUE(receiver.take().empty());
    finish(engine);
}

// A controller that takes live output anew (its session back after a drop)
// holds none of the levels sent before: at the next tick the level a look
// holds and the level a DALI element holds are sent again, once.
TEST_F(FixturePlayThreadDali, TheLevelsHeldAreSentAgainWhenAControllerTakesLiveOutputAnew)
{
    DaliReceiver receiver;
    PlaybackEngine engine(context());
    DaliPlayFixElement& element = activate(engine);
    PlaybackBase& look = engine.getLayer(2);
    look.setLiveLook(lookOf(elementId, 0, 230), INT_MAX, 0);
    runTo(engine, 1);
    ASSERT_EQ(receiver.take().size(), 1u);
    runTo(engine, 2);
    ASSERT_TRUE(receiver.take().empty());
    OutputLive::renewDaliOutput();
    runTo(engine, 3);
    auto sent = receiver.take();
    ASSERT_EQ(sent.size(), 1u) << "the look's level again";
    EXPECT_EQ(sent[0].value(), 230);
    EXPECT_EQ(sent[0].fadeTimeCode(), 0);
    runTo(engine, 5);
    EXPECT_TRUE(receiver.take().empty()) << "once";

    engine.removePlaybackFromElements(look);
    look.applyDaliEl(element, {{0, 120}}, 255);
    runTo(engine, 7);
    receiver.take();
    runTo(engine, 12);
    ASSERT_TRUE(receiver.take().empty());
    OutputLive::renewDaliOutput();
    runTo(engine, 13);
    sent = receiver.take();
    ASSERT_EQ(sent.size(), 1u) << "the DALI element's level again";
    EXPECT_EQ(sent[0].value(), 120);
    runTo(engine, 20);
    EXPECT_TRUE(receiver.take().empty()) << "once";
    finish(engine);
}

// Nothing holds the element's level any more (a stopped simulation released
// its look): a controller that takes live output anew, which played its own
// levels meanwhile, is sent the home level once, or the bus would keep the
// controller's levels while the desktop shows the fixture off.
TEST_F(FixturePlayThreadDali, TheHomeLevelIsSentWhenAControllerTakesLiveOutputAnewWithNothingHeld)
{
    DaliReceiver receiver;
    PlaybackEngine engine(context());
    DaliPlayFixElement& element = activate(engine);
    PlaybackBase& look = engine.getLayer(2);
    look.setLiveLook(lookOf(elementId, 0, 200), INT_MAX, 0);
    runTo(engine, 1);
    auto sent = receiver.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value(), 200);
    engine.removePlaybackFromElements(look);
    runTo(engine, 2);
    receiver.take();
    runTo(engine, 4);
    ASSERT_TRUE(receiver.take().empty());
    EXPECT_EQ(element.getParam(0)->getOutput(), 0);

    OutputLive::renewDaliOutput();
    runTo(engine, 5);
    sent = receiver.take();
    // Not asserted: the engine must still be finished.
    EXPECT_EQ(sent.size(), 1u) << "the home level, as the desktop shows it";
    if (!sent.empty()) {
        EXPECT_EQ(sent[0].value(), 0);
        EXPECT_EQ(sent[0].fadeTimeCode(), 0);
    }
    runTo(engine, 8);
    EXPECT_TRUE(receiver.take().empty()) << "once";
    finish(engine);
}

// A DALI element that follows a look element takes the level with its own
// fade and no step of the look's is sent after it.
TEST_F(FixturePlayThreadDali, ADaliElementAfterALookSendsItsOwnFadeAlone)
{
    DaliReceiver receiver;
    PlaybackEngine engine(context());
    DaliPlayFixElement& element = activate(engine);
    PlaybackBase& layer = engine.getLayer(2);
    layer.setLiveLook(lookOf(elementId, 0, 230), INT_MAX, 0);
    runTo(engine, 1);
    ASSERT_EQ(receiver.take().size(), 1u);

    engine.removePlaybackFromElements(layer);
    layer.applyDaliEl(element, {{0, 100}}, 7);
    auto sent = receiver.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value(), 100);
    EXPECT_EQ(sent[0].fadeTimeCode(), 7);
    for (std::uint64_t pass = 2; pass <= 4; ++pass) {
        runTo(engine, pass);
        EXPECT_TRUE(receiver.take().empty()) << "pass " << pass;
    }
    finish(engine);
}

TEST_F(FixturePlayThreadDali, VirtualRgbElementsHaveNoSubtractiveParameters)
{
    FixtureModelElement element;
    element.patchPoints = {{0, 4}};
    element.flags = PlayFixElement::VirtualRgb;
    for (std::uint32_t f : {0u, 1u, 2u, 3u, 5u, 6u, 9u})
        element.parameters[f] = makeParameter(Parameter::Ltp8Bit, f == 9 ? 3 : f % 4);
    addModel(2, element);
    const std::uint32_t id = addFixture(6, 2, [](Fixture& fixture) { fixture.setDaliColourKind(1); }).at(0);
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    auto* dali = dynamic_cast<DaliPlayFixElement*>(engine.getPlayFixElement(id));
    ASSERT_NE(dali, nullptr);
    std::vector<std::uint32_t> functions;
    for (const auto& param : dali->getParams())
        functions.push_back(param->getKind());
    EXPECT_EQ(functions, (std::vector<std::uint32_t>{0, 9}));
    // Values for the missing functions are ignored; cyan arrives as red.
    DaliReceiver receiver;
    engine.getLayer(2).applyDaliEl(*dali, {{1, 200}, {5, 10}}, 255);
    EXPECT_EQ(dali->getParam(1), nullptr);
    // The fixture of the first project keeps its subtractive parameters: cyan 200 plays as cyan 200.
    auto* plain = dynamic_cast<DaliPlayFixElement*>(engine.getPlayFixElement(elementId));
    ASSERT_NE(plain, nullptr);
    engine.getLayer(2).applyDaliEl(*plain, {{1, 200}}, 255);
    engine.setPaused(false);
    runTo(engine, 1);
    EXPECT_EQ(plain->getParam(1)->getOutput(), 200);
    finish(engine);
}

// A DALI element's colour is cyan, magenta and yellow, as a look's DALI
// values and the fixture's parameters are: its parameters play it as given,
// so a later send of what they play (a look leaving over the element, say)
// puts the colour on the bus that the element's own send put there.
TEST_F(FixturePlayThreadDali, AColourElementsParametersPlayTheColourTheBusWasSent)
{
    DaliReceiver receiver;
    PlaybackEngine engine(context());
    DaliPlayFixElement& element = activate(engine);
    element.addDaliDevice(2, 8, 1); // its colour at short address 8
    PlaybackBase& layer = engine.getLayer(2);
    // Red: no cyan, full magenta and yellow.
    const std::map<std::uint32_t, std::uint8_t> red{{0, 200}, {1, 0}, {2, 255}, {3, 255}};
    layer.applyDaliEl(element, red, 255);
    const std::vector<Dali::Command> sent = receiver.take();
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_EQ(sent[1].kind(), Dali::Command::XyColour);
    EXPECT_EQ((std::array<std::uint8_t, 3>{sent[1].bytes[10], sent[1].bytes[11], sent[1].bytes[12]}),
              (std::array<std::uint8_t, 3>{255, 0, 0}));

    runTo(engine, 1);
    std::map<std::uint32_t, std::uint8_t> played;
    for (std::uint32_t function = 0; function < 4; ++function)
        played[function] = static_cast<std::uint8_t>(element.getParam(function)->getOutput());
    EXPECT_EQ(played, red);
    const std::vector<Dali::Command> again = element.getOutput().buildMacros({played, 255});
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].bytes, sent[1].bytes);
    finish(engine);
}

TEST_F(FixturePlayThreadDali, TheRecordsOfADaliUniverseBecomeItsDevices)
{
    {
        Archive::EditContext edit;
        auto universe = std::make_shared<Universe>(Archive::INVALID_OBJECT, Universe::Address(OutputProtocol::Dali, 2));
        PatchRecord record;
        record.objectId = elementId;
        record.value = 0;
        record.channelCount = 1;
        for (std::uint16_t address : {7, 9, 64, 200}) { // 64 and 200 are no short addresses
            record.startChannel = address;
            universe->addPatchRecord(record);
        }
        record.startChannel = 11;
        record.value = 1; // cyan, magenta and yellow: colour xy
        universe->addPatchRecord(record);
        record.objectId = 4242; // no such element
        universe->addPatchRecord(record);
        Archive::ObjectId id = 1;
        Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));
        edit.commit();
    }
    DaliReceiver receiver;
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    auto* element = dynamic_cast<DaliPlayFixElement*>(engine.getPlayFixElement(elementId));
    ASSERT_NE(element, nullptr);
    const auto& targets = element->getOutput().getTargets();
    ASSERT_EQ(targets.size(), 3u);
    struct Expected
    {
        std::uint8_t address;
        std::uint8_t mode;
    };
    const Expected expected[] = {{7, DaliElementOutput::Level}, {9, DaliElementOutput::Level},
                                 {11, DaliElementOutput::ColourXy}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(targets[i].interfaceId, 2);
        EXPECT_EQ(targets[i].shortAddress, expected[i].address);
        EXPECT_EQ(targets[i].mode, expected[i].mode);
    }
    // Only intensity in the set: every device gets an arc level, at most 254.
    engine.getLayer(2).applyDaliEl(*element, {{0, 255}}, 255);
    const auto sent = receiver.take();
    ASSERT_EQ(sent.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].kind(), Dali::Command::DirectLevel);
        EXPECT_EQ(sent[i].addressByte(), 0x40 | expected[i].address);
        EXPECT_EQ(sent[i].value(), 254);
    }
    engine.unload();
}

TEST(DaliElementOutput, CommandsByPatchPoint)
{
    FixtureModelElement element;
    element.patchPoints = {{0, 1}, {1, 3}, {2, 2}};
    element.parameters[0] = makeParameter(Parameter::Ltp8Bit, 0);
    for (std::uint32_t f = 1; f <= 3; ++f)
        element.parameters[f] = makeParameter(Parameter::Ltp8Bit, f);
    element.parameters[4] = makeParameter(Parameter::Ltp8Bit, 4);
    element.parameters[0].patchOffset = 0;
    element.parameters[4].patchOffset = 5;
    element.parameters[24] = makeParameter(Parameter::Ltp8Bit, 4);
    DaliElementOutput output(element, 999); // no such fixture: 2500 K to 7000 K
    output.patchTarget(1, 3, 0);
    output.patchTarget(1, 4, 1);
    output.patchTarget(1, 5, 2);
    output.patchTarget(1, 6, 9); // no such patch point: nothing
    ASSERT_EQ(output.getTargets().size(), 3u);
    EXPECT_EQ(output.getTargets()[1].mode, DaliElementOutput::ColourXy);
    EXPECT_EQ(output.getTargets()[2].mode, DaliElementOutput::ColourTemperatureMode);

    // Only intensity: arc levels everywhere, at most 254.
    auto commands = output.buildMacros({{{0, 255}}, 4});
    ASSERT_EQ(commands.size(), 3u);
    for (const Dali::Command& command : commands) {
        EXPECT_EQ(command.kind(), Dali::Command::DirectLevel);
        EXPECT_EQ(command.value(), 254);
        EXPECT_EQ(command.fadeTimeCode(), 4);
    }
    // Colour without values: colour bytes 0, x = y = 0; temperature level 0 gives 2500 K, 254 gives 7000 K.
    commands = output.buildMacros({{{0, 100}, {4, 0}}, 255}, std::uint8_t(2));
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1].kind(), Dali::Command::XyColour);
    EXPECT_EQ(commands[1].x(), 0);
    EXPECT_EQ(commands[1].y(), 0);
    EXPECT_EQ(commands[1].bytes[10], 0);
    EXPECT_EQ(commands[1].bytes[9], 100);
    EXPECT_EQ(commands[1].fadeTimeCode(), 2);
    EXPECT_EQ(commands[2].kind(), Dali::Command::ColourTemperature);
    EXPECT_EQ(commands[2].temperature32(), 2500u);
    commands = output.buildMacros({{{0, 100}, {4, 254}}, 255});
    EXPECT_EQ(commands[2].temperature32(), 7000u);

    output.patchTarget(1, 3, 0);
    output.unpatchTarget(1, 3, 0);
    EXPECT_EQ(output.getTargets().size(), 2u);
}

TEST(DaliElementOutput, RgbwafTakesWhiteFromTheColourUnlessGiven)
{
    FixtureModelElement element;
    element.patchPoints = {{0, 5}};
    element.flags = 0x0400; // has white: the white part leaves the colour
    for (std::uint32_t f : {0u, 1u, 2u, 3u, 6u})
        element.parameters[f] = makeParameter(Parameter::Ltp8Bit, f == 6 ? 4 : f);
    DaliElementOutput output(element, 999);
    output.patchTarget(1, 3, 0);
    ASSERT_EQ(output.getTargets().at(0).mode, DaliElementOutput::Rgbwaf);
    // Red 200, green 150, blue 100 as subtractive values.
    auto commands = output.buildMacros({{{0, 90}, {1, 55}, {2, 105}, {3, 155}}, 255});
    ASSERT_EQ(commands.size(), 1u);
    const auto& bytes = commands[0].bytes;
    EXPECT_EQ(commands[0].kind(), Dali::Command::RgbwaColour);
    EXPECT_EQ((std::array<std::uint8_t, 6>{bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10]}),
              (std::array<std::uint8_t, 6>{100, 50, 0, 100, 150, 90}));
    // A given white is taken as it is, the colour stays whole.
    commands = output.buildMacros({{{0, 90}, {1, 55}, {2, 105}, {3, 155}, {6, 30}}, 255});
    EXPECT_EQ((std::array<std::uint8_t, 5>{commands[0].bytes[5], commands[0].bytes[6], commands[0].bytes[7],
                                           commands[0].bytes[8], commands[0].bytes[9]}),
              (std::array<std::uint8_t, 5>{200, 150, 100, 30, 0}));
}

} // namespace
} // namespace FixturePlayTest
