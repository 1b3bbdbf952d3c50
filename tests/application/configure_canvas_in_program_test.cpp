// The canvas helper in the running application: the real engine and main
// window, offscreen, with a new project activated and the engine's change
// handlers following every commit. The helper is opened from the workspace
// tool bar's "Configure..." action; the unit, size and grid are edited in its
// real widgets, and Finish keeps the whole run as one "Configure Canvas" undo
// step (none when nothing changed). The modal run is driven by single-shot
// timers.

#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "helpers/browse_for_canvas_image_helper_page.h"
#include "helpers/canvas_backgrounds_helper_page.h"
#include "helpers/configure_canvas/configure_canvas_helper.h"
#include "helpers/configure_canvas_property_widget.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/set_image_clip_rect_helper_page.h"
#include "helpers/set_image_scale_helper_page.h"
#include "model/core/background_element.h"
#include "model/core/layout.h"
#include "models/arrange_background_element_scene.h"
#include "models/project_background_element_model.h"
#include "pellin_widgets/elided_label.h"
#include "pellin_widgets/image_layer.h"
#include "pellin_widgets/input/file_path_widget.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/pellin_double_spin_box.h"
#include "pellin_widgets/layer_compositor.h"
#include "pellin_widgets/plan/plan_view.h"
#include "plan/edit_background_element_scene.h"
#include "plan/vesko_plan_scene.h"
#include "property_models/background_element_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "style/card_button.h"
#include "style/switch_control.h"
#include "style/vesko_message_overlay_dialog.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace ConfigureCanvasInProgramTestFile {

