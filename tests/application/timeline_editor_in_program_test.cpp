// The timeline editor in the running program: the main window's scene editor
// context area shows the ruler, the row headers and the element area of an
// opened timeline scene; an element dragged by 1 s with the mouse moves in
// the timeline and the main window's Undo puts it back. A drag on the ruler
// while the simulation is stopped holds the timeline in the engine at the
// dragged time, and Play starts at the playhead the ruler placed; in a new
// timeline a click on the ruler inside its first painted element holds it
// there too, also when it was clicked before the element's cues were
// built. A length typed into the time panel changes its element and, undone,
// gives the timeline's length back; paused, a ruler click moves the play
// head with the look. On a virtual display the editor is grabbed from the
// screen and its parts must be drawn.

#include "appengine/gui/vesko_gui.h"
#include "appengine/simulation/forceable_timer.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/picture_run.h"
#include "application/timeline_editor_page.h"
#include "application/timeline_editor_project.h"
#include "model/programming/cuelist.h"
#include "model/programming/timeline_el.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "plan/time_cursor.h"
#include "property_models/timeline_element_time_model.h"
#include "plan/timeline_element_painter.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"
#include "support/temp_dir.h"
#include "widgets/scene/preset_template_property_editor_widget.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/scene/timeline/timeline_context_widget.h"
#include "widgets/scene/timeline/timeline_element_painter_widget.h"
#include "widgets/scene/timeline/timeline_element_time_widget.h"
#include "widgets/scene/timeline/timeline_rows_widget.h"
#include "widgets/scene/timeline/timeline_widget.h"
#include "widgets/scene/timeline/timescale_widget.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>

