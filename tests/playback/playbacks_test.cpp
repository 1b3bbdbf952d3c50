// Playbacks on a real project: looks applied element by element with their
// fades, delays, masks and references; overrides; the playback clock; static
// scenes and timelines ticked pass by pass on the engine thread.

#include "archive/typed_access.h"
#include "fixture_play_test_support.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/pixel_matrix.h"
#include "model/programming/cuelist.h"
#include "model/programming/frame_array.h"
#include "model/programming/look.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "pellin_core/diagnostics.h"
#include "playback/frame_array_registry.h"
#include "playback/ltp_play_el.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_command.h"
#include "playback/playback_base.h"
#include "playback/static_scene_playback.h"
#include "playback/timeline_playback.h"
#include "playback/video_play_el.h"

#include <QDir>
#include <QUuid>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace FixturePlayTest {
namespace {

constexpr std::int32_t NoFade = INT_MAX;

std::vector<std::string> g_prints;

void capturePrint(const char* text)
{
    g_prints.emplace_back(text);
}

// A playback whose position the test sets.
class ManualPlayback : public PlaybackBase
{
public:
    using PlaybackBase::PlaybackBase;
    void at(std::int32_t position)
    {
        m_position = position;
        m_fxTimer.time = position - m_fxTimer.start;
    }
};

Lkel level(std::uint16_t fixel, std::uint8_t func, std::uint16_t value, std::int32_t fade = 0,
           std::int32_t delay = 0, std::uint8_t type = LKEL_VALUE)
{
    Lkel e;
    e.setElementId(fixel);
    e.setParameterId(func);
    e.setType(type);
    e.setValue(value);
    e.setFadeTime(fade);
    e.setDelayTime(delay);
    return e;
}

// Fixtures 1 to 8, one element each (element ids as returned), with
// intensity, cyan, magenta, yellow and colour temperature on 0..255.
class PlaybackProject : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        FixtureModelElement element;
        element.patchPoints = {{0, 5}};
        for (std::uint32_t func = 0; func <= 4; ++func)
            element.parameters[func] = makeParameter(Parameter::Ltp8Bit, func);
        element.parameters[4].defaultValue = 128;
        addModel(1, element);
        for (Archive::ObjectId id = 1; id <= 8; ++id)
            fixels.push_back(addFixture(id, 1).at(0));
    }

    void addScene(Archive::ObjectId id, const Look& look, std::int16_t priority = 0)
    {
        Archive::EditContext edit;
        auto scene = std::make_shared<StaticScene>();
        scene->getLook() = look;
        scene->setExtraSetting(priority);
        scene->setUserNumber(id);
        Archive::addObject(StaticScene::_getArrayId(), id, Archive::PointerBase(scene));
        edit.commit();
    }
    void addCuelist(Archive::ObjectId id, const std::vector<std::pair<std::int32_t, Look>>& cues)
    {
        Archive::EditContext edit;
        auto cuelist = std::make_shared<Cuelist>();
        for (const auto& [time, look] : cues) {
            const std::size_t at = cuelist->insertCueAt(cuelist->cues.size(), time);
            cuelist->cues[at].look = look;
        }
        Archive::addObject(Cuelist::_getArrayId(), id, Archive::PointerBase(cuelist));
        edit.commit();
    }

    PlayParam& param(PlaybackEngine& engine, std::size_t fixture, std::uint32_t func)
    {
        return *engine.getPlayFixElement(fixels.at(fixture))->getParam(func);
    }
    std::uint16_t out(PlaybackEngine& engine, std::size_t fixture, std::uint32_t func)
    {
        return param(engine, fixture, func).getOutput();
    }
    void refreshAll(PlaybackEngine& engine)
    {
        for (std::uint32_t id : fixels)
            engine.getPlayFixElement(id)->refresh();
    }

    std::vector<std::uint32_t> fixels;
};

// ---- look application ----

TEST_F(PlaybackProject, ALevelWithItsOwnFadeAndDelayStartsAfterTheDelayAndArrivesAfterTheFade)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    Look look;
    look.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 200, 300, 50));
    playback.at(100);
    playback.addLook(look, 100, 0, NoFade, false, false);
    // Added at 100: it takes effect at 150 and reaches 200 at 450.
    const std::pair<std::int32_t, std::uint16_t> table[] = {{100, 0}, {150, 0}, {300, 100}, {450, 200}, {600, 200}};
    for (const auto& [position, value] : table) {
        playback.at(position);
        refreshAll(engine);
        EXPECT_EQ(out(engine, 0, 0), value) << "position " << position;
    }
    engine.unload();
}

TEST_F(PlaybackProject, AFadeOverrideGivesEveryElementItsFadeAndNoDelay)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    Look look;
    look.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 200, 300, 50));
    look.addElement(level(static_cast<std::uint16_t>(fixels[1]), 0, 100, 20, 80));
    playback.at(100);
    playback.addLook(look, 100, 0, 0, false, false);
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 0), 200);
    EXPECT_EQ(out(engine, 1, 0), 100);
    engine.unload();
}

TEST_F(PlaybackProject, AnEmptyLookAddsNothingButCountsAndElementIdsCarryTheCount)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    playback.addLook(Look(), 0, 0, NoFade, false, false);
    EXPECT_EQ(playback.getAddCounter(), 1);
    for (std::uint32_t id : fixels)
        for (const auto& p : engine.getPlayFixElement(id)->getParams())
            EXPECT_TRUE(p->getStack().empty());
    Look look;
    Lkel e = level(static_cast<std::uint16_t>(fixels[0]), 0, 10);
    e.setLayer(7);
    look.addElement(e);
    playback.addLook(look, 0, 0, NoFade, false, false);
    ASSERT_EQ(param(engine, 0, 0).getStack().size(), 1u);
    EXPECT_EQ(param(engine, 0, 0).getStack().front()->getKey(), (1u << 16) | 7u);
    EXPECT_EQ(playback.getAddCounter(), 2);
    engine.unload();
}

TEST_F(PlaybackProject, AMaskSkipsTheElementsOfOtherFixelsWithALineEach)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    auto mask = std::make_shared<Pellin::Bitvector>(Pellin::makeBitvector(64));
    mask->set(fixels[2]);
    mask->set(fixels[6]);
    playback.setElementMask(mask);
    Look look;
    for (std::size_t f : {1u, 2u, 4u, 6u})
        look.addElement(level(static_cast<std::uint16_t>(fixels[f]), 0, 50));
    g_prints.clear();
    const auto previous = Pellin::setDebugPrintSink(&capturePrint);
    playback.addLook(look, 0, 0, NoFade, false, false);
    Pellin::setDebugPrintSink(previous);
    const std::vector<std::string> expected = {"Skipping lkel for fixelId " + std::to_string(fixels[1]) + "\n",
                                               "Skipping lkel for fixelId " + std::to_string(fixels[4]) + "\n"};
    EXPECT_EQ(g_prints, expected);
    EXPECT_TRUE(param(engine, 1, 0).getStack().empty());
    EXPECT_TRUE(param(engine, 4, 0).getStack().empty());
    EXPECT_TRUE(param(engine, 2, 0).hasPlayback(&playback));
    EXPECT_TRUE(param(engine, 6, 0).hasPlayback(&playback));
    // The masked colours return to their defaults (colour temperature 128).
    refreshAll(engine);
    EXPECT_EQ(out(engine, 2, 0), 50);
    EXPECT_EQ(out(engine, 2, 4), 128);
    engine.unload();
}