// Fixture that adds a shown window, commit following and new-project content to the activated
// project. Tests change something through the widgets or the models, wait with settle(), then
// compare the committed layout and the undo stack. runHelper() does that waiting itself after the
// helper has closed.
class ConfigureCanvasInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override { addNewProjectContent(); }
    // Returns a copy of the committed layout, so a value kept from an earlier call still holds the
    // old state after later commits. Edits that are not committed yet do not show here.
    static LayoutProperties layout() { return Archive::findCommittedObject<Layout>(0)->getProperties(); }
    // The project's own stack. Tests compare its address with the active stack to see that, after
    // the helper has ended, steps go to the project again.
    QUndoStack& stack() const { return *engine->services().undoFramework().baseStack(); }
    static void settle()
    {
        // The builder is waited for first, so that events posted while it was working are already
        // queued when processEvents() delivers them. Swapping the two could leave such events
        // undelivered when the test goes on to check.
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    static ConfigureCanvasHelper* shownHelper()
    {
        // Looks through all widgets and not just top-level ones, because the helper may lie inside
        // the main window. A helper that exists but is hidden counts as none, so one that has
        // closed and still awaits deletion is not taken for an open one.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<ConfigureCanvasHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // Opens the helper as the user does, from the workspace tool bar, and
    // runs `work` while it is shown; `work` ends the helper.
    void runHelper(const std::function<void(ConfigureCanvasHelper&, ConfigureCanvasPropertyWidget&)>& work)
    {
        QAction* configure = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureCanvas);
        // A click on a disabled button would do nothing and the timer would find no helper, so the
        // action and its button are checked before anything is started.
        ASSERT_TRUE(configure->isEnabled());
        QToolButton* button = workspaceButton(configure);
        ASSERT_NE(button, nullptr);
        bool ran = false;
        // Must be set before the click: the click does not return until the modal helper has
        // ended, and the timer fires in the helper's own event loop. Capturing by reference works
        // because this function is still on the stack, waiting in mouseClick(), while the lambda
        // runs.
        QTimer::singleShot(0, [&] {
            ConfigureCanvasHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            // Set only after the helper was found. The assertions in here leave the lambda and not
            // runHelper(), so the flag tells the outer function whether a helper was really shown.
            ran = true;
            auto* properties = helper->findChild<ConfigureCanvasPropertyWidget*>();
            ASSERT_NE(properties, nullptr);
            work(*helper, *properties);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(ran);
        // By now the modal run has returned, so a helper that is still visible did not end
        // properly. The settle() that follows lets callers read the layout and the stack without
        // waiting themselves.
        EXPECT_EQ(shownHelper(), nullptr);
        settle();
    }
};

TEST_F(ConfigureCanvasInProgram, FinishKeepsTheEditsAsOneConfigureCanvasStep)
{
    // A new project shows its grid: hide it first, outside the helper.
    engine->projectCanvasPropertyModel().setValue(CanvasPropertyModel::GridVisible, false);
    settle();
    ASSERT_FALSE(layout().gridVisible);
    // Taken after the grid was hidden and the change settled, so that undoing the helper's step
    // must lead back to this state and not to the new project's visible grid.
    const LayoutProperties before = layout();
    // The count before the run is also the index of the next step pushed. If it is 3, the helper's
    // step is expected at index 3 and the count afterwards must be 4.
    const int steps = stack().count();
    const Pellin::LengthUnit unit = Pellin::LengthUnit::Meters;
    // These results are carried out of the lambda in local variables, since the helper's widgets
    // can no longer be asked once the run has ended.
    bool spacingHiddenFirst = false;
    bool spacingFocused = false;
    QString finishText;
    runHelper([&](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget& properties) {
        EXPECT_EQ(helper.title(), "Configure Canvas");
        // Six units, None first.
        ASSERT_EQ(properties.unitsBox()->count(), 6);
        EXPECT_EQ(properties.unitsBox()->itemData(0).value<Pellin::LengthUnit>(), Pellin::LengthUnit::None);
        const int index = properties.unitsBox()->findData(QVariant::fromValue(unit));
        ASSERT_GE(index, 0);
        properties.unitsBox()->setCurrentIndex(index);
        // setCurrentIndex() changes the index but does not emit activated(), which a combo box
        // sends only for a choice made by the user. The signal is therefore emitted by hand to
        // stand for that choice.
        emit properties.unitsBox()->activated(index);
        settle();
        // Typed in the project's unit, sent as whole millimetres.
        QTest::keyClick(properties.widthBox()->spinBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(properties.widthBox()->spinBox(), QStringLiteral("9.5"));
        // Tab leaves the field, which ends the editing and hands over the typed text. With metres
        // chosen just before, 9.5 becomes 9.5 x 1000 = 9500 mm, the width checked after the run.
        // Typing before the unit change would give another size.
        QTest::keyClick(properties.widthBox()->spinBox(), Qt::Key_Tab);
        settle();
        // Read before the switch is clicked, while the grid is still off. isVisibleTo() asks
        // whether the box would show inside the helper, whatever the state of the windows around
        // it.
        spacingHiddenFirst = !properties.gridSpacingBox()->isVisibleTo(&helper);
        QTest::mouseClick(properties.gridSwitch(), Qt::LeftButton);
        settle();
        // The focus may lie on the spacing box itself or on an editor inside it, so both count.
        spacingFocused = helper.focusWidget() == properties.gridSpacingBox()
                         || properties.gridSpacingBox()->isAncestorOf(helper.focusWidget());
        EXPECT_TRUE(properties.gridSpacingBox()->isVisibleTo(&helper));
        EXPECT_TRUE(properties.gridSpacingLabel()->isVisibleTo(&helper));
        finishText = helper.finishButton()->text();
        EXPECT_TRUE(helper.finishButton()->isVisible());
        EXPECT_TRUE(helper.cancelButton()->isVisible());
        EXPECT_FALSE(helper.nextButton()->isVisible());
        helper.finishButton()->click();
    });
    EXPECT_TRUE(spacingHiddenFirst);
    EXPECT_TRUE(spacingFocused);
    EXPECT_TRUE(layout().gridVisible);
    EXPECT_EQ(layout().size.width(), 9500);
    // The unit is read through the canvas model and not from layout(), so this also shows that the
    // model follows the committed state after the helper is gone.
    EXPECT_EQ(engine->projectCanvasPropertyModel().value(CanvasPropertyModel::Units).value<Pellin::LengthUnit>(), unit);
    for (int index = 0; index < stack().count(); ++index)
        SCOPED_TRACE(stack().text(index).toStdString());
    ASSERT_EQ(stack().count(), steps + 1) << stack().text(stack().count() - 1).toStdString();
    EXPECT_EQ(stack().text(steps), "Configure Canvas");
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &stack());

    // A single undo must take back unit, width and grid together. If the helper had left one step
    // per edit, part of the changes would still be there afterwards.
    stack().undo();
    settle();
    EXPECT_FALSE(layout().gridVisible);
    EXPECT_EQ(layout().size, before.size);
    // The project's first unit is not fixed by the test. It is enough that undo leads away from
    // metres, which also proves that the helper really changed the unit.
    EXPECT_NE(engine->projectCanvasPropertyModel().value(CanvasPropertyModel::Units).value<Pellin::LengthUnit>(), unit);
    stack().redo();
    settle();
    EXPECT_TRUE(layout().gridVisible);
    EXPECT_EQ(layout().size.width(), 9500);
}

TEST_F(ConfigureCanvasInProgram, FinishWithoutEditsLeavesNoStep)
{
    const int steps = stack().count();
    runHelper([](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget&) { helper.finishButton()->click(); });
    EXPECT_EQ(stack().count(), steps);
    // Even with no step to keep, the helper must hand the active place back to the project's
    // stack, or later edits would be recorded elsewhere.
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &stack());
}

TEST_F(ConfigureCanvasInProgram, CancelWithoutEditsClosesAtOnce)
{
    const int steps = stack().count();
    // The click on Cancel is the last thing done here, so a question about discarding changes
    // would find nobody to answer it. runHelper() then checks that no helper is left on the
    // screen.
    runHelper([](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget&) { helper.cancelButton()->click(); });
    EXPECT_EQ(stack().count(), steps);
}

// Configure Canvas opened while the simulation plays stops it, as every
// helper that changes what the engine plays does: the window's status line
// says so in words, also after the helper was cancelled, and Play takes it
// away again.
TEST_F(ConfigureCanvasInProgram, OpenedDuringPlayItsStopIsSaidAndPlayClearsTheWords)
{
    // The button is found through its default action, so the test depends on neither its name nor
    // its position. Hidden buttons that share the action are passed over, because a user could not
    // click them.
    QAction* play = engine->simulationController().actions().action(SimulatorActions::Play);
    QToolButton* playButton = nullptr;
    for (QToolButton* button : engine->gui().findChildren<QToolButton*>())
        if (button->defaultAction() == play && button->isVisible())
            playButton = button;
    ASSERT_NE(playButton, nullptr);
    ASSERT_TRUE(playButton->isEnabled());
    QTest::mouseClick(playButton, Qt::LeftButton);
    settle();
    ASSERT_EQ(engine->simulationController().state(), SimulationController::State::Playing);
    // Looks the label up on each call, so the text is the current one. A missing label is recorded
    // as a failure and gives an empty string, which lets the test go on without reading through a
    // null pointer.
    const auto line = [&] {
        const auto* status = engine->gui().findChild<ElidedLabel*>(QStringLiteral("liveOutputStatus"));
        EXPECT_NE(status, nullptr);
        return status ? status->text() : QString();
    };
    const QString said = QStringLiteral("The simulation was stopped: the helper opened changes what it plays. Press "
                                        "Play to start it again.");
    // Checked while playing and before the helper opens, so that the words found later must come
    // from this stop.
    EXPECT_FALSE(line().contains(said));
    // The run is cancelled without an edit, which shows that opening the helper is what stops the
    // simulation. Cancelling does not start it again, so the state stays Stopped until Play is
    // clicked.
    runHelper([](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget&) { helper.cancelButton()->click(); });
    EXPECT_EQ(engine->simulationController().state(), SimulationController::State::Stopped);
    // The words must open the line, but other text may follow them. The line is printed on failure
    // because it can hold more than this message.
    EXPECT_TRUE(line().startsWith(said)) << line().toStdString();
    QTest::mouseClick(playButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(engine->simulationController().state(), SimulationController::State::Playing);
    EXPECT_FALSE(line().contains(said)) << line().toStdString();
    // Play was pressed a second time, so the simulation is stopped here and does not run on into
    // the teardown of the fixture.
    engine->simulationController().stopAndReset();
}

// In the smallest window the program is made for, the words of the stop
// under the transport are read whole (nothing cut to "..."): why the
// simulation stopped and what starts it again.
TEST_F(ConfigureCanvasInProgram, TheWordsOfItsStopAreWholeAt1024By768)
{
    // The size is set and settled before anything else, so the status label already has its narrow
    // width when the message arrives.
    engine->gui().resize(1024, 768);
    settle();
    QAction* play = engine->simulationController().actions().action(SimulatorActions::Play);
    QToolButton* playButton = nullptr;
    for (QToolButton* button : engine->gui().findChildren<QToolButton*>())
        if (button->defaultAction() == play && button->isVisible())
            playButton = button;
    ASSERT_NE(playButton, nullptr);
    QTest::mouseClick(playButton, Qt::LeftButton);
    settle();
    ASSERT_EQ(engine->simulationController().state(), SimulationController::State::Playing);
    runHelper([](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget&) { helper.cancelButton()->click(); });
    settle();
    ASSERT_EQ(engine->simulationController().state(), SimulationController::State::Stopped);
    const auto* status = engine->gui().findChild<ElidedLabel*>(QStringLiteral("liveOutputStatus"));
    ASSERT_NE(status, nullptr);
    // The label must carry the complete note. Without this check an empty or shorter text would
    // fit the width and pass the test for elision below.
    ASSERT_EQ(status->text(), engine->simulationController().stopNote());
    ASSERT_TRUE(status->isVisible());
    EXPECT_FALSE(status->isElided()) << "shown: " << status->elidedText().toStdString()
                                     << "\nwhole: " << status->text().toStdString() << "\nwidth " << status->width();
    engine->simulationController().stopAndReset();
}

// A 200 x 100 picture: red, with a blue right half, so a crop shows.
QString writePicture(const QString& folder)
{
    // Column 100 is the first blue one, so a crop of x 0 to 100 holds red pixels and nothing else.
    // PNG keeps colours exactly, which lets tests compare a pixel with the fill colour. If saving
    // fails the result is an empty string, which the callers assert on.
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(QColor(220, 20, 20));
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            image.setPixelColor(x, y, QColor(20, 20, 220));
    const QString path = folder + QStringLiteral("/floor.png");
    return image.save(path) ? path : QString();
}

TEST_F(ConfigureCanvasInProgram, APictureIsAddedMeasuredCroppedAndDrawnBehindThePlan)
{
    TestSupport::TempDir folder;
    const QString picture = writePicture(folder.path());
    ASSERT_FALSE(picture.isEmpty());
    // Measured in metres: the scale page is offered.
    engine->projectCanvasPropertyModel().setValue(CanvasPropertyModel::Units, QVariant::fromValue(Pellin::LengthUnit::Meters));
    settle();
    // Counted after the unit was set and settled, so that change cannot be mistaken for the
    // helper's step.
    const int steps = stack().count();
    ASSERT_TRUE(layout().backgroundElements.empty());
    bool backOffered = true;
    bool scaleRefusedAtZero = false;
    int elementsAfterCommit = 0;
    // 99 stands for "no page": it is the value before the run and also what value_or(99) gives
    // when the current page has no id. Either case fails the comparison with BackgroundsPage.
    HelperPageId pageAfterCommit = 99;
    runHelper([&](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget& properties) {
        // While the canvas has no picture, the button on the first page carries the add action and
        // leads straight to browsing. With a picture in place the same button opens the
        // backgrounds page, as the tests on the other computer rely on.
        EXPECT_EQ(properties.backgroundButton()->defaultAction(), helper.backgrounds().addImageAction());
        EXPECT_FALSE(helper.backgrounds().clearBackgroundAction()->isVisible());
        QTest::mouseClick(properties.backgroundButton(), Qt::LeftButton);
        // The cast gives both sides of the comparison the same pointer type. The page objects
        // derive from HelperPage, so it changes nothing but the static type.
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.browsePage()));
        backOffered = helper.backButton()->isVisible();
        helper.browsePage()->setPath(picture);
        helper.nextButton()->click();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.scalePage()));
        // The size is known as soon as the browse page is left, because the scale page needs it:
        // the longest line it accepts is the square root of 200² + 100², about 223.6 px.
        EXPECT_EQ(helper.imageProperties().value(BackgroundElementPropertyModel::ImageSize).toSize(), QSize(200, 100));
        // The longest line on the picture is its diagonal.
        EXPECT_NEAR(helper.scalePage()->pixelLengthBox()->maximum(), std::hypot(200.0, 100.0), 0.01);
        // A line drawn on the picture in the page's view, some 100 px long,
        // stands for 2 m.
        PlanView* view = helper.scalePage()->view();
        // Lets the page that was just shown be laid out before scene points are mapped. Otherwise
        // the positions would be worked out with a transform that changes before the mouse events
        // arrive.
        QCoreApplication::processEvents();
        QWidget* viewport = view->viewport();
        // Scene units on this page are picture pixels, so the line from x = 10 to x = 110 at y =
        // 50 is 100 px long and lies inside the 200 x 100 picture.
        const QPoint from = view->mapFromScene(QPointF(10, 50));
        const QPoint to = view->mapFromScene(QPointF(110, 50));
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        // A drag needs moves between press and release. One goes to the middle and one to the end
        // point, so the line has reached its full length before the button is let go.
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        const QLineF drawn = helper.imageProperties().value(BackgroundElementPropertyModel::ScaleLine).toLineF();
        // Mouse positions are whole viewport pixels, so mapping them back to the picture loses a
        // fraction. Two pixels of tolerance cover that, while the box must show exactly the length
        // the model holds.
        EXPECT_NEAR(drawn.length(), 100.0, 2.0);
        EXPECT_DOUBLE_EQ(helper.scalePage()->pixelLengthBox()->value(), drawn.length());
        // The scale is the real length divided by the pixel length, so a length of zero has no
        // scale and the page must not let the user go on.
        helper.scalePage()->pixelLengthBox()->setValue(0);
        scaleRefusedAtZero = !helper.nextButton()->isEnabled();
        // Replaces the drawn length, which is merely close to 100, by exactly 100. With 2000 mm
        // for the line the scale is 2000 / 100 = 20 mm a pixel, the value checked on the committed
        // element.
        helper.scalePage()->pixelLengthBox()->setValue(100);
        helper.imageProperties().setValue(BackgroundElementPropertyModel::RealLength, 2000.0);
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        helper.nextButton()->click();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.cropPage()));
        // On the image pages this button ends the picture and not the helper. The first click
        // stores the element and moves to the backgrounds page; the second click, at the end of
        // this run, finishes the helper.
        EXPECT_EQ(helper.finishButton()->text(), "Commit");
        // Keep the red half only.
        helper.cropPage()->widthBox()->setValue(100);
        // The crop now differs from the whole picture, so there is something to reset.
        EXPECT_TRUE(helper.imageProperties().action(BackgroundElementPropertyModel::ResetAction)->isEnabled());
        helper.finishButton()->click();
        elementsAfterCommit = helper.backgrounds().elementCount();
        pageAfterCommit = helper.pageId(helper.getCurrentPage()).value_or(99);
        EXPECT_TRUE(helper.isVisible());
        // The image properties are emptied after the commit, so the next picture added does not
        // start with this one's path.
        EXPECT_TRUE(helper.imageProperties().value(BackgroundElementPropertyModel::ImagePath).toString().isEmpty());
        helper.finishButton()->click();
    });
    EXPECT_FALSE(backOffered);
    EXPECT_TRUE(scaleRefusedAtZero);
    EXPECT_EQ(elementsAfterCommit, 1);
    EXPECT_EQ(pageAfterCommit, ConfigureCanvasHelper::BackgroundsPage);
    // Adding the element, its scale and its crop, as well as finishing the helper, must end up in
    // one step.
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(steps), "Configure Canvas");

    const std::vector<std::uint32_t> list = layout().backgroundElements;
    ASSERT_EQ(list.size(), 1u);
    const auto element = Archive::findCommittedObject<BackgroundElement>(list.front());
    ASSERT_TRUE(element);
    EXPECT_DOUBLE_EQ(element->scale, 20.0);
    // The clip is kept in pixels of the original picture and not in millimetres: 100 x 100 px at
    // 20 mm a pixel cover 2000 x 2000 mm on the canvas.
    EXPECT_EQ(element->clip, QRectF(0, 0, 100, 100));
    EXPECT_FALSE(element->image.isNull());

    // The project keeps its own copy of the picture, so the plan draws it
    // (cropped to the red half, 100 px at 20 units a pixel) even when the
    // original file goes away.
    ASSERT_TRUE(QFile::remove(picture));
    const auto& layers = engine->planScene().backgroundLayers();
    ASSERT_EQ(layers.size(), 1u);
    // The plan keeps its layers in a map keyed by element id, so the single entry must carry the
    // id listed in the layout.
    EXPECT_EQ(layers.begin()->first, list.front());
    const ImageLayer& layer = *layers.begin()->second;
    // The layer holds just the cropped part, hence 100 x 100 and not 200 x 100. A pixel in its
    // middle must therefore be red.
    EXPECT_EQ(layer.getImageSize(), QSize(100, 100));
    ASSERT_FALSE(layer.getPixmap().isNull());
    EXPECT_EQ(layer.getPixmap().toImage().pixelColor(50, 50), QColor(220, 20, 20));

    stack().undo();
    settle();
    EXPECT_TRUE(layout().backgroundElements.empty());
}

