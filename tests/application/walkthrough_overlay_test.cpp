// The walkthrough overlay over the real main window, fed by the engine's
// executor: the area the step points at stays clear while the rest is
// dimmed, the bubble stands against it by the step's anchors, a press on the
// bubble works its buttons although the overlay lets mouse events through, a
// press on the dimmed window ends the walkthrough and still reaches its
// widget, and the highlight follows the window and the target. The bubble's
// own layout and the anchored placement are checked on their own.

#include "appengine/gui/vesko_gui.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_step.h"
#include "application/engine_fixture.h"
#include "application/picture_run.h"
#include "style/anchored_placement.h"
#include "support/temp_dir.h"
#include "widgets/walkthrough_overlay.h"
#include "widgets/walkthrough_tool_tip.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace WalkthroughOverlayTestFile {

using AnchoredPlacement::anchors;
using AnchoredPlacement::Centre;
using AnchoredPlacement::End;
using AnchoredPlacement::Start;

TEST(AnchoredPlacement, BoxesMeetTheirTargetAndFlipOrSlideAtTheBounds)
{
    struct Case
    {
        QSizeF box;
        int boxAnchors;
        QRectF target;
        int targetAnchors;
        QPointF expected;
    };
    const QSizeF bounds(1000, 800);
    const Case cases[] = {
        // Left of the target, its right middle on the target's left middle.
        {{100, 50}, anchors(End, Centre), {500, 300, 40, 20}, anchors(Start, Centre), {400, 285}},
        // Past the right edge and not above or below: flips to the left.
        {{100, 50}, anchors(Start, Start), {900, 10, 50, 20}, anchors(End, Start), {800, 10}},
        // Below the target and past the left edge: slides to x 0.
        {{100, 50}, anchors(Centre, Start), {20, 100, 40, 20}, anchors(Centre, End), {0, 120}},
        // Below the target and past the bottom: flips above it.
        {{100, 50}, anchors(Centre, Start), {400, 780, 40, 10}, anchors(Centre, End), {370, 730}},
        // Beside the target and past the bottom: slides up.
        {{100, 50}, anchors(Start, Start), {400, 790, 40, 20}, anchors(End, Start), {440, 750}},
        // An unknown anchor acts as Start.
        {{100, 50}, anchors(7, 7), {10, 10, 40, 20}, anchors(7, 7), {10, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeAnchored(c.box, c.boxAnchors, c.target, c.targetAnchors, bounds), c.expected)
            << c.target.x() << "," << c.target.y();
}

TEST(WalkthroughToolTip, ButtonsShowAndAnswerOnlyWhenNavigable)
{
    WalkthroughToolTip bubble;
    bubble.setTitle(QStringLiteral("Add a fixture"));
    bubble.setText(QStringLiteral("Click Fixtures."));
    bubble.setProgress(0, 3);
    bubble.setNavigable(false);
    const QSize plain = bubble.sizeHint();
    bubble.resize(plain);
    QSignalSpy back(&bubble, &WalkthroughToolTip::backRequested);
    QSignalSpy next(&bubble, &WalkthroughToolTip::nextRequested);
    QSignalSpy close(&bubble, &WalkthroughToolTip::closeRequested);
    QTest::mouseClick(&bubble, Qt::LeftButton, {}, bubble.nextRect().center().toPoint());
    EXPECT_EQ(next.count(), 0);
    QTest::mouseClick(&bubble, Qt::LeftButton, {}, bubble.closeRect().center().toPoint());
    EXPECT_EQ(close.count(), 1);

    bubble.setNavigable(true);
    const QSize navigable = bubble.sizeHint();
    EXPECT_GT(navigable.height(), plain.height()); // the button row is taller than the dots
    bubble.resize(navigable);
    QTest::mouseClick(&bubble, Qt::LeftButton, {}, bubble.backRect().center().toPoint());
    EXPECT_EQ(back.count(), 0); // no Back on the first step
    QTest::mouseClick(&bubble, Qt::LeftButton, {}, bubble.nextRect().center().toPoint());
    EXPECT_EQ(next.count(), 1);
    bubble.setProgress(2, 3);
    QTest::mouseClick(&bubble, Qt::LeftButton, {}, bubble.backRect().center().toPoint());
    EXPECT_EQ(back.count(), 1);
    QTest::mouseClick(&bubble, Qt::LeftButton, {}, bubble.nextRect().center().toPoint());
    EXPECT_EQ(next.count(), 2); // "Finish" still asks for the next step

    // A description wraps at the width the texts set; an empty one adds nothing.
    const QSize withoutDescription = bubble.sizeHint();
    bubble.setDescription(QString(400, QLatin1Char('w')).replace(QStringLiteral("wwww"), QStringLiteral("www ")));
    EXPECT_EQ(bubble.sizeHint().width(), withoutDescription.width());
    EXPECT_GT(bubble.sizeHint().height(), withoutDescription.height());
    bubble.setDescription(QString());
    EXPECT_EQ(bubble.sizeHint(), withoutDescription);
    bubble.setTitle(QString(200, QLatin1Char('W')));
    EXPECT_GT(bubble.sizeHint().width(), withoutDescription.width());
}

// One step pointing at a widget of the test's choice, the bubble to its right.
class PointingStep : public WalkthroughStep
{
public:
    explicit PointingStep(QWidget* target) : m_target(target) {}
    QWidget* widget() const override { return m_target; }
    QString text() const override { return QStringLiteral("Click here."); }
    std::uint16_t bubbleAnchor() const override { return anchors(Start, Centre); }
    std::uint16_t targetAnchor() const override { return anchors(End, Centre); }

private:
    QPointer<QWidget> m_target;
};

class PointingSequence : public WalkthroughSequence
{
public:
    PointingSequence(std::vector<QPointer<QWidget>> targets)
        : WalkthroughSequence(targets.size(), true), m_targets(std::move(targets))
    {
    }
    QString title() const override { return QStringLiteral("A tour"); }
    std::unique_ptr<WalkthroughStep> createStep(std::size_t index) override
    {
        return std::make_unique<PointingStep>(m_targets[index]);
    }

private:
    std::vector<QPointer<QWidget>> m_targets;
};

struct OverlayWindow
{
    OverlayWindow() : engine(fixture.make()), gui(engine.gui())
    {
        gui.createLayout();
        gui.resize(1000, 700);
        gui.show();
        exposed = QTest::qWaitForWindowExposed(&gui);
        overlay = gui.walkthroughOverlay();
        target = gui.findChild<QToolBar*>();
    }
    ~OverlayWindow()
    {
        engine.walkthroughExecutor().stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gui.hide();
    }
    void start(std::vector<QPointer<QWidget>> targets)
    {
        engine.walkthroughExecutor().start(std::make_unique<PointingSequence>(std::move(targets)));
    }
    // A press as the application hands it to the walkthrough filters, at a
    // point of the window; true when it was not delivered.
    bool press(QPoint inWindow)
    {
        QWidget* receiver = gui.childAt(inWindow);
        if (!receiver)
            receiver = &gui;
        const QPointF local = receiver->mapFrom(&gui, QPointF(inWindow));
        QMouseEvent event(QEvent::MouseButtonPress, local, local, QPointF(gui.mapToGlobal(inWindow)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        return engine.filterInput(receiver, &event);
    }
    QPoint inWindow(const QPointF& inOverlay) const { return overlay->mapTo(&gui, inOverlay.toPoint()); }

    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine;
    VeskoGui& gui;
    WalkthroughOverlay* overlay = nullptr;
    QWidget* target = nullptr;
    bool exposed = false;
};

TEST(WalkthroughOverlay, TheStepsTargetStaysClearAndTheBubbleStandsBesideIt)
{
    OverlayWindow window;
    ASSERT_TRUE(window.exposed);
    ASSERT_NE(window.overlay, nullptr);
    ASSERT_NE(window.target, nullptr);
    EXPECT_FALSE(window.overlay->isVisible());
    window.start({window.target, window.target});
    ASSERT_TRUE(window.overlay->isVisible());
    EXPECT_EQ(window.overlay->geometry(), window.gui.rect());
    const QRect expected(window.target->mapTo(&window.gui, QPoint(0, 0)), window.target->size());
    EXPECT_EQ(window.overlay->highlight(), expected);
    // Left middle of the bubble on the right middle of the target, or flipped
    // inside the window when it does not fit.
    const QRectF bubble = window.overlay->bubbleRect();
    EXPECT_TRUE(QRectF(window.overlay->rect()).contains(bubble));
    EXPECT_EQ(window.overlay->bubble()->geometry().size(), window.overlay->bubble()->sizeHint());

    // The window grows: the overlay covers it and the highlight stays on the target.
    window.gui.resize(1100, 760);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.overlay->geometry(), window.gui.rect());
    EXPECT_EQ(window.overlay->highlight(),
              QRect(window.target->mapTo(&window.gui, QPoint(0, 0)), window.target->size()));
}

// Every event of the application offered to the engine first, as the
// program's application object does.
class EngineEventHook : public QObject
{
public:
    explicit EngineEventHook(VeskoAppEngine& engine)
        : m_engine(engine)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* receiver, QEvent* event) override { return m_engine.filterInput(receiver, event); }

private:
    VeskoAppEngine& m_engine;
};

// A list in a pop-over: the pop-over takes its page's size and place after
// the step began, which moves and grows the list without the list itself
// moving. The clear area and the bubble follow, so the bubble never covers
// what it points at.
TEST(WalkthroughOverlay, TheHighlightFollowsATargetMovedOrGrownByTheWidgetHoldingIt)
{
    OverlayWindow window;
    ASSERT_TRUE(window.exposed);
    EngineEventHook hook(window.engine);
    auto* holder = new QWidget(&window.gui);
    holder->setGeometry(300, 100, 120, 200);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* list = new QPushButton(QStringLiteral("Dimmer"), holder);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(list);
    holder->show();
    QCoreApplication::processEvents();
    window.start({list});
    const auto followsList = [&] {
        return window.overlay->highlight() == QRect(list->mapTo(&window.gui, QPoint(0, 0)), list->size());
    };
    ASSERT_TRUE(followsList());

    holder->setGeometry(250, 60, 240, 140); // moved and resized at once
    QCoreApplication::processEvents();
    EXPECT_EQ(list->size(), QSize(220, 120));
    EXPECT_TRUE(followsList()) << window.overlay->highlight().x() << "," << window.overlay->highlight().width();
    EXPECT_FALSE(window.overlay->bubbleRect().intersects(QRectF(window.overlay->highlight())));

    holder->move(200, 300); // moved only
    QCoreApplication::processEvents();
    EXPECT_TRUE(followsList());
    EXPECT_FALSE(window.overlay->bubbleRect().intersects(QRectF(window.overlay->highlight())));
}

TEST(WalkthroughOverlay, PressesWorkTheBubbleEndTheWalkthroughOutsideAndReachTheirWidgets)
{
    OverlayWindow window;
    ASSERT_TRUE(window.exposed);
    window.start({window.target, window.target});
    WalkthroughExecutor& executor = window.engine.walkthroughExecutor();
    WalkthroughToolTip* bubble = window.overlay->bubble();
    ASSERT_TRUE(bubble->isNavigable());

    // Next on the bubble: consumed and handed to the bubble.
    const QPointF next = window.overlay->bubbleRect().topLeft() + bubble->nextRect().center();
    EXPECT_TRUE(window.press(window.inWindow(next)));
    ASSERT_TRUE(executor.isRunning());
    EXPECT_EQ(executor.sequence()->stepIndex(), 1u);

    // Inside the highlight: delivered, the walkthrough goes on.
    const QPoint inside = window.inWindow(QPointF(window.overlay->highlight().center()));
    EXPECT_FALSE(window.press(inside));
    EXPECT_TRUE(executor.isRunning());

    // On the dimmed window: delivered, and the walkthrough ends.
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
    QPoint outside(window.gui.width() - 5, window.gui.height() - 5);
    ASSERT_FALSE(window.overlay->bubbleRect().contains(outside));
    EXPECT_FALSE(window.press(outside));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(executor.isRunning());
    EXPECT_FALSE(window.overlay->isVisible());
}

TEST(WalkthroughOverlay, AStepWithoutATargetOrWithOneInADialogDimsNothing)
{
    OverlayWindow window;
    ASSERT_TRUE(window.exposed);
    QDialog dialog(&window.gui);
    auto* button = new QPushButton(QStringLiteral("There"), &dialog);
    dialog.show();
    window.start({nullptr, button});
    EXPECT_TRUE(window.overlay->isVisible());
    EXPECT_TRUE(window.overlay->bubble()->isVisible());
    EXPECT_TRUE(window.overlay->highlight().isNull());
    // Presses pass through the bubble while nothing is highlighted.
    EXPECT_FALSE(window.press(window.inWindow(window.overlay->bubbleRect().center())));
    EXPECT_TRUE(window.engine.walkthroughExecutor().isRunning());
    window.engine.walkthroughExecutor().next();
    EXPECT_EQ(window.engine.walkthroughExecutor().targetWidget(), button);
    EXPECT_TRUE(window.overlay->highlight().isNull());
    const QImage drawn = window.overlay->grab().toImage();
    const QColor corner = drawn.pixelColor(drawn.width() - 2, drawn.height() - 2);
    EXPECT_EQ(corner.alpha(), 0); // nothing dimmed
}

// Run in a child process on a virtual display: the workspace while a step
// points at its tool bar, then while the next step points elsewhere.
TEST(WalkthroughOverlay, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_WALKTHROUGH_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by WalkthroughOverlayPicture.TheWindowIsDimmedAroundTheTargetWithTheBubble";
    OverlayWindow window;
    ASSERT_TRUE(window.exposed);
    window.gui.showWorkspace();
    QToolBar* toolBar = window.gui.workspaceToolBar();
    ASSERT_NE(toolBar, nullptr);
    QWidget* elsewhere = window.gui.findChild<QWidget*>(QStringLiteral("contextPanel"));
    ASSERT_NE(elsewhere, nullptr);
    window.start({toolBar, elsewhere});
    const auto grab = [&](const QString& name) {
        QTest::qWait(800);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(window.gui.winId()).toImage();
        return picture.convertToFormat(QImage::Format_RGB32).save(prefix + name);
    };
    ASSERT_TRUE(grab(QStringLiteral("clear.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    const auto write = [&](const QRect& rect) {
        places.write(QStringLiteral("%1 %2 %3 %4\n").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())
                         .toLatin1());
    };
    write(window.overlay->highlight());
    write(window.overlay->bubbleRect().toAlignedRect());
    window.engine.walkthroughExecutor().next();
    ASSERT_TRUE(grab(QStringLiteral("dimmed.png")));
}

// How far apart the lightest and the darkest pixel of an area are.
int lightnessSpread(const QImage& picture, const QRect& area)
{
    int lightest = 0;
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int lightness = picture.pixelColor(x, y).lightness();
            lightest = std::max(lightest, lightness);
            darkest = std::min(darkest, lightness);
        }
    return lightest - darkest;
}

TEST(WalkthroughOverlayPicture, TheWindowIsDimmedAroundTheTargetWithTheBubble)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_WALKTHROUGH_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("walkthrough-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_WALKTHROUGH_PICTURE"), prefix,
                                            QStringLiteral("WalkthroughOverlay.GrabbedFromTheScreen")));
    const QImage clear(prefix + QStringLiteral("clear.png"));
    const QImage dimmed(prefix + QStringLiteral("dimmed.png"));
    ASSERT_FALSE(clear.isNull());
    ASSERT_FALSE(dimmed.isNull());
    std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    for (QRect& place : places) {
        place = place.intersected(clear.rect());
        ASSERT_FALSE(place.isEmpty());
    }
    // The bubble draws its texts and dots on its own colour.
    EXPECT_GT(TestSupport::colourCount(clear, places[1]), 3);
    // The tool bar shows its icons at full contrast while highlighted and
    // washed over with three quarters of the window colour once the next
    // step points elsewhere.
    const int shown = lightnessSpread(clear, places[0]);
    const int washed = lightnessSpread(dimmed, places[0]);
    EXPECT_GT(shown, 40);
    EXPECT_LT(washed * 2, shown);
}

} // namespace WalkthroughOverlayTestFile
