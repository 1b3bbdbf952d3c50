// Live output of the running application (offscreen) against the played
// controller started as a process of its own, after an upload through
// "Upload project...": the window says, in the button's text and tip and in
// the status line beside it, that live output waits for Play until the
// simulation plays, and every end of live output (Stop, Highlight, quitting)
// is told to the controller, which prints it apart from its own time-out.
// A Stop leaves the button on, waiting for the next Play; while the
// simulation plays, the button follows the end the controller reports.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_state_machine.h"
#include "application/activated_project.h"
#include "application/context_tabs.h"
#include "application/kinet_address_typing.h"
#include "application/modal_helper_run.h"
#include "application/played_controller_program.h"
#include "commands/command_services.h"
#include "commands/create_kinet_power_supplies_command.h"
#include "commands/create_scene_command.h"
#include "editors/scene_editor.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "operations/space_operations.h"
#include "programming/timeline_builder.h"
#include "helpers/configure_outputs/configure_outputs_helper.h"
#include "helpers/configure_outputs/create_sacn_universe_helper_page.h"
#include "helpers/configure_outputs/kinet_outputs_page.h"
#include "helpers/configure_outputs/select_protocol_helper_page.h"
#include "helpers/configure_outputs/universe_helper_page.h"
#include "helpers/helper_launch_actions.h"
#include "model/output/universe.h"
#include "model/output/patch_record.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "model/programming/look.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "models/kinet_power_supply_model.h"
#include "models/patch_model.h"
#include "models/vesko_kinet_power_supply_model.h"
#include "pellin_widgets/elided_label.h"
#include "style/object_view_widget.h"
#include "style/universe_range_edit.h"
#include "support/dimmer_element.h"
#include "tools/fake_controller/played_options.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace PlayedControllerLiveOutputInProgramTestFile {

constexpr const char* EndedByTheProgram = "live output off: ended by the program";
constexpr const char* TimedOut = "live output off: no record for";

class LiveOutputInProgram : public AppTest::PlayedControllerProgram
{
protected:
    LiveOutputInProgram() : PlayedControllerProgram(QStringLiteral("K1234")) {}

    // Uploaded through the helper and running the project: live output can
    // be switched on from the window.
    void uploadAndRun()
    {
        assignUploadAndRun();
        if (HasFatalFailure())
            return;
        ASSERT_NE(liveButton(), nullptr) << "the window shows the live-output button";
        ASSERT_TRUE(waitUntil([&] { return liveButton()->isEnabled(); }, AnswerTimeoutMs));
    }

    QAction* live() const { return engine->liveOutputManager().liveOutputAction(); }
    QAbstractButton* liveButton() const { return buttonOf(live()); }
    QAbstractButton* transport(int kind) const
    {
        return buttonOf(engine->simulationController().actions().action(kind));
    }
    // The status line beside the live-output buttons, as the window shows it.
    QString statusLine() const
    {
        const auto* line = engine->gui().findChild<ElidedLabel*>(QStringLiteral("liveOutputStatus"));
        EXPECT_NE(line, nullptr) << "the window shows the live-output status line";
        if (!line)
            return {};
        EXPECT_TRUE(line->isVisible());
        return line->text();
    }
    int count(const char* line) const { return int(played.output.count(line)); }
    // Waiting for Play, the controller's own playback has its lights.
    QString waitingText() const
    {
        return QStringLiteral("Live output waits for Play: Kivorra Control (%1) runs its own playback until then.")
            .arg(serial);
    }

    void click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Uploaded, live output on and the simulation playing: the controller
    // heard the first record.
    void liveOutputPlaying()
    {
        uploadAndRun();
        if (HasFatalFailure())
            return;
        click(liveButton());
        if (HasFatalFailure())
            return;
        click(transport(SimulatorActions::Play));
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil([&] { return played.saw("live output on"); }, AnswerTimeoutMs))
            << played.output.toStdString();
    }
};

