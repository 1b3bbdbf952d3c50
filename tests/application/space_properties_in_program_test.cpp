// The space view of the properties panel in the running application: the real
// engine and main window, offscreen, on a new project whose first space is
// "Lobby", with the engine's change handlers following every commit.
// Selecting the space shows its view; a name typed in is one undo step; the
// canvas bounds the position, a position is written rounded, a refused number
// shows the current one again and the project space alone hides its type.
// On a virtual X display the workspace is drawn with the plan, the panel and
// the state tool bar of the space painter.

#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/services/activate_scene_painter_event.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "operations/space_operations.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/state_action.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/space_property_model.h"
#include "style/user_number_spin_box.h"
#include "support/temp_dir.h"
#include "widgets/no_selection_label.h"
#include "widgets/painter_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/space_properties_widget.h"
#include "widgets/state_tool_bar.h"
#include "widgets/vesko_plan_view.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace SpacePropertiesInProgramTestFile {

// Start value of lobby, inner and other. An assertion against it tells an id that was never filled
// in from a real one, which may well be 0.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// Each test gets the new project with the properties panel switched on and the id of "Lobby"
// looked up. The tests select through select(), which also fetches the view, so view is null until
// the first call of it.
class SpacePropertiesInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override { addNewProjectContent(); }
    // The base class has to run first, because the lines after it already use the engine. The
    // panel is then shown through its preference action, the same switch the program's user has.
    void SetUp() override
    {
        ActivatedProject::SetUp();
        // A fatal assertion in the base's SetUp returns from that function alone. Without this
        // check the code below would go on with an engine that may not have been made.
        if (HasFatalFailure())
            return;
        engine->services().preferences().actionFor(VeskoPreferences::PropertiesVisible)->setChecked(true);
        settle();
        // The name is no key, so the spaces are walked one by one; next() has to be called before
        // the first object can be read. The loop doesn't stop at a match: of two spaces with this
        // name the later would be taken, and without a match lobby keeps NoId and the assertion
        // below ends the test.
        auto it = Archive::ObjectIterator<Space>::begin();
        while (it.next())
            if (it->getUserName() == QStringLiteral("Lobby"))
                lobby = std::uint32_t(it.getObjectId());
        ASSERT_NE(lobby, NoId);
    }
    // Waits for the timeline work first and delivers the queued Qt events after it, so that events
    // queued during the wait are handled too. A test calls this between a change and reading the
    // widgets that follow it.
    void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    PropertiesPanel& panel() const { return *engine->gui().propertiesPanel(); }
    QUndoStack& stack() const { return *engine->services().undoFramework().baseStack(); }
    // Replaces the selection by this one space. The lookup of the view comes after settle(), since
    // the panel changes its page while the events are handled and findChild gives null as long as
    // there is no such widget.
    void select(std::uint32_t space)
    {
        engine->services().selectionManager().selectSpace(space, SelectionManager::ClearAndSelect);
        settle();
        // Built the first time its page is shown.
        view = panel().findChild<SpacePropertiesWidget*>();
    }
    // Reads the committed object from the archive, so that a test compares the widgets with what
    // is stored and not with what another widget shows.
    static Archive::ConstObjectPtr<Space> space(std::uint32_t id) { return Archive::findCommittedObject<Space>(id); }

    std::uint32_t lobby = NoId;
    // Belongs to the panel's widget tree and is not deleted here.
    SpacePropertiesWidget* view = nullptr;
};

