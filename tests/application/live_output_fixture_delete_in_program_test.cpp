// Live Output with the simulation playing, against the played controller
// started as a process of its own: a fixture clicked on the plan and taken
// off it with Delete, and the Undo that puts it back, are edits like any
// other: live output goes on, the controller is never told that it ended
// and its outputs keep following the desktop.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_services.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/played_controller_program.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/delete_fixtures_command.h"
#include "model/output/universe.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "model/programming/parameter.h"
#include "model/programming/fixture_instance.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/vesko_plan_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

namespace LiveOutputFixtureDeleteInProgramTestFile {

constexpr const char* EndedByTheProgram = "live output off: ended by the program";
constexpr const char* TimedOut = "live output off: no record for";
constexpr const char* Held = "live output record holds kind 4 universe 35";

class FixtureDeleteUnderLiveOutput : public AppTest::PlayedControllerProgram
{
protected:
    FixtureDeleteUnderLiveOutput() : PlayedControllerProgram(QStringLiteral("K1234"))
    {
        // Gaps are not what is read here: only ones past a minute are told.
        arguments = {playedArgument(PlayedOption::TellRecordGaps), QStringLiteral("60000")};
    }

    // A dimmer patched at channel 1 of Art-Net 35, placed on the plan as a
    // LED fixture (which a click hits).
    void placeDimmer()
    {
        Archive::ObjectId universe = Archive::INVALID_OBJECT;
        {
            Archive::EditContext edit(Archive::getCurrentDatabase());
            Archive::addObject(Universe::_getArrayId(), universe,
                               Archive::PointerBase(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::ArtNet, 35))));
            edit.commit();
        }
        std::uint32_t element = 0;
        ASSERT_TRUE(addDimmerPatchedOn(universe, element, fixture));
        Archive::EditContext edit(Archive::getCurrentDatabase());
        auto model = Archive::editObject<FixtureModel>(Archive::findObject<Fixture>(fixture)->getModelId());
        ASSERT_TRUE(model);
        model->getSpec().modelClass = FixtureModelSpec::ClassLed;
        model->getSpec().shape = 0;
        auto placed = std::make_shared<FixtureInstance>();
        placed->setFixtureId(fixture);
        placed->setLocation(SpaceLocation{0, QPointF(3000, 3000)});
        placed->setWidth(1500);
        placed->setHeight(1500);
        Archive::addObject(FixtureInstance::_getArrayId(), instance, Archive::PointerBase(placed));
        edit.commit();
        engine->onArchiveEdit();
    }

    void click(QAction* action)
    {
        QAbstractButton* button = buttonOf(action);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void clickOnPlan()
    {
        VeskoPlanView& view = *engine->gui().planView();
        VeskoPlanFixtureItem* item = engine->planScene().fixtureItem(int(instance));
        ASSERT_NE(item, nullptr);
        const QPoint place = view.mapFromScene(item->sceneBoundingRect().center());
        ASSERT_TRUE(view.viewport()->rect().contains(place));
        QTest::mouseMove(view.viewport(), place);
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, place);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, place);
        QCoreApplication::processEvents();
    }

    // Uploaded with the placed fixture, Live Output on and the simulation
    // playing: the controller holds Art-Net 35.
    void liveOutputPlaying()
    {
        assignAtItsAddress();
        if (HasFatalFailure())
            return;
        placeDimmer();
        if (HasFatalFailure())
            return;
        uploadAndWaitUntilRunning();
        if (HasFatalFailure())
            return;
        engine->gui().activateWindow();
        engine->gui().planView()->zoomToFit();
        QCoreApplication::processEvents();
        QAction* live = engine->liveOutputManager().liveOutputAction();
        ASSERT_TRUE(waitUntil([&] { return buttonOf(live) && buttonOf(live)->isEnabled(); }, AnswerTimeoutMs));
        click(live);
        if (HasFatalFailure())
            return;
        click(engine->simulationController().actions().action(SimulatorActions::Play));
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil([&] { return played.saw(Held); }, AnswerTimeoutMs)) << played.output.toStdString();
    }

    // What the controller said since `from`, after a wait long enough for
    // an end to reach it and its report to come back.
    QByteArray saidSince(qsizetype from)
    {
        waitUntil([] { return false; }, 2500);
        return played.output.mid(from);
    }

    Archive::ObjectId instance = Archive::INVALID_OBJECT;
    std::uint32_t fixture = 0;
};

TEST_F(FixtureDeleteUnderLiveOutput, AClickOnTheFixtureThenDeleteAndUndoKeepLiveOutputOn)
{
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    const qsizetype before = played.output.size();
    clickOnPlan();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::FixtureInstances, instance));
    QByteArray said = saidSince(before);
    EXPECT_FALSE(said.contains(EndedByTheProgram)) << "after the click: " << said.toStdString();
    EXPECT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);

    const qsizetype beforeDelete = played.output.size();
    engine->gui().planView()->setFocus();
    QTest::keyClick(engine->gui().planView()->viewport(), Qt::Key_Delete);
    QCoreApplication::processEvents();
    ASSERT_FALSE(Archive::findObject<FixtureInstance>(instance));
    said = saidSince(beforeDelete);
    EXPECT_FALSE(said.contains(EndedByTheProgram)) << "after Delete: " << said.toStdString();
    EXPECT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);

    const qsizetype beforeUndo = played.output.size();
    QTest::keyClick(&engine->gui(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Archive::findObject<FixtureInstance>(instance));
    said = saidSince(beforeUndo);
    EXPECT_FALSE(said.contains(EndedByTheProgram)) << "after Undo: " << said.toStdString();
    EXPECT_FALSE(said.contains(TimedOut)) << said.toStdString();
    EXPECT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    EXPECT_TRUE(engine->liveOutputManager().liveOutputAction()->isChecked());
    // Still sent to: the controller holds the universe after the undo.
    const qsizetype afterUndo = played.output.size();
    EXPECT_FALSE(played.output.mid(afterUndo).contains("releases kind 4 universe 35"));
}

