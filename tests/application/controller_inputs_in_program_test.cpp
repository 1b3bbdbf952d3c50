// The running application (offscreen) simulating its project while the
// played controller of walks, started as a process of its own and reached at
// its direct address on 127.0.0.1, is the project's controller: what is typed
// on the controller's standard input ("press 1", "release 1", "level 2 40")
// is reported to the program, and the project's bindings carry it in the
// simulation: a toggle binding from digital input 1 puts one scene or the
// other into the hall, a level binding from analog input 2 sets the hall's
// intensity master. Lines the controller cannot take are refused in words,
// and the controller goes on.

#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/played_controller_program.h"
#include "archive/typed_access.h"
#include "commands/operations/scene_operations.h"
#include "io/space_engine.h"
#include "model/core/space.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "operations/space_operations.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QAction>
#include <QPolygonF>
#include <QTest>

#include <gtest/gtest.h>

namespace ControllerInputsInProgramTestFile {

namespace P = InteractionProperties;

class ControllerInputsInProgram : public AppTest::PlayedControllerProgram
{
protected:
    ControllerInputsInProgram() : PlayedControllerProgram(QStringLiteral("K4321")) {}

    void TearDown() override
    {
        engine->simulationController().stop(true);
        PlayedControllerProgram::TearDown();
    }

    // A hall with two scenes; digital input 1 toggles between them, analog
    // input 2 drives the hall's intensity master; the project's controller
    // is the played unit, found at its address. The hall and its scenes are
    // made first, as a user makes them before binding to them, or (as a
    // pasted or generated project has it) in the bindings' own edit.
    void makeProject(bool oneEdit = false)
    {
        // The user plays the project, as the Play button does.
        engine->simulationController().actions().action(SimulatorActions::Play)->trigger();
        ASSERT_EQ(engine->simulationController().state(), SimulationController::State::Playing);
        assignAtItsAddress();
        if (HasFatalFailure())
            return;
        {
            Archive::EditContext transaction(Archive::getCurrentDatabase());
            makeHall();
            if (oneEdit)
                addBindings();
            transaction.commit();
        }
        // The program's step at the end of every edit, as its shell takes it.
        engine->onArchiveEdit();
        ASSERT_TRUE(waitUntil([&] { return tookUpCommits() && PlaybackEngine::get().getSpaceEngine().hasSpace(hall); },
                              AnswerTimeoutMs))
            << "change flags " << PlaybackEngine::get().getChangeFlags() << " running "
            << PlaybackEngine::get().isRunning();
        if (oneEdit)
            return;
        {
            Archive::EditContext transaction(Archive::getCurrentDatabase());
            addBindings();
            transaction.commit();
        }
        engine->onArchiveEdit();
        ASSERT_TRUE(waitUntil([&] { return tookUpCommits(); }, AnswerTimeoutMs));
    }