TEST_F(PlaybackProject, FlickerColourBeforeAnyFlickerAndLiveVideoAddNothing)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    Look look;
    LookSequence sequence;
    look.addSequence(sequence);
    look.addElement(level(static_cast<std::uint16_t>(fixels[0]), 1, 0, 0, 0, LKEL_FLICKER_COLOUR));
    look.addElement(level(static_cast<std::uint16_t>(fixels[1]), 0, 0, 0, 0, LKEL_LIVE_VIDEO));
    // Outside input: a flicker on a colour and a sequence the look lacks.
    look.addElement(level(static_cast<std::uint16_t>(fixels[2]), 1, 0, 0, 0, LKEL_FLICKER));
    look.addElement(level(static_cast<std::uint16_t>(fixels[3]), 0, 9, 0, 0, LKEL_SEQUENCE_REF));
    g_prints.clear();
    const auto previous = Pellin::setDebugPrintSink(&capturePrint);
    playback.addLook(look, 0, 0, NoFade, false, false);
    Pellin::setDebugPrintSink(previous);
    for (std::size_t f = 0; f < 4; ++f)
        for (const auto& p : engine.getPlayFixElement(fixels[f])->getParams())
            EXPECT_TRUE(p->getStack().empty()) << "fixture " << f;
    ASSERT_EQ(g_prints.size(), 3u);
    EXPECT_EQ(g_prints[0], "AddLkel failed for LiveVideoEl\n");
    engine.unload();
}

TEST_F(PlaybackProject, ElementsBeyondTheTableOrWithoutAPixelAreSkippedWithALine)
{
    {
        Archive::EditContext edit;
        Archive::ObjectId id = 3;
        Archive::addObject(FrameArray::_getArrayId(), id, Archive::PointerBase(std::make_shared<FrameArray>()));
        edit.commit();
    }
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    Look look;
    look.addElement(level(static_cast<std::uint16_t>(fixels[0]), 1, 3, 0, 0, LKEL_FRAME_REF));
    look.addElement(level(2500, 0, 99));
    g_prints.clear();
    const auto previous = Pellin::setDebugPrintSink(&capturePrint);
    playback.addLook(look, 0, 0, NoFade, false, false);
    Pellin::setDebugPrintSink(previous);
    ASSERT_EQ(g_prints.size(), 2u);
    EXPECT_NE(g_prints[0].find("without a pixel index"), std::string::npos);
    EXPECT_NE(g_prints[1].find("2500"), std::string::npos);
    EXPECT_TRUE(param(engine, 0, 1).getStack().empty());
    EXPECT_TRUE(playback.getVideoTimers().empty());
    engine.unload();
}

TEST_F(PlaybackProject, APixelMatrixElementLightsEachPixelWithItsSkewAndReadsItsColumns)
{
    // Model 2: a colour element (flag 1) of intensity, cyan, magenta, yellow.
    FixtureModelElement colour;
    colour.patchPoints = {{0, 4}};
    colour.flags = 0x1;
    for (std::uint32_t func = 0; func <= 3; ++func)
        colour.parameters[func] = makeParameter(Parameter::Ltp8Bit, func);
    addModel(2, colour);
    std::vector<std::uint32_t> pixels;
    for (Archive::ObjectId id = 20; id < 23; ++id)
        pixels.push_back(addFixture(id, 2).at(0));
    {
        // Fixtures 20 and 21 side by side in row 0, fixture 22 below the first.
        Archive::EditContext edit;
        auto matrix = std::make_shared<PixelMatrix>();
        matrix->setSize(QSize(4, 2));
        const DatabasePixelMatrixContext layouts;
        matrix->addFixture(PixmatFixtureInfo({20, pixels[0]}, QPoint(0, 0)), layouts);
        matrix->addFixture(PixmatFixtureInfo({21, pixels[1]}, QPoint(3, 0)), layouts);
        matrix->addFixture(PixmatFixtureInfo({22, pixels[2]}, QPoint(0, 1)), layouts);
        Archive::ObjectId matrixId = 4;
        Archive::addObject(PixelMatrix::_getArrayId(), matrixId, Archive::PointerBase(matrix));
        Archive::ObjectId frameArrayId = 6;
        auto frames = std::make_shared<FrameArray>();
        frames->setSource(PixelMatrix::_getArrayId(), 4);
        Archive::addObject(FrameArray::_getArrayId(), frameArrayId, Archive::PointerBase(frames));
        edit.commit();
    }
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    EXPECT_EQ(engine.getPixelIndex(4, pixels[0]), 0);
    EXPECT_EQ(engine.getPixelIndex(4, pixels[1]), 1);
    EXPECT_EQ(engine.getPixelIndex(4, pixels[2]), 2);
    EXPECT_EQ(engine.getPixelIndex(4, fixels[0]), -1);
    ManualPlayback playback(engine);
    // A left-to-right wipe (kind 1, angle 0) with half of the 200 cs fade per pixel.
    Lkel element;
    element.setType(LKEL_PIXEL_MEDIA);
    element.setParameterId(4);
    element.setElementId(0);
    element.setFxTable(1);
    element.setWordCByte(0, 50);
    element.setFadeTime(200);
    element.setDelayCode(6);
    Look look;
    look.addElement(element);
    playback.addLook(look, 0, 0, NoFade, false, false);
    PlayParam& first = *engine.getPlayFixElement(pixels[0])->getParam(0);
    PlayParam& second = *engine.getPlayFixElement(pixels[1])->getParam(0);
    ASSERT_EQ(first.getStack().size(), 1u);
    ASSERT_EQ(second.getStack().size(), 1u);
    EXPECT_EQ(first.getStack().front()->getFade(), 100);
    EXPECT_EQ(second.getStack().front()->getFade(), 100);
    // The far pixel of the wipe starts after the near one.
    EXPECT_LT(first.getStack().front()->getStart(), second.getStack().front()->getStart());
    // Each colour layer reads its pixel's column: 3 x pixel + function - 1.
    const auto* video =
        dynamic_cast<const VideoPlayEl*>(engine.getPlayFixElement(pixels[1])->getParam(2)->getStack().front().get());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getChannelIndex(), 3u * 1 + 1);
    EXPECT_EQ(playback.getVideoTimers().size(), 1u);
    engine.unload();
}

TEST_F(PlaybackProject, ADmxRecordingPlaysItsChannelsAndSkipsThoseBeyondTheRecording)
{
    {
        Archive::EditContext edit;
        Archive::ObjectId id = 5;
        Archive::addObject(FrameArray::_getArrayId(), id, Archive::PointerBase(std::make_shared<FrameArray>()));
        edit.commit();
    }
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ASSERT_TRUE(QDir().mkpath(engine.getFrameArrayFolder()));
    // One frame of six channels: 10, 20, ... 60.
    FrameArrayRegistry& registry = engine.getFrameArrays();
    {
        FrameArrayRegistry::Handle out;
        ASSERT_EQ(registry.prepareFrameArrayFile(5, engine.getFrameArrayFolder(), QUuid::createUuid(), 6, 1, out), 1);
        const std::uint8_t row[6] = {10, 20, 30, 40, 50, 60};
        writeFrameArrayBytes(out, 0, 0, 6, row);
    }
    ManualPlayback playback(engine);
    // Fixture 0's five channels from channel 3 on: 3, 4 and 5 exist, 6 and 7 do not.
    Lkel recording;
    recording.setType(LKEL_DMX_RECORDING);
    recording.setElementId(static_cast<std::uint16_t>(fixels[0]));
    recording.setDelayCode(5);
    recording.setWordC(3);
    Look look;
    look.addElement(recording);
    g_prints.clear();
    const auto previous = Pellin::setDebugPrintSink(&capturePrint);
    playback.addLook(look, 0, 0, NoFade, false, false);
    Pellin::setDebugPrintSink(previous);
    EXPECT_EQ(g_prints.size(), 2u);
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 0), 40);
    EXPECT_EQ(out(engine, 0, 1), 50);
    EXPECT_EQ(out(engine, 0, 2), 60);
    EXPECT_TRUE(param(engine, 0, 3).getStack().empty());
    EXPECT_TRUE(param(engine, 0, 4).getStack().empty());
    engine.unload();
    registry.clearFrameArrayFiles(0);
}

