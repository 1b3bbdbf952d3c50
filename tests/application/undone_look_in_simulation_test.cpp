// What plays after an undone scene edit is the look the project holds: the
// real engine, the main window and its scene editor offscreen, on a hall
// whose RGB washes a static scene lights orange. The scene is opened in the
// scene editor and its colour changed to yellow through the live editor
// (the user sees it on the plan), then taken back in one of the ways the
// user has. A timeline scene is then placed as the scene painter places one
// (it opens in the scene editor), the static scene painted on it as the
// painter paints a template, and the simulation's Play starts it. The
// engine's clock is then held and moved on by the test in steps through the
// scene's fade (no wall time is waited for); at every step the plan's
// feedback colour and the engine's output of every wash are read: orange,
// or a value on the way from black to orange, never the undone yellow.

#include "appengine/services/undo_framework.h"
#include "appengine/simulation/simulation_controller.h"
#include "application/held_clock_playback.h"
#include "application/scene_editor_window.h"
#include "application/static_scene_project.h"
#include "commands/create_scene_command.h"
#include "commands/create_timeline_elements_command.h"
#include "editor/icmy_spec.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "plan/timeline_element_painter.h"
#include "plan/timeline_element_painter_parameters.h"
#include "playback/engine_state_lock.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"

#include <QColor>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace UndoneLookInSimulationTestFile {

constexpr std::int32_t Full = 0x10000;
constexpr std::int32_t Half = 0x8000;
const FixtureModelKey RgbWashKey(41, 9, 1);
// The static scene's fade, in the hundredths of a second looks keep.
constexpr std::int32_t SceneFade = 100;
// The scene's element on the timeline, in milliseconds.
constexpr std::int32_t ElementEnd = 8000;
// The fade is read every 20 ms from its first frame, and a while after it.
constexpr std::int32_t Step = 20;
constexpr std::int32_t ReadUntil = SceneFade * 10 + 400;

// The ways the yellow edit is taken back.
enum class TakenBack {
    UndoAction, // committed, then the application's Undo
    CtrlZ, // committed, then Ctrl+Z in the main window
    RedoThenUndo, // committed, undone, redone and undone again
    InTheOpenEditor // Ctrl+Z while the scene is still open, then committed
};

struct Case
{
    TakenBack way;
    const char* name;
};

const Case Cases[] = {
    {TakenBack::UndoAction, "UndoAction"},
    {TakenBack::CtrlZ, "CtrlZ"},
    {TakenBack::RedoThenUndo, "RedoThenUndo"},
    {TakenBack::InTheOpenEditor, "InTheOpenEditor"},
};

// Yellow light: red and green high, no blue. Orange and every step of a
// fade from black to orange keep green at half of red or below.
bool yellowish(const QColor& colour)
{
    return colour.red() > 150 && colour.green() > 150 && colour.blue() < 50;
}

std::string text(const QColor& colour)
{
    return "RGB " + std::to_string(colour.red()) + ", " + std::to_string(colour.green()) + ", "
           + std::to_string(colour.blue());
}