// A picture of one colour, saved in the folder.
QString writeColouredPicture(const QString& folder, const QString& name, const QColor& colour)
{
    // Small and of one colour, so that any pixel of a layer tells which file it came from. As with
    // the larger picture, an empty string reports that saving failed.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder + u'/' + name;
    return image.save(path) ? path : QString();
}

TEST_F(ConfigureCanvasInProgram, PicturesAreStackedWithoutReadingThemAgainAndArrangedByDragging)
{
    TestSupport::TempDir folder;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    const int steps = stack().count();
    // The pixmap keys before and after the reordering show whether pictures were loaded again; the
    // two other lists record the new order of layers and of element ids.
    std::vector<qint64> keysBefore;
    std::vector<qint64> keysAfter;
    std::vector<const CompositableLayer*> orderAfter;
    std::vector<std::uint32_t> listAfter;
    QPointF offset;
    runHelper([&](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget&) {
        ProjectBackgroundElementModel& backgrounds = helper.backgrounds();
        for (int index = 0; index < 3; ++index) {
            BackgroundElement element;
            element.fileName = writeColouredPicture(folder.path(), QStringLiteral("%1.png").arg(index), colours[index]);
            element.scale = 10;
            // At 10 units a pixel a picture covers 400 x 300. Steps of 500 and 400 put them at (0,
            // 0), (500, 400) and (1000, 800), so none overlaps another and a click at (200, 150)
            // can hit just the first.
            element.position = QPointF(index * 500, index * 400);
            element.clip = QRectF(0, 0, 40, 30);
            // The elements are created through the model, without the image pages, because this
            // test is about stacking and dragging.
            ASSERT_TRUE(backgrounds.createElement(element));
        }
        backgrounds.editBackgroundAction()->trigger();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.backgroundsPage()));
        PlanView* view = helper.backgroundsPage()->view();
        ASSERT_EQ(view->getPlanScene(), static_cast<QGraphicsScene*>(&backgrounds.scene()));
        // Kept as a reference and read again after the reordering, where it must show the new
        // order. A copy would still list the layers as they were.
        const auto& layers = backgrounds.layers().compositor()->getLayers();
        ASSERT_EQ(layers.size(), 3u);
        for (const auto& layer : layers) {
            const auto* image = static_cast<const ImageLayer*>(layer.get());
            ASSERT_FALSE(image->getPixmap().isNull());
            // A pixmap's cache key stays the same while its contents do, and a picture read from
            // its file again gets a new one. Comparing keys thus detects loading without watching
            // the files.
            keysBefore.push_back(image->getPixmap().cacheKey());
        }
        // The bottom picture to the top: the layers change places, no file is read.
        const std::uint32_t bottom = backgrounds.elementIdAt(0);
        // The set is indexed by element id and sized to the model's capacity, so any id the model
        // gives out fits into it.
        Pellin::Bitvector first(BackgroundElementModel::capacity);
        first.set(bottom);
        ASSERT_TRUE(backgrounds.bringElementsToTop(first));
        // Element ids run from the bottom picture to the top one. After the move the order by
        // creation is second, third, first.
        for (int index = 0; index < backgrounds.elementCount(); ++index)
            listAfter.push_back(backgrounds.elementIdAt(index));
        for (const auto& layer : layers) {
            orderAfter.push_back(layer.get());
            keysAfter.push_back(static_cast<const ImageLayer*>(layer.get())->getPixmap().cacheKey());
        }
        // The last layer is the topmost, so the model's order and the compositor's order must end
        // with the same picture.
        EXPECT_EQ(orderAfter.back(), backgrounds.layerOf(bottom));

        // Drag the picture that now lies on top (400 x 300 at the origin).
        QCoreApplication::processEvents();
        QWidget* viewport = view->viewport();
        // The middle of the dragged picture, well away from its edges.
        const QPoint from = view->mapFromScene(QPointF(200, 150));
        const QPoint to = from + QPoint(40, 30);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(viewport, from + QPoint(20, 15));
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        // The distance is worked out through the view's own mapping, so the test holds at any
        // zoom. The picture started at (0, 0), which makes its new position equal to this offset.
        offset = view->mapToScene(to) - view->mapToScene(from);
        EXPECT_TRUE(backgrounds.isSelected(bottom));
        EXPECT_EQ(backgrounds.element(bottom)->position, offset);
        EXPECT_EQ(backgrounds.layerOf(bottom)->getPosition(), offset);
        helper.finishButton()->click();
    });
    // Reordering changes the sequence of the keys but must not change the keys themselves, so both
    // lists are sorted before they are compared.
    std::sort(keysBefore.begin(), keysBefore.end());
    std::sort(keysAfter.begin(), keysAfter.end());
    EXPECT_EQ(keysAfter, keysBefore);
    ASSERT_EQ(listAfter.size(), 3u);
    EXPECT_EQ(layout().backgroundElements, listAfter);
    // If the drag had come to nothing, the position checks would hold for a picture that never
    // moved.
    EXPECT_FALSE(offset.isNull());
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(steps), "Configure Canvas");
    // The plan draws the pictures in the same order, the dragged one moved.
    const auto& plan = engine->planScene().backgroundLayers();
    ASSERT_EQ(plan.size(), 3u);
    // The dragged picture is the last in the list, since it was brought to the top before it was
    // moved.
    EXPECT_EQ(plan.at(listAfter.back())->getPosition(), offset);
    const auto& planOrder = engine->planScene().getLayerCompositor()->getLayers();
    ASSERT_EQ(planOrder.size(), 3u);
    // Compares the drawing order with the layout's list one by one: the layer at each place must
    // be the one the plan holds for the id at that place.
    for (std::size_t index = 0; index < 3; ++index)
        EXPECT_EQ(planOrder[index].get(), plan.at(listAfter[index]).get());
}

