// Drawing a space in the running application: the real engine and main
// window with the plan view, offscreen, on a project whose project space
// holds a hall and a room. The painter panel's space action starts the tool,
// a rectangle is dragged inside the hall through the view's viewport, and
// the new space appears on the plan and in the browser's space list; the
// workspace tool bar's Undo takes it away in one step. The same drawing is
// grabbed from a virtual X display to see the new space's coloured outline.

#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_change_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "application/picture_run.h"
#include "model/core/space.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/popover_widget_action.h"
#include "pellin_widgets/state_action.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/plan_tool.h"
#include "plan/space_painter.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_space_item.h"
#include "pellin_widgets/elided_label.h"
#include "text_utils/text_utils.h"
#include "widgets/state_tool_bar.h"
#include "widgets/browser.h"
#include "widgets/painter_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QGuiApplication>
#include <QListView>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>

namespace SpacePaintingInProgramTestFile {

// Inside the hall (100, 50 to 500, 350), on the plan.
const QPointF From(180, 120);
const QPointF To(380, 280);

class SpacePaintingInProgram : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        engine->gui().showWorkspace();
        QApplication::setActiveWindow(&engine->gui());
        view = engine->gui().planView();
        ASSERT_NE(view, nullptr);
        view->setTransform(QTransform::fromScale(0.8, 0.8));
        view->centerOn(QPointF(500, 200));
        engine->planScene().setSnapToGridSpacing(false);
        engine->services().selectionManager().setActiveSpace(hall);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        engine->services().stateMachine().postEvent(new QEvent(VeskoStateChangeEvent<DeactivateSpacePainterName>::type()));
        flushStateMachineEvents(&engine->services().stateMachine());
        FixtureCommandsProject::TearDown();
    }
    QPoint inView(const QPointF& plan) const { return view->mapFromScene(plan); }
    void flush()
    {
        flushStateMachineEvents(&engine->services().stateMachine());
        QApplication::processEvents();
    }
    QStringList spaceRows() const
    {
        QStringList rows;
        const QAbstractItemModel* model = engine->gui().browser()->view(Browser::Spaces)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString();
        return rows;
    }
    std::vector<std::uint32_t> spaces() const
    {
        std::vector<std::uint32_t> ids;
        auto it = Archive::ObjectIterator<Space>::begin();
        while (it.next())
            ids.push_back(std::uint32_t(it.getObjectId()));
        return ids;
    }
    // Starts the tool from the painter panel and drags the rectangle
    // through the viewport; the new space's id, 0 when none was made.
    // "Add..." on the workspace tool bar opens the painter panel, whose
    // space button starts the tool; false when a step is missing.
    bool startFromPanel()
    {
        QToolButton* add = workspaceButton(engine->gui().addItemsAction());
        EXPECT_NE(add, nullptr);
        if (!add)
            return false;
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        QToolButton* start = engine->gui().painterPanel()->spacePainterButton();
        EXPECT_TRUE(start->isVisible());
        EXPECT_EQ(start->text(), "Space");
        QTest::mouseClick(start, Qt::LeftButton);
        flush();
        EXPECT_FALSE(start->isVisible()) << "the panel closes when the painter starts";
        EXPECT_EQ(engine->spacePainter().state(), SpacePainter::Idle);
        EXPECT_EQ(engine->planScene().getInteractionState(), VeskoPlanScene::SpacePainterIdle);
        return engine->spacePainter().state() == SpacePainter::Idle;
    }
    std::uint32_t drawRectangle()
    {
        if (!startFromPanel())
            return 0;
        const std::vector<std::uint32_t> before = spaces();
        QWidget* viewport = view->viewport();
        QTest::mouseMove(viewport, inView(From));
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, inView(From));
        QTest::mouseMove(viewport, inView(From + QPointF(30, 20)));
        flush();
        EXPECT_EQ(engine->spacePainter().state(), SpacePainter::Rectangle);
        QTest::mouseMove(viewport, inView(To));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, inView(To));
        flush();
        const std::vector<std::uint32_t> after = spaces();
        return after.size() == before.size() + 1 ? after.back() : 0;
    }

    VeskoPlanView* view = nullptr;
};

