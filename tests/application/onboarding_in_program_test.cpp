/*
 * Plays the "Add a fixture" walkthrough in the running program with mouse events, from its card on
 * the Home page to its last step, and checks when it ends early and where its bubble is drawn.
 * FixtureTypeProject sets up the engine, window and project, and ApplicationFilter hands the
 * application's events to the engine first, so the walkthrough can follow the clicks. Each click
 * is followed by settle(), since the step is read right after it. The picture takes two processes:
 * a child grabs the window and writes an image and two rectangles, and the parent test reads and
 * compares them.
 */
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/guidance/suggestion_library.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "appengine/walkthrough/program_walkthroughs.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_library.h"
#include "appengine/walkthrough/walkthrough_seen.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/picture_run.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/programming/fixture_model.h"
#include "operations/space_operations.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/shell_test_app.h"
#include "plan/fixture_painter.h"
#include "plan/vesko_plan_scene.h"
#include "support/temp_dir.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/home_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/vesko_plan_view.h"
#include "widgets/walkthrough_overlay.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace OnboardingInProgramTestFile {

// Runs what a click has set off to its end. Handling one event can post others, hence the three
// rounds. Deferred deletions are requested by type because processEvents() called outside an event
// loop does not carry them out, and widgets given to deleteLater() would linger.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// As the program's application object does: every event of the
// application goes to the walkthrough filters before its receiver.
struct ApplicationFilter : QObject
{
    // Holds the engine by reference, so it must go before the engine does; the member order of
    // FixtureTypeProject sees to that.
    explicit ApplicationFilter(VeskoAppEngine& engine)
        : engine(engine)
    {
        qApp->installEventFilter(this);
    }
    ~ApplicationFilter() override { qApp->removeEventFilter(this); }
    // Returning true stops the event here, so the engine can keep a click from reaching the widget
    // under the pointer.
    bool eventFilter(QObject* watched, QEvent* event) override { return engine.filterInput(watched, event); }
    VeskoAppEngine& engine;
};

