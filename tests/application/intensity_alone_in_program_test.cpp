// Intensity alone on a colour-mixing fixture in the running program: the
// engine reads the shipped fixture library, the project takes in the
// library's "Lumo Par 4ch" (a master intensity and three colour channels
// whose ranges run from 255 down to 0) and its generic "RGB" (the same three
// colour channels, no master) as "Configure Fixture Library" does, and one
// fixture of each is placed in the hall of a static scene. In the scene
// editor each is selected and the full tile of the intensity card clicked,
// nothing else; the scene is committed and played in the simulation. The
// fixture's colour channels then put out the value at which their range
// shows no colour (the fixture's open white) and its cell on the plan is
// white, at full. The library's generic "RGBW" (a white channel beside the
// three, no master either) stands beside them: set to the same colour and
// intensity as the RGB, it draws the same cell.

#include "appengine/services/vesko_state_machine.h"
#include "application/channel_output.h"
#include "application/scene_editor_window.h"
#include "application/static_scene_project.h"
#include "commands/add_and_remove_fixture_models_command.h"
#include "editors/icmy_editor.h"
#include "fixture_library/fixture_library.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "playback/engine_state_lock.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "style/colour_swatch_button.h"
#include "support/wait_until.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace IntensityAloneInProgramTestFile {

const FixtureModelKey LumoPar{201, 1, 0};
const FixtureModelKey GenericRgb{0, 26, 0};
// The library's own form of the RGBW, converted to hue tables (the upper half of
// the mode numbers), as the program offers it.
const FixtureModelKey GenericRgbw{0, 12, 64};

struct Case
{
    const char* name;
    FixtureModelKey key;
};

class IntensityAloneInProgram : public AppTest::SceneEditorWindow<AppTest::StaticSceneProject>
{
protected:
    void SetUp() override
    {
        // The library the program ships, as an installed program finds it.
        ActivatedProject::fixture.options.systemLibraryFolder.clear();
        SceneEditorWindow::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(engine->services().fixtureLibrary().findDefinition(LumoPar));
        ASSERT_TRUE(engine->services().fixtureLibrary().findDefinition(GenericRgb));
        ASSERT_TRUE(engine->services().fixtureLibrary().findDefinition(GenericRgbw));
        ASSERT_TRUE(push(std::make_unique<AddAndRemoveFixtureModelsCommand>(
            std::vector<FixtureModelKey>{LumoPar, GenericRgb, GenericRgbw}, std::vector<FixtureModelKey>{},
            engine->services().fixtureLibrary(), services())));
        fixtures[LumoPar.getWord()] = addFixture(LumoPar, hall, QPoint(300, 60));
        fixtures[GenericRgb.getWord()] = addFixture(GenericRgb, hall, QPoint(300, 140));
        fixtures[GenericRgbw.getWord()] = addFixture(GenericRgbw, hall, QPoint(300, 220));
        // What the program does after each commit: the engine takes the
        // new fixtures and patch up in its next pass.
        engine->onArchiveEdit();
        engine->gui().planView()->zoomToFit();
        settle();
    }

    // Play on the tool bar: the engine plays and the plan shows its output.
    void startSimulation()
    {
        auto* play = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton"));
        ASSERT_NE(play, nullptr);
        QTest::mouseClick(play, Qt::LeftButton);
        PellinState* simulating = engine->services().stateMachine().state(QStringLiteral("ProjectSimulationActive"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return simulating->active(); }, 10000));
        settle();
    }
    void stopSimulation()
    {
        auto* stop = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationStopButton"));
        if (stop && stop->isEnabled())
            QTest::mouseClick(stop, Qt::LeftButton);
        settle();
    }
    std::uint32_t elementOf(std::uint32_t fixtureId) const { return fixture(fixtureId)->getElementIds().at(0); }
    // The channel value the output drivers take from the element's
    // parameter of the function (-1 without one).
    static int output(std::uint32_t element, std::uint32_t function) { return AppTest::channelOutput(element, function); }
    // A bounded number of engine passes, each waited for, with the
    // application's events between them.
    template <class Check>
    static bool passUntil(Check&& check)
    {
        for (int pass = 0; pass < 200; ++pass) {
            if (check())
                return true;
            QCoreApplication::processEvents();
            PlaybackAPI::waitForCommands(PlaybackEngine::get());
        }
        return false;
    }
    // The fixture's cell as the window shows it.
    QColor cellColour(std::uint32_t fixtureId)
    {
        VeskoPlanView& view = *engine->gui().planView();
        VeskoPlanFixtureItem* item = engine->planScene().fixtureItem(int(instanceOf(fixtureId)));
        if (!item)
            return {};
        const QPoint centre = view.mapFromScene(item->sceneBoundingRect().center());
        return view.viewport()->grab().toImage().pixelColor(centre);
    }
    void refreshPlan()
    {
        for (int refresh = 0; refresh < 2; ++refresh) {
            engine->planFeedback().refresh();
            QCoreApplication::processEvents();
        }
    }

    std::map<std::uint64_t, std::uint32_t> fixtures;
};