TEST_F(PlaybackProject, SceneReferencesAddTheFixelsElementsOnceEvenInACycle)
{
    // Scene 1 holds fixture 0's intensity and refers to scene 2 for it;
    // scene 2 holds its cyan and refers back to scene 1. Scene 3 lacks the fixel.
    Look one;
    Lkel toTwo = level(static_cast<std::uint16_t>(fixels[0]), 0, 2, 0, 0, LKEL_REFERENCE);
    one.addElement(toTwo);
    Look two;
    two.addElement(level(static_cast<std::uint16_t>(fixels[0]), 1, 60));
    two.addElement(level(static_cast<std::uint16_t>(fixels[0]), 2, 1, 0, 0, LKEL_REFERENCE));
    addScene(1, one);
    addScene(2, two);
    Look three;
    three.addElement(level(static_cast<std::uint16_t>(fixels[5]), 0, 99));
    addScene(3, three);
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    Look look;
    look.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 1, 0, 0, LKEL_REFERENCE));
    look.addElement(level(static_cast<std::uint16_t>(fixels[1]), 0, 3, 0, 0, LKEL_REFERENCE));
    playback.addLook(look, 0, 0, NoFade, false, false);
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 1), 60);
    EXPECT_EQ(param(engine, 0, 1).getStack().size(), 1u);
    for (const auto& p : engine.getPlayFixElement(fixels[1])->getParams())
        EXPECT_TRUE(p->getStack().empty());
    engine.unload();
}

TEST_F(PlaybackProject, TheIntensityChangeChoosesTheColourPath)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    Look look;
    // Fixture 0 rises from 0 (path 2), fixture 1 goes to 0 (path 3), fixture
    // 2's text element leaves the colour on its own path.
    look.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 50));
    look.addElement(level(static_cast<std::uint16_t>(fixels[0]), 1, 10));
    look.addElement(level(static_cast<std::uint16_t>(fixels[1]), 0, 0));
    look.addElement(level(static_cast<std::uint16_t>(fixels[1]), 1, 10));
    look.addElement(level(static_cast<std::uint16_t>(fixels[2]), 0, 0, 0, 0, LKEL_TEXT));
    look.addElement(level(static_cast<std::uint16_t>(fixels[2]), 1, 10));
    playback.addLook(look, 0, 0, NoFade, false, false);
    EXPECT_EQ(param(engine, 0, 1).getStack().front()->getPath(), 2u);
    EXPECT_EQ(param(engine, 1, 1).getStack().front()->getPath(), 3u);
    EXPECT_EQ(param(engine, 2, 1).getStack().front()->getPath(), param(engine, 2, 1).getCrossfadePath() & 0xFu);
    engine.unload();
}

TEST_F(PlaybackProject, TheLiveLookCommandShowsTheLookOnItsLayer)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    auto look = std::make_unique<Look>();
    look->addElement(level(static_cast<std::uint16_t>(fixels[2]), 0, 77, 500));
    PlaybackAPI::Command command(PlaybackAPI::ShowLook);
    command.set<std::int32_t>(0, 1).set<std::int32_t>(4, 0).setLook(std::move(look));
    engine.perform(command);
    refreshAll(engine);
    // The fade of the command replaces the element's own.
    EXPECT_EQ(out(engine, 2, 0), 77);
    EXPECT_TRUE(param(engine, 2, 0).hasPlayback(&engine.getLayer(1)));
    engine.unload();
}

// ---- overrides ----

TEST_F(PlaybackProject, OverrideValuesMapThroughTheRangesAndColoursInvert)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    OverrideParams values;
    values.intensity = 0x8000;
    values.red = 0x10000;
    values.green = 0;
    playback.applyOverride(fixels[0], 0, 0, values, nullptr);
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 0), 128);
    EXPECT_EQ(out(engine, 0, 1), 0);
    EXPECT_EQ(out(engine, 0, 2), 255);
    EXPECT_TRUE(param(engine, 0, 3).getStack().empty());
    EXPECT_TRUE(param(engine, 0, 4).getStack().empty());
    engine.unload();
}

TEST_F(PlaybackProject, AnIntensityOfZeroOrARestoredZeroDefaultFallsOnEveryColour)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    OverrideParams values;
    values.intensity = 0;
    values.red = values.green = values.blue = 0x8000;
    playback.applyOverride(fixels[0], 50, 0, values, nullptr);
    values.intensity = OverrideParams::Restore;
    playback.applyOverride(fixels[1], 50, 0, values, nullptr);
    for (std::size_t f : {0u, 1u})
        for (std::uint32_t func = 1; func <= 3; ++func)
            EXPECT_EQ(param(engine, f, func).getStack().front()->getPath(), 3u) << f << " " << func;
    engine.unload();
}

TEST_F(PlaybackProject, AListOverrideHoldingTheIntensityGivesEveryFixelTheFirstOnesLevel)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback scene(engine);
    Look look;
    look.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 102)); // 40 %
    look.addElement(level(static_cast<std::uint16_t>(fixels[1]), 0, 179)); // 70 %
    scene.addLook(look, 0, 0, NoFade, false, false);
    refreshAll(engine);
    ManualPlayback overrides(engine, -1);
    overrides.setPriority(5);
    OverrideParams values;
    values.intensity = OverrideParams::Hold;
    values.fade = 100;
    overrides.applyOverrideToList({fixels[0], fixels[1]}, values);
    EXPECT_EQ(values.intensity, 26214); // reported back: 102 / 255
    EXPECT_EQ(param(engine, 0, 0).getStack().front()->getFade(), 0);
    EXPECT_EQ(param(engine, 1, 0).getStack().front()->getFade(), 100);
    overrides.at(100);
    scene.at(100);
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 0), 102);
    EXPECT_EQ(out(engine, 1, 0), 102);
    engine.unload();
}

TEST_F(PlaybackProject, ADefaultFadeAndPathMinusOneChangeAtOnceAlongTheDefaultPath)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    OverrideParams values;
    values.intensity = 0x10000;
    values.fade = INT_MAX;
    values.crossfadePath = -1;
    playback.applyOverrideToSet(Pellin::makeBitvector(64, fixels[3]), values);
    const PlayEl& el = *param(engine, 3, 0).getStack().front();
    EXPECT_EQ(el.getFade(), 0);
    EXPECT_TRUE(el.hasFlag(PlayEl::DefaultPath));
    refreshAll(engine);
    EXPECT_EQ(out(engine, 3, 0), 255);
    engine.unload();
}

