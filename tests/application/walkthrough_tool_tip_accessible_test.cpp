// A walkthrough's bubble is heard by a reader of the screen: an alert named
// by the walkthrough's title and described by the step's instruction, its
// description and where the step stands; its close icon, Back and Next (or
// Finish) are its actions, done as a click does them; it says the step it
// shows now. (What it tells the readers as it shows and as its step changes
// goes through Qt's bridge, absent offscreen: not counted here.)

#include "widgets/walkthrough_tool_tip.h"
#include "widgets/walkthrough_tool_tip_accessible.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace WalkthroughToolTipAccessibleTestFile {

class WalkthroughToolTipAccessibleTest : public ::testing::Test
{
protected:
    void SetUp() override { QAccessible::installFactory(&WalkthroughToolTipAccessible::create); }
};

TEST_F(WalkthroughToolTipAccessibleTest, TheBubbleIsAnAlertThatSaysItsStepAndOffersItsButtons)
{
    WalkthroughToolTip bubble;
    bubble.setTitle(QStringLiteral("Add a fixture"));
    bubble.setText(QStringLiteral("Click Fixtures."));
    bubble.setDescription(QStringLiteral("The browser lists the project's fixture types."));
    bubble.setProgress(0, 3);
    bubble.setNavigable(true);
    bubble.resize(bubble.sizeHint());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&bubble);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::AlertMessage);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Add a fixture"));
    EXPECT_EQ(face->text(QAccessible::Description),
              QStringLiteral("Click Fixtures.\nThe browser lists the project's fixture types.\nStep 1 of 3"));
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    // No Back on the first step.
    EXPECT_EQ(actions->actionNames(), QStringList({QStringLiteral("Close"), QStringLiteral("Next")}));
    QSignalSpy next(&bubble, &WalkthroughToolTip::nextRequested);
    QSignalSpy back(&bubble, &WalkthroughToolTip::backRequested);
    QSignalSpy close(&bubble, &WalkthroughToolTip::closeRequested);
    actions->doAction(QStringLiteral("Next"));
    actions->doAction(QStringLiteral("Back"));
    EXPECT_EQ(next.count(), 1);
    EXPECT_EQ(back.count(), 0);
    bubble.setProgress(2, 3);
    EXPECT_EQ(actions->actionNames(),
              QStringList({QStringLiteral("Close"), QStringLiteral("Back"), QStringLiteral("Finish")}));
    actions->doAction(QStringLiteral("Back"));
    actions->doAction(QStringLiteral("Finish"));
    actions->doAction(QStringLiteral("Close"));
    EXPECT_EQ(back.count(), 1);
    EXPECT_EQ(next.count(), 2);
    EXPECT_EQ(close.count(), 1);
    // A bubble the user only closes offers only that.
    bubble.setNavigable(false);
    EXPECT_EQ(actions->actionNames(), QStringList({QStringLiteral("Close")}));
}

TEST_F(WalkthroughToolTipAccessibleTest, TheBubbleSaysTheStepItShowsNow)
{
    WalkthroughToolTip bubble;
    bubble.setTitle(QStringLiteral("Draw a space"));
    bubble.setText(QStringLiteral("Click Spaces."));
    bubble.setProgress(0, 2);
    bubble.resize(bubble.sizeHint());
    bubble.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bubble));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&bubble);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Click Spaces.\nStep 1 of 2"));
    // The overlay sets a step's texts one after another.
    bubble.setText(QStringLiteral("Drag on the plan."));
    bubble.setProgress(1, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Draw a space"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Drag on the plan.\nStep 2 of 2"));
    // A bubble of one step without a title is named by its instruction.
    bubble.setTitle(QString());
    bubble.setProgress(0, 1);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Drag on the plan."));
    EXPECT_EQ(face->text(QAccessible::Description), QString());
}

} // namespace WalkthroughToolTipAccessibleTestFile