// A new project with one fixture type, the window shown on the Home tab.
struct FixtureTypeProject
{
    // Brings the program up in the order a user would meet it. Failures are kept in exposed and
    // opened, because a constructor cannot use fatal assertions; each test must assert both before
    // it goes on.
    FixtureTypeProject()
        : engine(fixture.make())
        , gui(engine.gui())
        , shell(ShellTest::app())
        , filter(engine)
    {
        gui.createLayout();
        AppTest::hookShellToEngine(shell, engine);
        // The GUI tour is recorded as seen before the window is shown and the project opened, as
        // the tests count on the walkthrough from the card being the one that runs.
        markWalkthroughSeen(engine.walkthroughSettings(), ProgramWalkthroughs::guiTour());
        gui.resize(1200, 760);
        gui.show();
        QApplication::setActiveWindow(&gui);
        exposed = QTest::qWaitForWindowExposed(&gui);
        // Leaves opened false, and the project then has neither change handlers nor a fixture
        // type.
        if (!shell.newProject())
            return;
        opened = true;
        // Attached once there is a current database and before addFixtureType(), so the handlers
        // are in place when its edit is committed.
        handlers.attach(&engine, Archive::getCurrentDatabase());
        gui.showWorkspace();
        addFixtureType();
        settle();
    }
    // Stops the walkthrough while the window and the project it points into still exist. The
    // project has changes, so closing it asks a question, and the scripted answer has to be set
    // beforehand.
    ~FixtureTypeProject()
    {
        engine.walkthroughExecutor().stop();
        shell.script().answers = {QMessageBox::Discard};
        handlers.clear();
        shell.closeProject();
        settle();
        gui.hide();
    }
    // A spot type (known to the usage index, as the library's commands make
    // it) and a hall on the plan to place it in.
    void addFixtureType()
    {
        Archive::EditContext edit(0);
        auto model = std::make_shared<FixtureModel>();
        // The second test passes this same key to startPlacingModel(), so the two must be changed
        // together.
        model->getSpec().key = FixtureModelKey(33, 1, 1);
        model->getSpec().name = QStringLiteral("Spot");
        model->getSpec().modelClass = FixtureModelSpec::ClassSpot;
        model->getSpec().shape = 0;
        model->getSpec().elementWidth = 120;
        model->getSpec().elementHeight = 120;
        FixtureModelElement element;
        element.elementIndex = 0;
        PatchPointData block;
        block.patchPoint = 0;
        block.channelCount = 3;
        element.patchPoints.push_back(block);
        model->addElement(element);
        // Starts as invalid and is filled in by addObject(); the next line looks the new type up
        // by it.
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(34, id, Archive::PointerBase(model));
        UsageTracker::addFixtureModel(*Archive::findCommittedObject<FixtureModel>(id));
        // Large enough that the scene point (300, 200), where the first test clicks, lies inside.
        hall = TarnelOperations::createSpace(QPointF(100, 50), QPolygonF(QRectF(0, 0, 400, 300)), 0);
        edit.commit();
    }
    HomeWidget* home() const { return gui.findChild<HomeWidget*>(); }
    // The card of "Add a fixture" on the home page, clicked.
    bool clickAddFixtureCard()
    {
        // Needs the Home page to exist; the first test asserts that before it calls this. The
        // result tells that the card was found and clicked, not that a walkthrough started, so the
        // tests ask the executor as well.
        QListView* view = home()->suggestions()->view();
        const QAbstractItemModel& cards = *view->model();
        for (int row = 0; row < cards.rowCount(); ++row) {
            const QModelIndex card = cards.index(row, 0);
            if (card.data().toString() != QLatin1String("Add a fixture"))
                continue;
            // visualRect() is in viewport coordinates, so a card scrolled out of sight would have
            // its centre outside the viewport and the click would miss it.
            view->scrollTo(card);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(card).center());
            settle();
            return true;
        }
        return false;
    }
    // A click on a widget's centre, as the user makes it.
    static void click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    // Members are built from the top down and destroyed from the bottom up. The fixture comes
    // first because it makes the engine the references below are bound to, and so it outlives the
    // filter and the handlers.
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine;
    VeskoGui& gui;
    ShellTest::TestApp& shell;
    ApplicationFilter filter;
    AppTest::ChangeHandlerHookup handlers;
    std::uint32_t hall = 0;
    // Results of the constructor: whether the window came up on the display, and whether the new
    // project was opened.
    bool exposed = false;
    bool opened = false;
};