namespace TimelineEditorInProgramTestFile {

using namespace std::chrono_literals;

class TimelineEditorInProgram : public AppTest::TimelineEditorProject
{
protected:
    void TearDown() override
    {
        if (engine)
            scenes().clearCurrentScene();
        TimelineEditorProject::TearDown();
    }
    // The editor of the main window, once a timeline scene is open.
    TimelineContextWidget* openEditor() { return AppTest::openTimelineEditor(*engine, sceneId); }
    // The engine has ticked the edited timeline to `time`, within a bounded
    // number of its passes.
    bool engineReaches(std::int64_t time) const
    {
        for (int pass = 0; pass < 200; ++pass) {
            if (PlaybackAPI::isTimelineActive(PlaybackEngine::get(), timelineId)
                && PlaybackAPI::getTimelinePosition(PlaybackEngine::get(), timelineId) == time)
                return true;
            PlaybackAPI::waitForCommands(PlaybackEngine::get());
        }
        return false;
    }
    // The ruler's band under the overview, at a time of the visible window.
    static QPoint onRuler(TimescaleWidget* ruler, std::int64_t time)
    {
        return QPoint(int(ruler->rulerX(time)), ruler->height() - 2);
    }
};

TEST_F(TimelineEditorInProgram, AnElementDraggedByOneSecondMovesAndTheMainWindowsUndoPutsItBack)
{
    TimelineContextWidget* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    const std::uint32_t element = place(projectRow, 2000, 4000);
    settle();
    timescale().setRange(0ms, 10000ms);
    TimelineWidget* area = editor->elementArea();
    ASSERT_GT(area->width(), 100);
    ASSERT_GT(area->height(), area->rowHeight());
    const auto x = [area](std::int64_t t) { return area->mapper().timeToPos(t); };
    ASSERT_TRUE(rows().rowIndexOf(projectRow));
    const int y = int(*rows().rowIndexOf(projectRow)) * area->rowHeight() + area->rowHeight() / 2;

    hoverAt(area, QPoint(x(3000), y));
    press(area, QPoint(x(3000), y));
    dragTo(area, QPoint(x(3400), y));
    dragTo(area, QPoint(x(4000), y));
    release(area, QPoint(x(4000), y));
    settle();
    EXPECT_EQ(span(element), std::make_pair(std::int64_t(3000), std::int64_t(5000)));
    EXPECT_EQ(rows().elementStart(element), 3000);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Move Timeline Element"));

    QToolButton* undo = workspaceButton(engine->services().undoFramework().undoAction());
    ASSERT_NE(undo, nullptr);
    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    EXPECT_EQ(span(element), std::make_pair(std::int64_t(2000), std::int64_t(4000)));
    EXPECT_EQ(rows().elementStart(element), 2000);
}

// "500" typed into the Length of a selected 10 s element of a 2:00 timeline
// (read as 5:00, as the field's tip says) makes that element 5:00 long and
// stretches the timeline only as far as the element now reaches; Ctrl+Z
// puts back both, the element's 10 s and the timeline's 2:00.
TEST_F(TimelineEditorInProgram, ATypedLengthChangesItsElementAndItsUndoPutsBackTheTimelinesLength)
{
    edit([this] { Archive::editObject<Timeline>(timelineId)->setLength(120000); });
    TimelineContextWidget* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    const std::uint32_t element = place(projectRow, 5000, 15000);
    settle();
    ASSERT_EQ(Archive::findCommittedObject<Timeline>(timelineId)->getLength(), 120000);
    timescale().setRange(0ms, 20000ms);
    TimelineWidget* area = editor->elementArea();
    const auto x = [area](std::int64_t t) { return area->mapper().timeToPos(t); };
    ASSERT_TRUE(rows().rowIndexOf(projectRow));
    const int y = int(*rows().rowIndexOf(projectRow)) * area->rowHeight() + area->rowHeight() / 2;
    engine->gui().activateWindow();
    // A click on the element selects it alone.
    const auto clickElement = [&] {
        hoverAt(area, QPoint(x(10000), y));
        press(area, QPoint(x(10000), y));
        release(area, QPoint(x(10000), y));
        settle();
    };
    clickElement();
    ASSERT_EQ(elements().selection().count(), 1u);
    NaturalTimeEditWidget* length = editor->timePanel()->timeField(TimelineElementTimeModel::Length);
    ASSERT_NE(length, nullptr);
    ASSERT_TRUE(length->isVisible());
    // Typed as a user types it: a click in the field, all of it replaced.
    const auto typeLength = [&](const QString& typed) {
        QTest::mouseClick(length, Qt::LeftButton);
        settle();
        EXPECT_TRUE(length->hasFocus());
        QTest::keyClick(length, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(length, typed);
        QTest::keyClick(length, Qt::Key_Return);
        settle();
    };
    const int steps = engine->services().undoFramework().activeStack()->index();
    typeLength(QStringLiteral("500"));
    EXPECT_EQ(span(element), std::make_pair(std::int64_t(5000), std::int64_t(305000)));
    const std::int32_t stretched = Archive::findCommittedObject<Timeline>(timelineId)->getLength();
    EXPECT_GE(stretched, 305000) << "the timeline holds the element";
    EXPECT_LE(stretched, 310000) << "and stretches no further than the element needs";
    EXPECT_EQ(engine->services().undoFramework().activeStack()->index(), steps + 1) << "one step";

    QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(span(element), std::make_pair(std::int64_t(5000), std::int64_t(15000)));
    EXPECT_EQ(Archive::findCommittedObject<Timeline>(timelineId)->getLength(), 120000);
    EXPECT_EQ(engine->services().undoFramework().activeStack()->index(), steps);

    // An element right after it on the row stops the end where it is: the
    // typed length changes nothing, the timeline's length included.
    place(projectRow, 15000, 20000);
    settle();
    clickElement();
    ASSERT_EQ(elements().selection().count(), 1u);
    ASSERT_EQ(length->time(), 10000);
    const int before = engine->services().undoFramework().activeStack()->index();
    typeLength(QStringLiteral("500"));
    EXPECT_EQ(span(element), std::make_pair(std::int64_t(5000), std::int64_t(15000)));
    EXPECT_EQ(Archive::findCommittedObject<Timeline>(timelineId)->getLength(), 120000);
    EXPECT_EQ(engine->services().undoFramework().activeStack()->index(), before);
    EXPECT_EQ(length->time(), 10000) << "the field shows the length the element kept";
}

// Del typed over the element area, with two elements selected by clicks,
// deletes those two in one undoable step and leaves the scene and the third
// element alone; Backspace does the same.
TEST_F(TimelineEditorInProgram, DelTypedOverTheElementAreaDeletesTheSelectedElementsOnce)
{
    TimelineContextWidget* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    const std::uint32_t first = place(projectRow, 1000, 2000);
    const std::uint32_t second = place(projectRow, 3000, 4000);
    const std::uint32_t third = place(projectRow, 5000, 6000);
    settle();
    timescale().setRange(0ms, 10000ms);
    TimelineWidget* area = editor->elementArea();
    const auto x = [area](std::int64_t t) { return area->mapper().timeToPos(t); };
    ASSERT_TRUE(rows().rowIndexOf(projectRow));
    const int y = int(*rows().rowIndexOf(projectRow)) * area->rowHeight() + area->rowHeight() / 2;
    engine->gui().activateWindow();
    area->setFocus(Qt::MouseFocusReason);
    settle();

    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        // A click on the first, a Ctrl+click on the second.
        hoverAt(area, QPoint(x(1500), y));
        press(area, QPoint(x(1500), y));
        release(area, QPoint(x(1500), y));
        hoverAt(area, QPoint(x(3500), y));
        press(area, QPoint(x(3500), y), Qt::ControlModifier);
        release(area, QPoint(x(3500), y), Qt::ControlModifier);
        settle();
        ASSERT_EQ(elements().selection().count(), 2u);
        const int steps = engine->services().undoFramework().activeStack()->index();

        QTest::keyClick(area, key);
        settle();
        EXPECT_EQ(rows().elementCount(), 1u);
        EXPECT_EQ(span(first).first, -1);
        EXPECT_EQ(span(second).first, -1);
        EXPECT_EQ(span(third), std::make_pair(std::int64_t(5000), std::int64_t(6000)));
        EXPECT_EQ(engine->services().undoFramework().activeStack()->index(), steps + 1) << "one step for both";
        EXPECT_TRUE(bool(Archive::findCommittedObject<Scene>(sceneId))) << "the scene itself stays";

        // Undo brings both back for the second key.
        QTest::mouseClick(workspaceButton(engine->services().undoFramework().undoAction()), Qt::LeftButton);
        settle();
        ASSERT_EQ(rows().elementCount(), 3u);
        area->setFocus(Qt::MouseFocusReason);
    }
}

TEST_F(TimelineEditorInProgram, TheEditorsPartsAreLaidOutInTheContextArea)
{
    TimelineContextWidget* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->ruler()->isVisible());
    EXPECT_TRUE(editor->rowHeaders()->isVisible());
    EXPECT_TRUE(editor->timePanel()->isVisible());
    EXPECT_EQ(editor->timePanel()->width(), 300);
    EXPECT_GT(rows().rowCount(), 0u);
    // Ctrl+wheel over the element area zooms the scene editor's timescale.
    const auto span = timescale().end() - timescale().start();
    EXPECT_TRUE(wheel(editor->elementArea(), QPoint(50, 10), QPoint(0, 120), Qt::ControlModifier));
    EXPECT_LT(timescale().end() - timescale().start(), span);
}

