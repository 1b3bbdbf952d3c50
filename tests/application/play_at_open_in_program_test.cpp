// A timeline played straight after its project was opened, in the running
// application (offscreen), before the open's rebuild has given the engine the
// timeline's cues. The open reads the cue lists empty (they are compiled
// again from the timeline) and queues the rebuild from the event loop once
// the project is active, so a Play the user clicked while the project was
// opening reaches the engine first; the builder then commits the cues one
// time point at a time, and the engine's pass may fall between two commits.
// Here it falls after the first: the time-0 cue reaches the engine alone,
// then the rest. The timeline plays once its cues are there: the plan shows
// the effects lit at their times, in the timeline editor and when the
// timeline's scene is started in the project simulation.

#include "application/frame_effects_in_program.h"
#include "application/held_clock_playback.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "editors/scene_editor.h"
#include "model/programming/cuelist.h"
#include "model/programming/fixture.h"
#include "model/programming/timeline.h"
#include "pellin_widgets/shell_test_app.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"
#include "support/temp_dir.h"
#include "widgets/scene_browser_item_delegate.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace PlayAtOpenInProgramTestFile {

using Project = AppTest::FrameEffectsProject;

constexpr std::int32_t SampleStep = 250; // milliseconds

class PlayAtOpenInProgram : public AppTest::FrameEffectsInProgram
{
protected:
    void SetUp() override
    {
        FrameEffectsInProgram::SetUp();
        if (HasFatalFailure())
            return;
        effects = paintFrameEffects();
        ASSERT_FALSE(effects.empty());
        dialogs->paths = {path};
        ShellTest::TestApp& shell = ShellTest::app();
        ASSERT_TRUE(shell.saveProject());
        handlers.clear();
        ASSERT_TRUE(shell.closeProject());
    }
    void TearDown() override
    {
        TimelineBuilder::setQueueObserver({});
        if (engine) {
            engine->simulationController().stopAndReset();
            engine->sceneEditor()->setPrompt([](SceneEditor::Question) { return SceneEditor::Answer::Discard; });
            engine->sceneEditor()->clearCurrentScene();
        }
        FrameEffectsInProgram::TearDown();
    }

    // Opened from its file; nothing of the event loop has run since. The
    // open's rebuild, when it is queued, first builds the timeline's time-0
    // cue alone and lets the engine take it up, then the rest.
    void open()
    {
        ASSERT_TRUE(ShellTest::app().openFile(path));
        handlers.attach(engine, Archive::getCurrentDatabase());
        const auto cuelist = Archive::findCommittedObject<Cuelist>(project->timelineId);
        ASSERT_TRUE(cuelist);
        ASSERT_TRUE(cuelist->cues.empty()) << "the open compiles the timeline again";
        TimelineBuilder::setQueueObserver([this](const TimelineBuilder::Operations& operations) {
            const std::uint32_t timelineId = project->timelineId;
            if (split || !operations.contains(timelineId))
                return;
            split = true;
            TimelineBuilder::Operations first;
            first[timelineId].insert(makeTimelineKey(TimelineKeyKind::Time, 0));
            TimelineBuilder::queueOperations(first);
            AppTest::takeUpBuilderWork(*engine);
            const auto cues = Archive::findCommittedObject<Cuelist>(timelineId);
            firstCueAlone = cues && cues->cues.size() == 1;
        });
    }

    // The timeline scene opened in the editor, and Play clicked should that
    // not have played it; the engine has taken the start.
    void playInTheEditor()
    {
        ASSERT_TRUE(engine->sceneEditor()->activate(project->sceneId));
        SimulationController& simulation = engine->simulationController();
        QAction* play = simulation.actions().action(SimulatorActions::Play);
        if (simulation.state() != SimulationController::State::Playing && play->isVisible() && play->isEnabled())
            play->trigger();
        ASSERT_EQ(simulation.state(), SimulationController::State::Playing);
        PlaybackAPI::waitForCommands(PlaybackEngine::get());
    }

    // The open's rebuild taken up as the program takes it up.
    void takeUpTheRebuild()
    {
        QCoreApplication::processEvents();
        AppTest::takeUpBuilderWork(*engine);
        EXPECT_TRUE(firstCueAlone) << "the engine took up the time-0 cue before the rest";
        const auto cuelist = Archive::findCommittedObject<Cuelist>(project->timelineId);
        ASSERT_TRUE(cuelist);
        EXPECT_GT(cuelist->cues.size(), effects.size());
    }