// A helper run that fails part way still ends, so the modal run returns.
struct ClosesHelper
{
    // Declared first in a run, so its destructor also acts when an assertion returns early.
    // Without it the helper would stay open and the click that opened it would not return.
    ConfigureCanvasHelper& helper;
    ~ClosesHelper()
    {
        // A helper that has already finished is hidden by then and is left alone, so a successful
        // Finish is not followed by a rejection.
        if (helper.isVisible())
            helper.done(QDialog::Rejected);
    }
};

// The project taken to another computer: saved, closed, the picture's file
// moved away and the project opened again in a home of its own.
class CanvasOnAnotherComputer : public ConfigureCanvasInProgram
{
protected:
    void moveToAnotherComputer(const QString& picture)
    {
        // The callback runs between closing and reopening. The file has to be moved and the
        // environment changed in that gap, so that the reopened project meets the new situation
        // from the start.
        saveCloseAndReopen([&] {
            ASSERT_TRUE(QFile::rename(picture, m_elsewhere.file(QStringLiteral("floor.png"))));
            // With these variables emptied, the user's folders are derived from HOME, which then
            // points to an empty folder. Nothing kept in the first computer's home can supply the
            // picture.
            for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
                m_home.push_back(std::make_unique<TestSupport::ScopedEnv>(name, QByteArray()));
            m_home.push_back(std::make_unique<TestSupport::ScopedEnv>("HOME", m_homeFolder.path().toUtf8()));
        });
        // Fatal assertions in the callback leave just the callback, so the move is confirmed here
        // once more.
        ASSERT_FALSE(QFile::exists(picture));
        settle();
    }
    // On the backgrounds page: the picture clicked in the view, then "Edit".
    static void editThePictureAt(ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget& properties,
                                 const QPointF& inside)
    {
        // `inside` is a point in canvas units that must lie within the picture. The assertions
        // here return from this function alone, which is why callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        QTest::mouseClick(properties.backgroundButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.backgroundsPage()));
        PlanView* view = helper.backgroundsPage()->view();
        QCoreApplication::processEvents();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(inside));
        // Exactly one picture must be selected, because the edit that follows works on the
        // selection.
        ASSERT_EQ(helper.backgrounds().selection().count(), 1u);
        auto* tools = helper.backgroundsPage()->findChild<QToolBar*>(QStringLiteral("canvasBackgroundsToolBar"));
        ASSERT_NE(tools, nullptr);
        // The action's button in the tool bar is clicked instead of triggering the action, so a
        // button that is missing or disabled fails the test.
        QWidget* edit = tools->widgetForAction(helper.backgrounds().replaceImageAction());
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isEnabled());
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.browsePage()));
    }
    static void typeInto(QAbstractSpinBox* box, const QString& text)
    {
        // Select all makes the typed text replace the old value, and Tab leaves the box so that
        // the value is taken over.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    static Archive::ConstObjectPtr<BackgroundElement> onlyElement()
    {
        const std::vector<std::uint32_t> list = layout().backgroundElements;
        // Gives an empty pointer unless the canvas holds exactly one picture. One ASSERT_TRUE on
        // the result therefore covers both the number of pictures and the element's existence.
        if (list.size() != 1)
            return {};
        return Archive::findCommittedObject<BackgroundElement>(list.front());
    }

    TestSupport::TempDir m_elsewhere;
    TestSupport::TempDir m_homeFolder;
    // Declared after the two folders and so destroyed before them: the environment settings end
    // while the home folder still exists.
    std::vector<std::unique_ptr<TestSupport::ScopedEnv>> m_home;
};

