// A level typed into the intensity card of the scene editor in the running
// application (offscreen) under Live Output, against the played controller
// started as a process of its own after an upload through "Upload
// project...": the digits of "200" typed one after another reach neither
// the engine nor the controller on their own ("2", then "20"); the number
// goes out once, when the typing is done (Return, or the focus leaving the
// field). The arrows and a drag of the card's slider stay live: each step
// reaches the controller as it is made. Levels are read as the controller
// tells them.

#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/live_output_manager.h"
#include "application/channel_output.h"
#include "application/played_controller_program.h"
#include "commands/command_services.h"
#include "commands/create_scene_command.h"
#include "commands/operations/fixture_creation_operations.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "operations/fixture_creation.h"
#include "support/dimmer_element.h"
#include "editors/scene_editor.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "model/programming/scene.h"
#include "operations/space_operations.h"
#include "pellin_widgets/colour/colour_slider.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/scene/static_scene_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace TypedLevelUnderLiveOutputInProgramTestFile {

class TypedLevelUnderLiveOutput : public AppTest::PlayedControllerProgram
{
protected:
    TypedLevelUnderLiveOutput() : PlayedControllerProgram(QStringLiteral("K2770"))
    {
        arguments = {playedArgument(PlayedOption::TellLevels)};
    }