// The fixture itself deleted, with its patch, then put back by Undo.
TEST_F(FixtureDeleteUnderLiveOutput, AFixtureDeletedWithItsPatchAndItsUndoKeepLiveOutputOn)
{
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    const qsizetype before = played.output.size();
    Pellin::Bitvector fixtures(fixture + 1);
    fixtures.set(fixture);
    auto command = std::make_unique<DeleteFixturesCommand>(engine->services().commandServices(), fixtures);
    ASSERT_TRUE(command->isValid());
    engine->services().undoFramework().push(command);
    engine->onArchiveEdit();
    ASSERT_FALSE(Archive::findObject<Fixture>(fixture));
    QByteArray said = saidSince(before);
    EXPECT_FALSE(said.contains(EndedByTheProgram)) << "after the delete: " << said.toStdString();
    EXPECT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);

    const qsizetype beforeUndo = played.output.size();
    QTest::keyClick(&engine->gui(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Archive::findObject<Fixture>(fixture));
    said = saidSince(beforeUndo);
    EXPECT_FALSE(said.contains(EndedByTheProgram)) << "after Undo: " << said.toStdString();
    EXPECT_FALSE(said.contains(TimedOut)) << said.toStdString();
    EXPECT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
}

// A colour fixture, dark on the plan, deleted with its patch and put back by
// Undo: every level the controller is sent for it after the undo is the
// dark the desktop shows, from the first frame on.
class ColourFixtureDeleteUnderLiveOutput : public FixtureDeleteUnderLiveOutput
{
protected:
    ColourFixtureDeleteUnderLiveOutput() { arguments << playedArgument(PlayedOption::TellLevels); }

    // Red, green and blue at home full behind a virtual intensity at home
    // zero, patched from channel 1 of sACN universe 7.
    static FixtureModelElement colourElement()
    {
        FixtureModelElement element;
        element.patchPoints = {{0, 3}};
        Parameter intensity;
        intensity.type = Parameter::Ltp8Bit;
        intensity.isVirtual = true;
        intensity.defaultValue = 0;
        intensity.ranges = {{0, 255, "", ParamRange::Proportional}};
        element.parameters[FunctionIntensity] = intensity;
        for (std::uint32_t colour : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
            Parameter parameter;
            parameter.type = Parameter::Ltp8Bit;
            parameter.patchOffset = static_cast<std::uint16_t>(colour - FunctionCyan);
            parameter.defaultValue = 255;
            parameter.followsVirtualIntensity = true;
            parameter.ranges = {{0, 255, "", ParamRange::Proportional}};
            element.parameters[colour] = parameter;
        }
        return element;
    }

    void placeColourFixture()
    {
        Archive::ObjectId universe = Archive::INVALID_OBJECT;
        {
            Archive::EditContext edit(Archive::getCurrentDatabase());
            Archive::addObject(Universe::_getArrayId(), universe,
                               Archive::PointerBase(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Sacn, 6))));
            edit.commit();
        }
        std::uint32_t element = 0;
        ASSERT_TRUE(addFixturePatchedOn(universe, colourElement(), 3, element, colourFixture));
    }

    std::uint32_t colourFixture = 0;
};

constexpr const char* ColourLevels = "levels of kind 16 universe 6:";

// The records of levels of the colour fixture's universe in `said`.
QStringList colourLevelsIn(const QByteArray& said)
{
    QStringList found;
    for (const QByteArray& line : said.split('\n'))
        if (const qsizetype at = line.indexOf(ColourLevels); at >= 0)
            found << QString::fromUtf8(line.mid(at + qsizetype(qstrlen(ColourLevels)))).trimmed();
    return found;
}

TEST_F(ColourFixtureDeleteUnderLiveOutput, AColourFixtureDeletedAndPutBackByUndoIsSentDarkFromItsFirstFrame)
{
    placeColourFixture();
    if (HasFatalFailure())
        return;
    liveOutputPlaying();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return played.saw("live output record holds kind 16 universe 6"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    Pellin::Bitvector fixtures(colourFixture + 1);
    fixtures.set(colourFixture);
    auto command = std::make_unique<DeleteFixturesCommand>(engine->services().commandServices(), fixtures);
    ASSERT_TRUE(command->isValid());
    engine->services().undoFramework().push(command);
    engine->onArchiveEdit();
    ASSERT_FALSE(Archive::findObject<Fixture>(colourFixture));
    saidSince(played.output.size());

    const qsizetype beforeUndo = played.output.size();
    QTest::keyClick(&engine->gui(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Archive::findObject<Fixture>(colourFixture));
    const QByteArray said = saidSince(beforeUndo);
    EXPECT_FALSE(said.contains(EndedByTheProgram)) << said.toStdString();
    for (const QString& levels : colourLevelsIn(said))
        EXPECT_TRUE(levels.isEmpty()) << "sent after the undo: " << levels.toStdString() << "\n" << said.toStdString();
}

} // namespace LiveOutputFixtureDeleteInProgramTestFile