TEST_F(TimelineEditorInProgram, AddPresetShowsThePaintersPageAndAClickOnARowPaintsAnElement)
{
    TimelineContextWidget* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    timescale().setRange(0ms, 10000ms);
    TimelineElementPainter& painter = engine->timelineElementPainter();
    painter.action()->setChecked(true);
    settle();
    ASSERT_EQ(painter.state(), TimelineElementPainter::Armed);
    auto* page = dynamic_cast<TimelineElementPainterWidget*>(
        engine->gui().findChild<QWidget*>(QStringLiteral("timelineElementPainterProperties")));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible()) << "the properties panel shows the painter's page";
    EXPECT_TRUE(page->secondaryActions().contains(painter.parameters().resetAction()));
    EXPECT_TRUE(page->secondaryActions().contains(painter.parameters().randomiseAction()));
    // The page is built on its first show, after the painter chose its
    // template: the template's parameters are there all the same.
    auto* parameters = dynamic_cast<PresetTemplatePropertyEditorWidget*>(
        page->findChild<QWidget*>(QStringLiteral("presetTemplatePropertyEditor")));
    ASSERT_NE(parameters, nullptr);
    ASSERT_NE(painter.parameters().presetTemplateId(), PresetTemplates::AbstractEditor::NoTemplate);
    EXPECT_EQ(parameters->rowEditors().size(), painter.parameters().propertyList().size());
    EXPECT_FALSE(parameters->rowEditors().empty());

    TimelineWidget* area = editor->elementArea();
    const int y = int(*rows().rowIndexOf(projectRow)) * area->rowHeight() + area->rowHeight() / 2;
    const QPoint at(area->mapper().timeToPos(3000), y);
    ASSERT_TRUE(painter.canPlaceOnRow(projectRow));
    const std::uint32_t before = rows().elementCount();
    hoverAt(area, at);
    EXPECT_EQ(painter.row(), projectRow);
    press(area, at);
    release(area, at);
    settle();
    ASSERT_EQ(rows().elementCount(), before + 1);
    const std::uint32_t made = rows().allElementIds().find_first();
    EXPECT_EQ(rows().elementStart(made), 3000);
    EXPECT_EQ(painter.state(), TimelineElementPainter::Inactive) << "one placement ends the mode";
}