TEST_F(PlaybackProject, EachOverrideReplacesItsPreviousElementAndFadesFromWhatWasShown)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    OverrideParams values;
    // A fader moving in 100 steps within one pass leaves one element.
    for (int step = 1; step <= 100; ++step) {
        values.intensity = step * 655;
        playback.applyOverride(fixels[0], 0, 0, values, nullptr);
    }
    EXPECT_EQ(param(engine, 0, 0).getStack().size(), 1u);
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 0), 255);
    values.intensity = 0;
    playback.applyOverride(fixels[0], 100, 0, values, nullptr);
    EXPECT_EQ(param(engine, 0, 0).getStack().size(), 1u);
    playback.at(50);
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 0), 128);
    engine.unload();
}

// ---- the clock ----

TEST_F(PlaybackProject, TheRateChangesWithoutAJumpAndNotOnAnExternalSource)
{
    PlaybackEngine engine(context());
    ManualPlayback playback(engine);
    // Local time 1000 from base 0 at rate 1.0.
    playback.tick();
    EXPECT_EQ(playback.positionAt(1000), 1000);
    struct Clocked : PlaybackBase
    {
        using PlaybackBase::PlaybackBase;
        void setLocal(std::int64_t t) { m_localTime = t; }
        void setSource(std::uint8_t g) { m_settings.sourceBus = g; }
    } clocked(engine);
    clocked.setLocal(1000);
    clocked.setRate(0x8000);
    EXPECT_EQ(clocked.getPositionOffset(), 500);
    EXPECT_EQ(clocked.positionAt(1000), 1000);
    EXPECT_EQ(clocked.positionAt(1200), 1100);
    clocked.setSource(1);
    clocked.setRate(0x20000);
    EXPECT_EQ(clocked.getRate(), 0x8000);
    clocked.setSource(0);
    clocked.setRate(0);
    // Rate 0 divides by 1.
    EXPECT_EQ(clocked.toTimesourceTime(clocked.getPositionOffset() + 3), 3 * 65536);
}

TEST_F(PlaybackProject, AVideoTimerWithoutUsersGoesAtTheNextTickAndTheOthersKeepTheirOrder)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    Look look;
    LookSequence sequence;
    sequence.append(1, 10);
    sequence.append(1, 20);
    look.addSequence(sequence);
    // A sequence without values for the element's function is skipped.
    Lkel missing = level(static_cast<std::uint16_t>(fixels[1]), 2, 0, 0, 0, LKEL_SEQUENCE_REF);
    Look other = look;
    other.addElement(missing);
    playback.addLook(other, 0, 3, NoFade, false, false);
    EXPECT_TRUE(param(engine, 1, 2).getStack().empty());
    // Three looks of three keys, each with a sequence element on fixture 0.
    for (std::int32_t key : {4, 5, 6}) {
        Look one = look;
        Lkel e = level(static_cast<std::uint16_t>(fixels[0]), 1, 0, 0, 0, LKEL_SEQUENCE_REF);
        e.setLayer(static_cast<std::uint16_t>(key));
        one.addElement(e);
        playback.addLook(one, 0, key, NoFade, false, false);
    }
    playback.tick(); // the key-3 clock had no users
    ASSERT_EQ(playback.getVideoTimers().size(), 3u);
    // The element of key 5 goes (its group released and finished at once).
    param(engine, 0, 1).removePlaybackKey(&playback, (2u << 16) | 5u); // the second add of the three
    playback.tick();
    ASSERT_EQ(playback.getVideoTimers().size(), 2u);
    EXPECT_EQ(playback.getVideoTimers()[0]->key, 4);
    EXPECT_EQ(playback.getVideoTimers()[1]->key, 6);
    engine.unload();
}

TEST_F(PlaybackProject, AReleaseOfTheDefaultTimeTakesTwoSeconds)
{
    Look look;
    look.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 200));
    addScene(1, look);
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    ManualPlayback playback(engine);
    playback.addLook(look, 0, 0, NoFade, false, false);
    refreshAll(engine);
    playback.doRelease(0, 0, INT_MAX, false, true);
    playback.at(100);
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 0), 100);
    engine.unload();
}

// ---- static scenes on the engine thread ----

TEST_F(PlaybackProject, OnTheEngineThreadAStaticSceneAppliesItsLookAtTheFirstTickPastZeroOnce)
{
    Look look;
    look.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 240, 12));
    look.addElement(level(static_cast<std::uint16_t>(fixels[1]), 1, 30));
    look.setFadeTime(12);
    addScene(4, look, 3);
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setPaused(false);
    StaticScenePlayback& scene = *engine.getStaticScenePlayback(4);
    EXPECT_EQ(scene.getPriority(), 3);
    EXPECT_EQ(scene.getObjectId(), 4);
    // Started at engine time 6 (pass 2): position 0 there, 6 at pass 3, where
    // the look comes with its 12 cs fade.
    struct Pass
    {
        std::uint16_t intensity;
        std::uint16_t cyan;
        bool applied;
    };
    const Pass table[] = {{0, 0, false}, {0, 0, false}, {120, 30, true}, {240, 30, true}, {240, 30, true}};
    for (std::uint64_t pass = 1; pass <= std::size(table); ++pass) {
        if (pass == 2) {
            scene.startStaticScene(6, true, INT_MAX);
            const auto queued = triggers.getQueuedEvents();
            ASSERT_EQ(queued.size(), 1u);
            EXPECT_EQ(queued.front().type, TRIGGER_SCENE_STARTED);
            EXPECT_EQ(queued.front().id, 4);
        }
        runTo(engine, pass);
        EXPECT_EQ(out(engine, 0, 0), table[pass - 1].intensity) << "pass " << pass;
        EXPECT_EQ(out(engine, 1, 1), table[pass - 1].cyan) << "pass " << pass;
        EXPECT_EQ(scene.isApplied(), table[pass - 1].applied) << "pass " << pass;
    }
    // The start was reported and handled by the tick after it.
    EXPECT_EQ(triggers.getHandledCount(), 1u);
    // Released with the default: 2 s from pass 7 on, and reported.
    scene.releaseAt(engine.getEngineTime(), INT_MAX);
    EXPECT_FALSE(scene.isActive());
    EXPECT_FALSE(scene.isApplied());
    EXPECT_EQ(triggers.getQueuedEvents().back().type, TRIGGER_SCENE_RELEASED);
    finish(engine);
}

// ---- timelines on the engine thread ----

// Cue 0 at 0 sets fixture 0's intensity to 100, cue 1 at 30 to 200; the
// last cue's look fades in 12 cs.
class TimelineProject : public PlaybackProject
{
protected:
    void SetUp() override
    {
        PlaybackProject::SetUp();
        Look first;
        first.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 100));
        first.setFadeTime(0);
        Look last;
        last.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 200));
        last.setFadeTime(12);
        addCuelist(7, {{0, first}, {30, last}});
    }

    struct Row
    {
        std::uint16_t intensity;
        std::int32_t cue;
        bool active;
        bool operator==(const Row&) const = default;
    };
    // Passes from..to with the timeline started (fade override none) after
    // pass 1 and the flags set.
    // `prepare` sees the playback before its settings are set.
    std::vector<Row> run(PlaybackEngine& engine, std::uint32_t flags, std::uint64_t passes,
                         const std::function<void(TimelinePlayback&)>& prepare = {})
    {
        engine.activateProject(-1, folder.path(), false);
        engine.setPaused(false);
        TimelinePlayback& timeline = *engine.getTimelinePlayback(7);
        if (prepare)
            prepare(timeline);
        PlaybackSettings settings;
        settings.optionFlags = flags;
        timeline.setSettings(settings);
        std::vector<Row> rows;
        for (std::uint64_t pass = 1; pass <= passes; ++pass) {
            runTo(engine, pass);
            if (pass == 1)
                timeline.start(engine.getEngineTime(), INT_MAX);
            rows.push_back({out(engine, 0, 0), timeline.getCueIndex(), timeline.isActive()});
        }
        return rows;
    }
};