// Switched on, live output waits for Play, and says so in words until the
// simulation plays: nothing reaches the controller meanwhile. Play starts
// it; Stop ends it on the controller at once (no time-out), which takes up
// its own playback, but the button stays on and says it waits for Play:
// the next Play sends to the controller again without a second click.
TEST_F(LiveOutputInProgram, WaitsForPlaySaysSoAndStopTellsTheController)
{
    uploadAndRun();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(live()->text(), QStringLiteral("Live Output"));
    EXPECT_EQ(statusLine(), QString());
    click(liveButton());
    ASSERT_TRUE(live()->isChecked());
    EXPECT_EQ(live()->text(), QStringLiteral("Live Output (waiting for Play)"));
    EXPECT_TRUE(live()->toolTip().contains(QStringLiteral("waits for Play"))) << live()->toolTip().toStdString();
    EXPECT_EQ(statusLine(), waitingText());
    // Waiting: not a record leaves for the controller.
    waitUntil([] { return false; }, 500);
    EXPECT_FALSE(played.saw("live output on")) << played.output.toStdString();

    const auto following = [&] {
        return (engine->nodeController().nodeInfo(unit).statusWord & NodeInfo::LiveOutputBit) != 0;
    };
    click(transport(SimulatorActions::Play));
    ASSERT_TRUE(waitUntil([&] { return played.saw("live output on"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil(following, AnswerTimeoutMs)) << "the controller reports that it follows";
    EXPECT_EQ(live()->text(), QStringLiteral("Live Output"));
    EXPECT_EQ(statusLine(), QStringLiteral("Live output is on."));
    std::printf("live output playing: %s\n", qPrintable(statusLine()));

    click(transport(SimulatorActions::Stop));
    ASSERT_TRUE(waitUntil([&] { return played.saw(EndedByTheProgram); }, AnswerTimeoutMs))
        << played.output.toStdString();
    // The controller reports its own playback again: the button stays on.
    ASSERT_TRUE(waitUntil([&] { return !following(); }, AnswerTimeoutMs)) << played.output.toStdString();
    EXPECT_TRUE(live()->isChecked()) << "a Stop does not switch live output off";
    EXPECT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    EXPECT_EQ(live()->text(), QStringLiteral("Live Output (waiting for Play)"));
    EXPECT_EQ(statusLine(), waitingText());
    std::printf("live output stopped: %s\n", qPrintable(statusLine()));

    // Played again, without a click on Live Output: on at the controller once more.
    click(transport(SimulatorActions::Play));
    ASSERT_TRUE(waitUntil([&] { return count("live output on\n") == 2; }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil(following, AnswerTimeoutMs));
    EXPECT_TRUE(live()->isChecked());
    EXPECT_EQ(statusLine(), QStringLiteral("Live output is on."));
    click(liveButton());
    ASSERT_TRUE(waitUntil([&] { return count(EndedByTheProgram) == 2; }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_EQ(statusLine(),
              QStringLiteral("Live output is off: Kivorra Control (%1) runs its own playback again.").arg(serial));
    // Past the controller's wait for a record: it never timed out.
    waitUntil([] { return false; }, 2500);
    EXPECT_EQ(count(TimedOut), 0) << played.output.toStdString();
}

// Highlight ends live output, and the controller hears it at once.
TEST_F(LiveOutputInProgram, HighlightEndsLiveOutputOnTheController)
{
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    QAction* highlight = engine->liveOutputManager().highlightAction();
    ASSERT_TRUE(highlight->isEnabled());
    // The Highlight button lives on the patch page: the action is what it
    // triggers.
    highlight->trigger();
    EXPECT_TRUE(highlight->isChecked());
    EXPECT_FALSE(live()->isChecked());
    ASSERT_TRUE(waitUntil([&] { return played.saw(EndedByTheProgram); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_EQ(count(TimedOut), 0) << played.output.toStdString();
    highlight->trigger();
    EXPECT_FALSE(highlight->isChecked());
}

// Quitting (the window closed, the project discarded) ends live output on
// the controller before the session goes.
TEST_F(LiveOutputInProgram, QuittingTellsTheControllerThatLiveOutputEnded)
{
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    dialogs->answers = {QMessageBox::Discard};
    ASSERT_TRUE(engine->gui().close());
    ASSERT_TRUE(waitUntil([&] { return played.saw(EndedByTheProgram); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_EQ(count(TimedOut), 0) << played.output.toStdString();
}

// The outputs configured with live output on: the controller keeps hearing
// the program's records while the helper is open (it never times out, nor is
// live output ended and started anew), and after Finish they go on.
TEST_F(LiveOutputInProgram, ConfiguringTheOutputsKeepsLiveOutputGoing)
{
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    QAction* configure = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureOutputs);
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(configure->isEnabled());
    AppTest::runModalHelper<ConfigureOutputsHelper>(*configure, [&](ConfigureOutputsHelper& helper) {
        // Past the controller's wait for a record on the first page, then
        // again after an output was added in the run.
        waitUntil([] { return false; }, 2500);
        EXPECT_EQ(count(TimedOut), 0) << played.output.toStdString();
        QTest::mouseClick(helper.protocolPage()->itemWidget(int(OutputProtocol::Sacn)), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.sacnPage()));
        helper.sacnPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        QTest::keyClicks(helper.createSacnPage()->rangeEdit(), QStringLiteral("7"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.sacnPage()));
        waitUntil([] { return false; }, 2500);
        EXPECT_EQ(count(TimedOut), 0) << played.output.toStdString();
        // And on the protocol's settings.
        helper.sacnPage()->objectView()->action(ObjectViewWidget::SettingsAction)->trigger();
        ASSERT_EQ(helper.getCurrentPage(), helper.page(ConfigureOutputsHelper::PropertiesPage));
        waitUntil([] { return false; }, 2500);
        EXPECT_EQ(count(TimedOut), 0) << played.output.toStdString();
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.sacnPage()));
        EXPECT_EQ(count(TimedOut), 0) << played.output.toStdString();
        EXPECT_EQ(count(EndedByTheProgram), 0) << played.output.toStdString();
        EXPECT_TRUE(live()->isChecked());
        EXPECT_EQ(statusLine(), QStringLiteral("Live output is on."));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    waitUntil([] { return false; }, 2500);
    EXPECT_EQ(count(TimedOut), 0) << played.output.toStdString();
    EXPECT_EQ(count("live output on\n"), 1) << played.output.toStdString();
    EXPECT_TRUE(live()->isChecked());
}

// Live output waiting after a Stop, the simulation played again and the
// project uploaded again meanwhile: whatever the upload does to the
// simulation and to the controller on the way, the status line never says
// that the simulation was stopped while it is not, at any change of the
// state or of the line.
TEST_F(LiveOutputInProgram, TheStatusLineNeverSaysStoppedWhileTheSimulationRuns)
{
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    SimulatorStateMachine& machine = engine->simulationController().machine();
    const QString stopped = QStringLiteral("the simulation was stopped");
    QStringList wrong;
    const auto check = [&] {
        const QString text = engine->liveOutputManager().statusText();
        if (!machine.isStopped() && text.contains(stopped))
            wrong << QStringLiteral("state %1: %2").arg(int(machine.state())).arg(text);
    };
    const QMetaObject::Connection onText =
        QObject::connect(&engine->liveOutputManager(), &LiveOutputManager::statusTextChanged, check);
    const QMetaObject::Connection onState = QObject::connect(&machine, &SimulatorStateMachine::stateChanged, check);

    const auto following = [&] {
        return (engine->nodeController().nodeInfo(unit).statusWord & NodeInfo::LiveOutputBit) != 0;
    };
    ASSERT_TRUE(waitUntil(following, AnswerTimeoutMs)) << played.output.toStdString();
    click(transport(SimulatorActions::Stop));
    ASSERT_TRUE(waitUntil([&] { return !following(); }, AnswerTimeoutMs)) << played.output.toStdString();
    EXPECT_TRUE(live()->isChecked());
    EXPECT_EQ(statusLine(), waitingText());
    click(transport(SimulatorActions::Play));
    ASSERT_FALSE(machine.isStopped());
    const QString playing = statusLine();
    EXPECT_EQ(playing, QStringLiteral("Live output is on.")) << playing.toStdString();
    uploadAndWaitUntilRunning();
    // Whatever the controller reports after the upload.
    waitUntil([] { return false; }, 1500);
    QObject::disconnect(onText);
    QObject::disconnect(onState);
    check();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString() << "\n"
                                 << played.output.toStdString();
    std::printf("played again: \"%s\"; after the upload: simulation state %d, \"%s\"\n", qPrintable(playing),
                int(machine.state()), qPrintable(statusLine()));
}

// The levels the played controller tells of live output, on a project with
// one fixture of a single intensity channel patched at channel 1 of a DMX
// universe of the controller.
class LiveOutputLevelsInProgram : public LiveOutputInProgram
{
protected:
    LiveOutputLevelsInProgram() { arguments = {playedArgument(PlayedOption::TellLevels)}; }

    void addPatchedFixture()
    {
        Archive::ObjectId universeId = Archive::INVALID_OBJECT;
        ASSERT_TRUE(addPatchedDimmer(Universe::Address(OutputProtocol::Dmx, 1), universeId, elementId));
    }

    // The fixture's intensity as the live editor sets it (on the live-edit
    // layer, which a simulation's start releases).
    void setIntensity(std::uint8_t level) { setLevel(level); }
    // The same in the parameter's own width (0 to 65535 on a 16-bit one).
    void setLevel(std::uint16_t level)
    {
        Look look;
        Lkel value;
        value.setElementId(static_cast<std::uint16_t>(elementId));
        value.setParameterId(FunctionIntensity);
        value.setType(LKEL_VALUE);
        value.setValue(level);
        look.addElement(value);
        PlaybackAPI::setLiveLook(PlaybackEngine::get(), look, true);
    }

    // The "levels of kind 1" lines the controller told after `from`.
    QStringList dmxLevelsAfter(qsizetype from) const
    {
        QStringList lines;
        for (const QString& line : QString::fromUtf8(played.output.mid(from)).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("levels of kind 1 universe ")))
                lines << line;
        return lines;
    }

    std::uint32_t elementId = 0;
};

// Played, lit and stopped, then played again, live output still on: the
// controller's first record of the new live output carries what the
// simulation starts with (the fixture dark: the live edit went with the
// stop), not the last levels of the run before.
TEST_F(LiveOutputLevelsInProgram, TheFirstRecordOfAPlayIsTheStartNotTheRunBefore)
{
    addPatchedFixture();
    if (HasFatalFailure())
        return;
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    setIntensity(230);
    ASSERT_TRUE(waitUntil(
        [&] {
            const QStringList lines = dmxLevelsAfter(0);
            return !lines.isEmpty() && lines.last().endsWith(QStringLiteral(": 230"));
        },
        AnswerTimeoutMs))
        << played.output.toStdString();
    const QString universe = dmxLevelsAfter(0).last().section(QLatin1Char(':'), 0, 0);

    const auto following = [&] {
        return (engine->nodeController().nodeInfo(unit).statusWord & NodeInfo::LiveOutputBit) != 0;
    };
    ASSERT_TRUE(waitUntil(following, AnswerTimeoutMs)) << played.output.toStdString();
    click(transport(SimulatorActions::Stop));
    ASSERT_TRUE(waitUntil([&] { return played.saw(EndedByTheProgram); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return !following(); }, AnswerTimeoutMs));
    ASSERT_TRUE(live()->isChecked()) << "live output waits for the next Play";
    const qsizetype ended = played.output.size();

    click(transport(SimulatorActions::Play));
    ASSERT_TRUE(waitUntil([&] { return count("live output on\n") == 2; }, AnswerTimeoutMs))
        << played.output.toStdString();
    QStringList first;
    ASSERT_TRUE(waitUntil(
        [&] {
            first.clear();
            for (const QString& line : dmxLevelsAfter(ended))
                if (line.startsWith(universe + QLatin1Char(':')))
                    first << line;
            return !first.isEmpty();
        },
        AnswerTimeoutMs))
        << played.output.toStdString();
    // All dark: nothing lit is told after the colon.
    EXPECT_EQ(first.first().trimmed().toStdString(), (universe + QLatin1Char(':')).toStdString())
        << played.output.mid(ended).toStdString();
    click(liveButton());
}

// Played with a level lit and stopped, live output waiting for the next
// Play: from the end on, the controller hears nothing more that opens live
// output again (the engine's passes after the Stop), so it keeps its own
// playback, as the status line says, rather than a level for its wait of 2 s.
TEST_F(LiveOutputLevelsInProgram, AfterStopNothingOpensLiveOutputAgain)
{
    addPatchedFixture();
    if (HasFatalFailure())
        return;
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    setIntensity(200);
    ASSERT_TRUE(waitUntil(
        [&] {
            const QStringList lines = dmxLevelsAfter(0);
            return !lines.isEmpty() && lines.last().endsWith(QStringLiteral(": 200"));
        },
        AnswerTimeoutMs))
        << played.output.toStdString();
    click(transport(SimulatorActions::Stop));
    ASSERT_TRUE(waitUntil([&] { return played.saw(EndedByTheProgram); }, AnswerTimeoutMs))
        << played.output.toStdString();
    const qsizetype ended = played.output.indexOf(EndedByTheProgram);
    // Past the controller's wait for a record.
    waitUntil([] { return false; }, 3000);
    const QByteArray after = played.output.mid(ended);
    EXPECT_EQ(after.count(EndedByTheProgram), 1) << after.toStdString();
    EXPECT_EQ(after.count("live output on"), 0) << after.toStdString();
    EXPECT_EQ(after.count(TimedOut), 0) << after.toStdString();
    EXPECT_TRUE(dmxLevelsAfter(ended).isEmpty()) << after.toStdString();
    EXPECT_EQ(statusLine(), waitingText());
}

// Live output on and waiting for Play, a static scene opened in the scene
// editor with the fixture lit, then committed: once live output ended at the
// controller nothing opens it again, and for longer than the controller's
// wait for a record it keeps its own playback, as the status line says.
TEST_F(LiveOutputLevelsInProgram, ClosingTheSceneEditorEndsLiveOutputOnce)
{
    addPatchedFixture();
    if (HasFatalFailure())
        return;
    uploadAndRun();
    if (HasFatalFailure())
        return;
    std::uint32_t sceneId = 0;
    {
        Archive::EditContext edit(Archive::getCurrentDatabase());
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 2000, 2000)), 0xFFFFFFFFu);
        edit.commit();
    }
    engine->onArchiveEdit();
    {
        std::set<std::uint32_t> before;
        auto it = Archive::ObjectIterator<Scene>::begin();
        while (it.next())
            before.insert(std::uint32_t(it.getObjectId()));
        const CommandServices services =
            CommandServices(engine->selectionManager()).withPatchCache(&engine->patchCache());
        auto create = std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{0, QPointF(50, 50)}, 0, services);
        ASSERT_TRUE(engine->undoFramework().push(create));
        TimelineBuilder::waitUntilIdle(nullptr);
        auto after = Archive::ObjectIterator<Scene>::begin();
        while (after.next())
            if (!before.count(std::uint32_t(after.getObjectId())))
                sceneId = std::uint32_t(after.getObjectId());
    }
    ASSERT_NE(sceneId, 0u);
    click(liveButton());
    ASSERT_TRUE(live()->isChecked());
    SceneEditor& scenes = *engine->sceneEditor();
    ASSERT_TRUE(scenes.activate(sceneId));
    setIntensity(200);
    waitUntil([] { return false; }, 500);
    const qsizetype closed = played.output.size();
    QAbstractButton* commit = buttonOf(scenes.commitAction());
    if (commit)
        click(commit);
    else
        scenes.commitAction()->trigger();
    ASSERT_FALSE(scenes.isEditing());
    // Past the controller's wait for a record.
    waitUntil([] { return false; }, 3000);
    const QByteArray after = played.output.mid(closed);
    const qsizetype ended = after.indexOf(EndedByTheProgram);
    EXPECT_EQ(after.count(EndedByTheProgram), 1) << after.toStdString();
    EXPECT_EQ(after.count(TimedOut), 0) << after.toStdString();
    ASSERT_GE(ended, 0) << after.toStdString();
    EXPECT_EQ(after.mid(ended).count("live output on"), 0) << after.toStdString();
    EXPECT_TRUE(dmxLevelsAfter(closed + ended).isEmpty()) << after.toStdString();
    // The scene was made after the upload: the controller's own playback is
    // the upload's, which the line says too.
    const QString line = statusLine();
    EXPECT_TRUE(line.startsWith(waitingText() + QLatin1Char(' '))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral(": the edits since need an upload."))) << line.toStdString();
}

// A 16-bit intensity (coarse then fine on two channels) patched at channel
// 1 of the same DMX universe.
class SixteenBitLevelsInProgram : public LiveOutputLevelsInProgram
{
protected:
    void addSixteenBitFixture()
    {
        FixtureModelElement element;
        element.patchPoints = {{0, 2}};
        Parameter intensity;
        intensity.type = Parameter::Htp16Bit;
        intensity.patchOffset = 0;
        intensity.ranges = {{0, 65535, "", ParamRange::Proportional}};
        element.parameters[FunctionIntensity] = intensity;
        Archive::ObjectId universeId = Archive::INVALID_OBJECT;
        {
            Archive::EditContext edit(Archive::getCurrentDatabase());
            Archive::addObject(Universe::_getArrayId(), universeId,
                               Archive::PointerBase(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 1))));
            edit.commit();
        }
        std::uint32_t fixtureId = 0;
        ASSERT_TRUE(addFixturePatchedOn(universeId, element, 2, elementId, fixtureId));
    }
};

// A 16-bit intensity set to 200 of 255 (51400, 200 x 257) goes out at the
// controller as 200 coarse then 200 fine, full as 255 255 and the first step
// above dark as 1 1: nothing on the way (the fixture's maximum intensity,
// its dimmer curve, the record) loses a step.
TEST_F(SixteenBitLevelsInProgram, ALevelOfTwoHundredGoesOutAsTwoHundredCoarseAndFine)
{
    addSixteenBitFixture();
    if (HasFatalFailure())
        return;
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    for (const auto& step : {std::pair<std::uint16_t, const char*>{200 * 257, ": 200 200"},
                             std::pair<std::uint16_t, const char*>{255 * 257, ": 255 255"},
                             std::pair<std::uint16_t, const char*>{257, ": 1 1"}}) {
        const std::uint16_t level = step.first;
        const QLatin1String told(step.second);
        const qsizetype from = played.output.size();
        setLevel(level);
        ASSERT_TRUE(waitUntil(
            [&] {
                const QStringList lines = dmxLevelsAfter(from);
                return !lines.isEmpty() && lines.last().endsWith(told);
            },
            AnswerTimeoutMs))
            << "level " << level << ":\n" << played.output.mid(from).toStdString();
    }
    click(liveButton());
}

// Highlighting while an output is added: Highlight lights the selected
// fixture on its own universe, whatever the patch view shows, so another
// universe added (and shown) lets nothing it held go; the controller never
// holds nothing of the desktop (it would take back its own playback
// meanwhile), nor times out after.
class HighlightInProgram : public LiveOutputInProgram
{
protected:
    HighlightInProgram() { arguments = {playedArgument(PlayedOption::TellRecordGaps), QStringLiteral("1500")}; }
};

TEST_F(HighlightInProgram, AnAddedUniverseIsHeldAndNoneIsLetGo)
{
    Archive::ObjectId universe = Archive::INVALID_OBJECT;
    std::uint32_t element = 0;
    std::uint32_t fixture = 0;
    {
        Archive::EditContext edit(Archive::getCurrentDatabase());
        Archive::addObject(Universe::_getArrayId(), universe,
                           Archive::PointerBase(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 1))));
        edit.commit();
    }
    ASSERT_TRUE(addDimmerPatchedOn(universe, element, fixture));
    uploadAndRun();
    if (HasFatalFailure())
        return;
    click(transport(SimulatorActions::Play));
    if (HasFatalFailure())
        return;
    QAction* highlight = engine->liveOutputManager().highlightAction();
    ASSERT_TRUE(highlight->isEnabled());
    // The Highlight button lives on the patch page: the action is what it
    // triggers. The fixture selected as a click on it selects it.
    highlight->trigger();
    ASSERT_TRUE(highlight->isChecked());
    engine->selectionManager().selectFixture(fixture, SelectionManager::ClearAndSelect);
    ASSERT_TRUE(waitUntil([&] { return played.saw("live output on"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return played.saw("live output record holds kind 1 universe 1"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    const std::int32_t shown = engine->patchModel().universeId();
    QAction* configure = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureOutputs);
    ASSERT_NE(configure, nullptr);
    AppTest::runModalHelper<ConfigureOutputsHelper>(*configure, [&](ConfigureOutputsHelper& helper) {
        QTest::mouseClick(helper.protocolPage()->itemWidget(int(OutputProtocol::Sacn)), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.sacnPage()));
        helper.sacnPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        QTest::keyClicks(helper.createSacnPage()->rangeEdit(), QStringLiteral("7"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.sacnPage()));
        // The new universe is held at once, dark; none is let go while
        // Highlight is on.
        ASSERT_TRUE(
            waitUntil([&] { return count("live output record holds kind 16 ") > 0; }, AnswerTimeoutMs))
            << played.output.toStdString();
        EXPECT_EQ(count("live output record releases"), 0) << played.output.toStdString();
        EXPECT_NE(engine->patchModel().universeId(), shown);
        EXPECT_EQ(count("live output holds no universe"), 0) << played.output.toStdString();
        // Held past the controller's wait for a record.
        waitUntil([] { return false; }, 2500);
        EXPECT_EQ(count("live output record releases"), 0) << played.output.toStdString();
        EXPECT_EQ(count("live output holds no universe"), 0) << played.output.toStdString();
        EXPECT_EQ(count(TimedOut), 0) << played.output.toStdString();
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    EXPECT_EQ(count("live output on\n"), 1) << played.output.toStdString();
    EXPECT_EQ(count(EndedByTheProgram), 0) << played.output.toStdString();
    EXPECT_TRUE(highlight->isChecked());
}

// Whatever the selection while Highlight is on (DALI ballasts only, or
// nothing, each held past the controller's wait for a record), the
// controller keeps following the desktop with every fixture not selected
// dark: it never runs out of universes of the desktop, never times out, and
// takes back its own playback only once Highlight is switched off.
TEST_F(HighlightInProgram, TheControllerFollowsADaliOnlyAndAnEmptySelection)
{
    Archive::ObjectId artNet = Archive::INVALID_OBJECT, dali = Archive::INVALID_OBJECT;
    std::uint32_t artNetElement = 0, daliElement = 0;
    ASSERT_TRUE(addPatchedDimmer(Universe::Address(OutputProtocol::ArtNet, 35), artNet, artNetElement));
    ASSERT_TRUE(addPatchedDimmer(Universe::Address(OutputProtocol::Dali, 1), dali, daliElement));
    const auto fixtureOf = [](std::uint32_t element) {
        for (auto it = Archive::ObjectIterator<Fixture>::begin(); it.next();) {
            const auto& elements = it->getElementIds();
            if (std::find(elements.begin(), elements.end(), element) != elements.end())
                return std::uint32_t(it.getObjectId());
        }
        return std::uint32_t(Archive::INVALID_OBJECT);
    };
    uploadAndRun();
    if (HasFatalFailure())
        return;
    QAction* highlight = engine->liveOutputManager().highlightAction();
    ASSERT_TRUE(highlight->isEnabled());
    VeskoSelectionManager& selection = engine->selectionManager();
    selection.selectFixture(fixtureOf(artNetElement), SelectionManager::ClearAndSelect);
    highlight->trigger();
    ASSERT_TRUE(highlight->isChecked());
    ASSERT_TRUE(waitUntil([&] { return played.saw("live output record holds kind 4 universe 35"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    for (const bool daliOnly : {true, false}) {
        SCOPED_TRACE(daliOnly ? "a DALI ballast selected only" : "nothing selected");
        const qsizetype before = played.output.size();
        if (daliOnly)
            selection.selectFixture(fixtureOf(daliElement), SelectionManager::ClearAndSelect);
        else
            selection.clearSelection(VeskoSelectionManager::Fixtures);
        // Held past the controller's wait for a record.
        waitUntil([] { return false; }, 2500);
        const QByteArray after = played.output.mid(before);
        EXPECT_FALSE(after.contains(TimedOut)) << after.toStdString();
        EXPECT_FALSE(after.contains("live output holds no universe")) << after.toStdString();
        EXPECT_FALSE(after.contains("live output record gap")) << after.toStdString();
        EXPECT_TRUE(highlight->isChecked());
    }
    EXPECT_EQ(count("live output on\n"), 1) << played.output.toStdString();
    // Switched off, only what the desktop held is let go.
    const qsizetype off = played.output.size();
    highlight->trigger();
    ASSERT_TRUE(waitUntil([&] { return played.output.indexOf("live output holds no universe", off) >= 0; },
                          AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_GE(played.output.indexOf("live output record releases kind 4 universe 35", off), 0)
        << played.output.toStdString();
    EXPECT_FALSE(played.saw("live output record refused")) << played.output.toStdString();
    EXPECT_EQ(count(TimedOut), 0) << played.output.toStdString();
}

// A KiNET supply given another address while the controller follows the
// desktop (highlighting its universe, or live output): the address typed in
// the supply's card as a user types it, then the change undone and redone
// from the keyboard. Each address the supply takes is held before the one it
// left is let go, so the controller never holds nothing of the desktop (it
// would take back its own playback meanwhile, a flash on site), nor times out.
class KinetAddressFollowedInProgram : public LiveOutputInProgram
{
protected:
    KinetAddressFollowedInProgram() { arguments = {playedArgument(PlayedOption::TellRecordGaps), QStringLiteral("1500")}; }

    // A one-port supply from the library at 127.0.0.1, its universe shown on
    // the patch page.
    void addSupplyAndShowIt()
    {
        const CommandServices services(engine->selectionManager());
        auto create = std::make_unique<CreateKinetPowerSuppliesCommand>(
            TarnelOperations::KinetPowerSupplySpec{QStringLiteral("PDS-60"), 1, 1, false, QStringLiteral("Roof"), 0}, 1,
            services, messages);
        const CreateKinetPowerSuppliesCommand* created = create.get();
        ASSERT_TRUE(engine->undoFramework().push(create));
        const auto supply = std::uint32_t(created->createdSupplies().find_first());
        const auto universe = std::int32_t(created->createdUniverses().find_first());
        ASSERT_GE(universe, 0);
        VeskoKinetPowerSupplyModel& table = engine->kinetPowerSupplyModel();
        ASSERT_TRUE(
            table.setData(table.indexOfPowerSupply(supply).siblingAtColumn(KinetPowerSupplyModel::IpAddressColumn),
                          QStringLiteral("127.0.0.1")));
        AppTest::showContextTab(engine->gui(), AppTest::PatchTab);
        engine->selectionManager().selectUniverse(std::uint32_t(universe), SelectionManager::ClearAndSelect);
        ASSERT_TRUE(waitUntil([&] { return engine->patchModel().universeId() == universe; }, AnswerTimeoutMs));
        // A fixture on the supply's port, which Highlight lights once selected.
        std::uint32_t element = 0;
        ASSERT_TRUE(addDimmerPatchedOn(Archive::ObjectId(universe), element, supplyFixture));
    }

    std::uint32_t supplyFixture = 0;

    // Configure Outputs opened from the window, the supply's card clicked on
    // the KiNET page, its address typed with Edit, Finish.
    void typeAddress(const QString& typed)
    {
        QAction* configure = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureOutputs);
        ASSERT_NE(configure, nullptr);
        AppTest::runModalHelper<ConfigureOutputsHelper>(*configure, [&](ConfigureOutputsHelper& helper) {
            QTest::mouseClick(helper.protocolPage()->itemWidget(int(OutputProtocol::Kinet)), Qt::LeftButton);
            KinetOutputsPage* page = helper.kinetPage();
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(page));
            QAbstractItemView& view = *page->objectView()->view();
            const QModelIndex card = view.model()->index(0, KinetPowerSupplyModel::IpAddressColumn);
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(card).center());
            AppTest::typeKinetAddressWithEdit(*page, typed);
            EXPECT_EQ(card.data().toString(), typed);
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
    }

    // Ctrl+Z or Ctrl+Y on the window.
    void press(Qt::Key key)
    {
        QWidget& window = engine->gui();
        window.activateWindow();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key, Qt::ControlModifier);
    }

    // Once the controller let `left` go after `from` in its output: whether
    // it held `taken` before, and never held nothing meanwhile.
    void expectHeldBeforeLetGo(qsizetype from, const QString& taken, const QString& left)
    {
        const QByteArray release = "live output record releases KiNET port 1 of " + left.toLatin1() + '\n';
        ASSERT_TRUE(waitUntil([&] { return played.output.indexOf(release, from) >= 0; }, AnswerTimeoutMs))
            << played.output.toStdString();
        const qsizetype held =
            played.output.indexOf("live output record holds KiNET port 1 of " + taken.toLatin1() + '\n', from);
        EXPECT_GE(held, 0) << played.output.toStdString();
        EXPECT_LT(held, played.output.indexOf(release, from)) << played.output.toStdString();
        EXPECT_EQ(count("live output holds no universe"), 0) << played.output.toStdString();
    }

    // Held past the controller's wait for a record: it never timed out, nor
    // was live output ended and started anew.
    void expectStillFollowing()
    {
        waitUntil([] { return false; }, 2500);
        EXPECT_EQ(count(TimedOut), 0) << played.output.toStdString();
        EXPECT_EQ(count(EndedByTheProgram), 0) << played.output.toStdString();
        EXPECT_EQ(count("live output on\n"), 1) << played.output.toStdString();
    }

    AppTest::RecordedMessages messages;
};

TEST_F(KinetAddressFollowedInProgram, HighlightHoldsTheNewAddressBeforeItLetsTheOldOneGo)
{
    addSupplyAndShowIt();
    if (HasFatalFailure())
        return;
    uploadAndRun();
    if (HasFatalFailure())
        return;
    click(transport(SimulatorActions::Play));
    QAction* highlight = engine->liveOutputManager().highlightAction();
    ASSERT_TRUE(highlight->isEnabled());
    // The Highlight button lives on the patch page: the action is what it
    // triggers.
    highlight->trigger();
    ASSERT_TRUE(highlight->isChecked());
    engine->selectionManager().selectFixture(supplyFixture, SelectionManager::ClearAndSelect);
    ASSERT_TRUE(
        waitUntil([&] { return played.saw("live output record holds KiNET port 1 of 127.0.0.1"); }, AnswerTimeoutMs))
        << played.output.toStdString();

    qsizetype from = played.output.size();
    typeAddress(QStringLiteral("127.0.0.2"));
    if (HasFatalFailure())
        return;
    expectHeldBeforeLetGo(from, QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.1"));

    from = played.output.size();
    press(Qt::Key_Z);
    expectHeldBeforeLetGo(from, QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2"));

    from = played.output.size();
    press(Qt::Key_Y);
    expectHeldBeforeLetGo(from, QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.1"));
    expectStillFollowing();
    EXPECT_TRUE(highlight->isChecked());
}

// Live output addresses every record by the supply's address as it stands
// and lets none go: the new address is held from the next pass on, the old
// one until the controller's hold of it ends.
TEST_F(KinetAddressFollowedInProgram, LiveOutputGoesOnAtTheNewAddressWithoutAGap)
{
    addSupplyAndShowIt();
    if (HasFatalFailure())
        return;
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(
        waitUntil([&] { return played.saw("live output record holds KiNET port 1 of 127.0.0.1"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    // The address typed, then Ctrl+Z and Ctrl+Y.
    const struct
    {
        const char* to;
        Qt::Key key;
    } steps[] = {{"127.0.0.2", Qt::Key_unknown}, {"127.0.0.1", Qt::Key_Z}, {"127.0.0.2", Qt::Key_Y}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.to);
        const qsizetype from = played.output.size();
        if (step.key == Qt::Key_unknown)
            typeAddress(QString::fromLatin1(step.to));
        else
            press(step.key);
        if (HasFatalFailure())
            return;
        const QByteArray held = QByteArray("live output record holds KiNET port 1 of ") + step.to + '\n';
        EXPECT_TRUE(waitUntil([&] { return played.output.indexOf(held, from) >= 0; }, AnswerTimeoutMs))
            << played.output.toStdString();
        EXPECT_EQ(count("live output holds no universe"), 0) << played.output.toStdString();
        // Past the old address's hold, so that the next step's address is told held anew.
        expectStillFollowing();
    }
    EXPECT_TRUE(live()->isChecked());
}

} // namespace PlayedControllerLiveOutputInProgramTestFile