TEST_F(IntensityAloneInProgram, FullIntensityAloneShowsAndPutsOutTheOpenWhiteOfTheFixture)
{
    // The Lumo Par's colour channels follow its master; the RGB has none.
    const std::vector<Case> cases{{"Lumo Par", LumoPar}, {"RGB", GenericRgb}};
    openScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectOnly({fixtures.at(c.key.getWord())});
        IntensityEditorCardWidget* card = context()->intensityCard();
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->isVisible());
        QTest::mouseClick(card->tiles().front(), Qt::LeftButton);
        settle();
        ASSERT_EQ(fractionsOf(FunctionIntensity), (std::vector<std::int32_t>{0x10000}));
    }
    ASSERT_TRUE(scenes().commitEdit());
    settle();
    engine->onArchiveEdit();
    selectOnly({});

    // The scene played in the simulation, as its card's play button starts it.
    startSimulation();
    PlaybackAPI::startSceneInSpace(PlaybackEngine::get(), staticScene, 0x7fffffff,
                                   PlaybackAPI::getEngineTime(PlaybackEngine::get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t fixtureId = fixtures.at(c.key.getWord());
        const std::uint32_t element = elementOf(fixtureId);
        // Lit by the scene, each colour channel where its range (255 down
        // to 0) shows no colour.
        const auto openWhite = [&] {
            return output(element, FunctionIntensity) == 255 && output(element, FunctionCyan) == 255
                   && output(element, FunctionMagenta) == 255 && output(element, FunctionYellow) == 255;
        };
        EXPECT_TRUE(passUntil(openWhite)) << "intensity " << output(element, FunctionIntensity) << ", colour channels "
                                          << output(element, FunctionCyan) << ", " << output(element, FunctionMagenta)
                                          << ", " << output(element, FunctionYellow);

        refreshPlan();
        PlanFeedbackRecord shown;
        ASSERT_TRUE(engine->planFeedback().fillRecord(element, shown));
        EXPECT_EQ(shown.intensity, 100);
        EXPECT_EQ(shown.displayColour.rgb(), QColor(Qt::white).rgb()) << shown.displayColour.name().toStdString();
        const QColor cell = cellColour(fixtureId);
        EXPECT_EQ(cell.rgb(), QColor(Qt::white).rgb()) << cell.name().toStdString();
    }
    stopSimulation();
}

// One colour, one look on the plan: the generic RGB and the generic RGBW
// (its grey part on its white channel, neither with a master dimmer) set in
// the scene editor to the same colour and intensity and played draw the same
// cell, in the record the plan keeps and in the window's pixels. The RGBW
// plays its colour through its converted (hue-table) form. Before, its cell
// was drawn at the intensity twice (its colour arrives already dimmed) and
// was darker. What the channels put out is not asked here.
TEST_F(IntensityAloneInProgram, TheSameColourAndIntensityDrawTheSameOnTheRgbAndTheRgbw)
{
    struct Colour
    {
        std::uint8_t r, g, b, intensity;
    };
    const Colour table[] = {
        {200, 150, 120, 200}, {200, 50, 0, 255}, {255, 255, 255, 128}, {60, 200, 120, 230}, {250, 200, 180, 100}};
    const std::uint32_t rgb = fixtures.at(GenericRgb.getWord());
    const std::uint32_t rgbw = fixtures.at(GenericRgbw.getWord());
    for (const Colour& c : table) {
        SCOPED_TRACE(std::to_string(c.r) + "/" + std::to_string(c.g) + "/" + std::to_string(c.b) + " at "
                     + std::to_string(c.intensity));
        openScene();
        for (const std::uint32_t fixture : {rgb, rgbw}) {
            selectOnly({fixture});
            scenes().icmyEditor()->setColour(RGBData{c.r, c.g, c.b, 255, 128, RGBData::MaskAll});
            scenes().icmyEditor()->setIntensity(c.intensity);
            settle();
        }
        ASSERT_TRUE(scenes().commitEdit());
        settle();
        engine->onArchiveEdit();
        selectOnly({});
        startSimulation();
        // Without a fade: the levels stand at once.
        PlaybackAPI::startSceneInSpace(PlaybackEngine::get(), staticScene, 0,
                                       PlaybackAPI::getEngineTime(PlaybackEngine::get()));
        // Lit once both stand at the intensity set and the RGB's channels
        // have left the open white.
        const auto lit = [&] {
            return output(elementOf(rgb), FunctionIntensity) == c.intensity
                   && output(elementOf(rgbw), FunctionIntensity) == c.intensity
                   && output(elementOf(rgb), FunctionMagenta) != 255;
        };
        EXPECT_TRUE(passUntil(lit));
        for (int pass = 0; pass < 4; ++pass)
            PlaybackAPI::waitForCommands(PlaybackEngine::get());
        refreshPlan();
        PlanFeedbackRecord one, other;
        ASSERT_TRUE(engine->planFeedback().fillRecord(elementOf(rgb), one));
        ASSERT_TRUE(engine->planFeedback().fillRecord(elementOf(rgbw), other));
        const std::string names =
            one.displayColour.name().toStdString() + " " + other.displayColour.name().toStdString();
        EXPECT_NEAR(one.displayColour.red(), other.displayColour.red(), 3) << names;
        EXPECT_NEAR(one.displayColour.green(), other.displayColour.green(), 3) << names;
        EXPECT_NEAR(one.displayColour.blue(), other.displayColour.blue(), 3) << names;
        const QColor cellOne = cellColour(rgb);
        const QColor cellOther = cellColour(rgbw);
        EXPECT_NEAR(cellOne.red(), cellOther.red(), 3)
            << cellOne.name().toStdString() << " " << cellOther.name().toStdString();
        EXPECT_NEAR(cellOne.green(), cellOther.green(), 3);
        EXPECT_NEAR(cellOne.blue(), cellOther.blue(), 3);
        stopSimulation();
    }
}

} // namespace IntensityAloneInProgramTestFile