TEST_F(TimelineProject, OnTheEngineThreadATimelineEndsReleasedWithTheLastCuesFade)
{
    PlaybackEngine engine(context());
    const auto rows = run(engine, 0, 10);
    // Pass k ticks at engine time 6(k - 1); started at 0 after pass 1.
    const std::vector<Row> expected = {{0, 0, true},    {100, 0, true}, {100, 0, true}, {100, 0, true},
                                       {100, 0, true},  {100, -1, false}, {50, -1, false}, {0, -1, false},
                                       {0, -1, false},  {0, -1, false}};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << "pass " << i + 1 << ": " << rows[i].intensity << " " << rows[i].cue << " "
                                        << rows[i].active;
    finish(engine);
}

TEST_F(TimelineProject, WithTheHoldFlagTheEndKeepsTheElementsAndSkipsTheLastLook)
{
    PlaybackEngine engine(context());
    const auto rows = run(engine, TimelinePlayback::NoEndRelease, 9);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].intensity, 100) << "pass " << i + 1;
        EXPECT_TRUE(rows[i].active) << "pass " << i + 1;
        EXPECT_EQ(rows[i].cue, i < 5 ? 0 : -1) << "pass " << i + 1;
    }
    EXPECT_FALSE(engine.getTimelinePlayback(7)->isStepping());
    // Finished and held: the time shown is the last cue's.
    EXPECT_EQ(engine.getTimelinePlayback(7)->getTimelineTime(), 30);
    finish(engine);
}

TEST_F(TimelineProject, ALoopRestartsWithTheOvershootAndReportsTheLoop)
{
    PlaybackEngine engine(context());
    const auto rows = run(engine, TimelinePlayback::Loop, 14);
    // Every pass after the start runs, and the cues come round again.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_TRUE(rows[i].active) << "pass " << i + 1;
    EXPECT_EQ(rows[5].cue, 0);  // T 30: the end, then cue 0 again at overshoot 0
    EXPECT_EQ(rows[10].cue, 0); // T 60: the second end
    // The third pass began at 60: pass 14 (T 78) stands 18 into it.
    EXPECT_EQ(engine.getTimelinePlayback(7)->getRelativePosition(), 18);
    finish(engine);
}

// A timeline whose Length (600 ms, 60 hundredths) lies past its content's
// last cue (30) plays to its Length: the last cue's look plays as any other
// and stays, and the end (a loop, or the release) comes at 60, not at 30.
// rows[i] stands at T = 6i from the start.
class TimelineLongerThanItsContent : public TimelineProject
{
protected:
    std::vector<Row> runToItsLength(PlaybackEngine& engine, std::uint32_t flags)
    {
        Timeline stored;
        stored.setLength(600);
        const auto rows = run(engine, flags, 14, [&](TimelinePlayback& timeline) { timeline.refreshSettings(stored); });
        for (std::size_t i = 1; i < 5; ++i)
            EXPECT_EQ(rows[i], (Row{100, 0, true})) << "T " << 6 * i << ": " << seen(rows);
        // From 30 the last cue's level (its fade of 12 run by 42) holds up to the Length.
        for (std::size_t i = 5; i < 10; ++i) {
            EXPECT_EQ(rows[i].cue, 1) << "T " << 6 * i << ": " << seen(rows);
            EXPECT_TRUE(rows[i].active) << "T " << 6 * i;
        }
        for (std::size_t i = 7; i < 10; ++i)
            EXPECT_EQ(rows[i].intensity, 200) << "T " << 6 * i << ": " << seen(rows);
        return rows;
    }
    static std::string seen(const std::vector<Row>& rows)
    {
        std::string text;
        for (const Row& row : rows)
            text += std::to_string(row.intensity) + "/" + std::to_string(row.cue) + (row.active ? " " : "(off) ");
        return text;
    }
};

TEST_F(TimelineLongerThanItsContent, ItLoopsAtItsLength)
{
    PlaybackEngine engine(context());
    const auto rows = runToItsLength(engine, TimelinePlayback::Loop);
    EXPECT_EQ(rows[10].cue, 0) << "T 60: the loop; " << seen(rows);
    EXPECT_EQ(rows[13], (Row{100, 0, true})) << "T 78; " << seen(rows);
    EXPECT_EQ(engine.getTimelinePlayback(7)->getRelativePosition(), 18);
    finish(engine);
}

TEST_F(TimelineLongerThanItsContent, ItEndsAtItsLength)
{
    PlaybackEngine engine(context());
    const auto rows = runToItsLength(engine, 0);
    EXPECT_EQ(rows[10].cue, -1) << "T 60: the end; " << seen(rows);
    EXPECT_EQ(rows[13], (Row{0, -1, false})) << "T 78: released; " << seen(rows);
    finish(engine);
}

// A looping timeline that neither releases nor applies its last look at its
// end (flags 0x02 and 0x04), its Length (600 ms) past its content's last
// cue (30), where the element set at 0 ends with a release time of 0: the
// element goes at 30, as it would at any other cue, the timeline plays on
// dark up to its Length, and round at 60 the element is set again.
TEST_F(TimelineProject, AnElementEndingBeforeTheLengthGoesAtItsEndWhatTheEndsFlags)
{
    Look set;
    set.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 100));
    set.setFadeTime(0);
    Look released;
    Pellin::Bitvector bits(64);
    bits.set(fixels[0] % 64);
    released.addRelease(0, 0, std::int32_t(fixels[0] - fixels[0] % 64), bits);
    addCuelist(8, {{0, set}, {30, released}});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setPaused(false);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(8);
    Timeline stored;
    stored.setLength(600);
    timeline.refreshSettings(stored);
    PlaybackSettings settings;
    settings.optionFlags = TimelinePlayback::NoEndRelease | TimelinePlayback::Loop;
    timeline.setSettings(settings);
    // Pass k ticks at engine time 6(k - 1); started at 0 after pass 1, so
    // pass k stands at 6(k - 1) into the timeline.
    std::vector<std::uint16_t> levels;
    for (std::uint64_t pass = 1; pass <= 14; ++pass) {
        runTo(engine, pass);
        if (pass == 1)
            timeline.start(engine.getEngineTime(), INT_MAX);
        levels.push_back(out(engine, 0, 0));
    }
    const std::vector<std::uint16_t> expected = {0, 100, 100, 100, 100, 0, 0, 0, 0, 0, 100, 100, 100, 100};
    EXPECT_EQ(levels, expected);
    EXPECT_TRUE(timeline.isActive());
    finish(engine);
}