TEST_F(SpacePaintingInProgram, ARectangleDrawnInTheHallIsOnThePlanAndInTheListUntilOneUndo)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const QStringList rowsBefore = spaceRows();
    const int steps = engine->services().undoFramework().baseStack()->count();
    const std::uint32_t made = drawRectangle();
    ASSERT_NE(made, 0u);
    const auto space = Archive::findObject<Space>(made);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->getLocation().spaceId, hall);
    const QRectF drawn = engine->geometryCache().spaceOutline(made).boundingRect();
    EXPECT_LT(QLineF(drawn.topLeft(), From).length(), 2.0) << "within the pixel of the press";
    EXPECT_LT(QLineF(drawn.bottomRight(), To).length(), 2.0);
    VeskoPlanSpaceItem* item = engine->planScene().spaceItem(int(made));
    ASSERT_NE(item, nullptr) << "the plan shows it";
    EXPECT_EQ(item->pen().color().rgb(), QColor::fromRgba(space->getColour()).rgb()) << "outlined in its colour";
    EXPECT_EQ(spaceRows().size(), rowsBefore.size() + 1);
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1);
    EXPECT_EQ(engine->services().undoFramework().stackCount(), 1);
    EXPECT_TRUE(engine->services().stateMachine().spaceEditActiveState()->active()) << "the editor opens on it";

    QAction* undo = engine->services().undoFramework().undoAction();
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Create Space"));
    QToolButton* undoButton = workspaceButton(undo);
    ASSERT_NE(undoButton, nullptr);
    QTest::mouseClick(undoButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(Archive::findObject<Space>(made));
    EXPECT_EQ(engine->planScene().spaceItem(int(made)), nullptr);
    EXPECT_EQ(spaceRows(), rowsBefore);
}

// The plan looks its tool up from the mode each time: the space painter has
// the pointer while its mode runs, and once a right press leaves the mode or
// the space drawn is made (the editor opens on it), the plan's own selection
// has it again; meanwhile the plan's state follows the painter's press and
// the rectangle it turns into.
TEST_F(SpacePaintingInProgram, ThePainterIsThePlansActiveToolOnlyWhileASpaceIsDrawn)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    VeskoPlanScene& plan = engine->planScene();
    SpacePainter& painter = engine->spacePainter();
    const auto start = [&] {
        engine->services().stateMachine().postEvent(new QEvent(VeskoStateChangeEvent<ActivateSpacePainterName>::type()));
        flush();
    };
    EXPECT_EQ(plan.activeTool(), nullptr) << "the plan's own selection has the pointer";
    start();
    EXPECT_EQ(plan.activeTool(), static_cast<PlanTool*>(&painter));
    QWidget* viewport = view->viewport();
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, inView(From));
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, inView(From));
    flush();
    EXPECT_FALSE(engine->services().stateMachine().spacePainterState()->active()) << "a right press leaves the painter";
    EXPECT_EQ(plan.activeTool(), nullptr);

    start();
    ASSERT_EQ(plan.activeTool(), static_cast<PlanTool*>(&painter));
    QTest::mouseMove(viewport, inView(From));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, inView(From));
    EXPECT_EQ(painter.phase(), SpacePainter::Phase::Pressed);
    EXPECT_EQ(plan.getInteractionState(), VeskoPlanScene::SpacePainterPressed);
    QTest::mouseMove(viewport, inView(From + QPointF(30, 20)));
    EXPECT_EQ(painter.phase(), SpacePainter::Phase::Drawing);
    EXPECT_EQ(plan.getInteractionState(), VeskoPlanScene::DrawingSpace);
    EXPECT_EQ(plan.activeTool(), static_cast<PlanTool*>(&painter));
    QTest::mouseMove(viewport, inView(To));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, inView(To));
    flush();
    EXPECT_TRUE(engine->services().stateMachine().spaceEditActiveState()->active()) << "the editor opens on the new space";
    EXPECT_FALSE(engine->services().stateMachine().spacePainterState()->active());
    EXPECT_EQ(painter.phase(), SpacePainter::Phase::Waiting);
    EXPECT_EQ(plan.activeTool(), nullptr);
}