    void SetUp() override
    {
        PlayedControllerProgram::SetUp();
        if (HasFatalFailure())
            return;
        {
            Archive::EditContext edit(Archive::getCurrentDatabase());
            if (!Archive::findCommittedObject<Space>(0))
                TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 2000, 2000)), 0xFFFFFFFFu);
            edit.commit();
        }
        engine->onArchiveEdit();
        placeDimmer();
        if (HasFatalFailure())
            return;
        assignUploadAndRun();
        if (HasFatalFailure())
            return;
        QAbstractButton* live = buttonOf(engine->liveOutputManager().liveOutputAction());
        ASSERT_NE(live, nullptr);
        ASSERT_TRUE(waitUntil([&] { return live->isEnabled(); }, AnswerTimeoutMs));
        openStaticScene();
        if (HasFatalFailure())
            return;
        QTest::mouseClick(live, Qt::LeftButton);
        ASSERT_TRUE(engine->liveOutputManager().liveOutputAction()->isChecked());
        ASSERT_TRUE(waitUntil([&] { return played.saw("live output on"); }, AnswerTimeoutMs))
            << played.output.toStdString();
        // The fixture's level before the typing, as the controller tells it.
        ASSERT_TRUE(waitUntil([&] { return !levelsAfter(0).isEmpty(); }, AnswerTimeoutMs))
            << played.output.toStdString();
    }

    void TearDown() override
    {
        if (engine && engine->sceneEditor())
            engine->sceneEditor()->clearCurrentScene();
        PlayedControllerProgram::TearDown();
    }

    // A dimmer of one 8-bit intensity channel drawn in the space as the
    // program draws a new fixture, patched at channel 1 of DMX universe 1.
    void placeDimmer()
    {
        const FixtureModelKey key(41, 77, 1);
        Archive::ObjectId universe = Archive::INVALID_OBJECT;
        {
            Archive::EditContext edit(Archive::getCurrentDatabase());
            Archive::addObject(Universe::_getArrayId(), universe,
                               Archive::PointerBase(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 1))));
            auto model = std::make_shared<FixtureModel>();
            model->getSpec().key = key;
            model->getSpec().name = QStringLiteral("Dimmer");
            // Drawn on the plan as a LED fixture, which a click hits.
            model->getSpec().modelClass = FixtureModelSpec::ClassLed;
            model->getSpec().shape = 0;
            model->getSpec().elementWidth = 1500;
            model->getSpec().elementHeight = 1500;
            model->addElement(TestSupport::dimmerElement());
            Archive::ObjectId modelId = Archive::INVALID_OBJECT;
            Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
            UsageTracker::addFixtureModel(*Archive::findCommittedObject<FixtureModel>(modelId));
            edit.commit();
        }
        TarnelOperations::FixtureSettings settings;
        ASSERT_TRUE(VeskoOperations::prepareFixtureCreation(key, settings));
        settings.userNumber = UsageTracker::peekUserNumber(Fixture::_getArrayId());
        settings.userName = QStringLiteral("Dimmer");
        TarnelOperations::FixtureInstanceSettings place;
        place.spaceId = 0;
        TimelineBuilder::Operations operations;
        TarnelOperations::CreatedFixtures made;
        {
            Archive::EditContext edit(Archive::getCurrentDatabase());
            made = TarnelOperations::createFixtures({QPoint(2000, 2000)}, settings, place, {}, operations);
            edit.commit();
        }
        TimelineBuilder::queueOperations(operations);
        TimelineBuilder::waitUntilIdle(nullptr);
        ASSERT_EQ(made.fixtures.size(), 1u);
        instanceId = made.fixtures.front().instanceId;
        {
            Archive::EditContext edit(Archive::getCurrentDatabase());
            const auto fixture = Archive::findObject<Fixture>(made.fixtures.front().fixtureId);
            ASSERT_TRUE(fixture && !fixture->getElementIds().empty());
            elementId = fixture->getElementIds().at(0);
            PatchRecord record;
            record.objectId = elementId;
            record.value = 0;
            record.startChannel = 0;
            record.channelCount = 1;
            Archive::editObject<Universe>(universe)->addPatchRecord(record);
            edit.commit();
        }
        engine->onArchiveEdit();
    }

    // The fixture clicked on the plan (press and release at its place), as
    // the user selects it in the scene editor.
    void clickTheFixture()
    {
        VeskoPlanView& view = *engine->gui().planView();
        view.zoomToFit();
        QCoreApplication::processEvents();
        VeskoPlanFixtureItem* item = engine->planScene().fixtureItem(instanceId);
        ASSERT_NE(item, nullptr);
        const QPoint at = view.mapFromScene(item->mapToScene(QPointF(0, 0)));
        ASSERT_TRUE(view.viewport()->rect().contains(at));
        QTest::mouseMove(view.viewport(), at);
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
        settle();
        ASSERT_TRUE(engine->services().selectionManager().selection(Fixture::_getArrayId()).any()) << "the click selects it";
    }

    // A static scene of the space opened in the scene editor, which selects
    // its fixture: the intensity card shows.
    void openStaticScene()
    {
        std::set<std::uint32_t> before;
        for (auto it = Archive::ObjectIterator<Scene>::begin(); it.next();)
            before.insert(std::uint32_t(it.getObjectId()));
        const CommandServices services =
            CommandServices(engine->services().selectionManager()).withPatchCache(&engine->patchCache());
        auto create = std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{0, QPointF(50, 50)}, 0, services);
        ASSERT_TRUE(engine->services().undoFramework().push(create));
        TimelineBuilder::waitUntilIdle(nullptr);
        std::uint32_t sceneId = 0;
        for (auto it = Archive::ObjectIterator<Scene>::begin(); it.next();)
            if (!before.count(std::uint32_t(it.getObjectId())))
                sceneId = std::uint32_t(it.getObjectId());
        ASSERT_NE(sceneId, 0u);
        ASSERT_TRUE(engine->sceneEditor()->activate(sceneId));
        settle();
        clickTheFixture();
        if (HasFatalFailure())
            return;
        IntensityEditorCardWidget* shown = card();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(waitUntil([&] { return shown->isVisible() && shown->isEnabled(); }, AnswerTimeoutMs))
            << "the scene editor shows the intensity card of its fixture: visible " << shown->isVisible()
            << ", enabled " << shown->isEnabled() << ", editing " << engine->sceneEditor()->isEditing()
            << ", fixtures selected " << engine->services().selectionManager().selection(Fixture::_getArrayId()).count();
    }

    IntensityEditorCardWidget* card() const
    {
        SceneEditorContextWidget* context = engine->gui().sceneEditorContext();
        return context && context->staticSceneContext() ? context->staticSceneContext()->intensityCard() : nullptr;
    }
    QSpinBox* box() const { return card()->spinBox(); }

    // The engine's passes, each waited for, with the window's events between.
    static void settle()
    {
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::processEvents();
            PlaybackAPI::waitForCommands(PlaybackEngine::get());
        }
        QCoreApplication::processEvents();
    }

    // The levels of DMX universe 1 (the universe field 1) the controller told
    // after `from`, each the channels' numbers after the colon.
    QStringList levelsAfter(qsizetype from) const
    {
        QStringList levels;
        for (const QString& line : QString::fromUtf8(played.output.mid(from)).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("levels of kind 1 universe 1:")))
                levels << line.section(QLatin1Char(':'), 1).trimmed();
        return levels;
    }
    bool toldAfter(qsizetype from, const QString& level) const { return levelsAfter(from).contains(level); }
    int output() const { return AppTest::channelOutput(elementId, FunctionIntensity); }

    // The field clicked into and its text selected, as a user starts typing over it.
    void startTypingInTheField()
    {
        QSpinBox* field = box();
        QApplication::setActiveWindow(field->window());
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    }

    std::uint32_t elementId = 0;
    int instanceId = -1;
};