TEST_F(SpacePropertiesInProgram, SelectingASpaceShowsItsViewWhereANameTypedInIsOneUndoStep)
{
    select(lobby);
    ASSERT_EQ(engine->services().contextManager().context(), VeskoContext::Spaces);
    // The panel's current widget is the page around the view, not the view itself; pageOf() gives
    // that page. The tool bar below is looked up under the same page.
    ASSERT_EQ(panel().currentWidget(), panel().pageOf(view));
    ASSERT_TRUE(view->isVisible());
    QLineEdit* name = view->nameEdit();
    EXPECT_EQ(name->text(), QStringLiteral("Lobby"));
    // The box keeps the space's number twice, as the value shown and as ownNumber. Right after the
    // selection both must agree with the archive.
    EXPECT_EQ(view->numberBox()->value(), int(space(lobby)->getUserNumber()));
    EXPECT_EQ(view->numberBox()->ownNumber, int(space(lobby)->getUserNumber()));
    EXPECT_TRUE(name->isEnabled());

    // The tool bar: the model's actions, "Delete" at the right.
    auto* bar = panel().pageOf(view)->findChild<QToolBar*>(QStringLiteral("propertiesToolBar"));
    ASSERT_NE(bar, nullptr);
    SpacePropertyModel& model = engine->spacePropertyModel();
    ASSERT_FALSE(bar->actions().isEmpty());
    EXPECT_EQ(bar->actions().first(), model.action(SpacePropertyModel::SpaceEditsAction));
    EXPECT_EQ(bar->actions().last(), model.action(SpacePropertyModel::DeleteAction));

    // Steps are counted from here, so the check doesn't depend on what building the project left
    // on the stack.
    const int steps = stack().count();
    // Selecting the old text makes the typed letters replace it; without that they would be added
    // to "Lobby". Return ends the edit, and one step for the four letters shows that the name is
    // written once and not at each key.
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Hall"));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(space(lobby)->getUserName(), QStringLiteral("Hall"));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Space Name"));
    EXPECT_EQ(name->text(), QStringLiteral("Hall"));
    // The undo goes straight to the stack and past the view, so the old name can come back into
    // the field only if the view follows the change of the archive.
    stack().undo();
    settle();
    EXPECT_EQ(space(lobby)->getUserName(), QStringLiteral("Lobby"));
    EXPECT_EQ(name->text(), QStringLiteral("Lobby"));

    // Nothing selected: the no-selection page.
    engine->services().selectionManager().clearSelection(VeskoSelectionManager::Spaces);
    settle();
    EXPECT_EQ(panel().currentWidget(), static_cast<QWidget*>(panel().noSelectionPage()));
}

TEST_F(SpacePropertiesInProgram, TheCanvasBoundsThePositionWhichIsWrittenRounded)
{
    std::uint32_t inner = NoId;
    // The space is created within edit() and its id handed out through the captured reference. It
    // lies in the lobby because the test needs a space whose position can be edited.
    edit([&] { inner = TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, 200, 100)), lobby); });
    settle();
    select(inner);
    ASSERT_TRUE(view->xBox()->isEnabled());
    ProjectCanvasPropertyModel& canvas = engine->projectCanvasPropertyModel();
    // The limits are compared with the size read here, not with fixed numbers, so the test holds
    // for whatever canvas the new project brings.
    const QSize size = canvas.value(CanvasPropertyModel::Size).toSize();
    ASSERT_GT(size.width(), 0);
    EXPECT_DOUBLE_EQ(view->xBox()->maximum(), size.width());
    EXPECT_DOUBLE_EQ(view->yBox()->maximum(), size.height());
    EXPECT_DOUBLE_EQ(view->xBox()->minimum(), 0);
    // Widening the canvas by 1000 must raise the limit of x by 1000 and leave that of y alone: a
    // canvas of 5000 by 3000 would give 6000 and still 3000.
    ASSERT_TRUE(canvas.setValue(CanvasPropertyModel::Width, unsigned(size.width() + 1000)));
    settle();
    EXPECT_DOUBLE_EQ(view->xBox()->maximum(), size.width() + 1000);
    EXPECT_DOUBLE_EQ(view->yBox()->maximum(), size.height());

    // Halves away from zero.
    EXPECT_EQ(SpacePropertiesWidget::roundedMillimetres(1234.5), 1235u);
    EXPECT_EQ(SpacePropertiesWidget::roundedMillimetres(1234.4), 1234u);
    const int steps = stack().count();
    // The signal is sent by hand, so 1234.4 reaches the view without the box rounding it first.
    // The box itself was not set: the 1234.0 found in it at the end has come back from the model,
    // which got the rounded number as one undo step.
    emit view->xBox()->valueChanged(1234.4);
    settle();
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(engine->spacePropertyModel().value(SpacePropertyModel::X).toDouble(), 1234.0);
    EXPECT_DOUBLE_EQ(view->xBox()->value(), 1234.0);
}