// A cue that falls between two passes (at 33, the passes at 30 and 36)
// plays at its own time: the rest after the pass at 30 ends at 33, where the
// engine advances to the cue, and rests on to 36. What the cue sends by
// itself (a DALI level) leaves then rather than a period later.
TEST_F(TimelineProject, ACueBetweenTwoPassesPlaysAtItsOwnTime)
{
    Look first;
    first.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 100));
    Look between;
    between.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 200));
    Look last;
    last.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 50));
    addCuelist(9, {{0, first}, {33, between}, {60, last}});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setPaused(false);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(9);
    timeline.setSettings(PlaybackSettings());
    runTo(engine, 1);
    timeline.start(engine.getEngineTime(), INT_MAX);
    // Pass k begins at 6(k - 1); the sixth (at 30) rests only up to the cue.
    runTo(engine, 6);
    EXPECT_EQ(out(engine, 0, 0), 100);
    EXPECT_EQ(engine.getEngineTime(), 30);
    runTo(engine, 7);
    EXPECT_EQ(engine.getEngineTime(), 33);
    EXPECT_EQ(out(engine, 0, 0), 200);
    EXPECT_EQ(timeline.getCueIndex(), 1);
    // The rest runs out at 36 (a zero sleep takes up the late wake), and the
    // pass there plays on from the cue.
    runTo(engine, 9);
    EXPECT_EQ(engine.getEngineTime(), 36);
    EXPECT_EQ(out(engine, 0, 0), 200);
    const std::vector<std::string> endings = clock.endings();
    ASSERT_GE(endings.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(endings.begin() + 5, endings.begin() + 9),
              (std::vector<std::string>{"sleep 30", "sleep 30", "sleep 0", "sleep 60"}));
    finish(engine);
}

TEST_F(TimelineProject, ALoopingTimelineWhoseLastCueIsAtZeroDoesNotLoop)
{
    Look only;
    only.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 90));
    addCuelist(8, {{0, only}});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(8);
    PlaybackSettings settings;
    settings.optionFlags = TimelinePlayback::Loop;
    timeline.setSettings(settings);
    timeline.start(0, INT_MAX);
    EXPECT_EQ(timeline.getCueIndex(), -1);
    EXPECT_FALSE(timeline.isActive());
    engine.unload();
}

TEST_F(TimelineProject, SettingThePositionBackReappliesTheEarlierCuesWithoutFades)
{
    Look a;
    a.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 50, 40));
    Look b;
    b.addElement(level(static_cast<std::uint16_t>(fixels[0]), 1, 60, 40));
    Look c;
    c.addElement(level(static_cast<std::uint16_t>(fixels[0]), 2, 70, 40));
    Look d;
    d.addElement(level(static_cast<std::uint16_t>(fixels[1]), 0, 10));
    addCuelist(9, {{0, a}, {100, b}, {300, c}, {1000, d}});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(9);
    timeline.start(0, INT_MAX);
    timeline.setPosition(400);
    EXPECT_EQ(timeline.getCueIndex(), 2);
    EXPECT_EQ(param(engine, 0, 2).getStack().size(), 1u);
    timeline.setPosition(100);
    EXPECT_EQ(timeline.getRelativePosition(), 100);
    EXPECT_EQ(timeline.getCueIndex(), 1);
    // Cue 2's element is gone; cues 0 and 1 are back without their fades.
    EXPECT_TRUE(param(engine, 0, 2).getStack().empty());
    ASSERT_EQ(param(engine, 0, 0).getStack().size(), 1u);
    EXPECT_EQ(param(engine, 0, 0).getStack().front()->getFade(), 0);
    EXPECT_EQ(param(engine, 0, 1).getStack().front()->getFade(), 0);
    // A fraction jumps within the cues: half of the last cue's time.
    timeline.setPositionFraction(0x8000);
    EXPECT_EQ(timeline.getRelativePosition(), 500);
    EXPECT_EQ(timeline.getCueIndex(), 2);
    engine.unload();
}

TEST_F(TimelineProject, AStartFadeOverrideCarriesIntoTheNextCuesUntilUsedUp)
{
    Look a;
    a.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 50, 7));
    Look b;
    b.addElement(level(static_cast<std::uint16_t>(fixels[0]), 1, 60, 150));
    b.setFadeTime(150);
    Look c;
    c.addElement(level(static_cast<std::uint16_t>(fixels[0]), 2, 70, 25));
    c.setFadeTime(25);
    addCuelist(9, {{0, a}, {100, b}, {500, c}});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(9);
    timeline.start(0, 300);
    EXPECT_EQ(param(engine, 0, 0).getStack().front()->getFade(), 300);
    EXPECT_EQ(timeline.getFadeOverride(), 200);
    timeline.setPosition(100);
    EXPECT_EQ(param(engine, 0, 1).getStack().front()->getFade(), 200);
    timeline.setPosition(500);
    EXPECT_EQ(param(engine, 0, 2).getStack().front()->getFade(), 25);
    engine.unload();
}

TEST_F(TimelineProject, ARealtimeTimelineFollowsTheClockFromItsOffsetAndWrapsAtTheNextOne)
{
    Look a;
    a.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 50));
    Look b;
    b.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 80));
    addCuelist(9, {{0, a}, {8000000, b}});
    QDateTime now(QDate(2026, 6, 1), QTime(18, 0));
    PlaybackEngine::Context withClock = context();
    withClock.localDateTime = [&now] { return now; };
    PlaybackEngine engine(withClock);
    engine.activateProject(-1, folder.path(), false);
    engine.setTimeSourceMode(1);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(9);
    PlaybackSettings settings;
    settings.sourceBus = 1;
    settings.timeOffset = 6480000; // 18:00
    timeline.setSettings(settings);
    timeline.start(0, INT_MAX);
    EXPECT_EQ(timeline.getLocalTime(), 0);
    EXPECT_EQ(timeline.getCueIndex(), 0);
    now = QDateTime(QDate(2026, 6, 2), QTime(0, 0));
    timeline._refresh();
    EXPECT_EQ(timeline.getLocalTime(), 2160000);
    // A fraction does nothing on the clock.
    timeline.setPositionFraction(0x8000);
    EXPECT_EQ(timeline.getRelativePosition(), 2160000);
    now = QDateTime(QDate(2026, 6, 2), QTime(17, 59, 59));
    timeline._refresh();
    EXPECT_EQ(timeline.getLocalTime(), 8639900);
    now = QDateTime(QDate(2026, 6, 2), QTime(18, 0, 1));
    timeline._refresh();
    EXPECT_EQ(timeline.getLocalTime(), 100);
    EXPECT_EQ(timeline.getRate(), 0x10000);
    EXPECT_EQ(timeline.getPositionOffset(), 0);
    engine.unload();
}

TEST_F(TimelineProject, AnAudioTimelineSitsWhereItsLevelPutsIt)
{
    Look a;
    a.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 50));
    Look b;
    b.addElement(level(static_cast<std::uint16_t>(fixels[0]), 1, 80));
    addCuelist(9, {{0, a}, {1001, b}});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setTimeSourceMode(1);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(9);
    PlaybackSettings settings;
    settings.sourceBus = 200;
    settings.audioBand = 3;
    settings.audioChannel = 0;
    timeline.setSettings(settings);
    // Band 3 of the left level set of audio source 0.
    std::uint8_t data[TimecodeBusTable::AudioDataSize] = {};
    data[3] = 255;
    engine.getTimecodeBuses().setEnabled(TimecodeBusTable::FirstAudioBusId, true);
    engine.getTimecodeBuses().writeAudioData(0, data);
    timeline.start(0, INT_MAX);
    EXPECT_EQ(timeline.getPosition(), 1000);
    data[3] = 0;
    engine.getTimecodeBuses().writeAudioData(0, data);
    timeline._refresh();
    EXPECT_EQ(timeline.getPosition(), 0);
    // Released, it goes on with engine time from where it stood.
    data[3] = 255;
    engine.getTimecodeBuses().writeAudioData(0, data);
    timeline._refresh();
    timeline.releaseAt(engine.getEngineTime(), 50);
    timeline.stopStepping(); // as the release command does
    EXPECT_TRUE(timeline.isFreewheeling());
    data[3] = 0;
    engine.getTimecodeBuses().writeAudioData(0, data);
    timeline._refresh();
    EXPECT_EQ(timeline.getPosition(), 1000);
    // Time-source mode 0: engine time.
    engine.setTimeSourceMode(0);
    timeline.start(0, INT_MAX);
    EXPECT_EQ(timeline.getPosition(), engine.getEngineTime());
    engine.unload();
}