// A new timeline that has never played: the first element is painted by a
// drag, and a click on the ruler inside it holds the timeline in the engine
// at the clicked time, so the plan shows the element's look there.
TEST_F(TimelineEditorInProgram, AClickOnTheRulerInsideTheFirstPaintedElementHoldsTheNewTimelineThere)
{
    TimelineContextWidget* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    timescale().setRange(0ms, 60000ms);
    TimelineElementPainter& painter = engine->timelineElementPainter();
    painter.action()->setChecked(true);
    settle();
    ASSERT_EQ(painter.state(), TimelineElementPainter::Armed);
    TimelineWidget* area = editor->elementArea();
    const int y = int(*rows().rowIndexOf(projectRow)) * area->rowHeight() + area->rowHeight() / 2;
    const auto x = [area](std::int64_t t) { return area->mapper().timeToPos(t); };
    hoverAt(area, QPoint(x(5000), y));
    press(area, QPoint(x(5000), y));
    dragTo(area, QPoint(x(12000), y));
    dragTo(area, QPoint(x(30000), y));
    release(area, QPoint(x(30000), y));
    settle();
    ASSERT_EQ(rows().elementCount(), 1u);
    for (int pass = 0; pass < 400 && TimelineBuilder::pendingCount() != 0; ++pass) {
        PlaybackAPI::waitForCommands(PlaybackEngine::get());
        settle();
    }
    ASSERT_EQ(TimelineBuilder::pendingCount(), 0);

    TimescaleWidget* ruler = editor->ruler();
    hoverAt(ruler, onRuler(ruler, 15000));
    press(ruler, onRuler(ruler, 15000));
    release(ruler, onRuler(ruler, 15000));
    settle();
    const auto playhead = engine->timeCursor().timeOf(TimeCursor::Playhead);
    ASSERT_TRUE(playhead);
    EXPECT_NEAR(double(playhead->count()), 15000.0, 500.0);
    EXPECT_EQ(engine->simulationController().state(), SimulationController::State::Stopped);
    EXPECT_TRUE(engineReaches(playhead->count()));
}

// A new timeline whose first element is still building (the builder holds
// its queue) when the ruler is clicked: the engine has no cue list of it to
// hold yet, and holds it at the clicked time once the cue list arrives,
// without another click.
TEST_F(TimelineEditorInProgram, AClickOnTheRulerBeforeTheFirstCuesAreBuiltHoldsTheTimelineWhenTheyArrive)
{
    TimelineContextWidget* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    timescale().setRange(0ms, 10000ms);
    TimelineBuilder::suspend(true, nullptr);
    place(projectRow, 2000, 8000);
    settle();
    ASSERT_GT(TimelineBuilder::pendingCount(), 0);

    TimescaleWidget* ruler = editor->ruler();
    hoverAt(ruler, onRuler(ruler, 3000));
    press(ruler, onRuler(ruler, 3000));
    release(ruler, onRuler(ruler, 3000));
    settle();
    const auto playhead = engine->timeCursor().timeOf(TimeCursor::Playhead);
    ASSERT_TRUE(playhead);
    PlaybackAPI::waitForCommands(PlaybackEngine::get());
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(PlaybackEngine::get(), timelineId)) << "nothing built to hold yet";

    TimelineBuilder::purgeFrameArrayFiles();
    for (int pass = 0; pass < 400 && TimelineBuilder::pendingCount() != 0; ++pass) {
        PlaybackAPI::waitForCommands(PlaybackEngine::get());
        settle();
    }
    settle();
    EXPECT_EQ(engine->simulationController().state(), SimulationController::State::Stopped);
    EXPECT_TRUE(engineReaches(playhead->count()));
}

// A timeline scene the project holds when it opens, as a saved one: 60 s
// long, one element from 0 to 55 s and its cues at 0, 20, 45 and 55 s in
// the engine. Opened, it plays; the tests stop it first.
class TimelineTransportInProgram : public TimelineEditorInProgram
{
protected:
    static constexpr Archive::ObjectId PlayedTimeline = 70;
    static constexpr Archive::ObjectId PlayedScene = 71;