    bool anyLit()
    {
        for (const std::uint32_t fixtureId : project->fixtures)
            if (const auto stored = Archive::findCommittedObject<Fixture>(fixtureId))
                for (const std::uint32_t element : stored->getElementIds())
                    if (AppTest::planRecord(*engine, element).displayColour != QColor(Qt::black))
                        return true;
        return false;
    }

    // Whether the plan shows light at any sample of each effect's slot;
    // `moveTo` holds the timeline at a time of it.
    std::vector<bool> litSlots(const std::function<void(std::int32_t)>& moveTo)
    {
        std::vector<bool> lit;
        for (std::size_t slot = 0; slot < effects.size(); ++slot) {
            bool seen = false;
            for (std::int32_t at = SampleStep; at < Project::EffectLength && !seen; at += SampleStep) {
                moveTo(std::int32_t(slot) * Project::EffectSlot + at);
                seen = anyLit();
            }
            lit.push_back(seen);
        }
        return lit;
    }

    void expectEveryEffectLit(const std::vector<bool>& lit, const char* where)
    {
        ASSERT_EQ(lit.size(), effects.size());
        for (std::size_t slot = 0; slot < effects.size(); ++slot)
            if (effects[slot].shows)
                EXPECT_TRUE(lit[slot]) << effects[slot].name << " shows nothing on the plan " << where;
    }

    TestSupport::TempDir files;
    const QString path = files.file(QStringLiteral("PlayAtOpen.kivorra"));
    std::vector<Project::Effect> effects;
    bool split = false;
    bool firstCueAlone = false;
};

TEST_F(PlayAtOpenInProgram, ATimelinePlayedInTheEditorBeforeTheOpensRebuildPlaysOnceItsCuesCome)
{
    open();
    if (HasFatalFailure())
        return;
    playInTheEditor();
    if (HasFatalFailure())
        return;
    takeUpTheRebuild();
    PlaybackEngine& playback = PlaybackEngine::get();
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(playback, project->timelineId))
        << "the timeline started while its cues were being compiled plays once they are there";
    PlaybackAPI::setClockPaused(playback, true);
    expectEveryEffectLit(litSlots([&](std::int32_t at) { AppTest::playTimelineAt(project->timelineId, at); }),
                         "in the timeline editor");
}

// The scene's card starts it in its space, which plays the timeline with a
// playback of its own (not the timeline editor's): the space holds the scene
// from the start on, and its playback owes itself the start until the cues
// come. The held clock is moved on from the scene's start, the time since
// being the timeline's position.
TEST_F(PlayAtOpenInProgram, ASceneStartedInTheSimulationBeforeTheOpensRebuildPlaysOnceItsCuesCome)
{
    open();
    if (HasFatalFailure())
        return;
    engine->simulationController().startProjectSimulation();
    QCoreApplication::processEvents();
    ASSERT_EQ(engine->simulationController().state(), SimulationController::State::Playing);
    PlaybackEngine& playback = PlaybackEngine::get();
    // The clock held from the start on: the scene's time is the time moved since.
    PlaybackAPI::setClockPaused(playback, true);
    PlaybackAPI::waitForCommands(playback);
    // What the play button on the scene's card runs.
    SceneBrowserItemDelegate::startOn(playback)(project->sceneId);
    PlaybackAPI::waitForCommands(playback);
    takeUpTheRebuild();
    std::uint16_t flags = 0;
    EXPECT_EQ(PlaybackAPI::getSpaceSceneState(playback, project->hall, flags) >> 32, project->sceneId)
        << "the space holds the scene started while its cues were being compiled";
    std::int32_t position = 0;
    expectEveryEffectLit(litSlots([&](std::int32_t at) {
                             ASSERT_TRUE(PlaybackAPI::shiftClock(playback, -1, (at - position) / 10));
                             position = at;
                             ASSERT_TRUE(PlaybackAPI::waitForPass(playback));
                             ASSERT_TRUE(PlaybackAPI::waitForPass(playback));
                         }),
                         "in the project simulation");
}

} // namespace PlayAtOpenInProgramTestFile