// A space drawn in the hall is the active space afterwards, and the painter
// stays on. The pointer over the hall beside the new space names the hall,
// the space the next click draws in, and the outline clicked there goes
// into the hall.
TEST_F(SpacePaintingInProgram, AfterASpaceIsDrawnTheNextOneGoesIntoTheSpaceClickedIn)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::uint32_t first = drawRectangle();
    ASSERT_NE(first, 0u);
    ASSERT_EQ(engine->services().selectionManager().activeSpace(), first);
    ASSERT_EQ(engine->spacePainter().state(), SpacePainter::Idle) << "the painter stays on for the next space";
    const SpacePainter& painter = engine->spacePainter();
    QWidget* viewport = view->viewport();
    // The hall, right of the first space (180, 120 to 380, 280).
    const QPointF corners[] = {QPointF(420, 80), QPointF(480, 80), QPointF(480, 160), QPointF(420, 160)};
    QTest::mouseMove(viewport, inView(corners[0]));
    flush();
    ASSERT_TRUE(painter.outsideNote().isVisible());
    EXPECT_EQ(painter.outsideNote().text(), QStringLiteral("New spaces go into %1.").arg(TextUtils::spaceName(hall)));
    QTest::mouseMove(viewport, inView(QPointF(300, 200)));
    flush();
    EXPECT_FALSE(painter.outsideNote().isVisible()) << "over the space new spaces go into now";

    const std::vector<std::uint32_t> before = spaces();
    for (const QPointF& corner : corners) {
        QTest::mouseMove(viewport, inView(corner));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inView(corner));
        flush();
    }
    ASSERT_EQ(painter.state(), SpacePainter::Freeform) << "the first click started the outline";
    QTest::mouseMove(viewport, inView(corners[0]));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inView(corners[0]));
    flush();
    const std::vector<std::uint32_t> after = spaces();
    ASSERT_EQ(after.size(), before.size() + 1);
    const auto made = Archive::findObject<Space>(after.back());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getLocation().spaceId, hall);
}

// At 800 x 600 the painter's tip is too long for the tool bar's two lines:
// it ends at a whole sentence with an ellipsis, and the whole tip is its
// tool tip.
TEST_F(SpacePaintingInProgram, TheTipEndsAtAWholeSentenceInANarrowWindow)
{
    engine->gui().resize(800, 600);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    ASSERT_TRUE(startFromPanel());
    QApplication::processEvents();
    const ElidedLabel* tip = engine->gui().stateToolBar()->tipLabel();
    ASSERT_TRUE(tip->isVisible());
    const QString whole = tip->text();
    ASSERT_EQ(whole, QStringLiteral("Click to start a freeform space. Click and drag to create a rectangular space. "
                                    "Or move the cursor with the arrow keys and press Return to start there. Press "
                                    "Escape to finish."));
    ASSERT_TRUE(tip->isElided()) << "the tool bar is " << engine->gui().stateToolBar()->width() << " wide";
    const QString shown = QString(tip->elidedText()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    const QString kept = shown.chopped(1).trimmed();
    EXPECT_TRUE(whole.startsWith(kept)) << shown.toStdString();
    EXPECT_TRUE(kept.endsWith(QLatin1Char('.'))) << "a whole sentence: " << shown.toStdString();
    for (const QString& line : tip->elidedText().split(QLatin1Char('\n')))
        EXPECT_LE(QFontMetricsF(tip->font()).horizontalAdvance(line), tip->contentsRect().width());
    // The pointer brought there, as a user does to read the tip: a pointer
    // resting while keys were pressed shows none.
    QTest::mouseMove(tip->window(), QPoint(1, 1));
    QTest::mouseMove(const_cast<ElidedLabel*>(tip), tip->rect().center());
    QHelpEvent help(QEvent::ToolTip, tip->rect().center(), tip->mapToGlobal(tip->rect().center()));
    QApplication::sendEvent(const_cast<ElidedLabel*>(tip), &help);
    EXPECT_EQ(QToolTip::text(), whole);
    QToolTip::hideText();
}

// In the smallest window the program supports the painter's tip is painted
// whole under the plan: every step it names is read there, none left to the
// tool tip.
TEST_F(SpacePaintingInProgram, TheTipIsWholeAt1024By768)
{
    auto* browser = engine->gui().findChild<QWidget*>(QStringLiteral("browser"));
    ASSERT_NE(browser, nullptr);
    engine->gui().resize(1024, 768);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    ASSERT_TRUE(startFromPanel());
    const ElidedLabel* tip = engine->gui().stateToolBar()->tipLabel();
    // With the browser beside the plan (which takes its width from the
    // tip's strip) and without.
    for (const bool withBrowser : {true, false}) {
        SCOPED_TRACE(withBrowser ? "browser shown" : "browser hidden");
        browser->setVisible(withBrowser);
        QApplication::processEvents();
        ASSERT_TRUE(tip->isVisible());
        ASSERT_TRUE(tip->text().endsWith(QLatin1String("Press Escape to finish."))) << tip->text().toStdString();
        EXPECT_FALSE(tip->isElided()) << "the tip is " << tip->width() << " wide and shows \""
                                      << tip->elidedText().toStdString() << "\"";
        EXPECT_EQ(QString(tip->elidedText()).replace(QLatin1Char('\n'), QLatin1Char(' ')), tip->text());
        for (const QString& line : tip->elidedText().split(QLatin1Char('\n')))
            EXPECT_LE(QFontMetricsF(tip->font()).horizontalAdvance(line), tip->contentsRect().width());
        // Within the strip, and the strip within the window.
        const QRect inWindow(tip->mapTo(&engine->gui(), QPoint(0, 0)), tip->size());
        EXPECT_TRUE(engine->gui().rect().contains(inWindow));
    }
}

// Started by the picture test below on a virtual display: the plan before
// and after a space is drawn, grabbed from the screen, with the new space's
// place in the window and its colour.
TEST_F(SpacePaintingInProgram, NewSpaceGrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_SPACE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by SpacePaintingPicture.TheNewSpaceIsOutlinedInItsColour";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const auto grab = [&](const QString& name) {
        QTest::qWait(1200);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(engine->gui().winId()).toImage();
        return !picture.isNull() && picture.convertToFormat(QImage::Format_RGB32).save(prefix + name);
    };
    ASSERT_TRUE(grab(QStringLiteral("plain.png")));
    const std::uint32_t made = drawRectangle();
    ASSERT_NE(made, 0u);
    // The pointer leaves the space so that no marker covers its corner, and
    // the selection's frame does not cover its outline.
    QTest::mouseMove(view->viewport(), inView(QPointF(700, 400)));
    engine->services().selectionManager().clearSelection(VeskoSelectionManager::Spaces);
    ASSERT_TRUE(grab(QStringLiteral("drawn.png")));
    const VeskoPlanSpaceItem* item = engine->planScene().spaceItem(int(made));
    ASSERT_NE(item, nullptr);
    const QRect inViewport = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    const QRect place(view->viewport()->mapTo(&engine->gui(), inViewport.topLeft()), inViewport.size());
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    places.write(QStringLiteral("%1 %2 %3 %4\n").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()).toLatin1());
    const QColor colour = QColor::fromRgba(Archive::findObject<Space>(made)->getColour());
    places.write(QStringLiteral("%1 %2 %3 0\n").arg(colour.red()).arg(colour.green()).arg(colour.blue()).toLatin1());
}