    void addContent() override
    {
        Archive::EditContext edit(open->db());
        auto timeline = std::make_shared<Timeline>();
        timeline->setLength(60000);
        TimelineEl colour;
        colour.setType(TimelineElColour);
        colour.linkedRows = {FixOrGroupKey::makeFixture(99)};
        TimelineOperations ops;
        timeline->addElement(colour, 0, 55000, 0, 0, Timeline::NoId, -1, ops);
        Archive::ObjectId timelineObject = PlayedTimeline;
        Archive::addObject(Timeline::_getArrayId(), timelineObject, Archive::PointerBase(timeline), open->db());
        auto cuelist = std::make_shared<Cuelist>();
        const std::int32_t cues[] = {0, 20000, 45000, 55000};
        for (std::size_t i = 0; i < std::size(cues); ++i)
            cuelist->insertCueAt(i, cues[i]);
        Archive::ObjectId cuelistObject = PlayedTimeline;
        Archive::addObject(Cuelist::_getArrayId(), cuelistObject, Archive::PointerBase(cuelist), open->db());
        auto scene = std::make_shared<Scene>();
        scene->setType(Scene::Timeline);
        scene->setContentId(std::uint32_t(PlayedTimeline));
        Archive::ObjectId sceneObject = PlayedScene;
        Archive::addObject(Scene::_getArrayId(), sceneObject, Archive::PointerBase(scene), open->db());
        edit.commit();
    }
    void SetUp() override
    {
        TimelineEditorInProgram::SetUp();
        sceneId = std::uint32_t(PlayedScene);
        timelineId = std::uint32_t(PlayedTimeline);
    }
    // The editor open on the played timeline, stopped with the Stop button.
    TimelineContextWidget* openStopped()
    {
        TimelineContextWidget* editor = openEditor();
        if (!editor)
            return nullptr;
        timescale().setRange(0ms, 60000ms);
        if (QToolButton* stop = shownButton(SimulatorActions::Stop); stop && stop->isEnabled())
            QTest::mouseClick(stop, Qt::LeftButton);
        settle();
        return editor;
    }

    SimulationController& simulation() const { return engine->simulationController(); }
    // The engine's position of the edited timeline once it has passed
    // `passes` times since now (each pass waited for, not timed).
    std::int64_t enginePositionAfterPasses(int passes) const
    {
        for (int pass = 0; pass < passes; ++pass)
            PlaybackAPI::waitForCommands(PlaybackEngine::get());
        return PlaybackAPI::getTimelinePosition(PlaybackEngine::get(), timelineId);
    }
    // The tool button of a transport action that the window shows.
    QToolButton* shownButton(int kind) const
    {
        QAction* action = simulation().actions().action(kind);
        for (QToolButton* button : engine->gui().findChildren<QToolButton*>())
            if (button->defaultAction() == action && button->isVisible())
                return button;
        return nullptr;
    }
};

TEST_F(TimelineTransportInProgram, ADragOnTheRulerWhileStoppedHoldsTheTimelineInTheEngineAtTheDraggedTime)
{
    TimelineContextWidget* editor = openStopped();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(simulation().state(), SimulationController::State::Stopped);
    TimescaleWidget* ruler = editor->ruler();
    ASSERT_GT(ruler->width(), 100);

    hoverAt(ruler, onRuler(ruler, 10000));
    ASSERT_EQ(ruler->hoverPart(), TimescaleWidget::Ruler);
    press(ruler, onRuler(ruler, 10000));
    dragTo(ruler, onRuler(ruler, 30000));
    dragTo(ruler, onRuler(ruler, 42000));
    release(ruler, onRuler(ruler, 42000));
    settle();

    const auto playhead = engine->timeCursor().timeOf(TimeCursor::Playhead);
    ASSERT_TRUE(playhead);
    EXPECT_NEAR(double(playhead->count()), 42000.0, 500.0);
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped) << "a scrub does not play";
    // The engine shows the timeline where the drag ended, held still there.
    EXPECT_TRUE(engineReaches(playhead->count()));
    EXPECT_EQ(enginePositionAfterPasses(5), playhead->count());

    // Leaving the editor lets go of it.
    scenes().clearCurrentScene();
    settle();
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(PlaybackEngine::get(), timelineId));
}