class UndoneLookInSimulation : public AppTest::SceneEditorWindow<AppTest::StaticSceneProject>,
                               public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        SceneEditorWindow::SetUp();
        if (HasFatalFailure())
            return;
        // Plain levels: the plan shows the intensity of an unnamed range only.
        const Parameter level = range8({ParamRange(0, 255, QString(), ParamRange::Proportional)});
        addModelWith(
            RgbWashKey, QStringLiteral("RGB wash"), 0x0001,
            {{FunctionIntensity, level}, {FunctionCyan, level}, {FunctionMagenta, level}, {FunctionYellow, level}});
        rgbWashes = addFixtures(RgbWashKey, hall, {QPoint(260, 60), QPoint(300, 60), QPoint(340, 60)});
        // As the program runs the engine's edit flush after every edit.
        builderIdle();
    }
    void TearDown() override
    {
        if (engine) {
            engine->simulationController().stop(true);
            PlaybackAPI::resetPlayback(PlaybackEngine::get(), true);
        }
        SceneEditorWindow::TearDown();
    }

    void builderIdle()
    {
        AppTest::takeUpBuilderWork(*engine);
        settle();
    }
    void ctrlZ()
    {
        engine->gui().activateWindow();
        QTest::keyClick(&engine->gui(), Qt::Key_Z, Qt::ControlModifier);
        builderIdle();
    }
    // The colour on the RGB washes through the live editor, as the user
    // selects them and edits their colour; the user sees it played.
    void colour(std::int32_t magenta)
    {
        selectOnly(rgbWashes);
        IcmySpec wanted;
        wanted.values[IcmySpec::Intensity] = ValueSpec{0, Full};
        wanted.values[IcmySpec::Cyan] = ValueSpec{0, 0};
        wanted.values[IcmySpec::Magenta] = ValueSpec{0, magenta};
        wanted.values[IcmySpec::Yellow] = ValueSpec{0, Full};
        liveEditor().setIcmyValues(wanted, true, false);
        settle();
        const int green = 255 - int(std::int64_t(magenta) * 255 / Full);
        for (int pass = 0; pass < 100 && std::abs(played(firstWash()).green() - green) > 2; ++pass)
            PlaybackAPI::waitForCommands(PlaybackEngine::get());
        ASSERT_NEAR(played(firstWash()).green(), green, 2) << "the edited colour plays while the scene is open";
    }
    void commit()
    {
        scenes().commitAction()->trigger();
        settle();
        builderIdle();
        ASSERT_EQ(scenes().currentSceneId(), -1);
    }
    // The magenta of the first wash in the static scene's stored look.
    std::int32_t storedMagenta() const
    {
        const auto scene = Archive::findObject<Scene>(staticScene);
        const auto look = Archive::findObject<StaticScene>(scene->getContentId());
        for (const Lkel& element : look->getLook().elements)
            if (element.getParameterId() == FunctionMagenta && element.getElementId() == firstWash())
                return element.getValue();
        return -1;
    }
    std::uint32_t firstWash() const { return fixture(rgbWashes.at(0))->getElementIds().at(0); }

    // The yellow edit, taken back as the case says.
    void editYellowAndTakeItBack(TakenBack way)
    {
        openScene();
        ASSERT_EQ(scenes().currentSceneId(), int(staticScene));
        colour(0);
        if (way == TakenBack::InTheOpenEditor) {
            // The look step is undone on the open scene's own stack.
            ctrlZ();
            ASSERT_EQ(scenes().currentSceneId(), int(staticScene));
            commit();
            return;
        }
        commit();
        ASSERT_EQ(storedMagenta(), 0) << "the yellow is committed";
        if (way == TakenBack::CtrlZ) {
            ctrlZ();
            return;
        }
        engine->services().undoFramework().undoAction()->trigger();
        builderIdle();
        if (way == TakenBack::RedoThenUndo) {
            engine->services().undoFramework().redoAction()->trigger();
            builderIdle();
            ASSERT_EQ(storedMagenta(), 0);
            engine->services().undoFramework().undoAction()->trigger();
            builderIdle();
        }
    }

    // A timeline scene placed in the hall as the scene painter places one:
    // it opens in the scene editor. The static scene is painted across it
    // with the fade the painter gives it.
    void placeTimelineWithTheScene()
    {
        std::set<std::uint32_t> before;
        for (auto it = Archive::ObjectIterator<Scene>::begin(); it.next();)
            before.insert(std::uint32_t(it.getObjectId()));
        ASSERT_TRUE(push(std::make_unique<CreateSceneCommand>(Scene::Timeline, SpaceLocation{hall, QPointF(80, 80)}, 1,
                                                              engine->services().commandServices())));
        builderIdle();
        std::uint32_t timelineScene = NoId;
        for (auto it = Archive::ObjectIterator<Scene>::begin(); it.next();)
            if (!before.count(std::uint32_t(it.getObjectId())))
                timelineScene = std::uint32_t(it.getObjectId());
        ASSERT_NE(timelineScene, NoId);
        ASSERT_EQ(scenes().currentSceneId(), int(timelineScene));
        timelineId = Archive::findObject<Scene>(timelineScene)->getContentId();

        CreateTimelineElementsCommand::Element element = paintedSceneElement(0, ElementEnd);
        element.fade = engine->timelineElementPainter().defaultFadeTime();
        ASSERT_EQ(element.fade, SceneFade * 10) << "the scene fades in over its own fade time";
        ASSERT_TRUE(push(std::make_unique<CreateTimelineElementsCommand>(timelineId, element)));
        builderIdle();
        ASSERT_EQ(Archive::findObject<Timeline>(timelineId)->getElementCount(), 1u);
    }
    void clickPlay()
    {
        auto* play = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton"));
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(play->isEnabled());
        QTest::mouseClick(play, Qt::LeftButton);
        ASSERT_EQ(engine->simulationController().state(), SimulationController::State::Playing);
        ASSERT_TRUE(PlaybackAPI::isTimelineActive(PlaybackEngine::get(), timelineId));
    }

    // The light the engine puts out for the element: intensity times the
    // complement of each subtractive colour.
    static QColor played(std::uint32_t element)
    {
        PlaybackEngine& playback = PlaybackEngine::get();
        EngineStateLock lock(playback);
        const PlayFixElement* fixtureElement = playback.getPlayFixElement(element);
        if (!fixtureElement)
            return QColor(Qt::black);
        const auto level = [&](std::uint32_t function) {
            const PlayParam* param = fixtureElement->getParam(function);
            return param && param->getFull() ? double(param->getOutput()) / double(param->getFull()) : 0.0;
        };
        const double intensity = level(FunctionIntensity);
        const auto channel = [&](std::uint32_t function) { return int(255 * intensity * (1 - level(function))); };
        return QColor(channel(FunctionCyan), channel(FunctionMagenta), channel(FunctionYellow));
    }
    QColor shown(std::uint32_t element) { return AppTest::planRecord(*engine, element).displayColour; }
    // No wash shows or plays the yellow look; `when` names the moment.
    void expectNoYellow(const std::string& when)
    {
        for (const std::uint32_t washId : rgbWashes)
            for (const std::uint32_t element : fixture(washId)->getElementIds()) {
                const QColor onPlan = shown(element);
                EXPECT_FALSE(yellowish(onPlan))
                    << when << ": the plan shows wash " << washId << " in the undone yellow, " << text(onPlan);
                const QColor inEngine = played(element);
                EXPECT_FALSE(yellowish(inEngine))
                    << when << ": the engine plays wash " << washId << " in the undone yellow, " << text(inEngine);
            }
    }

    std::vector<std::uint32_t> rgbWashes;
    std::uint32_t timelineId = NoId;
};