// "200" typed digit by digit: while the typing goes on the fixture keeps its
// level in the engine and at the controller; Return sends 200, once, and
// none of the numbers on the way reached the controller.
TEST_F(TypedLevelUnderLiveOutput, TheDigitsOfATypedLevelGoOutOnceWhenReturnIsPressed)
{
    startTypingInTheField();
    if (HasFatalFailure())
        return;
    const int before = output();
    const qsizetype from = played.output.size();
    QTest::keyClick(box(), Qt::Key_2);
    settle();
    EXPECT_EQ(output(), before) << "the first digit went out on its own";
    QTest::keyClick(box(), Qt::Key_0);
    settle();
    EXPECT_EQ(output(), before) << "the first two digits went out on their own";
    QTest::keyClick(box(), Qt::Key_0);
    settle();
    EXPECT_EQ(output(), before) << "the number went out before the typing was done";
    QTest::keyClick(box(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return toldAfter(from, QStringLiteral("200")); }, AnswerTimeoutMs))
        << played.output.mid(from).toStdString();
    EXPECT_EQ(output(), 200);
    EXPECT_EQ(levelsAfter(from), QStringList{QStringLiteral("200")}) << played.output.mid(from).toStdString();
}

// Typed and left with Tab: the level goes out as the focus leaves the field.
TEST_F(TypedLevelUnderLiveOutput, ATypedLevelGoesOutWhenTheFieldIsLeft)
{
    startTypingInTheField();
    if (HasFatalFailure())
        return;
    const qsizetype from = played.output.size();
    QTest::keyClicks(box(), QStringLiteral("150"));
    settle();
    EXPECT_NE(output(), 15);
    EXPECT_NE(output(), 150) << "the number went out before the field was left";
    QTest::keyClick(box(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return toldAfter(from, QStringLiteral("150")); }, AnswerTimeoutMs))
        << played.output.mid(from).toStdString();
    EXPECT_EQ(levelsAfter(from), QStringList{QStringLiteral("150")}) << played.output.mid(from).toStdString();
}

