// The rebuild progress spinner: shown only after the builder has been busy
// for the delay, hidden at once when it is idle, turning only while seen, and
// telling the remaining build tasks when hovered. The delay's end is driven
// by the test, never waited for.

#include "style/rebuild_progress_action.h"
#include "style/rebuild_progress_widget.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

#include <gtest/gtest.h>

namespace RebuildProgressTestFile {

TEST(RebuildProgress, ARebuildEndingWithinTheDelayNeverShowsTheSpinner)
{
    QObject owner;
    auto* action = new RebuildProgressAction(&owner);
    EXPECT_FALSE(action->isVisible());
    action->setBusy(true);
    EXPECT_TRUE(action->isWaiting());
    EXPECT_FALSE(action->isVisible());
    action->setBusy(false);
    EXPECT_FALSE(action->isWaiting());
    EXPECT_FALSE(action->isVisible());
}

TEST(RebuildProgress, ASecondBusyDuringTheDelayDoesNotPostponeIt)
{
    QObject owner;
    auto* action = new RebuildProgressAction(&owner);
    action->setBusy(true);
    action->setBusy(true);
    EXPECT_EQ(action->delayStarts(), 1);
    action->onDelayElapsed();
    EXPECT_TRUE(action->isVisible());
    // Busy news while shown changes nothing.
    action->setBusy(true);
    EXPECT_EQ(action->delayStarts(), 1);
    EXPECT_TRUE(action->isVisible());
}

TEST(RebuildProgress, HidingStopsTheTurnAndShowingStartsItFromTheFirstFrame)
{
    QObject owner;
    auto* action = new RebuildProgressAction(&owner);
    EXPECT_NE(action->timeLine().state(), QTimeLine::Running);
    action->setBusy(true);
    action->onDelayElapsed();
    EXPECT_EQ(action->timeLine().state(), QTimeLine::Running);
    EXPECT_EQ(action->timeLine().duration(), 1000);
    EXPECT_EQ(action->timeLine().loopCount(), 0);
    EXPECT_EQ(action->timeLine().endFrame(), RebuildProgressWidget::FullTurn);
    action->setBusy(false);
    EXPECT_NE(action->timeLine().state(), QTimeLine::Running);
    action->setBusy(true);
    action->onDelayElapsed();
    EXPECT_EQ(action->timeLine().state(), QTimeLine::Running);
    EXPECT_EQ(action->timeLine().currentTime(), 0);
    action->setBusy(false);
}

TEST(RebuildProgress, TheToolTipTellsTheRemainingTasks)
{
    struct Case
    {
        int tasks;
        const char* text;
    };
    for (const Case& c : {Case{3, "3 tasks remaining"}, Case{1, "1 task remaining"}, Case{0, "0 tasks remaining"}}) {
        SCOPED_TRACE(c.tasks);
        EXPECT_EQ(RebuildProgressWidget::remainingText(c.tasks), QString::fromLatin1(c.text));
    }

    QToolBar bar;
    QObject owner;
    auto* action = new RebuildProgressAction(&owner);
    bar.addAction(action);
    action->setBusy(true);
    action->onDelayElapsed();
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    auto* spinner = qobject_cast<RebuildProgressWidget*>(bar.widgetForAction(action));
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->toolTip(), QStringLiteral("Rebuilding programming..."));
    EXPECT_EQ(spinner->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    RebuildProgressWidget::setTaskCounter([] { return 3; });
    // The pointer brought there, as a user does to read the tip: a pointer
    // resting while keys were pressed shows none.
    QTest::mouseMove(&bar, QPoint(spinner->x() + spinner->width() + 20, 1));
    QTest::mouseMove(spinner, QPoint(4, 4));
    QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), spinner->mapToGlobal(QPoint(4, 4)));
    EXPECT_TRUE(QApplication::sendEvent(spinner, &hover));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("3 tasks remaining"));
    RebuildProgressWidget::setTaskCounter({});
    QToolTip::hideText();

    // The arc turns clockwise: a later frame starts it earlier.
    spinner->setProgress(0);
    EXPECT_EQ(spinner->startAngle(), 1440);
    spinner->setProgress(1440);
    EXPECT_EQ(spinner->startAngle(), 0);
    action->setBusy(false);
}

} // namespace RebuildProgressTestFile