TEST_P(UndoneLookInSimulation, NoFrameOfTheUndoneLookPlaysWhenATimelineIsPlacedAndPlayed)
{
    ASSERT_TRUE(engine->planFeedback().isActive());
    // The scene's look: orange, fading in over a second.
    openScene();
    colour(Half);
    liveEditor().setFadeTime(SceneFade);
    settle();
    commit();
    const std::int32_t orange = storedMagenta();
    ASSERT_GT(orange, 0);

    editYellowAndTakeItBack(GetParam().way);
    ASSERT_EQ(storedMagenta(), orange) << "the project holds orange again";
    expectNoYellow("after the yellow was taken back");

    placeTimelineWithTheScene();
    expectNoYellow("after the timeline was placed");

    clickPlay();
    expectNoYellow("at the first passes after Play");
    // From here the clock is held: the timeline goes back to its start and
    // moves on by the test's steps.
    PlaybackAPI::setClockPaused(PlaybackEngine::get(), true);
    for (std::int32_t at = 0; at <= ReadUntil; at += Step) {
        ASSERT_TRUE(AppTest::playTimelineAt(timelineId, at));
        expectNoYellow("at " + std::to_string(at) + " ms of the timeline");
    }

    // The fade ends on orange.
    for (const QColor end : {shown(firstWash()), played(firstWash())}) {
        EXPECT_GT(end.red(), 240) << text(end);
        EXPECT_NEAR(end.green(), 128, 8) << text(end);
        EXPECT_LT(end.blue(), 10) << text(end);
    }
}

INSTANTIATE_TEST_SUITE_P(TakenBackWays, UndoneLookInSimulation, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace UndoneLookInSimulationTestFile