// Pixels of the area's border band, two pixels wide, near the colour.
int colouredBorderPixels(const QImage& picture, const QRect& area, const QColor& colour)
{
    int count = 0;
    for (int y = area.top() - 2; y <= area.bottom() + 2; ++y) {
        for (int x = area.left() - 2; x <= area.right() + 2; ++x) {
            const bool border = x <= area.left() + 2 || x >= area.right() - 2 || y <= area.top() + 2
                || y >= area.bottom() - 2;
            if (!border || !picture.rect().contains(x, y))
                continue;
            const QColor seen = picture.pixelColor(x, y);
            if (std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green())
                    + std::abs(seen.blue() - colour.blue())
                < 60)
                ++count;
        }
    }
    return count;
}

TEST(SpacePaintingPicture, TheNewSpaceIsOutlinedInItsColour)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_SPACE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("space-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_SPACE_PICTURE"), prefix,
                                            QStringLiteral("SpacePaintingInProgram.NewSpaceGrabbedFromTheScreen")));
    const QImage plain(prefix + QStringLiteral("plain.png"));
    const QImage drawn(prefix + QStringLiteral("drawn.png"));
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(plain.size(), drawn.size());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    const QRect place = places[0];
    const QColor colour(places[1].x(), places[1].y(), places[1].width());
    ASSERT_TRUE(plain.rect().contains(place)) << place.x() << "," << place.y() << " " << place.width();
    ASSERT_GT(place.width(), 40);
    // The outline shows in the space's colour where the plan had none of it.
    const int perimeter = 2 * (place.width() + place.height());
    EXPECT_GT(colouredBorderPixels(drawn, place, colour), perimeter / 2);
    EXPECT_LT(colouredBorderPixels(plain, place, colour), perimeter / 10);
    // Inside, the plan shows the space's light tint.
    EXPECT_NE(drawn.pixel(place.center()), plain.pixel(place.center()));
    EXPECT_GE(TestSupport::colourCount(drawn, place), 2);
}

} // namespace SpacePaintingInProgramTestFile