TEST(OnboardingInProgram, AddAFixtureRunsFromItsHomePageCardToTheEndWithRealClicks)
{
    FixtureTypeProject project;
    ASSERT_TRUE(project.exposed);
    ASSERT_TRUE(project.opened);
    WalkthroughExecutor& executor = project.engine.walkthroughExecutor();
    ASSERT_TRUE(project.engine.walkthroughLibrary().isAvailable(ProgramWalkthroughs::addFixture()));
    ASSERT_NE(project.home(), nullptr);
    // Watches from before the start, so the count at the end covers the whole run and would show a
    // second finish.
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);

    ASSERT_TRUE(project.clickAddFixtureCard());
    ASSERT_TRUE(executor.isRunning());
    EXPECT_EQ(executor.sequence()->title(), "Add a fixture");
    EXPECT_EQ(executor.text(), "Click to open the library.");
    auto* painterButton = project.gui.findChild<QToolButton*>(QStringLiteral("painterToolButton"));
    ASSERT_EQ(executor.targetWidget(), painterButton);
    FixtureTypeProject::click(painterButton);

    // Steps count from 0, so a click on the first target must have moved the index to 1. Asserting
    // it here stops the test at the step that failed, before a wrong target is clicked.
    ASSERT_EQ(executor.sequence()->stepIndex(), 1u);
    EXPECT_EQ(executor.text(), "Click Fixtures.");
    QWidget* fixtures = executor.targetWidget();
    ASSERT_NE(fixtures, nullptr);
    EXPECT_EQ(fixtures->objectName(), "fixturePainterButton");
    FixtureTypeProject::click(fixtures);

    ASSERT_EQ(executor.sequence()->stepIndex(), 2u);
    EXPECT_EQ(executor.text(), "Select a fixture type.");
    // The target of this step is the whole library widget, while the click has to land on a card,
    // so the place is worked out from the view inside it.
    auto* library = qobject_cast<FixtureLibraryWidget*>(executor.targetWidget());
    ASSERT_NE(library, nullptr);
    FixtureLibraryView* cards = library->view();
    const QModelIndex strip = cards->model()->index(0, 0);
    ASSERT_TRUE(strip.isValid());
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->visualRect(strip).center());
    settle();

    ASSERT_EQ(executor.sequence()->stepIndex(), 3u);
    EXPECT_EQ(executor.text(), "Click on the canvas to add a fixture.");
    auto* plan = qobject_cast<PlanView*>(executor.targetWidget());
    ASSERT_NE(plan, nullptr);
    // Counted before the click, so the test asks for exactly one more object and does not depend
    // on what the project already holds.
    const std::uint32_t before = Archive::getArrayObjectCount(2, 0);
    // Inside the hall, away from the painter panel over the plan's corner.
    plan->setTransform(QTransform::fromScale(0.8, 0.8));
    // Scale and centre must be set before mapFromScene(), which converts with the view's present
    // state; a point mapped earlier would miss the chosen spot.
    plan->centerOn(QPointF(300, 200));
    project.engine.planScene().setSnapToGridSpacing(false);
    QWidget* canvas = plan->viewport();
    const QPoint at = plan->mapFromScene(QPointF(300, 200));
    QTest::qWait(50);
    // The pointer goes 4 pixels aside and then onto the point, so the canvas gets a move to the
    // place of the click before the button goes down.
    QTest::mouseMove(canvas, at + QPoint(4, 4));
    QTest::qWait(50);
    QTest::mouseMove(canvas, at);
    QCoreApplication::processEvents();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    settle();
    EXPECT_EQ(Archive::getArrayObjectCount(2, 0), before + 1);

    ASSERT_TRUE(executor.isRunning());
    ASSERT_EQ(executor.sequence()->stepIndex(), 4u);
    EXPECT_EQ(executor.text(), "Click to finish.");
    ASSERT_NE(executor.targetWidget(), nullptr);
    // The last step waits for a click as well. Until it comes the executor is still running,
    // although the fixture has been placed.
    FixtureTypeProject::click(executor.targetWidget());

    EXPECT_FALSE(executor.isRunning());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(project.gui.walkthroughOverlay()->isVisible());
    EXPECT_TRUE(isWalkthroughSeen(project.engine.walkthroughSettings(), ProgramWalkthroughs::addFixture()));
    // The card now reads done.
    SuggestionLibrary& suggestions = project.engine.suggestionLibrary();
    EXPECT_EQ(suggestions.state(0), SuggestionState::Done);
}

// Closing the painter panel while "Click Fixtures." waits ends the
// walkthrough unless a fixture type was chosen meanwhile.
TEST(OnboardingInProgram, ClosingThePainterPanelBeforeATypeIsChosenEndsTheWalkthrough)
{
    // Both cases share one project, so each pass has to leave the executor stopped and the painter
    // idle for the next.
    FixtureTypeProject project;
    ASSERT_TRUE(project.exposed);
    ASSERT_TRUE(project.opened);
    WalkthroughExecutor& executor = project.engine.walkthroughExecutor();
    auto* painterButton = project.gui.findChild<QToolButton*>(QStringLiteral("painterToolButton"));
    ASSERT_NE(painterButton, nullptr);
    PainterWidget* panel = project.gui.painterPanel();
    ASSERT_NE(panel, nullptr);
    for (const bool chosen : {false, true}) {
        ASSERT_TRUE(project.clickAddFixtureCard());
        ASSERT_TRUE(executor.isRunning());
        FixtureTypeProject::click(painterButton);
        ASSERT_EQ(executor.sequence()->stepIndex(), 1u);
        ASSERT_TRUE(panel->isVisible());
        // Picks the type through the painter directly, without the library, so the walkthrough is
        // still at "Click Fixtures." when the choice is made.
        if (chosen)
            project.engine.fixturePainter().startPlacingModel(FixtureModelKey(33, 1, 1));
        Popover::closeAll();
        settle();
        EXPECT_EQ(executor.isRunning(), chosen) << "chosen " << chosen;
        // Matters after the pass with a chosen type, where the walkthrough is still running and
        // placing is still active.
        executor.stop();
        project.engine.fixturePainter().endPolicy();
        settle();
    }
}