TEST_F(SpacePropertiesInProgram, ARefusedNumberShowsTheCurrentOneAndTheProjectSpaceHidesItsType)
{
    std::uint32_t other = NoId;
    edit([&] { other = TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, 200, 100)), lobby); });
    settle();
    ASSERT_NE(other, NoId);
    select(lobby);
    const int own = int(space(lobby)->getUserNumber());
    const int taken = int(space(other)->getUserNumber());
    // With equal numbers there would be nothing to refuse and the rest of the test would prove
    // nothing.
    ASSERT_NE(own, taken);
    const int steps = stack().count();
    UserNumberSpinBox* number = view->numberBox();
    // The taken number is put into the box first and the end of the edit is signalled after it,
    // which is the moment the view hands the number on. After the refusal the view has to put its
    // own number back, as no commit comes to refresh it.
    number->setValue(taken);
    emit number->editingFinished();
    settle();
    EXPECT_EQ(stack().count(), steps) << "the model refuses a taken number";
    EXPECT_EQ(number->value(), own);
    EXPECT_EQ(space(lobby)->getUserNumber(), std::uint32_t(own));

    // A space inside another: type and placement shown and enabled.
    select(other);
    // isVisibleTo(view) asks whether the widget would show if the view did, so it tells a row that
    // was hidden on purpose from one whose window or page is not shown.
    EXPECT_TRUE(view->dependency()->isVisibleTo(view));
    EXPECT_TRUE(view->typeBox()->isEnabled());
    EXPECT_EQ(view->typeBox()->count(), 3);
    EXPECT_EQ(view->typeBox()->itemText(1), QStringLiteral("Independent"));

    // The project space alone: no type; its title and spacer go with it.
    select(Space::TopLevelSpaceId);
    EXPECT_FALSE(view->dependency()->isVisibleTo(view));
    EXPECT_TRUE(view->xBox()->isVisibleTo(view)) << "the placement rows stay";
    EXPECT_FALSE(view->colourBox()->isEnabled());
}

// Does its work in the process that the WorkspacePicture test starts. The environment variable
// carries the path prefix of the two files it leaves behind: the picture and the places of the
// widgets in it.
TEST_F(SpacePropertiesInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_WORKSPACE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by WorkspacePicture.ThePlanThePropertiesPanelAndTheToolBarAreDrawn";
    engine->gui().resize(1400, 860);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    select(lobby);
    // A mode that leaves the selection: its title and tip in the tool bar.
    engine->services().stateMachine().postEvent(new ActivateScenePainterEvent);
    // The event was only posted. Flushing has the state machine handle it, so that the mode is
    // entered before the tool bar's title is checked.
    flushStateMachineEvents(&engine->services().stateMachine());
    settle();
    ASSERT_TRUE(engine->gui().stateToolBar()->titleLabel()->isVisible());
    ASSERT_EQ(panel().currentWidget(), panel().pageOf(view));
    engine->gui().planView()->fitWholePlan();
    // Leaves time for the fitted plan to be painted and to reach the display, since the picture is
    // taken from the screen and not from the widgets.
    QTest::qWait(800);
    // Window 0 is the whole screen, so the picture has screen coordinates. The places below are
    // therefore mapped to global positions.
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("window.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    // The order is a contract with the test that reads the places: its list of colour counts goes
    // by the same positions, plan first, then the view, then the tool bar.
    const QWidget* shown[] = {engine->gui().planView()->viewport(), view, engine->gui().stateToolBar()};
    for (const QWidget* widget : shown) {
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString() << " in "
                                         << panel().currentWidget()->metaObject()->className();
        const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        // One line for each widget: x, y, width and height, with a blank between them.
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    }
    engine->services().stateMachine().exitCurrentMode();
    settle();
}

// A plain test without the engine fixture: the engine and its window run in the other process, on
// the virtual display, and this one reads the files they leave.
TEST(WorkspacePicture, ThePlanThePropertiesPanelAndTheToolBarAreDrawn)
{
    // The started process has the variable set. If its filter let this test through as well, it
    // would start a further process from within the run.
    if (!qEnvironmentVariable("KIVORRA_TEST_WORKSPACE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("workspace-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_WORKSPACE_PICTURE"), prefix,
                                            QStringLiteral("SpacePropertiesInProgram.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 3u);
    // The plan with its space, the view's fields and the tool bar's title and buttons.
    const int least[] = {2, 3, 2};
    // A widget that was not painted shows a single flat colour. The count must exceed the entry in
    // the list, so the plan and the tool bar need at least three colours and the view at least
    // four. The area is cut to the picture first, and the height check catches a widget that lies
    // off the screen.
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect area = places[i].intersected(picture.rect());
        EXPECT_GT(area.height(), 10);
        EXPECT_GT(TestSupport::colourCount(picture, area), least[i]);
    }
}

} // namespace SpacePropertiesInProgramTestFile