// The arrows step the level live: each press reaches the controller
// without Return. So does a drag of the card's slider, as it moves.
TEST_F(TypedLevelUnderLiveOutput, ArrowsAndTheSliderStayLive)
{
    startTypingInTheField();
    if (HasFatalFailure())
        return;
    QTest::keyClicks(box(), QStringLiteral("100"));
    QTest::keyClick(box(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return toldAfter(0, QStringLiteral("100")); }, AnswerTimeoutMs))
        << played.output.toStdString();
    qsizetype from = played.output.size();
    QTest::keyClick(box(), Qt::Key_Up);
    ASSERT_TRUE(waitUntil([&] { return toldAfter(from, QStringLiteral("101")); }, AnswerTimeoutMs))
        << played.output.mid(from).toStdString();
    from = played.output.size();
    QTest::keyClick(box(), Qt::Key_Up);
    ASSERT_TRUE(waitUntil([&] { return toldAfter(from, QStringLiteral("102")); }, AnswerTimeoutMs))
        << played.output.mid(from).toStdString();

    ColourSlider* slider = card()->slider();
    ASSERT_TRUE(slider->isVisible());
    const QRect area = slider->rect();
    const QPoint top(area.center().x(), area.top() + area.height() / 8);
    const QPoint lower(area.center().x(), area.bottom() - area.height() / 4);
    from = played.output.size();
    QTest::mousePress(slider, Qt::LeftButton, {}, top);
    QTest::mouseMove(slider, area.center());
    // Still held: the level under the pointer is at the controller already.
    ASSERT_TRUE(waitUntil([&] { return !levelsAfter(from).isEmpty() && output() != 102; }, AnswerTimeoutMs))
        << played.output.mid(from).toStdString();
    const int held = output();
    QTest::mouseMove(slider, lower);
    ASSERT_TRUE(waitUntil([&] { return output() != held && output() < held; }, AnswerTimeoutMs));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, lower);
    const QString last = QString::number(output());
    EXPECT_TRUE(waitUntil([&] { return toldAfter(from, last); }, AnswerTimeoutMs))
        << last.toStdString() << "\n" << played.output.mid(from).toStdString();
}

} // namespace TypedLevelUnderLiveOutputInProgramTestFile

namespace TypedLevelUnderLiveOutputInProgramTestFile {

// A level typed and then the edit discarded with the scene editor's Cancel
// (its X), the question answered Discard: the controller is given back the
// level the fixture had before the edit, which the desktop shows again, and
// live output stays on.
TEST_F(TypedLevelUnderLiveOutput, ADiscardedEditGivesTheControllerTheLevelBeforeIt)
{
    const QString before = levelsAfter(0).constLast();
    startTypingInTheField();
    if (HasFatalFailure())
        return;
    QTest::keyClicks(box(), QStringLiteral("127"));
    QTest::keyClick(box(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return toldAfter(0, QStringLiteral("127")); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_NE(before, QStringLiteral("127"));
    const qsizetype from = played.output.size();
    QAbstractButton* cancel = buttonOf(engine->sceneEditor()->cancelAction());
    ASSERT_NE(cancel, nullptr);
    dialogs->choices = {0};
    QTest::mouseClick(cancel, Qt::LeftButton);
    settle();
    ASSERT_EQ(engine->sceneEditor()->currentSceneId(), -1) << "the discard closed the scene";
    EXPECT_TRUE(waitUntil([&] { return !levelsAfter(from).isEmpty() && levelsAfter(from).constLast() == before; },
                          AnswerTimeoutMs))
        << before.toStdString() << "\n"
        << played.output.mid(from).toStdString() << "\n"
        << engine->liveOutputManager().statusText().toStdString();
    EXPECT_EQ(output(), before.toInt());
    // The preview over, live output waits for Play, as the line says: the
    // controller heard the end after the level, not before it.
    EXPECT_TRUE(engine->liveOutputManager().liveOutputAction()->isChecked());
    EXPECT_TRUE(engine->liveOutputManager().statusText().startsWith(QStringLiteral("Live output waits for Play")))
        << engine->liveOutputManager().statusText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return played.output.indexOf("live output off", from) >= 0; }, AnswerTimeoutMs))
        << played.output.mid(from).toStdString();
    const QByteArray after = played.output.mid(from);
    EXPECT_LT(after.lastIndexOf("levels of kind 1 universe 1:"), after.indexOf("live output off"))
        << after.toStdString();
    EXPECT_LT(after.indexOf("live output on"), 0) << "a frame after the end took live output up again\n"
                                                  << after.toStdString();
}

} // namespace TypedLevelUnderLiveOutputInProgramTestFile