// Run in a child process on a virtual display: the first step of "Add a
// fixture" started from its card, with its bubble under the painter button.
TEST(OnboardingInProgram, GrabbedFromTheScreen)
{
    // The variable serves as switch and as output path: unset or empty skips the test, and
    // otherwise its value is put before both file names.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_ONBOARDING_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by OnboardingPicture.TheBubbleStandsUnderItsHighlightedWidget";
    FixtureTypeProject project;
    ASSERT_TRUE(project.exposed);
    ASSERT_TRUE(project.opened);
    ASSERT_TRUE(project.clickAddFixtureCard());
    ASSERT_TRUE(project.engine.walkthroughExecutor().isRunning());
    // A grab takes whatever is on the screen at that moment, so the window and the bubble get time
    // to be painted first.
    QTest::qWait(800);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(project.gui.winId()).toImage();
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("bubble.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    WalkthroughOverlay* overlay = project.gui.walkthroughOverlay();
    // The order is part of the file's format: the parent test takes the first rectangle as the
    // button and the second as the bubble. toAlignedRect() rounds the bubble outwards to whole
    // pixels.
    for (const QRect& rect : {overlay->highlight(), overlay->bubbleRect().toAlignedRect()}) {
        // The rectangles are in overlay coordinates but the picture shows the window, so the
        // corner is mapped to the window; the size stays as it is.
        const QRect inWindow(overlay->mapTo(&project.gui, rect.topLeft()), rect.size());
        places.write(QStringLiteral("%1 %2 %3 %4\n")
                         .arg(inWindow.x())
                         .arg(inWindow.y())
                         .arg(inWindow.width())
                         .arg(inWindow.height())
                         .toLatin1());
    }
}

TEST(OnboardingPicture, TheBubbleStandsUnderItsHighlightedWidget)
{
    // The child process has the variable set, so this guard keeps it from starting a picture run
    // of its own.
    if (!qEnvironmentVariable("KIVORRA_TEST_ONBOARDING_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("onboarding-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_ONBOARDING_PICTURE"), prefix,
                                            QStringLiteral("OnboardingInProgram.GrabbedFromTheScreen")));
    const QImage shot(prefix + QStringLiteral("bubble.png"));
    ASSERT_FALSE(shot.isNull());
    std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    // Cut to the picture, so that colours are counted on pixels that exist. A rectangle wholly
    // outside becomes empty and fails the checks below.
    const QRect button = places[0].intersected(shot.rect());
    const QRect bubble = places[1].intersected(shot.rect());
    ASSERT_FALSE(button.isEmpty());
    ASSERT_FALSE(bubble.isEmpty());
    // The bubble's top middle meets the button's bottom middle.
    EXPECT_NEAR(bubble.top(), button.bottom() + 1, 1);
    // One pixel of play, because QRect::center() rounds to whole pixels and the bubble's rectangle
    // was rounded outwards.
    EXPECT_NEAR(bubble.center().x(), button.center().x(), 1);
    // Its texts and dots are drawn on its own colour, and the button shows
    // through the dimming.
    EXPECT_GT(TestSupport::colourCount(shot, bubble), 3);
    EXPECT_GT(TestSupport::colourCount(shot, button), 2);
}

} // namespace OnboardingInProgramTestFile