TEST_F(CanvasOnAnotherComputer, APictureTheProjectHoldsIsShownByNameAndEditedWithoutItsFile)
{
    TestSupport::TempDir folder;
    const QString picture = writePicture(folder.path());
    ASSERT_FALSE(picture.isEmpty());
    engine->projectCanvasPropertyModel().setValue(CanvasPropertyModel::Units,
                                                  QVariant::fromValue(Pellin::LengthUnit::Meters));
    settle();
    // The picture put on the canvas on the first computer: 200 x 100 px at
    // 20 mm a pixel.
    runHelper([&](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget&) {
        // From here on any early return closes the helper.
        const ClosesHelper closes{helper};
        BackgroundElement element;
        element.fileName = picture;
        element.scale = 20;
        element.position = QPointF(1000, 1000);
        element.clip = QRectF(0, 0, 200, 100);
        ASSERT_TRUE(helper.backgrounds().createElement(element));
        helper.finishButton()->click();
    });
    ASSERT_TRUE(onlyElement());
    // The id of the project's own copy. It must survive the reopening and an edit of the scale,
    // and change when another file takes the picture's place.
    const QUuid held = onlyElement()->image;
    ASSERT_FALSE(held.isNull());

    // Pointers and references into the old project end with its closing, so everything below is
    // fetched again. The saved id is a plain value and stays usable.
    ASSERT_NO_FATAL_FAILURE(moveToAnotherComputer(picture));
    const auto reopened = onlyElement();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->image, held);
    // The plan draws the project's copy.
    {
        const auto& layers = engine->planScene().backgroundLayers();
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_EQ(layers.begin()->second->getImageSize(), QSize(200, 100));
        ASSERT_FALSE(layers.begin()->second->getPixmap().isNull());
    }

    // Counted after reopening, when the undo stack belongs to the newly opened project.
    const int steps = stack().count();
    QString shownName;
    bool nextOffered = false;
    QSize imageSize;
    QSize drawnSize;
    QColor drawnColour;
    HelperPageId pageAfterCommit = 99;
    runHelper([&](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget& properties) {
        const ClosesHelper closes{helper};
        // The picture covers 1000 to 5000 by 1000 to 3000, being 200 x 100 px at 20 mm, so this
        // point is its middle.
        ASSERT_NO_FATAL_FAILURE(editThePictureAt(helper, properties, QPointF(3000, 2000)));
        // The field is expected to show the bare name and not the old path, and Next must be
        // offered although no file of that path exists.
        shownName = helper.browsePage()->pathWidget()->lineEdit()->text();
        nextOffered = helper.nextButton()->isEnabled();
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.scalePage()));
        imageSize = helper.imageProperties().value(BackgroundElementPropertyModel::ImageSize).toSize();
        const ImageLayer& drawn = *helper.editScene().imageLayer();
        drawnSize = drawn.getImageSize();
        // A null pixmap has no pixel to read. The colour then stays invalid and the comparison
        // after the run reports the failure.
        if (!drawn.getPixmap().isNull())
            drawnColour = drawn.getPixmap().toImage().pixelColor(50, 50);
        // Half a pixel for the 20 mm: 40 mm a pixel.
        typeInto(helper.scalePage()->pixelLengthBox(), QStringLiteral("0.5"));
        // The box now gives half a pixel for the same 20 mm, so the scale becomes 20 / 0.5 = 40 mm
        // a pixel.
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.cropPage()));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton); // "Commit"
        pageAfterCommit = helper.pageId(helper.getCurrentPage()).value_or(99);
        // Finish is clicked again only if the commit reached the backgrounds page. Otherwise
        // ClosesHelper ends the run and the page check below reports what happened.
        if (pageAfterCommit == ConfigureCanvasHelper::BackgroundsPage)
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    EXPECT_EQ(shownName, QStringLiteral("floor.png"));
    EXPECT_TRUE(nextOffered);
    EXPECT_EQ(imageSize, QSize(200, 100));
    EXPECT_EQ(drawnSize, QSize(200, 100));
    EXPECT_EQ(drawnColour, QColor(220, 20, 20));
    EXPECT_EQ(pageAfterCommit, ConfigureCanvasHelper::BackgroundsPage);
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(steps), "Configure Canvas");
    const auto edited = onlyElement();
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->image, held) << "the picture stays the project's";
    EXPECT_DOUBLE_EQ(edited->scale, 40.0);
    // Changing the scale keeps the picture's corner in place; it grows from there.
    EXPECT_EQ(edited->position, QPointF(1000, 1000));
    {
        const auto& layers = engine->planScene().backgroundLayers();
        ASSERT_EQ(layers.size(), 1u);
        const ImageLayer& layer = *layers.begin()->second;
        EXPECT_EQ(layer.getImageSize(), QSize(200, 100));
        // 200 x 100 px at 40 mm a pixel give 8000 x 4000 mm, measured from the unchanged corner at
        // (1000, 1000).
        EXPECT_EQ(layer.rect(), QRectF(1000, 1000, 8000, 4000));
    }

    // Replaced by a file of this computer, typed into the field.
    TestSupport::TempDir here;
    const QString replacement = writeColouredPicture(here.path(), QStringLiteral("level 2.png"), QColor(30, 160, 60));
    ASSERT_FALSE(replacement.isEmpty());
    QSize replacedSize;
    runHelper([&](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget& properties) {
        const ClosesHelper closes{helper};
        // The same point still hits the picture, which now reaches from 1000 to 9000 and from 1000
        // to 5000.
        ASSERT_NO_FATAL_FAILURE(editThePictureAt(helper, properties, QPointF(3000, 2000)));
        QLineEdit* field = helper.browsePage()->pathWidget()->lineEdit();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // The path is typed key by key, including the space in the file name. Next has to become
        // available from the typing alone, without leaving the field.
        QTest::keyClicks(field, replacement);
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.scalePage()));
        // Read on the scale page, before the commit: the scene must already draw the new file and
        // not the project's copy of the old one.
        replacedSize = helper.editScene().imageLayer()->getImageSize();
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.cropPage()));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton); // "Commit"
        if (helper.getCurrentPage() == static_cast<HelperPage*>(helper.backgroundsPage()))
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    EXPECT_EQ(replacedSize, QSize(40, 30));
    const auto replaced = onlyElement();
    ASSERT_TRUE(replaced);
    EXPECT_FALSE(replaced->image.isNull());
    // A new file gets an id of its own, so the element no longer points to the picture it held
    // before.
    EXPECT_NE(replaced->image, held);
    EXPECT_EQ(replaced->fileName, replacement);
    const auto& layers = engine->planScene().backgroundLayers();
    ASSERT_EQ(layers.size(), 1u);
    const ImageLayer& layer = *layers.begin()->second;
    // The old crop of 200 x 100 must not be carried over to the smaller picture; the layer has the
    // new file's full size.
    EXPECT_EQ(layer.getImageSize(), QSize(40, 30));
    ASSERT_FALSE(layer.getPixmap().isNull());
    EXPECT_EQ(layer.getPixmap().toImage().pixelColor(20, 15), QColor(30, 160, 60));
}