TEST_F(TimelineProject, ASyncEventStretchesTheRateToReachTheAnchorAtItsClockTime)
{
    PlaybackEngine::Context withClock = context();
    withClock.localDateTime = [] { return QDateTime(QDate(2026, 6, 1), QTime(10, 0)); };
    PlaybackEngine engine(withClock);
    engine.activateProject(-1, folder.path(), false);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(7);
    PlaybackSettings settings;
    settings.timeOffset = 3598800; // 9:59:48
    timeline.setSettings(settings);
    TimelineAnchors& anchors = timeline.getAnchors();
    anchors = TimelineAnchors();
    anchors.addElement(0x00010001, 0);    // the synchronising element, at 0
    anchors.addElement(0x00020001, 6000); // 600 cs later, anchored to the clock (10:00)
    TimelineAnchors::SyncGroup group;
    group.windowStart = 0;
    group.windowEnd = 86400000;
    group.anchors[1] = {TimelineAnchors::ClockTime, 0};
    anchors.sync[2] = group;
    timeline.syncToAnchor(0x00010001);
    EXPECT_EQ(timeline.getRate(), 0x8000);
    // An element with no later target keeps the rate.
    timeline.syncToAnchor(0x00020001);
    EXPECT_EQ(timeline.getRate(), 0x8000);
    // Back to 1.0 through an end key.
    timeline.syncToAnchor(0x0001FFFF);
    EXPECT_EQ(timeline.getRate(), 0x10000);
    engine.unload();
}

TEST_F(TimelineProject, AnAnchorAtTheTimeItIsReachedKeepsTheRate)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(7);
    TimelineAnchors& anchors = timeline.getAnchors();
    anchors = TimelineAnchors();
    anchors.addElement(0x00010001, 0);
    // The end element lies where the playback is now: H - L = 0.
    anchors.addElement(0x0001FFFF, 0);
    timeline.syncToAnchor(0x00010001);
    EXPECT_EQ(timeline.getRate(), 0x10000);
    engine.unload();
}

// The timeline's markers are the sync keys and its waypoint sections the
// sync table: a waypoint's byte is the anchor kind, its value the offset.
TEST_F(TimelineProject, AnchorsComeFromTheTimelinesMarkersAndWaypointSections)
{
    {
        Archive::EditContext edit;
        auto stored = std::make_shared<Timeline>();
        stored->setLength(100000);
        stored->options.timeOffset = 3598800; // 9:59:48
        TimelineOperations ops;
        EXPECT_EQ(stored->addWaypointSection(0, 60000, Timeline::NewWaypoint, ops), 0u);
        // A waypoint of no known kind is passed over; the clock anchor 10 s
        // later counts, 600 cs after the section's start.
        EXPECT_EQ(stored->addWaypoint(255, 0, 3000, 0, Timeline::NewWaypoint, ops), 1u);
        EXPECT_EQ(stored->addWaypoint(TimelineAnchors::ClockTime, -1, 6000, 0, Timeline::NewWaypoint, ops), 2u);
        Archive::ObjectId id = 7;
        Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(stored));
        edit.commit();
    }
    PlaybackEngine::Context withClock = context();
    withClock.localDateTime = [] { return QDateTime(QDate(2026, 6, 1), QTime(10, 1)); };
    PlaybackEngine engine(withClock);
    engine.activateProject(-1, folder.path(), false);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(7);
    const TimelineAnchors& anchors = timeline.getAnchors();
    EXPECT_EQ(anchors.startByKey,
              (std::map<std::uint32_t, std::int32_t>{{0, 0}, {1, 3000}, {2, 6000}, {0xFFFF, 60000}}));
    ASSERT_EQ(anchors.sync.size(), 1u);
    EXPECT_EQ(anchors.sync.at(0).windowStart, 0);
    EXPECT_EQ(anchors.sync.at(0).windowEnd, 60000);
    EXPECT_EQ(anchors.sync.at(0).anchors.at(2).kind, TimelineAnchors::ClockTime);
    EXPECT_EQ(anchors.sync.at(0).anchors.at(2).offsetMinutes, -1);

    // From the section's start at 9:59:48 the anchor (10:01 less a minute)
    // lies 1200 cs ahead for 600 cs of timeline: half speed.
    timeline.syncToAnchor(Timeline::markerCode(0, 0));
    EXPECT_EQ(timeline.getRate(), 0x8000);
    timeline.syncToAnchor(Timeline::markerCode(0, 0xFFFF));
    EXPECT_EQ(timeline.getRate(), 0x10000);

    // A later edit of the timeline reaches the playback: without sections
    // there is nothing to stretch to.
    const Archive::PointerBase before = Archive::get(Timeline::_getArrayId(), 7);
    {
        Archive::EditContext edit;
        auto stored = Archive::editObject<Timeline>(7);
        std::map<std::uint32_t, std::int32_t> removed;
        TimelineOperations ops;
        EXPECT_TRUE(stored->removeWaypointSection(0, removed, ops));
        edit.commit();
    }
    engine.notifyArrayChanged(Timeline::_getArrayId(),
                              Archive::ArrayChangeSet{{7, Archive::get(Timeline::_getArrayId(), 7), before}});
    engine.endChangeHold();
    engine.processArchiveChanges();
    EXPECT_TRUE(timeline.getAnchors().sync.empty());
    EXPECT_TRUE(timeline.getAnchors().startByKey.count(2) == 0);
    engine.unload();
}

// A preview of a timeline with an A-B region starts at the region's start.
TEST_F(TimelineProject, APreviewStartsAtTheStartOfTheTimelinesRegion)
{
    addCuelist(9, {{0, Look()}, {1000, Look()}});
    {
        Archive::EditContext edit;
        auto stored = std::make_shared<Timeline>();
        stored->setLength(10000);
        TimelineOperations ops;
        stored->setLoopRegion(3000, 5000, ops);
        Archive::ObjectId id = 9;
        Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(stored));
        edit.commit();
    }
    struct Case
    {
        bool simulation;
        bool previewStart;
        std::int32_t position;
    };
    for (const Case& c : {Case{true, true, 300}, Case{true, false, 0}, Case{false, true, 0}}) {
        PlaybackEngine engine(context());
        engine.activateProject(-1, folder.path(), false);
        engine.setTimelineSimulationMode(c.simulation);
        engine.setPreviewStart(c.previewStart);
        TimelinePlayback& timeline = *engine.getTimelinePlayback(9);
        timeline.start(engine.getEngineTime(), INT_MAX);
        EXPECT_EQ(timeline.getPosition(), c.position) << c.simulation << c.previewStart;
        engine.unload();
    }
}