    void makeHall()
    {
        hall = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 400, 300)), Space::TopLevelSpaceId);
        released = VeskoOperations::createStaticKindScene(SpaceLocation{hall, QPointF()}, 0);
        pressed = VeskoOperations::createStaticKindScene(SpaceLocation{hall, QPointF()}, 0);
    }

    void addBindings()
    {
        auto toggle = std::make_shared<InteractionBinding>();
        toggle->setSource({P::DigitalInput, P::ControllerArray, 0, 0});
        toggle->setSink({P::ActiveScene, P::SpaceArray, hall, 0});
        auto scenes = std::make_shared<ScenePairTransformDefinition>();
        scenes->setOffScene(released);
        scenes->setOnScene(pressed);
        toggle->setTransform(scenes);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(InteractionBinding::_getArrayId(), id, Archive::PointerBase(toggle));
        auto level = std::make_shared<InteractionBinding>();
        level->setSource({P::AnalogInput, P::ControllerArray, 0, 1});
        level->setSink({P::IntensityMaster, P::SpaceArray, hall, 0});
        id = Archive::INVALID_OBJECT;
        Archive::addObject(InteractionBinding::_getArrayId(), id, Archive::PointerBase(level));
    }

    // A press, a release and a level, each seen in the engine the plan draws from.
    void driveBothBindings()
    {
        ASSERT_NE(hallScene(), pressed);
        ASSERT_TRUE(type("press 1", "input 1 pressed")) << played.output.toStdString();
        EXPECT_TRUE(waitUntil([&] { return hallScene() == pressed; }, AnswerTimeoutMs)) << "scene " << hallScene();
        ASSERT_TRUE(type("release 1", "input 1 released")) << played.output.toStdString();
        EXPECT_TRUE(waitUntil([&] { return hallScene() == released; }, AnswerTimeoutMs)) << "scene " << hallScene();

        ASSERT_TRUE(type("level 2 40", "input 2 level 40%")) << played.output.toStdString();
        EXPECT_TRUE(waitUntil([&] { return hallMaster() == 40; }, AnswerTimeoutMs)) << "master " << hallMaster();
        ASSERT_TRUE(type("level 2 100", "input 2 level 100%")) << played.output.toStdString();
        EXPECT_TRUE(waitUntil([&] { return hallMaster() == 100; }, AnswerTimeoutMs)) << "master " << hallMaster();
    }

    // The playback engine has taken up every commit and finished the pass
    // that took it.
    static bool tookUpCommits()
    {
        PlaybackEngine& playback = PlaybackEngine::get();
        for (int turn = 0; turn < 200 && playback.getChangeFlags() != 0; ++turn)
            QTest::qWait(10);
        PlaybackAPI::waitForCommands(playback);
        return playback.getChangeFlags() == 0;
    }

    // A line typed on the controller's standard input, and its answer.
    bool type(const QByteArray& line, const QByteArray& answer)
    {
        played.process.write(line + '\n');
        return waitUntil([&] { return played.saw(answer); }, AnswerTimeoutMs);
    }

    std::uint32_t hallScene()
    {
        std::uint16_t flags = 0;
        return std::uint32_t(PlaybackAPI::getSpaceSceneState(PlaybackEngine::get(), hall, flags) >> 32);
    }
    int hallMaster() { return PlaybackEngine::get().getSpaceEngine().getSpaceSceneState(hall).masterPercent; }

    std::uint32_t hall = 0;
    std::uint32_t released = 0;
    std::uint32_t pressed = 0;
};

TEST_F(ControllerInputsInProgram, ATypedPressReleaseAndLevelDriveTheBindingsInTheSimulation)
{
    makeProject();
    if (HasFatalFailure())
        return;
    driveBothBindings();
}

// Bindings committed with the space they drive, in one edit, are linked at
// that commit like any other.
TEST_F(ControllerInputsInProgram, BindingsMadeInTheEditOfTheirSpaceDriveItToo)
{
    makeProject(true);
    if (HasFatalFailure())
        return;
    driveBothBindings();
}

// What the controller cannot take is refused in words, one line each, and it
// goes on taking the next.
TEST_F(ControllerInputsInProgram, LinesTheControllerCannotTakeAreRefusedInWords)
{
    makeProject();
    if (HasFatalFailure())
        return;
    struct Case
    {
        QByteArray line;
        QByteArray answer;
    };
    const Case cases[] = {
        {"press 3", "refused: \"3\" is no input: this controller has inputs 1 to 2"},
        {"press 0", "refused: \"0\" is no input: this controller has inputs 1 to 2"},
        {"press one", "refused: \"one\" is no input: this controller has inputs 1 to 2"},
        {"press", "refused: \"press\" takes an input number"},
        {"level 2", "refused: \"level\" takes an input number and a percentage"},
        {"level 2 140", "refused: \"140\" is no level: a level is 0 to 100 percent"},
        {"level 2 nan", "refused: \"nan\" is no level: a level is 0 to 100 percent"},
        {"jump 1", "refused: \"jump\" is no command: type one of drop, cut, restore, unplug, plug, scene, log, password, override, dali, press, release, level"},
        {"drop now", "refused: \"drop\" takes nothing after it"},
        {"scene first", "refused: \"scene\" takes a scene number"},
        {"LOG", "refused: \"log\" takes the text to log"},
        {QByteArray(5000, 'x'), "refused: a line is 200 characters at most"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(type(c.line, c.answer)) << c.line.left(40).toStdString() << "\n" << played.output.toStdString();
    EXPECT_TRUE(type("press 2", "input 2 pressed")) << played.output.toStdString();
    EXPECT_EQ(played.process.state(), QProcess::Running);
}

} // namespace ControllerInputsInProgramTestFile