TEST_F(TimelineTransportInProgram, PlayAfterAClickOnTheRulerAt42SecondsStartsThere)
{
    TimelineContextWidget* editor = openStopped();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(simulation().state(), SimulationController::State::Stopped);
    TimescaleWidget* ruler = editor->ruler();
    hoverAt(ruler, onRuler(ruler, 42000));
    press(ruler, onRuler(ruler, 42000));
    release(ruler, onRuler(ruler, 42000));
    settle();
    const auto playhead = engine->timeCursor().timeOf(TimeCursor::Playhead);
    ASSERT_TRUE(playhead);
    ASSERT_GE(playhead->count(), 41500);

    QToolButton* play = shownButton(SimulatorActions::Play);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->isEnabled());
    QTest::mouseClick(play, Qt::LeftButton);
    settle();
    ASSERT_EQ(simulation().state(), SimulationController::State::Playing);
    ASSERT_TRUE(PlaybackAPI::isTimelineActive(PlaybackEngine::get(), timelineId));
    // Once the engine has ticked the started timeline, it stands at the
    // playhead or later, not near 0.
    EXPECT_GE(enginePositionAfterPasses(3), playhead->count());
    simulation().tickTimer().forceTimeout();
    ASSERT_EQ(engine->timeCursor().timeType(), TimeCursor::Simulation);
    EXPECT_GE(engine->timeCursor().time()->count(), playhead->count()) << "the shown time";
    simulation().stopAndReset();
}

// Paused, a click on the ruler moves the time shown, not only the plan's
// look: the cursor line (the play head) and the time it reads stand at the
// clicked time, where the engine holds the timeline; Play goes on from there.
TEST_F(TimelineTransportInProgram, WhilePausedAClickOnTheRulerMovesThePlayHeadToo)
{
    TimelineContextWidget* editor = openStopped();
    ASSERT_NE(editor, nullptr);
    QToolButton* play = shownButton(SimulatorActions::Play);
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton);
    settle();
    ASSERT_EQ(simulation().state(), SimulationController::State::Playing);
    simulation().tickTimer().forceTimeout();
    QToolButton* pause = shownButton(SimulatorActions::Pause);
    ASSERT_NE(pause, nullptr);
    QTest::mouseClick(pause, Qt::LeftButton);
    settle();
    ASSERT_EQ(simulation().state(), SimulationController::State::Paused);
    ASSERT_EQ(engine->timeCursor().timeType(), TimeCursor::Simulation);
    ASSERT_LT(engine->timeCursor().time()->count(), 10000);

    TimescaleWidget* ruler = editor->ruler();
    for (const std::int64_t at : {42000, 20000}) {
        SCOPED_TRACE(at);
        hoverAt(ruler, onRuler(ruler, at));
        press(ruler, onRuler(ruler, at));
        release(ruler, onRuler(ruler, at));
        settle();
        EXPECT_EQ(simulation().state(), SimulationController::State::Paused) << "a click does not play";
        // The simulation's time is the one the play head shows while the
        // pointer is away from the ruler.
        const auto shown = engine->timeCursor().timeOf(TimeCursor::Simulation);
        ASSERT_TRUE(shown);
        EXPECT_NEAR(double(shown->count()), double(at), 500.0) << "the play head";
        EXPECT_TRUE(engineReaches(shown->count())) << "where the engine holds it";
    }
    simulation().stopAndReset();
}

// Run on a virtual display by the test below.
TEST_F(TimelineEditorInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_TIMELINE_EDITOR_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by TimelineEditorPicture.RulerHeadersAndElementsAreDrawn";
    engine->gui().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    settle();
    place(projectRow, 2000, 8000);
    place(VeskoTimelineRowModel::spaceRowKey(hall), 10000, 30000);
    TimelineContextWidget* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    engine->timeCursor().setTime(15000ms, TimeCursor::Playhead);
    QTest::qWait(800);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("editor.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    for (QWidget* shown : {static_cast<QWidget*>(editor->ruler()), static_cast<QWidget*>(editor->rowHeaders()),
                           static_cast<QWidget*>(editor->elementArea())}) {
        const QRect area(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    }
}

TEST(TimelineEditorPicture, RulerHeadersAndElementsAreDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_TIMELINE_EDITOR_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("timeline-editor-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_TIMELINE_EDITOR_PICTURE"), prefix,
                                            QStringLiteral("TimelineEditorInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 3u) << "ruler, row headers, element area";
    const QImage picture(prefix + QStringLiteral("editor.png"));
    ASSERT_FALSE(picture.isNull());
    const QString kept = qEnvironmentVariable("KIVORRA_KEEP_PICTURES");
    if (!kept.isEmpty())
        picture.save(kept + QStringLiteral("/timeline-editor.png"));
    for (const QRect& place : places) {
        const QRect area = place.intersected(picture.rect());
        ASSERT_FALSE(area.isEmpty()) << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
        EXPECT_GT(TestSupport::colourCount(picture, area), 2)
            << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
    }
}

} // namespace TimelineEditorInProgramTestFile