TEST_F(TimelineProject, TheTriggerManagerHearsOfStartsFlagsEndsAndReleases)
{
    Look a;
    a.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 50));
    addCuelist(9, {{0, a}, {30, Look()}});
    {
        Archive::EditContext edit;
        auto cuelist = std::static_pointer_cast<Cuelist>(Archive::getMod(Cuelist::_getArrayId(), 9).shared());
        CueMacro flag;
        flag.setKind(2);
        flag.setValue(4);
        cuelist->cues[0].macros.push_back(flag);
        edit.commit();
    }
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(9);
    timeline.start(0, INT_MAX);
    auto events = triggers.getQueuedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, TRIGGER_TIMELINE_FLAG);
    EXPECT_EQ(events[0].payload[0], 4);
    EXPECT_EQ(events[1].type, TRIGGER_TIMELINE_STARTED);
    EXPECT_EQ(events[1].id, 9);
    timeline.releaseAt(0, INT_MAX);
    events = triggers.getQueuedEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].type, TRIGGER_TIMELINE_RELEASED);
    EXPECT_FALSE(timeline.isActive());
    engine.unload();
}

// The cue list of timeline 9 replaced as the timeline builder replaces it,
// and the change taken up by the engine as its pass takes it.
class BuiltTimelineProject : public TimelineProject
{
protected:
    Look levelLook(std::size_t fixture, std::uint16_t value)
    {
        Look look;
        look.addElement(level(static_cast<std::uint16_t>(fixels[fixture]), 0, value));
        look.setFadeTime(0);
        return look;
    }
    // A timeline whose one element runs from 0 to the end (milliseconds).
    void addTimeline(Archive::ObjectId id, std::int32_t end)
    {
        Archive::EditContext edit;
        auto stored = std::make_shared<Timeline>();
        stored->setLength(60000);
        TimelineEl element;
        TimelineOperations ops;
        stored->addElement(element, 0, end, 0, 0, Timeline::NoId, -1, ops);
        Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(stored));
        edit.commit();
    }
    void replaceCues(PlaybackEngine& engine, Archive::ObjectId id, const std::vector<std::pair<std::int32_t, Look>>& cues)
    {
        const Archive::PointerBase before = Archive::get(Cuelist::_getArrayId(), id);
        {
            Archive::EditContext edit;
            auto cuelist = std::static_pointer_cast<Cuelist>(Archive::getMod(Cuelist::_getArrayId(), id).shared());
            cuelist->cues.clear();
            for (const auto& [time, look] : cues) {
                const std::size_t at = cuelist->insertCueAt(cuelist->cues.size(), time);
                cuelist->cues[at].look = look;
            }
            edit.commit();
        }
        engine.notifyArrayChanged(Cuelist::_getArrayId(),
                                  Archive::ArrayChangeSet{{id, Archive::get(Cuelist::_getArrayId(), id), before}});
        engine.endChangeHold();
        engine.processArchiveChanges();
    }
};

// The builder commits a timeline's cues one time point at a time: a timeline
// playing while it does meets a cue list whose last cue is not yet the
// timeline's end. It holds there instead of ending, and plays the rest when
// it comes.
TEST_F(BuiltTimelineProject, ACueListTheBuilderIsStillFillingDoesNotEndTheTimelineAtItsLastCue)
{
    addCuelist(9, {{0, levelLook(0, 100)}});
    addTimeline(9, 1000);
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(9);
    timeline.start(0, NoFade);
    timeline.setPosition(20);
    EXPECT_TRUE(timeline.isActive()) << "the first cue alone is not the timeline's end";
    EXPECT_EQ(timeline.getCueIndex(), 0);
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 0), 100);

    replaceCues(engine, 9, {{0, levelLook(0, 100)}, {50, levelLook(1, 80)}, {100, Look()}});
    timeline.setPosition(60);
    EXPECT_TRUE(timeline.isActive());
    EXPECT_EQ(timeline.getCueIndex(), 1);
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 0), 100);
    EXPECT_EQ(out(engine, 1, 0), 80);

    // Complete, its last cue (100) plays, and the timeline goes on to its
    // Length (60 s), where it ends.
    timeline.setPosition(120);
    EXPECT_TRUE(timeline.isActive());
    EXPECT_EQ(timeline.getCueIndex(), 2);
    timeline.setPosition(6000);
    EXPECT_FALSE(timeline.isActive());
    EXPECT_EQ(timeline.getCueIndex(), -1);
    engine.unload();
}

// A timeline started while its cue list is still empty (its project just
// opened, the cues compiled again) owes itself the start: it plays, as of the
// time it was started, once the cues come; a release meanwhile cancels it.
TEST_F(BuiltTimelineProject, AStartWithoutCuesIsTakenAsOfItsTimeWhenTheCuesCome)
{
    addCuelist(9, {});
    addTimeline(9, 1000);
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(9);
    // Started 60 cs before the engine's time now.
    timeline.start(engine.getEngineTime() - 60, NoFade);
    EXPECT_FALSE(timeline.isActive());

    replaceCues(engine, 9, {{0, levelLook(0, 100)}, {50, levelLook(1, 80)}, {100, Look()}});
    EXPECT_TRUE(timeline.isActive());
    EXPECT_EQ(timeline.getRelativePosition(), 60);
    EXPECT_EQ(timeline.getCueIndex(), 1);
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 0), 100);
    EXPECT_EQ(out(engine, 1, 0), 80);

    timeline.kill();
    replaceCues(engine, 9, {});
    timeline.start(engine.getEngineTime(), NoFade);
    timeline.releaseAt(engine.getEngineTime(), NoFade);
    timeline.stopStepping();
    replaceCues(engine, 9, {{0, levelLook(0, 100)}, {100, Look()}});
    EXPECT_FALSE(timeline.isActive()) << "a timeline released before its cues came stays released";
    engine.unload();
}

// A held timeline in the editor's simulation: 200 from 0, dark from 100 (a
// gap), then 100 fading in over 100 cs from 200. Its look at a time is its
// own, whatever it showed before: at 250 the fade stands halfway from the
// gap's 0, reached straight from 50 (where 200 shows) as from inside the gap.
TEST_F(BuiltTimelineProject, AJumpOverSeveralCuesFadesFromTheTimelinesOwnLookAtTheFadesStart)
{
    Look fadeIn;
    fadeIn.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 100, 100));
    addCuelist(9, {{0, levelLook(0, 200)}, {100, levelLook(0, 0)}, {200, fadeIn}, {500, Look()}});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setTimelineSimulationMode(true);
    TimelinePlayback& timeline = *engine.getTimelinePlayback(9);
    timeline.start(0, NoFade);
    timeline.setPosition(150);
    refreshAll(engine);
    ASSERT_EQ(out(engine, 0, 0), 0) << "the gap";
    timeline.setPosition(250);
    refreshAll(engine);
    const std::uint16_t fromTheGap = out(engine, 0, 0);
    EXPECT_EQ(fromTheGap, 50);

    timeline.setPosition(50);
    refreshAll(engine);
    ASSERT_EQ(out(engine, 0, 0), 200);
    timeline.setPosition(250);
    EXPECT_EQ(timeline.getCueIndex(), 2);
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 0), fromTheGap) << "from the gap's 0, not from the 200 shown before the jump";

    // The element edited while the timeline holds there (its cue list
    // compiled again): the new look at that time, again from the gap's 0.
    Look edited;
    edited.addElement(level(static_cast<std::uint16_t>(fixels[0]), 0, 160, 100));
    replaceCues(engine, 9, {{0, levelLook(0, 200)}, {100, levelLook(0, 0)}, {200, edited}, {500, Look()}});
    timeline.tick();
    refreshAll(engine);
    EXPECT_EQ(out(engine, 0, 0), 80);
    engine.unload();
}

} // namespace
} // namespace FixturePlayTest
