/*
 * Checks that a PopoverWidgetAction placed in a tool bar gives a button that opens the action's
 * widget in a popover, and that the action's enabled state follows whether it has a widget. The
 * fixture supplies a window with a tool bar and a hidden label as content; tests add an action,
 * fetch its button with buttonFor() and look at the process-wide popover stack. Two further tests
 * cover the tool buttons alone: hiding with the default action, and painting without a menu arrow.
 */
#include "pellin_widgets/popover_widget_action.h"

#include "pellin_widgets/pellin_tool_button.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover/popover_widget.h"
#include "pellin_widgets/tool_button_without_menu_arrow.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace PopoverWidgetActionTestFile {

class PopoverWidgetActionTest : public ::testing::Test
{
protected:
    PopoverWidgetActionTest()
    {
        m_window.resize(400, 300);
        auto* layout = new QVBoxLayout(&m_window);
        m_toolBar = new QToolBar(&m_window);
        m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_toolBar->setIconSize(QSize(20, 20));
        layout->addWidget(m_toolBar);
        // The stretch keeps the tool bar at the top, leaving room for a popover below its buttons.
        layout->addStretch();
        m_content = new QLabel(QStringLiteral("Visibility"), &m_window);
        m_content->hide();
        m_window.show();
        m_window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    ~PopoverWidgetActionTest() override
    {
        // The stack outlives the fixture, so it is emptied while m_window still exists to take its
        // contents back.
        Popover::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives the widget this tool bar made for the action, or null if the action is not in it or
    // its widget is no QToolButton.
    QToolButton* buttonFor(QAction* action) const
    {
        return qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action));
    }

    QWidget m_window;
    // This and m_content are owned by m_window as its children.
    QToolBar* m_toolBar;
    QLabel* m_content;
};

TEST_F(PopoverWidgetActionTest, AButtonFollowsItsDefaultActionsVisibility)
{
    QAction action(QStringLiteral("Grid"));
    auto* button = new PellinToolButton(&m_window);
    button->setDefaultAction(&action);
    button->show();
    action.setVisible(false);
    EXPECT_TRUE(button->isHidden());
    action.setVisible(true);
    EXPECT_FALSE(button->isHidden());

    // A button polished with a hidden action starts hidden.
    action.setVisible(false);
    auto* late = new PellinToolButton(&m_window);
    late->setDefaultAction(&action);
    // Brings on the polishing that a first show would cause, without showing the button.
    late->ensurePolished();
    EXPECT_TRUE(late->isHidden());
}

TEST_F(PopoverWidgetActionTest, ItsButtonOpensThePopoverBelowIt)
{
    // A local with m_window as parent: it is destroyed before the fixture's window, so the window
    // does not delete it, and QAction removes itself from the tool bar.
    PopoverWidgetAction action(m_content, QKeySequence(QStringLiteral("Ctrl+G")), &m_window);
    action.setText(QStringLiteral("Show"));
    m_toolBar->addAction(&action);
    QToolButton* button = buttonFor(&action);
    ASSERT_NE(qobject_cast<PellinToolButton*>(button), nullptr);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(button->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    EXPECT_TRUE(action.isEnabled());

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(Popover::openCount(), 1);
    PopoverWidget* popover = Popover::top();
    EXPECT_EQ(popover->contentWidget(), m_content);
    EXPECT_TRUE(popover->isCloseButtonVisible());
    EXPECT_EQ(popover->arrowEdge(), Qt::TopEdge);
    // The popover's y is in window coordinates, so the button's bottom edge is mapped to the
    // window first.
    EXPECT_EQ(popover->y(), button->mapTo(&m_window, QPoint(0, button->height())).y());

    // A click while the widget is shown opens nothing more.
    button->click();
    EXPECT_EQ(Popover::openCount(), 1);
    EXPECT_EQ(Popover::top(), popover);

    // Disabling the action closes its popover.
    action.setEnabled(false);
    EXPECT_EQ(Popover::openCount(), 0);
    EXPECT_TRUE(m_content->isHidden());
}

TEST_F(PopoverWidgetActionTest, ADestroyedWidgetDisablesTheAction)
{
    auto* doomed = new QLabel(QStringLiteral("Gone"), &m_window);
    doomed->hide();
    PopoverWidgetAction action(doomed, &m_window);
    m_toolBar->addAction(&action);
    delete doomed;
    EXPECT_EQ(action.popoverWidget(), nullptr);
    // Passes the null pointer straight back in, which must be accepted and leave the action
    // disabled.
    action.setPopoverWidget(action.popoverWidget());
    EXPECT_FALSE(action.isEnabled());
    buttonFor(&action)->click();
    EXPECT_EQ(Popover::openCount(), 0);

    PopoverWidgetAction empty(&m_window);
    EXPECT_FALSE(empty.isEnabled());
    empty.setPopoverWidget(m_content);
    EXPECT_TRUE(empty.isEnabled());
}

TEST_F(PopoverWidgetActionTest, ShowPopoverWithinPicksTheButtonInsideAndClosesOthers)
{
    auto* other = new QLabel(QStringLiteral("Other"), &m_window);
    other->hide();
    Popover::show(other, &m_window, QRect(10, 200, 20, 20), Qt::BottomEdge);
    ASSERT_EQ(Popover::openCount(), 1);

    PopoverWidgetAction action(m_content, &m_window);
    m_toolBar->addAction(&action);
    action.showPopoverWithin(&m_window);
    ASSERT_EQ(Popover::openCount(), 1);
    // The count is 1 before and after, so only the content shows that the other popover was
    // replaced.
    EXPECT_EQ(Popover::top()->contentWidget(), m_content);

    // Not inside the given widget, or disabled: nothing.
    Popover::closeAll();
    QWidget elsewhere;
    action.showPopoverWithin(&elsewhere);
    EXPECT_EQ(Popover::openCount(), 0);
    action.setEnabled(false);
    action.showPopoverWithin(&m_window);
    EXPECT_EQ(Popover::openCount(), 0);
}

TEST_F(PopoverWidgetActionTest, TheArrowlessButtonPaintsNoMenuArrow)
{
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    ToolButtonWithoutMenuArrow bare;
    QToolButton plain;
    // The cast gives both list entries the same type, which the braced list needs. Menu, popup
    // mode and size are equal, leaving the class as the difference between the buttons.
    for (QToolButton* button : {static_cast<QToolButton*>(&bare), &plain}) {
        // setMenu() does not take ownership, so the menu is declared before the buttons and
        // outlives them.
        button->setMenu(&menu);
        button->setPopupMode(QToolButton::InstantPopup);
        button->resize(60, 24);
    }
    QImage bareImage(60, 24, QImage::Format_ARGB32);
    QImage plainImage(60, 24, QImage::Format_ARGB32);
    // Both images need the same start, as leftover uninitialised pixels could make them differ
    // whatever the buttons paint.
    bareImage.fill(Qt::white);
    plainImage.fill(Qt::white);
    bare.render(&bareImage);
    plain.render(&plainImage);
    EXPECT_NE(bareImage, plainImage);
}

} // namespace PopoverWidgetActionTestFile