TEST_F(ConfigureCanvasInProgram, UnreadableTruncatedAndHugePicturesAreRefusedAtBrowseTime)
{
    TestSupport::TempDir folder;
    const QString picture = writePicture(folder.path());
    ASSERT_FALSE(picture.isEmpty());
    QFile whole(picture);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Writes the bytes to a file in the folder and returns its path. The file object is destroyed
    // on return, which flushes the data, so the complete content is on disk before the path is
    // used.
    const auto write = [&](const char* name, const QByteArray& data) {
        QFile file(folder.path() + QLatin1Char('/') + QLatin1String(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return file.fileName();
    };
    // A PNG header claiming 100000 x 100000 pixels.
    QByteArray huge = bytes.left(33);
    // In a PNG file the width starts at byte 16 and the height at byte 20, four bytes each with
    // the highest first. 00 01 86 A0 is 100000. The first 33 bytes are the signature (8) and the
    // whole header chunk (25).
    for (int offset : {16, 20}) {
        huge[offset] = 0;
        huge[offset + 1] = char(0x01);
        huge[offset + 2] = char(0x86);
        huge[offset + 3] = char(0xA0);
    }
    const QString notAnImage = write("notes.png", "these are not pixels");
    // Half of the file still begins with a valid header that gives a sensible size, so it takes
    // more than reading the size to refuse it.
    const QString truncated = write("cut.png", bytes.left(bytes.size() / 2));
    const QString tooLarge = write("huge.png", huge + bytes.mid(33));
    // The untouched picture must pass, or the refusals below would prove nothing.
    EXPECT_TRUE(BrowseForCanvasImageHelperPage::imageProblem(picture).isEmpty());
    for (const QString& path : {notAnImage, truncated, tooLarge})
        EXPECT_FALSE(BrowseForCanvasImageHelperPage::imageProblem(path).isEmpty()) << path.toStdString();

    const int steps = stack().count();
    bool stayed = false;
    runHelper([&](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget& properties) {
        QTest::mouseClick(properties.backgroundButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.browsePage()));
        helper.browsePage()->setPath(truncated);
        helper.nextButton()->click();
        stayed = helper.getCurrentPage() == static_cast<HelperPage*>(helper.browsePage());
        // The refusal is told in a notice over the helper, which the user closes.
        int notices = 0;
        // The click on Next has returned while the notice is still shown, so it can be looked for
        // here. Exactly one is expected, and it is accepted so that it does not stay over the
        // helper.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* notice = qobject_cast<VeskoMessageOverlayDialog*>(widget); notice && notice->isVisible()) {
                ++notices;
                notice->accept();
            }
        EXPECT_EQ(notices, 1);
        // The refused path must not reach the image properties, where the following pages would
        // take it for the chosen picture.
        EXPECT_TRUE(helper.imageProperties().value(BackgroundElementPropertyModel::ImagePath).toString().isEmpty());
        // Cancel on the image pages returns to the first page without a question.
        helper.cancelButton()->click();
        EXPECT_EQ(helper.getCurrentPage(), helper.page(ConfigureCanvasHelper::PropertiesPage));
        // The first Cancel went back to the first page; this one ends the helper and with it the
        // modal run.
        helper.cancelButton()->click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(stack().count(), steps);
}

// Run in a child process on a virtual display by the test below: the window
// with the helper open over it, and where the helper's first page lies.
TEST_F(ConfigureCanvasInProgram, GrabbedFromTheScreen)
{
    // The variable holds the beginning of the path for the output files. In an ordinary run it is
    // empty and the test skips itself.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_CANVAS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ConfigureCanvasPicture.TheHelperDrawsItsQuestionsOnTheScreen";
    VeskoGui& gui = engine->gui();
    // A window that is not exposed yet may have nothing drawn, so its pixels are not grabbed
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    TestSupport::TempDir folder;
    const QString picture = writeColouredPicture(folder.path(), QStringLiteral("floor.png"), QColor(30, 160, 60));
    bool shot = false;
    runHelper([&](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget& properties) {
        QTest::qWait(400);
        QScreen* screen = QGuiApplication::primaryScreen();
        // The window's area in screen coordinates. The screen is grabbed and not the widget, so
        // the picture shows what is really displayed, with the helper over the window.
        const QRect area(gui.mapToGlobal(QPoint(0, 0)), gui.size());
        const auto grab = [&](const QString& name) {
            return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(prefix + name);
        };
        shot = grab(QStringLiteral("window.png"));
        // Receives one line per picture with x, y, width and height. They are relative to the
        // window's corner, which is also the corner of the grabbed picture, so the reader can use
        // them as pixel positions.
        QFile places(prefix + QStringLiteral("places"));
        if (places.open(QIODevice::WriteOnly)) {
            const QRect page(properties.mapTo(&gui, QPoint(0, 0)), properties.size());
            places.write(QStringLiteral("%1 %2 %3 %4\n").arg(page.x()).arg(page.y()).arg(page.width())
                             .arg(page.height()).toLatin1());
        }
        // The arrange page with a picture on the canvas.
        BackgroundElement element;
        element.fileName = picture;
        element.scale = 100;
        element.position = QPointF(1000, 1000);
        element.clip = QRectF(0, 0, 40, 30);
        // The call stands before `&& shot`, so the element is created even if the first grab
        // failed. The same order below keeps an earlier failure in the result without skipping the
        // next grab.
        shot = helper.backgrounds().createElement(element) && shot;
        helper.backgrounds().editBackgroundAction()->trigger();
        // Gives the arrange page time to be shown and painted before the second grab.
        QTest::qWait(400);
        shot = grab(QStringLiteral("arrange.png")) && shot;
        PlanView* view = helper.backgroundsPage()->view();
        if (places.isOpen()) {
            const QRect shown(view->mapTo(&gui, QPoint(0, 0)), view->size());
            places.write(QStringLiteral("%1 %2 %3 %4\n").arg(shown.x()).arg(shown.y()).arg(shown.width())
                             .arg(shown.height()).toLatin1());
        }
        helper.finishButton()->click();
    });
    EXPECT_TRUE(shot);
}

TEST(ConfigureCanvasPicture, TheHelperDrawsItsQuestionsOnTheScreen)
{
    // In the child process the variable is set, so this test does not start yet another child
    // there.
    if (!qEnvironmentVariable("KIVORRA_TEST_CANVAS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    // Has to live until the child has ended, since the child draws on it.
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("canvas-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_CANVAS_PICTURE"), prefix,
                                            QStringLiteral("ConfigureCanvasInProgram.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(picture.isNull());
    // Two lines are expected: the first page's place, then the view's place on the arrange page.
    // Fewer mean that the child stopped part way.
    std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    // Cut to the picture's bounds, so that no pixel outside it is asked for when the page reaches
    // beyond the grabbed area.
    const QRect page = places[0].intersected(picture.rect());
    ASSERT_FALSE(page.isEmpty());
    // Texts, the unit box, the cards and the switch: many colours, not a blank card.
    EXPECT_GT(TestSupport::colourCount(picture, page), 8);

    // The arrange page draws the picture on its canvas.
    const QImage arrange(prefix + QStringLiteral("arrange.png"));
    ASSERT_FALSE(arrange.isNull());
    const QRect view = places[1].intersected(arrange.rect());
    ASSERT_FALSE(view.isEmpty());
    // Counts pixels of exactly the colour the child used to fill its picture. Inside a
    // single-coloured picture scaling mixes nothing, so an exact comparison finds them.
    int green = 0;
    // bottom() and right() of a QRect are the last row and column inside it, so the loops include
    // them.
    for (int y = view.top(); y <= view.bottom(); ++y)
        for (int x = view.left(); x <= view.right(); ++x)
            green += arrange.pixelColor(x, y) == QColor(30, 160, 60);
    // The zoom of the view is not known here, so the limit asks for a clearly visible patch and
    // not for a computed size.
    EXPECT_GT(green, 100);
}

} // namespace ConfigureCanvasInProgramTestFile
